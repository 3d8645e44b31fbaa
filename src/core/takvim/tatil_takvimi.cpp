#include "takvim/tatil_takvimi.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <unordered_map>

namespace vz {

using namespace std::chrono;

namespace {

bool rakamlar(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int sayi(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

std::optional<sys_days> gun_olustur(int y, int a, int g) {
    const year_month_day tarih{year{y}, month{static_cast<unsigned>(a)},
                               day{static_cast<unsigned>(g)}};
    if (!tarih.ok()) return std::nullopt;
    return sys_days{tarih};
}

std::string buyuk(std::string_view s) {
    std::string sonuc(s);
    for (char& c : sonuc)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return sonuc;
}

// ---- iCalendar -------------------------------------------------------------------------------

// The logical lines of the text: CRLF or LF endings, a line beginning with a space or a tab
// continues the one before it (folding), empty lines dropped.
std::vector<std::string> mantiksal_satirlar(std::string_view icerik) {
    std::vector<std::string> sonuc;
    std::size_t i = 0;
    while (i < icerik.size()) {
        std::size_t son = icerik.find('\n', i);
        if (son == std::string_view::npos) son = icerik.size();
        std::string_view satir = icerik.substr(i, son - i);
        i = son + 1;
        if (!satir.empty() && satir.back() == '\r') satir.remove_suffix(1);
        if (satir.empty()) continue;
        if ((satir[0] == ' ' || satir[0] == '\t') && !sonuc.empty())
            sonuc.back().append(satir.substr(1));
        else
            sonuc.emplace_back(satir);
    }
    return sonuc;
}

// A content line: NAME *(;PARAM=VALUE) :VALUE. Only the VALUE parameter matters here.
struct Ozellik {
    std::string ad;
    std::string deger_turu;  // the VALUE parameter, upper case, or empty
    std::string deger;
};

std::optional<Ozellik> ozellik_oku(std::string_view s) {
    std::size_t i = 0;
    auto ad_karakteri = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-';
    };
    while (i < s.size() && ad_karakteri(s[i])) ++i;
    if (i == 0) return std::nullopt;
    Ozellik sonuc;
    sonuc.ad = buyuk(s.substr(0, i));
    while (i < s.size() && s[i] == ';') {
        const std::size_t ad_basi = ++i;
        while (i < s.size() && ad_karakteri(s[i])) ++i;
        if (i == ad_basi || i >= s.size() || s[i] != '=') return std::nullopt;
        const std::string parametre = buyuk(s.substr(ad_basi, i - ad_basi));
        const std::size_t deger_basi = ++i;
        // A quoted parameter value may hold ';' and ':'.
        bool tirnakta = false;
        while (i < s.size() && (tirnakta || (s[i] != ';' && s[i] != ':'))) {
            if (s[i] == '"') tirnakta = !tirnakta;
            ++i;
        }
        if (tirnakta) return std::nullopt;
        if (parametre == "VALUE") sonuc.deger_turu = buyuk(s.substr(deger_basi, i - deger_basi));
    }
    if (i >= s.size() || s[i] != ':') return std::nullopt;
    sonuc.deger = s.substr(i + 1);
    return sonuc;
}

// The day of "YYYYMMDD" at the start of `d`, or nothing.
std::optional<sys_days> gun_metni(std::string_view d) {
    if (d.size() < 8 || !rakamlar(d.substr(0, 8))) return std::nullopt;
    return gun_olustur(sayi(d.substr(0, 4)), sayi(d.substr(4, 2)), sayi(d.substr(6, 2)));
}

// A local date-time at midnight, "YYYYMMDDT000000", as Exchange and Outlook write all-day events.
bool gece_yarisi(std::string_view d) { return d.size() == 15 && d.substr(8) == "T000000"; }

// The day of an all-day value (VALUE=DATE, or a bare YYYYMMDD; with `tum_gun` also a local
// midnight); nothing for any other date-time.
std::optional<sys_days> gun_degeri(const Ozellik& o, bool tum_gun) {
    const std::string_view d = o.deger;
    if (d.size() == 8 && (o.deger_turu.empty() || o.deger_turu == "DATE")) return gun_metni(d);
    if (tum_gun && gece_yarisi(d) && (o.deger_turu.empty() || o.deger_turu == "DATE-TIME"))
        return gun_metni(d);
    return std::nullopt;
}

// A date-time value, told apart from a broken date for the reason shown to the user.
bool saatli(const Ozellik& o) {
    const std::string_view d = o.deger;
    return d.size() >= 15 && gun_metni(d) && d[8] == 'T';
}

// The whole days of a DURATION such as P3D or P2W; nothing for a duration with hours.
std::optional<int> sure_gunu(std::string_view d) {
    if (!d.empty() && d[0] == '+') d.remove_prefix(1);
    if (d.size() < 3 || d[0] != 'P' || d.size() > 8) return std::nullopt;
    const char birim = d.back();
    const std::string_view n = d.substr(1, d.size() - 2);
    if (!rakamlar(n)) return std::nullopt;
    if (birim == 'D') return sayi(n);
    if (birim == 'W') return sayi(n) * 7;
    return std::nullopt;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0. Overlong forms, UTF-16 surrogates
// and code points past U+10FFFF are not well-formed.
std::size_t utf8_dizisi(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    const std::size_t n = c < 0x80                 ? 1
                          : c >= 0xC2 && c <= 0xDF ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0;
    if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) >= 0x90))) return 0;
    return n;
}

bool utf8_mi(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_dizisi(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Each malformed UTF-8 sequence becomes U+FFFD.
std::string utf8_duzelt(std::string_view s) {
    std::string sonuc;
    sonuc.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_dizisi(s, i);
        if (n > 0) {
            sonuc.append(s.substr(i, n));
            i += n;
        } else {
            sonuc.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return sonuc;
}

void utf8_ekle(std::string& hedef, char32_t k) {
    if (k < 0x80) {
        hedef.push_back(static_cast<char>(k));
    } else if (k < 0x800) {
        hedef.push_back(static_cast<char>(0xC0 | (k >> 6)));
        hedef.push_back(static_cast<char>(0x80 | (k & 0x3F)));
    } else if (k < 0x10000) {
        hedef.push_back(static_cast<char>(0xE0 | (k >> 12)));
        hedef.push_back(static_cast<char>(0x80 | ((k >> 6) & 0x3F)));
        hedef.push_back(static_cast<char>(0x80 | (k & 0x3F)));
    } else {
        hedef.push_back(static_cast<char>(0xF0 | (k >> 18)));
        hedef.push_back(static_cast<char>(0x80 | ((k >> 12) & 0x3F)));
        hedef.push_back(static_cast<char>(0x80 | ((k >> 6) & 0x3F)));
        hedef.push_back(static_cast<char>(0x80 | (k & 0x3F)));
    }
}

constexpr char32_t YERINE = 0xFFFD;

// UTF-16 after its byte order mark; an unpaired surrogate or a last odd byte becomes U+FFFD.
std::string utf16_coz(std::string_view s, bool buyuk_sonlu) {
    std::string sonuc;
    sonuc.reserve(s.size() * 3 / 2);
    const auto birim = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        return buyuk_sonlu ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < s.size(); i += 2) {
        const char32_t k = birim(i);
        if (k >= 0xD800 && k <= 0xDBFF && i + 3 < s.size()) {
            const char32_t alt = birim(i + 2);
            if (alt >= 0xDC00 && alt <= 0xDFFF) {
                utf8_ekle(sonuc, 0x10000 + ((k - 0xD800) << 10) + (alt - 0xDC00));
                i += 2;
                continue;
            }
        }
        utf8_ekle(sonuc, k >= 0xD800 && k <= 0xDFFF ? YERINE : k);
    }
    if (i < s.size()) utf8_ekle(sonuc, YERINE);
    return sonuc;
}

// Windows-1254 from 0x80 on; 0 where the code page has no character. The rest of 0xA0..0xFF is
// Latin-1 but for the six Turkish letters.
constexpr char32_t CP1254_UST[0x20] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

char32_t cp1254(unsigned char c) {
    if (c < 0x80) return c;
    if (c < 0xA0) return CP1254_UST[c - 0x80] ? CP1254_UST[c - 0x80] : YERINE;
    switch (c) {
        case 0xD0:
            return 0x011E;  // Ğ
        case 0xDD:
            return 0x0130;  // İ
        case 0xDE:
            return 0x015E;  // Ş
        case 0xF0:
            return 0x011F;  // ğ
        case 0xFD:
            return 0x0131;  // ı
        case 0xFE:
            return 0x015F;  // ş
        default:
            return c;
    }
}

std::string cp1254_coz(std::string_view s) {
    std::string sonuc;
    sonuc.reserve(s.size() * 2);
    for (char c : s) utf8_ekle(sonuc, cp1254(static_cast<unsigned char>(c)));
    return sonuc;
}

bool isaretli(std::string_view icerik) {
    return icerik.starts_with("\xEF\xBB\xBF") || icerik.starts_with("\xFF\xFE") ||
           icerik.starts_with("\xFE\xFF");
}

// The text as UTF-8 after a byte order mark: UTF-16 converted, UTF-8's mark dropped. Text
// without a mark stays as it is.
std::string isaretli_metin(std::string_view icerik) {
    if (icerik.starts_with("\xFF\xFE")) return utf16_coz(icerik.substr(2), false);
    if (icerik.starts_with("\xFE\xFF")) return utf16_coz(icerik.substr(2), true);
    if (icerik.starts_with("\xEF\xBB\xBF")) icerik.remove_prefix(3);
    return std::string(icerik);
}

inline constexpr std::size_t EN_UZUN_ACIKLAMA = 120;  // characters

// SUMMARY's TEXT value as one line: escapes undone, line breaks and control characters as
// single spaces, trimmed, valid UTF-8, at most EN_UZUN_ACIKLAMA characters.
std::string ozet_metni(std::string_view d) {
    std::string acik;
    for (std::size_t i = 0; i < d.size(); ++i) {
        char c = d[i];
        if (c == '\\' && i + 1 < d.size()) {
            c = d[++i];
            if (c == 'n' || c == 'N') c = ' ';
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        if (c == ' ' && (acik.empty() || acik.back() == ' ')) continue;
        acik.push_back(c);
    }
    std::string sonuc = utf8_duzelt(acik);
    std::size_t karakter = 0;
    for (std::size_t i = 0; i < sonuc.size(); ++i) {
        if ((static_cast<unsigned char>(sonuc[i]) & 0xC0) == 0x80) continue;
        if (++karakter > EN_UZUN_ACIKLAMA) {
            sonuc.resize(i);
            break;
        }
    }
    // Trimmed after the cut too, which may fall just after a space.
    while (!sonuc.empty() && sonuc.back() == ' ') sonuc.pop_back();
    return sonuc;
}

// RRULE's FREQ=YEARLY with the parts a holiday feed uses; nothing for any other rule.
std::optional<YillikKural> yillik_kural(std::string_view kural, sys_days ilk) {
    const year_month_day t{ilk};
    YillikKural sonuc;
    bool yillik = false;
    auto kucuk_sayi = [](std::string_view d) -> std::optional<int> {
        if (d.empty() || d.size() > 4 || !rakamlar(d)) return std::nullopt;
        return sayi(d);
    };
    while (!kural.empty()) {
        const std::size_t son = std::min(kural.find(';'), kural.size());
        const std::string_view parca = kural.substr(0, son);
        kural.remove_prefix(std::min(son + 1, kural.size()));
        const std::size_t esit = parca.find('=');
        if (esit == std::string_view::npos) return std::nullopt;
        const std::string ad = buyuk(parca.substr(0, esit));
        const std::string_view d = parca.substr(esit + 1);
        if (ad == "FREQ") {
            yillik = buyuk(d) == "YEARLY";
        } else if (ad == "INTERVAL") {
            const auto n = kucuk_sayi(d);
            if (!n || *n < 1) return std::nullopt;
            sonuc.aralik = *n;
        } else if (ad == "COUNT") {
            const auto n = kucuk_sayi(d);
            if (!n || *n < 1) return std::nullopt;
            sonuc.adet = *n;
        } else if (ad == "UNTIL") {
            sonuc.son = gun_metni(d);
            if (!sonuc.son) return std::nullopt;
        } else if (ad == "BYMONTH") {
            if (kucuk_sayi(d) != static_cast<int>(static_cast<unsigned>(t.month())))
                return std::nullopt;
        } else if (ad == "BYMONTHDAY") {
            if (kucuk_sayi(d) != static_cast<int>(static_cast<unsigned>(t.day())))
                return std::nullopt;
        } else if (ad != "WKST") {
            return std::nullopt;  // BYDAY and the like move the date: not a fixed holiday
        }
    }
    if (!yillik) return std::nullopt;
    return sonuc;
}

// The properties of one VEVENT that decide whether it is a holiday.
struct Olay {
    std::optional<Ozellik> baslangic, bitis;
    std::string sure, ozet, kural;
    std::vector<std::string> haric;  // EXDATE values
    bool tarih_listesi = false;      // RDATE
    bool iptal = false;
    bool tum_gun = false;  // X-MICROSOFT-CDO-ALLDAYEVENT:TRUE
};

struct Donusum {
    std::optional<TakvimOlayi> olay;
    const char* neden = nullptr;
};

Donusum tatile_cevir(const Olay& o) {
    if (o.iptal) return {{}, "iptal edilmiş"};
    if (!o.baslangic) return {{}, "başlangıç tarihi yok"};
    if (o.tarih_listesi) return {{}, "ek tekrar tarihleri (RDATE) okunamıyor"};
    const auto ilk = gun_degeri(*o.baslangic, o.tum_gun);
    if (!ilk) return {{}, saatli(*o.baslangic) ? "saatli etkinlik" : "hatalı başlangıç tarihi"};
    sys_days son = *ilk;
    if (o.bitis) {
        // DTEND is exclusive; one equal to DTSTART is read as the single day.
        const auto bitis = gun_degeri(*o.bitis, o.tum_gun);
        if (!bitis) return {{}, saatli(*o.bitis) ? "saatli etkinlik" : "hatalı bitiş tarihi"};
        if (*bitis < *ilk) return {{}, "bitişi başlangıcından önce"};
        if (*bitis > *ilk) son = *bitis - days{1};
    } else if (!o.sure.empty()) {
        const auto gun = sure_gunu(o.sure);
        if (!gun || *gun < 1) return {{}, "saatli ya da hatalı süre"};
        son = *ilk + days{*gun - 1};
    }
    if ((son - *ilk).count() + 1 > EN_UZUN_DONEM_GUN) return {{}, "bir yıldan uzun"};
    TakvimOlayi olay{{tarih_yaz(*ilk), tarih_yaz(son), ozet_metni(o.ozet)}, std::nullopt};
    if (!o.kural.empty()) {
        olay.yillik = yillik_kural(o.kural, *ilk);
        if (!olay.yillik) return {{}, "her yıl aynı günde olmayan tekrar"};
        for (const std::string& liste : o.haric) {
            std::string_view kalan = liste;
            while (!kalan.empty()) {
                const std::size_t son_virgul = std::min(kalan.find(','), kalan.size());
                if (const auto gun = gun_metni(kalan.substr(0, son_virgul)))
                    olay.yillik->haric.push_back(*gun);
                kalan.remove_prefix(std::min(son_virgul + 1, kalan.size()));
            }
        }
    }
    return {std::move(olay), nullptr};
}

}  // namespace

std::optional<sys_days> tarih_coz(std::string_view m) {
    if (m.size() != 10 || m[4] != '-' || m[7] != '-') return std::nullopt;
    const auto y = m.substr(0, 4), a = m.substr(5, 2), g = m.substr(8, 2);
    if (!rakamlar(y) || !rakamlar(a) || !rakamlar(g)) return std::nullopt;
    return gun_olustur(sayi(y), sayi(a), sayi(g));
}

std::string tarih_yaz(sys_days gun) {
    const year_month_day t{gun};
    char metin[16];
    std::snprintf(metin, sizeof metin, "%04d-%02u-%02u", static_cast<int>(t.year()),
                  static_cast<unsigned>(t.month()), static_cast<unsigned>(t.day()));
    return metin;
}

int gun_sayisi(std::string_view tarih, std::string_view bitis) {
    const auto ilk = tarih_coz(tarih), son = tarih_coz(bitis);
    if (!ilk || !son || *son < *ilk) return 0;
    return static_cast<int>((*son - *ilk).count()) + 1;
}

std::vector<TatilDonemi> resmi_tatiller(int yil) {
    struct Gun {
        unsigned ay, gun;
        const char* ad;
    };
    static constexpr Gun GUNLER[] = {
        {1, 1, "Yılbaşı"},
        {4, 23, "Ulusal Egemenlik ve Çocuk Bayramı"},
        {5, 1, "Emek ve Dayanışma Günü"},
        {5, 19, "Atatürk'ü Anma, Gençlik ve Spor Bayramı"},
        {7, 15, "Demokrasi ve Millî Birlik Günü"},
        {8, 30, "Zafer Bayramı"},
        {10, 29, "Cumhuriyet Bayramı"},
    };
    std::vector<TatilDonemi> liste;
    for (const Gun& g : GUNLER) {
        const std::string tarih = tarih_yaz(sys_days{year{yil} / month{g.ay} / day{g.gun}});
        liste.push_back({tarih, tarih, g.ad});
    }
    return liste;
}

std::vector<TatilDonemi> yillara_ac(const TakvimOlayi& olay, const std::vector<int>& yillar) {
    if (!olay.yillik) return {olay.donem};
    const auto ilk = tarih_coz(olay.donem.tarih);
    if (!ilk) return {};
    const YillikKural& k = *olay.yillik;
    const days uzunluk{gun_sayisi(olay.donem.tarih, olay.donem.bitis) - 1};
    const year_month_day t{*ilk};
    std::vector<int> sirali = yillar;
    std::sort(sirali.begin(), sirali.end());
    sirali.erase(std::unique(sirali.begin(), sirali.end()), sirali.end());
    std::vector<TatilDonemi> sonuc;
    for (int yil : sirali) {
        const int adim = yil - static_cast<int>(t.year());
        if (adim < 0 || adim % k.aralik != 0) continue;
        if (k.adet && adim / k.aralik >= *k.adet) continue;
        // 29 February repeats only in leap years.
        const year_month_day gun{year{yil}, t.month(), t.day()};
        if (!gun.ok()) continue;
        const sys_days bas{gun};
        if (k.son && bas > *k.son) continue;
        if (std::find(k.haric.begin(), k.haric.end(), bas) != k.haric.end()) continue;
        sonuc.push_back({tarih_yaz(bas), tarih_yaz(bas + uzunluk), olay.donem.aciklama});
    }
    return sonuc;
}

TakvimOkumasi takvim_oku(std::string_view ham, const TakvimIlerlemesi& ilerleme) {
    std::vector<std::string> satirlar = mantiksal_satirlar(isaretli_metin(ham));
    // Without a mark, text that is not UTF-8 is taken for Turkish Windows' code page. Lines are
    // unfolded first: a fold may split the bytes of one UTF-8 letter.
    if (!isaretli(ham) && !std::all_of(satirlar.begin(), satirlar.end(), utf8_mi))
        for (std::string& satir : satirlar) satir = cp1254_coz(satir);
    const auto ilk = satirlar.empty() ? std::nullopt : ozellik_oku(satirlar.front());
    if (!ilk || ilk->ad != "BEGIN" || buyuk(ilk->deger) != "VCALENDAR")
        throw TakvimHatasi("Dosya bir iCalendar takvimi (.ics) değil.");

    TakvimOkumasi okuma;
    // The open components, outermost first, and how many of each name are open, so that an END
    // finds whether it closes anything without walking the stack.
    std::vector<std::string> bilesenler;
    std::unordered_map<std::string, std::size_t> acik_sayisi;
    std::optional<Olay> olay;
    std::size_t olay_derinligi = 0;  // components open inside the event: VALARM and the like
    auto atla = [&](const Olay& o, const char* neden) {
        okuma.atlananlar.push_back({ozet_metni(o.ozet), neden});
    };
    for (std::size_t sira = 0; sira < satirlar.size(); ++sira) {
        if (ilerleme && sira % 4096 == 0 &&
            !ilerleme(static_cast<double>(sira) / static_cast<double>(satirlar.size())))
            throw TakvimIptali();
        const auto o = ozellik_oku(satirlar[sira]);
        if (!o) {
            ++okuma.hatali_satir;
            continue;
        }
        if (o->ad == "BEGIN") {
            std::string ad = buyuk(o->deger);
            if (ad == "VEVENT") {
                if (olay) atla(*olay, "etkinlik kapanmadan yenisi başlıyor");
                olay.emplace();
                olay_derinligi = bilesenler.size() + 1;
            }
            ++acik_sayisi[ad];
            bilesenler.push_back(std::move(ad));
        } else if (o->ad == "END") {
            const std::string ad = buyuk(o->deger);
            const auto acik = acik_sayisi.find(ad);
            if (acik == acik_sayisi.end() || acik->second == 0) {
                ++okuma.hatali_satir;
                continue;
            }
            // Components left open inside the one closed close with it; each is popped once.
            for (bool bulundu = false; !bulundu;) {
                bulundu = bilesenler.back() == ad;
                --acik_sayisi[bilesenler.back()];
                bilesenler.pop_back();
            }
            if (olay && bilesenler.size() < olay_derinligi) {
                if (ad != "VEVENT") {
                    atla(*olay, "etkinlik kapanmadan takvim bitiyor");
                } else if (Donusum d = tatile_cevir(*olay); d.olay) {
                    okuma.olaylar.push_back(std::move(*d.olay));
                } else {
                    atla(*olay, d.neden);
                }
                olay.reset();
            }
        } else if (olay && bilesenler.size() == olay_derinligi) {
            if (o->ad == "DTSTART")
                olay->baslangic = *o;
            else if (o->ad == "DTEND")
                olay->bitis = *o;
            else if (o->ad == "DURATION")
                olay->sure = o->deger;
            else if (o->ad == "SUMMARY")
                olay->ozet = o->deger;
            else if (o->ad == "RRULE")
                olay->kural = o->deger;
            else if (o->ad == "RDATE")
                olay->tarih_listesi = true;
            else if (o->ad == "EXDATE")
                olay->haric.push_back(o->deger);
            else if (o->ad == "STATUS")
                olay->iptal = buyuk(o->deger) == "CANCELLED";
            else if (o->ad == "X-MICROSOFT-CDO-ALLDAYEVENT")
                olay->tum_gun = buyuk(o->deger) == "TRUE";
        }
    }
    if (olay) atla(*olay, "dosya etkinliğin ortasında bitiyor");
    if (ilerleme && !ilerleme(1.0)) throw TakvimIptali();
    return okuma;
}

TakvimOkumasi takvim_dosyasi_oku(const std::filesystem::path& yol,
                                 const TakvimIlerlemesi& ilerleme) {
    std::error_code hata;
    const std::uintmax_t boyut = std::filesystem::file_size(yol, hata);
    if (hata) throw std::filesystem::filesystem_error("takvim dosyası", yol, hata);
    if (boyut > EN_BUYUK_TAKVIM_BAYT)
        throw TakvimHatasi("Dosya bir okul takvimi için çok büyük (en çok 16 MB).");
    std::ifstream akis(yol, std::ios::binary);
    std::string icerik(static_cast<std::size_t>(boyut), '\0');
    if (!akis || !akis.read(icerik.data(), static_cast<std::streamsize>(icerik.size())))
        throw TakvimHatasi("Dosya okunamadı.");
    return takvim_oku(icerik, ilerleme);
}

}  // namespace vz
