#include "zamanlama/saat_denetimi.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#ifndef VZ_YAPIM_TARIHI
#error "VZ_YAPIM_TARIHI, the build's date, comes from CMake"
#endif

namespace vz {

namespace {

using std::chrono::system_clock;

std::int64_t unix_ns(system_clock::time_point an) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(an.time_since_epoch()).count();
}

// A plain decimal whole number, optionally with a minus sign, of at most nine digits.
std::optional<long long> tam_sayi(const std::string& m) {
    const std::size_t bas = m.starts_with('-') ? 1 : 0;
    if (m.size() == bas || m.size() - bas > 9) return std::nullopt;
    long long d = 0;
    for (std::size_t i = bas; i < m.size(); ++i) {
        if (m[i] < '0' || m[i] > '9') return std::nullopt;
        d = d * 10 + (m[i] - '0');
    }
    return bas ? -d : d;
}

bool ad_karakteri(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

std::optional<SaatSunucusu> sunucu_coz(const std::string& kelime) {
    SaatSunucusu s;
    std::string ad = kelime;
    std::string port;
    // "[::1]:123" and a bare IPv6 address; otherwise the last colon parts off the port.
    if (kelime.starts_with('[')) {
        const auto kapanis = kelime.find(']');
        if (kapanis == std::string::npos) return std::nullopt;
        ad = kelime.substr(1, kapanis - 1);
        const std::string kalan = kelime.substr(kapanis + 1);
        if (!kalan.empty()) {
            if (!kalan.starts_with(':')) return std::nullopt;
            port = kalan.substr(1);
        }
        if (ad.empty()) return std::nullopt;
        for (char c : ad)
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'))
                return std::nullopt;
    } else {
        const auto iki_nokta = kelime.find(':');
        if (iki_nokta != std::string::npos) {
            if (kelime.find(':', iki_nokta + 1) != std::string::npos) {
                port.clear();  // an IPv6 address without brackets has no port
                for (char c : kelime)
                    if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':'))
                        return std::nullopt;
            } else {
                ad = kelime.substr(0, iki_nokta);
                port = kelime.substr(iki_nokta + 1);
            }
        }
        if (ad.empty() || ad.size() > 253 || ad.front() == '.' || ad.front() == '-')
            return std::nullopt;
        if (iki_nokta == std::string::npos || !port.empty() || ad == kelime.substr(0, iki_nokta))
            for (char c : ad)
                if (!ad_karakteri(c) && c != ':') return std::nullopt;
    }
    if (!port.empty() || kelime.ends_with(':')) {
        const std::optional<long long> p = tam_sayi(port);
        if (!p || *p < 1 || *p > 65535) return std::nullopt;
        s.port = static_cast<std::uint16_t>(*p);
    }
    s.ad = ad;
    return s;
}

const char* const AYLAR[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

std::string tarih_yazisi(int yil, int ay, int gun) {
    return std::to_string(gun) + " " + AYLAR[(ay - 1) % 12] + " " + std::to_string(yil);
}

std::optional<YerelAn> tarih_coz(const std::string& t) {
    int y = 0, a = 0, g = 0;
    char fazla = 0;
    if (t.size() != 10 || std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &a, &g, &fazla) != 3)
        return std::nullopt;
    if (a < 1 || a > 12 || g < 1 || g > 31) return std::nullopt;
    return yerel_an_olustur(y, a, g, 0, 0);
}

}  // namespace

std::optional<std::vector<SaatSunucusu>> saat_sunuculari_coz(const std::string& metin) {
    std::vector<SaatSunucusu> liste;
    std::string kelime;
    const auto bitir = [&]() -> bool {
        if (kelime.empty()) return true;
        const std::optional<SaatSunucusu> s = sunucu_coz(kelime);
        kelime.clear();
        if (!s) return false;
        liste.push_back(*s);
        return true;
    };
    for (char c : metin) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == ';') {
            if (!bitir()) return std::nullopt;
        } else {
            kelime += c;
        }
    }
    if (!bitir() || liste.empty() || liste.size() > 16) return std::nullopt;
    return liste;
}

std::string sunucu_metni(const SaatSunucusu& s) {
    if (s.port == 123) return s.ad;
    const bool ipv6 = s.ad.find(':') != std::string::npos;
    return (ipv6 ? "[" + s.ad + "]" : s.ad) + ":" + std::to_string(s.port);
}

std::optional<bool> saat_ayari_gecerli(const std::string& anahtar, const std::string& d) {
    if (anahtar == AYAR_SAAT_SUNUCULARI) return saat_sunuculari_coz(d).has_value();
    if (anahtar == AYAR_SAAT_DENETIMI || anahtar == AYAR_DOGRU_SAATLE_CAL)
        return d == "0" || d == "1";
    if (anahtar == AYAR_ZIL_SAATI_DUZELTMESI) {
        const std::optional<long long> s = tam_sayi(d);
        return s && std::llabs(*s) <= static_cast<long long>(EN_BUYUK_DUZELTME_SN);
    }
    if (anahtar == AYAR_SON_CALISMA) return tarih_coz(d).has_value();
    return std::nullopt;
}

std::string durum_kodu(SaatDurumu durum) {
    switch (durum) {
        case SaatDurumu::Dogru:
            return "dogru";
        case SaatDurumu::Uyari:
            return "uyari";
        case SaatDurumu::Yanlis:
            return "yanlis";
        case SaatDurumu::Denetlenemedi:
            break;
    }
    return "denetlenemedi";
}

SaatDurumu saat_durumu(double fark_sn) {
    const double f = std::fabs(fark_sn);
    if (f >= YANLIS_FARK_SN) return SaatDurumu::Yanlis;
    if (f >= UYARI_FARKI_SN) return SaatDurumu::Uyari;
    return SaatDurumu::Dogru;
}

SaatDenetcisi::SaatDenetcisi(SntpTasiyici tasiyici, int ornek_sayisi,
                             std::chrono::milliseconds sure)
    : tasiyici_(std::move(tasiyici)), ornek_sayisi_(ornek_sayisi), sure_(sure) {}

SaatSonucu SaatDenetcisi::denetle(const std::vector<SaatSunucusu>& sunucular) {
    std::lock_guard kilit(kilit_);
    thread_local std::mt19937_64 rastgele{std::random_device{}()};
    SaatSonucu sonuc;
    std::string son_neden;
    for (const SaatSunucusu& sunucu : sunucular) {
        const std::string ad = sunucu_metni(sunucu);
        if (birakilanlar_.contains(ad)) {
            son_neden = ad + " artık sorulmuyor: sunucu istekleri geri çevirdi";
            continue;
        }
        std::optional<SntpOrnegi> en_iyi;
        for (int i = 0; i < ornek_sayisi_; ++i) {
            // The low bits of the fraction are chance: they tie the answer to this request.
            const NtpZamani gonderme =
                (ntp_zamani(unix_ns(system_clock::now())) & ~NtpZamani{0xFFFFF}) |
                (rastgele() & 0xFFFFF);
            const SntpAktarimi aktarim = tasiyici_(sunucu, sntp_istegi(gonderme), sure_);
            const NtpZamani alma = ntp_zamani(unix_ns(system_clock::now()));
            if (!aktarim.yanit) {
                son_neden = ad + ": " + aktarim.hata;
                // A server that cannot be found or does not answer is not asked again this time.
                break;
            }
            const SntpCozumu cozum = sntp_yanitini_coz(*aktarim.yanit, gonderme, alma);
            if (!cozum.ornek) {
                son_neden = ad + ": " + cozum.ret.neden;
                if (cozum.ret.sunucuyu_birak) {
                    birakilanlar_.insert(ad);
                    break;
                }
                continue;
            }
            if (!en_iyi || cozum.ornek->gidis_donus_sn < en_iyi->gidis_donus_sn)
                en_iyi = cozum.ornek;
        }
        if (en_iyi) {
            sonuc.durum = saat_durumu(en_iyi->fark_sn);
            sonuc.fark_sn = en_iyi->fark_sn;
            sonuc.gidis_donus_ms = en_iyi->gidis_donus_sn * 1000;
            sonuc.sunucu = ad;
            sonuc.zaman = system_clock::now();
            return sonuc;
        }
    }
    sonuc.durum = SaatDurumu::Denetlenemedi;
    sonuc.neden = sunucular.empty() ? "saat sunucusu yazılmamış" : son_neden;
    sonuc.zaman = system_clock::now();
    return sonuc;
}

std::string sure_metni(double saniye) {
    const double s = std::fabs(saniye);
    char tampon[32];
    if (s < 10) {
        std::snprintf(tampon, sizeof tampon, "%.1f sn", s);
        std::string m = tampon;
        for (char& c : m)
            if (c == '.') c = ',';
        return m;
    }
    const auto tam = static_cast<long long>(std::llround(s));
    if (tam < 120) return std::to_string(tam) + " sn";
    if (tam < 3600) return std::to_string(tam / 60) + " dk";
    const long long dk = (tam % 3600) / 60;
    if (tam < 86400 * 2)
        return std::to_string(tam / 3600) + " sa" + (dk ? " " + std::to_string(dk) + " dk" : "");
    return std::to_string(tam / 86400) + " gün";
}

std::string saat_satiri(const SaatSonucu& sonuc, const YerelAn& d) {
    const std::string zaman = d.saat_metni() + "'de denetlendi";
    switch (sonuc.durum) {
        case SaatDurumu::Dogru:
            return "Saat doğru (fark " + sure_metni(sonuc.fark_sn) + " · " + zaman + ")";
        case SaatDurumu::Uyari:
        case SaatDurumu::Yanlis:
            return "Saat " + sure_metni(sonuc.fark_sn) + (sonuc.fark_sn < 0 ? " ileri" : " geri") +
                   " (" + zaman + ")";
        case SaatDurumu::Denetlenemedi:
            break;
    }
    return "Saat denetlenemedi: " + sonuc.neden + " (" + zaman + ")";
}

std::string saat_uyarisi(const SaatSonucu& sonuc) {
    return "Bilgisayarın saati " + sure_metni(sonuc.fark_sn) +
           (sonuc.fark_sn < 0 ? " ileri" : " geri") + " — ziller yanlış zamanda çalar";
}

std::string saat_oneri(const SaatSonucu& sonuc, bool dogru_saatle_caliyor) {
    if (!sinirli_fark(sonuc.fark_sn))
        return "Fark 15 dakikadan büyük: ziller bilgisayarın saatiyle çalıyor. Ayarlar'da "
               "\"Saati eşitle\" ile ya da bilgisayarın tarih ve saat ayarından saati düzeltin.";
    if (dogru_saatle_caliyor)
        return "Ziller doğru saate göre çalıyor. Bilgisayarın saatini de düzeltmek için "
               "Ayarlar'da \"Saati eşitle\"yi kullanın.";
    return "Ayarlar'da \"Saati eşitle\" ile saati düzeltin; saati değiştirme yetkiniz yoksa "
           "\"Zilleri doğru saate göre çal\"ı açın.";
}

std::optional<double> sinirli_fark(double fark_sn) {
    if (!std::isfinite(fark_sn) || std::fabs(fark_sn) > EN_BUYUK_DUZELTME_SN) return std::nullopt;
    return fark_sn;
}

DuzeltilmisSaat::DuzeltilmisSaat(Simdi simdi)
    : simdi_(simdi ? std::move(simdi) : Simdi([] { return system_clock::now(); })) {}

void DuzeltilmisSaat::olculen_fark(std::optional<double> fark_sn) {
    const std::optional<double> sinirli = fark_sn ? sinirli_fark(*fark_sn) : std::nullopt;
    olculen_ms_ = sinirli ? std::llround(*sinirli * 1000) : 0;
    olcum_var_ = sinirli.has_value();
}

std::int64_t DuzeltilmisSaat::duzeltme_ms() const {
    std::int64_t ms = std::int64_t{elle_sn_} * 1000;
    if (acik_ && olcum_var_) ms += olculen_ms_;
    return ms;
}

system_clock::time_point DuzeltilmisSaat::an() const {
    return simdi_() + std::chrono::milliseconds(duzeltme_ms());
}

std::optional<std::string> imkansiz_tarih_nedeni(const YerelAn& an, const std::string& yapim,
                                                 const std::optional<std::string>& son_calisma) {
    const std::string bugun = an.tarih_metni();
    const std::string gosterilen = tarih_yazisi(an.yil, an.ay, an.gun);
    if (tarih_coz(yapim) && bugun < yapim) {
        const YerelAn y = *tarih_coz(yapim);
        return "Bilgisayarın tarihi " + gosterilen + ": bu, programın yapıldığı tarihten (" +
               tarih_yazisi(y.yil, y.ay, y.gun) +
               ") önce. Bilgisayarın pili bitmiş ya da saati sıfırlanmış olabilir.";
    }
    if (son_calisma) {
        if (const std::optional<YerelAn> s = tarih_coz(*son_calisma)) {
            const std::string bir_yil_sonra =
                yerel_an_olustur(s->yil + 1, s->ay, s->gun == 29 && s->ay == 2 ? 28 : s->gun, 0, 0)
                    .tarih_metni();
            if (bugun > bir_yil_sonra)
                return "Bilgisayarın tarihi " + gosterilen + ": program en son " +
                       tarih_yazisi(s->yil, s->ay, s->gun) +
                       " tarihinde çalıştı, aradan bir yıldan fazla geçmiş görünüyor.";
        }
    }
    return std::nullopt;
}

std::string program_yapim_tarihi() { return VZ_YAPIM_TARIHI; }

}  // namespace vz
