/*
 * Checks the computer's clock against SNTP servers and turns the measured difference into a
 * status, Turkish sentences and advice. DuzeltilmisSaat adds a manual offset and the last bounded
 * measurement to the wall clock, dropping the measurement once the wall clock has jumped against
 * the steady clock. imkansiz_tarih_nedeni flags a date before the build's date or more than a year
 * past the last run. SaatDenetcisi serialises its checks and keeps, between them, the servers that
 * refused requests.
 */
#include "zamanlama/saat_denetimi.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "ortak/saat_ekleri.h"

#ifndef VZ_YAPIM_TARIHI
#error "VZ_YAPIM_TARIHI, the build's date, comes from CMake"
#endif

namespace vz {

namespace {

using std::chrono::system_clock;

// The bits of a request's transmit time that are chance.
constexpr NtpZamani NTP_SANS_PAYI = 0xFFFFF;

std::int64_t unix_ns(system_clock::time_point an) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(an.time_since_epoch()).count();
}

const char* const AYLAR[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

// `ay` is expected 1..12; the result reads day, month name, year, without leading zeros.
std::string tarih_yazisi(int yil, int ay, int gun) {
    return std::to_string(gun) + " " + AYLAR[(ay - 1) % 12] + " " + std::to_string(yil);
}

std::optional<YerelAn> tarih_coz(const std::string& t) {
    int y = 0, a = 0, g = 0;
    char fazla = 0;
    // Exactly ten characters read as YYYY-MM-DD; a fourth converted field would mean trailing
    // text. Month must be 1..12 and day 1..31.
    if (t.size() != 10 || std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &a, &g, &fazla) != 3)
        return std::nullopt;
    if (a < 1 || a > 12 || g < 1 || g > 31) return std::nullopt;
    return yerel_an_olustur(y, a, g, 0, 0);
}

}  // namespace

// Denetlenemedi falls through so that any value not named also gets "denetlenemedi".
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

// Only the size counts, not the direction: a computer 90 s ahead or behind gets the same status.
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
    // The lock serialises whole checks, so `birakilanlar_` is touched by one at a time.
    std::lock_guard kilit(kilit_);
    thread_local std::mt19937_64 rastgele{std::random_device{}()};
    SaatSonucu sonuc;
    std::string son_neden;
    for (const SaatSunucusu& sunucu : sunucular) {
        const std::string ad = sunucu_metni(sunucu);
        // A dropped server is skipped while it stays in the list, only leaving its reason.
        if (birakilanlar_.contains(ad)) {
            son_neden = ad + " artık sorulmuyor: sunucu istekleri geri çevirdi";
            continue;
        }
        // Of up to `ornek_sayisi_` samples the one with the shortest round trip is kept.
        std::optional<SntpOrnegi> en_iyi;
        for (int i = 0; i < ornek_sayisi_; ++i) {
            // The low bits of the fraction (a quarter of a millisecond) are chance: they tie the
            // answer to this request. Taken from a moment just before now, so that the request
            // never seems sent after its answer came, as it would from a server on the same
            // network answering faster than that.
            const NtpZamani gonderme =
                ((ntp_zamani(unix_ns(system_clock::now())) - NTP_SANS_PAYI) & ~NTP_SANS_PAYI) |
                (rastgele() & NTP_SANS_PAYI);
            // `gonderme` lies between two chance widths before the moment read and that moment:
            // subtracting one width, clearing the low bits and refilling them adds back at most
            // one width.
            const SntpAktarimi aktarim = tasiyici_(sunucu, sntp_istegi(gonderme), sure_);
            const NtpZamani alma = ntp_zamani(unix_ns(system_clock::now()));
            // A failed transfer ends this server's samples; samples already taken still count.
            if (!aktarim.yanit) {
                son_neden = ad + ": " + aktarim.hata;
                // A server that cannot be found or does not answer is not asked again this time.
                break;
            }
            const SntpCozumu cozum = sntp_yanitini_coz(*aktarim.yanit, gonderme, alma);
            if (!cozum.ornek) {
                son_neden = ad + ": " + cozum.ret.neden;
                // A rejection asking to drop the server lists it and stops; any other rejection
                // only spends one sample.
                if (cozum.ret.sunucuyu_birak) {
                    birakilanlar_.insert(ad);
                    break;
                }
                continue;
            }
            if (!en_iyi || cozum.ornek->gidis_donus_sn < en_iyi->gidis_donus_sn)
                en_iyi = cozum.ornek;
        }
        // The first server with a usable sample decides; later servers are not asked.
        if (en_iyi) {
            sonuc.durum = saat_durumu(en_iyi->fark_sn);
            sonuc.fark_sn = en_iyi->fark_sn;
            sonuc.gidis_donus_ms = en_iyi->gidis_donus_sn * 1000;
            sonuc.sunucu = ad;
            sonuc.zaman = system_clock::now();
            return sonuc;
        }
    }
    // Reached when no server gave a sample; the reason is the last failure seen.
    sonuc.durum = SaatDurumu::Denetlenemedi;
    sonuc.neden = sunucular.empty() ? "saat sunucusu yazılmamış" : son_neden;
    sonuc.zaman = system_clock::now();
    return sonuc;
}

std::string sure_metni(double saniye) {
    const double s = std::fabs(saniye);
    char tampon[32];
    // Example: 2.5 gives "2,5 sn" with a decimal comma; 9.96 already prints "10,0 sn".
    if (s < 10) {
        std::snprintf(tampon, sizeof tampon, "%.1f sn", s);
        std::string m = tampon;
        for (char& c : m)
            if (c == '.') c = ',';
        return m;
    }
    // From here whole seconds, cut to whole units: 150 gives "2 dk", 5400 "1 sa 30 dk", 7200 "2
    // sa", 200000 "2 gün"; hours are used below two days.
    const auto tam = static_cast<long long>(std::llround(s));
    if (tam < 120) return std::to_string(tam) + " sn";
    if (tam < 3600) return std::to_string(tam / 60) + " dk";
    const long long dk = (tam % 3600) / 60;
    if (tam < 86400 * 2)
        return std::to_string(tam / 3600) + " sa" + (dk ? " " + std::to_string(dk) + " dk" : "");
    return std::to_string(tam / 86400) + " gün";
}

std::string saat_satiri(const SaatSonucu& sonuc, const YerelAn& d) {
    const std::string zaman = saatte(d.saat_metni()) + " denetlendi";
    switch (sonuc.durum) {
        case SaatDurumu::Dogru:
            return "Saat doğru (fark " + sure_metni(sonuc.fark_sn) + " · " + zaman + ")";
        case SaatDurumu::Uyari:
        case SaatDurumu::Yanlis:
            // A negative difference is worded as the computer being ahead ("ileri"), a positive
            // one as behind.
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
    // Outside the bounded range a measurement is never applied by DuzeltilmisSaat, so only setting
    // the computer's clock helps.
    if (!sinirli_fark(sonuc.fark_sn))
        return "Fark 15 dakikadan büyük: ziller bilgisayarın saatiyle çalıyor. Ayarlar'da "
               "\"Saati eşitle\" ile ya da bilgisayarın tarih ve saat ayarından saati düzeltin.";
    if (dogru_saatle_caliyor)
        return "Ziller doğru saate göre çalıyor. Bilgisayarın saatini de düzeltmek için "
               "Ayarlar'da \"Saati eşitle\"yi kullanın.";
    return "Ayarlar'da \"Saati eşitle\" ile saati düzeltin; saati değiştirme yetkiniz yoksa "
           "\"Zilleri doğru saate göre çal\"ı açın.";
}

// NaN, infinity, or more than EN_BUYUK_DUZELTME_SN either way gives nothing.
std::optional<double> sinirli_fark(double fark_sn) {
    if (!std::isfinite(fark_sn) || std::fabs(fark_sn) > EN_BUYUK_DUZELTME_SN) return std::nullopt;
    return fark_sn;
}

bool tarihi_dogrular(const SaatSonucu& sonuc) {
    return sonuc.yanit_alindi() && sinirli_fark(sonuc.fark_sn).has_value();
}

// Given a `simdi`, `sabit` stays as passed, even empty, which turns jump detection off; without
// one the system clock is used and steady_clock fills a missing `sabit`.
DuzeltilmisSaat::DuzeltilmisSaat(Simdi simdi, Sabit sabit) : sabit_(std::move(sabit)) {
    if (simdi) {
        simdi_ = std::move(simdi);
        return;
    }
    simdi_ = [] { return system_clock::now(); };
    if (!sabit_) sabit_ = [] { return std::chrono::steady_clock::now(); };
}

// Wall time minus steady time: constant while the wall clock just runs, it shifts by exactly the
// amount the clock is set. Example: setting it 60 s forward raises this by 60e9 ns.
std::optional<std::int64_t> DuzeltilmisSaat::taban_ns() const {
    if (!sabit_) return std::nullopt;
    return unix_ns(simdi_()) -
           std::chrono::duration_cast<std::chrono::nanoseconds>(sabit_().time_since_epoch())
               .count();
}

void DuzeltilmisSaat::olculen_fark(std::optional<double> fark_sn) {
    const std::optional<double> sinirli = fark_sn ? sinirli_fark(*fark_sn) : std::nullopt;
    // Example: 1.5 s is kept as 1500 ms; a missing or unbounded value clears the measurement.
    olculen_ms_ = sinirli ? std::llround(*sinirli * 1000) : 0;
    olcum_tabani_ns_ = taban_ns().value_or(0);
    olcum_var_ = sinirli.has_value();
}

bool DuzeltilmisSaat::olcum_eskidi() const {
    const std::optional<std::int64_t> taban = taban_ns();
    if (!olcum_var_ || !taban) return false;
    const std::int64_t kayma = *taban - olcum_tabani_ns_;
    // The offset was measured against the old setting, so a shift beyond SAAT_ATLAMASI_MS either
    // way makes it stale.
    return kayma > SAAT_ATLAMASI_MS * 1'000'000 || kayma < -SAAT_ATLAMASI_MS * 1'000'000;
}

std::int64_t DuzeltilmisSaat::duzeltme_ms() const {
    std::int64_t ms = std::int64_t{elle_sn_} * 1000;
    // The manual seconds always apply; the measurement only when switched on, present and not
    // stale.
    if (acik_ && olcum_var_ && !olcum_eskidi()) ms += olculen_ms_;
    return ms;
}

system_clock::time_point DuzeltilmisSaat::an() const {
    return simdi_() + std::chrono::milliseconds(duzeltme_ms());
}

std::optional<std::string> imkansiz_tarih_nedeni(const YerelAn& an, const std::string& yapim,
                                                 const std::optional<std::string>& son_calisma) {
    const std::string bugun = an.tarih_metni();
    const std::string gosterilen = tarih_yazisi(an.yil, an.ay, an.gun);
    // Dates compare as YYYY-MM-DD strings; an unreadable build date skips this test.
    if (tarih_coz(yapim) && bugun < yapim) {
        const YerelAn y = *tarih_coz(yapim);
        return "Bilgisayarın tarihi " + gosterilen + ": bu, programın yapıldığı tarihten (" +
               tarih_yazisi(y.yil, y.ay, y.gun) +
               ") önce. Bilgisayarın pili bitmiş ya da saati sıfırlanmış olabilir.";
    }
    if (son_calisma) {
        if (const std::optional<YerelAn> s = tarih_coz(*son_calisma)) {
            // A last run on 29 February maps to the 28th so the date a year on exists; today must
            // be strictly after it.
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
