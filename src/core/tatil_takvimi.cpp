/*
 * Reads holiday periods out of iCalendar text and offers the date helpers they are stored with.
 * takvim_oku drops a UTF-8 byte order mark, unfolds lines, parses each content line with
 * ozellik_oku and keeps a stack of open components. It gathers the dates, summary, repetition and
 * status of the VEVENT being read, then hands each closed event to tatile_cevir. An event becomes
 * a one-day or multi-day TatilDonemi, or is counted in yok_sayilan. takvim_dosyasi_oku bounds the
 * file size, reads the bytes whole and passes them to takvim_oku.
 */
#include "tatil_takvimi.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vz {

using namespace std::chrono;

namespace {

// An empty view passes, so callers check lengths before calling.
bool rakamlar(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only, which rakamlar has checked; callers pass at most four digits, for example
// "0229" gives 229.
int sayi(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

// year_month_day::ok rejects impossible days: (2023, 2, 29) gives nothing, while (2024, 2, 29)
// gives a date.
std::optional<sys_days> gun_olustur(int y, int a, int g) {
    const year_month_day tarih{year{y}, month{static_cast<unsigned>(a)},
                               day{static_cast<unsigned>(g)}};
    if (!tarih.ok()) return std::nullopt;
    return sys_days{tarih};
}

// ASCII letters only; bytes of 0x80 and above are left as they are, so UTF-8 text is not altered.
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
        // Moves past the '\n'; with no '\n' left, i becomes size + 1 and the loop ends.
        i = son + 1;
        if (!satir.empty() && satir.back() == '\r') satir.remove_suffix(1);
        if (satir.empty()) continue;
        // A fold drops exactly one leading space or tab. An indented line with nothing before it
        // starts a line of its own.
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

// For "dtstart;VALUE=date:20240101" this gives ad "DTSTART", deger_turu "DATE" and deger
// "20240101". Other parameters are checked for form and then ignored.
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
        // A parameter with no name or no '=' makes the whole line unreadable.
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
    // Only the first ':' after the parameters splits the line, so the value itself may hold ':'.
    if (i >= s.size() || s[i] != ':') return std::nullopt;
    sonuc.deger = s.substr(i + 1);
    return sonuc;
}

// The day of an all-day value (VALUE=DATE, or a bare YYYYMMDD); nothing for a date-time.
std::optional<sys_days> gun_degeri(const Ozellik& o) {
    // VALUE=DATE-TIME and any other type give nothing. So does "20240101T090000", whose length of
    // 15 fails below.
    if (!o.deger_turu.empty() && o.deger_turu != "DATE") return std::nullopt;
    const std::string_view d = o.deger;
    if (d.size() != 8 || !rakamlar(d)) return std::nullopt;
    return gun_olustur(sayi(d.substr(0, 4)), sayi(d.substr(4, 2)), sayi(d.substr(6, 2)));
}

// The whole days of a DURATION such as P3D or P2W; nothing for a duration with hours.
std::optional<int> sure_gunu(std::string_view d) {
    // "P3D" gives 3 and "P2W" gives 14. "PT1H" and "P1DT2H" give nothing, because the middle must
    // be all digits and the unit D or W. The length cap of 8 keeps the number to six digits.
    if (!d.empty() && d[0] == '+') d.remove_prefix(1);
    if (d.size() < 3 || d[0] != 'P' || d.size() > 8) return std::nullopt;
    const char birim = d.back();
    const std::string_view n = d.substr(1, d.size() - 2);
    if (!rakamlar(n)) return std::nullopt;
    if (birim == 'D') return sayi(n);
    if (birim == 'W') return sayi(n) * 7;
    return std::nullopt;
}

// Each malformed UTF-8 sequence becomes U+FFFD, so a file in another encoding still shows.
std::string utf8_duzelt(std::string_view s) {
    std::string sonuc;
    sonuc.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
        const unsigned char c = b(0);
        // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF start no sequence and get n = 0.
        std::size_t n = c < 0x80                 ? 1
                        : c >= 0xC2 && c <= 0xDF ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        bool gecerli = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; gecerli && k < n; ++k) gecerli = (b(k) & 0xC0) == 0x80;
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if (gecerli && n == 3)
            gecerli = !(c == 0xE0 && b(1) < 0xA0) && !(c == 0xED && b(1) >= 0xA0);
        if (gecerli && n == 4)
            gecerli = !(c == 0xF0 && b(1) < 0x90) && !(c == 0xF4 && b(1) >= 0x90);
        if (gecerli) {
            sonuc.append(s.substr(i, n));
            i += n;
        } else {
            // Only one byte is replaced before the next one is tried. For "\xC3A" the result is
            // U+FFFD followed by 'A'.
            sonuc.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return sonuc;
}

inline constexpr std::size_t EN_UZUN_ACIKLAMA = 120;  // characters

// SUMMARY's TEXT value as one line: escapes undone, line breaks and control characters as
// single spaces, trimmed, valid UTF-8, at most EN_UZUN_ACIKLAMA characters.
std::string ozet_metni(std::string_view d) {
    std::string acik;
    for (std::size_t i = 0; i < d.size(); ++i) {
        char c = d[i];
        // "\\," becomes ',' and "\\n" a space. A backslash at the very end is kept as it is.
        if (c == '\\' && i + 1 < d.size()) {
            c = d[++i];
            if (c == 'n' || c == 'N') c = ' ';
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        // Leading spaces and runs of spaces are dropped as they are appended, so "a \\n b" becomes
        // "a b".
        if (c == ' ' && (acik.empty() || acik.back() == ' ')) continue;
        acik.push_back(c);
    }
    while (!acik.empty() && acik.back() == ' ') acik.pop_back();
    std::string sonuc = utf8_duzelt(acik);
    std::size_t karakter = 0;
    // Counts only lead bytes and cuts at the byte where the 121st character starts, so a multibyte
    // letter is never split.
    for (std::size_t i = 0; i < sonuc.size(); ++i) {
        if ((static_cast<unsigned char>(sonuc[i]) & 0xC0) == 0x80) continue;
        if (++karakter > EN_UZUN_ACIKLAMA) {
            sonuc.resize(i);
            break;
        }
    }
    return sonuc;
}

// The properties of one VEVENT that decide whether it is a holiday.
struct Olay {
    std::optional<Ozellik> baslangic, bitis;
    std::string sure, ozet;
    bool tekrarli = false;
    bool iptal = false;
};

std::optional<TatilDonemi> tatile_cevir(const Olay& o) {
    // Any RRULE or RDATE refuses the event outright, together with cancelled events and events
    // with no DTSTART.
    if (o.tekrarli || o.iptal || !o.baslangic) return std::nullopt;
    const auto ilk = gun_degeri(*o.baslangic);
    if (!ilk) return std::nullopt;  // timed, or no date
    sys_days son = *ilk;
    if (o.bitis) {
        // DTEND is exclusive; one equal to DTSTART is read as the single day.
        const auto bitis = gun_degeri(*o.bitis);
        if (!bitis || *bitis < *ilk) return std::nullopt;
        // DTSTART 20240101 with DTEND 20240103 gives a period ending 2024-01-02, which is two
        // days.
        if (*bitis > *ilk) son = *bitis - days{1};
    } else if (!o.sure.empty()) {
        const auto gun = sure_gunu(o.sure);
        if (!gun || *gun < 1) return std::nullopt;
        // DTSTART 20240101 with P3D ends on 2024-01-03. P0D is refused by the check above.
        son = *ilk + days{*gun - 1};
    }
    if ((son - *ilk).count() + 1 > EN_UZUN_DONEM_GUN) return std::nullopt;
    return TatilDonemi{tarih_yaz(*ilk), tarih_yaz(son), ozet_metni(o.ozet)};
}

}  // namespace

// Needs exactly "YYYY-MM-DD" with digits. "2024-02-30" has the right form but gun_olustur refuses
// it.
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

// ("2024-01-01", "2024-01-01") gives 1 and ("2024-01-01", "2024-01-03") gives 3.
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
        // None of the listed dates is 29 February, so each one exists in every year.
        const std::string tarih = tarih_yaz(sys_days{year{yil} / month{g.ay} / day{g.gun}});
        liste.push_back({tarih, tarih, g.ad});
    }
    return liste;
}

TakvimOkumasi takvim_oku(std::string_view icerik) {
    // Only the UTF-8 mark is removed; any other bytes reach the parser as they are.
    if (icerik.starts_with("\xEF\xBB\xBF")) icerik.remove_prefix(3);
    const std::vector<std::string> satirlar = mantiksal_satirlar(icerik);
    // The first logical line must be BEGIN:VCALENDAR, with the value compared case-insensitively;
    // an empty text fails here as well.
    const auto ilk = satirlar.empty() ? std::nullopt : ozellik_oku(satirlar.front());
    if (!ilk || ilk->ad != "BEGIN" || buyuk(ilk->deger) != "VCALENDAR")
        throw TakvimHatasi("Dosya bir iCalendar takvimi (.ics) değil.");

    TakvimOkumasi okuma;
    // Names are kept in upper case as BEGIN gave them, so END matches regardless of case.
    std::vector<std::string> bilesenler;  // open components, outermost first
    std::optional<Olay> olay;
    std::size_t olay_derinligi = 0;  // components open inside the event: VALARM and the like
    for (const std::string& satir : satirlar) {
        const auto o = ozellik_oku(satir);
        if (!o) {
            ++okuma.yok_sayilan;
            continue;
        }
        if (o->ad == "BEGIN") {
            const std::string ad = buyuk(o->deger);
            if (ad == "VEVENT") {
                // A second BEGIN:VEVENT replaces the open event, which is counted once and never
                // converted.
                if (olay) ++okuma.yok_sayilan;  // an event left open is dropped
                olay.emplace();
                // This is the stack size after the VEVENT is pushed, so properties count only
                // while nothing is open inside the event.
                olay_derinligi = bilesenler.size() + 1;
            }
            bilesenler.push_back(ad);
        } else if (o->ad == "END") {
            const std::string ad = buyuk(o->deger);
            // Searches from the innermost component outward. An END whose name is not open is
            // counted and changes nothing.
            const auto acik = std::find(bilesenler.rbegin(), bilesenler.rend(), ad);
            if (acik == bilesenler.rend()) {
                ++okuma.yok_sayilan;
                continue;
            }
            // Closes the matched component together with everything still open inside it.
            bilesenler.erase(std::prev(acik.base()), bilesenler.end());
            // The event ends as soon as its VEVENT leaves the stack. When an outer END, such as
            // END:VCALENDAR, closes it, ad is not VEVENT and the event is counted rather than
            // read.
            if (olay && bilesenler.size() < olay_derinligi) {
                if (auto tatil = ad == "VEVENT" ? tatile_cevir(*olay) : std::nullopt)
                    okuma.tatiller.push_back(std::move(*tatil));
                else
                    ++okuma.yok_sayilan;
                olay.reset();
            }
        } else if (olay && bilesenler.size() == olay_derinligi) {
            // A repeated property overwrites the earlier one, except RRULE and RDATE, which only
            // set a flag.
            if (o->ad == "DTSTART")
                olay->baslangic = *o;
            else if (o->ad == "DTEND")
                olay->bitis = *o;
            else if (o->ad == "DURATION")
                olay->sure = o->deger;
            else if (o->ad == "SUMMARY")
                olay->ozet = o->deger;
            else if (o->ad == "RRULE" || o->ad == "RDATE")
                olay->tekrarli = true;
            else if (o->ad == "STATUS")
                olay->iptal = buyuk(o->deger) == "CANCELLED";
        }
    }
    if (olay) ++okuma.yok_sayilan;  // the file ends inside an event
    return okuma;
}

TakvimOkumasi takvim_dosyasi_oku(const std::filesystem::path& yol) {
    std::error_code hata;
    // A missing path, or one that names no regular file, sets the error code here instead of
    // throwing.
    const std::uintmax_t boyut = std::filesystem::file_size(yol, hata);
    if (hata) throw std::filesystem::filesystem_error("takvim dosyası", yol, hata);
    if (boyut > EN_BUYUK_TAKVIM_BAYT)
        throw TakvimHatasi("Dosya bir okul takvimi için çok büyük (en çok 16 MB).");
    std::ifstream akis(yol, std::ios::binary);
    // The buffer takes the size measured above, and read must fill all of it. A file that shrinks
    // in between is reported as unreadable.
    std::string icerik(static_cast<std::size_t>(boyut), '\0');
    if (!akis || !akis.read(icerik.data(), static_cast<std::streamsize>(icerik.size())))
        throw TakvimHatasi("Dosya okunamadı.");
    return takvim_oku(icerik);
}

}  // namespace vz
