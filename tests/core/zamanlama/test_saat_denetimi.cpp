/*
 * Tests the SNTP request and answer parsing, the clock checker against a fake transport, server
 * list and setting validation, the state and texts chosen by the measured offset, the corrected
 * clock's bound and its dropping of stale measurements, and the reasons a date is judged
 * impossible. The packets are built by hand here, so each byte offset below is the one the parser
 * is expected to read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "zamanlama/saat_denetimi.h"
#include "zamanlama/sntp.h"

using namespace vz;
using namespace std::chrono;

namespace {

// NTP timestamps keep whole seconds in the high 32 bits and the fraction in the low 32, so one
// second is 1 << 32 and SANIYE / 25 is 40 ms.
constexpr NtpZamani SANIYE = NtpZamani{1} << 32;

// An answer as a server sends it: mode 4, stratum 2, the given four timestamps.
std::vector<std::uint8_t> yanit(NtpZamani kaynak, NtpZamani t2, NtpZamani t3) {
    std::vector<std::uint8_t> p(48, 0);
    // The top two bits are the leap indicator, the next three the version (4) and the low three
    // the mode (4, server).
    p[0] = (4 << 3) | 4;
    p[1] = 2;
    const auto yaz = [&](int i, NtpZamani d) {
        // Each timestamp is written big-endian, the most significant byte first.
        for (int k = 0; k < 8; ++k) p[i + k] = static_cast<std::uint8_t>(d >> (56 - 8 * k));
    };
    // The originate field echoes the request's sending time; flipping one bit of it makes the
    // answer one that does not belong to the request.
    yaz(24, kaynak);
    yaz(32, t2);
    yaz(40, t3);
    return p;
}

}  // namespace

TEST(Sntp, IstekSurum4IstemciVeGondermeZamani) {
    const NtpZamani t1 = ntp_zamani(1'700'000'000'123'456'789LL);
    const std::vector<std::uint8_t> p = sntp_istegi(t1);
    ASSERT_EQ(p.size(), 48U);
    // Version 4, mode 3 (client).
    EXPECT_EQ(p[0], (4 << 3) | 3);
    NtpZamani okunan = 0;
    for (int i = 40; i < 48; ++i) okunan = (okunan << 8) | p[i];
    EXPECT_EQ(okunan, t1);
    // 1970 is 2 208 988 800 s after 1900; the fraction keeps the nanoseconds.
    EXPECT_EQ(ntp_zamani(0), NtpZamani{2'208'988'800ULL} << 32);
    // Half a second is half of the 32-bit fraction.
    EXPECT_EQ(ntp_zamani(500'000'000) & 0xFFFFFFFF, 0x80000000U);
}

// Offset and round trip by the four timestamps, also across the rollover of 2036, where the
// server's seconds start again from zero.
TEST(Sntp, FarkVeGidisDonus) {
    // The second moment is half a second before the seconds field fills up, so t2 and t3 fall
    // after its rollover while the expected offset and round trip stay the same.
    const struct {
        const char* ad;
        NtpZamani t1;
    } anlar[] = {
        {"2026", ntp_zamani(1'781'000'000LL * 1'000'000'000)},
        {"2036 dönümü", (NtpZamani{0xFFFFFFFF} << 32) - SANIYE / 2},
    };
    for (const auto& a : anlar) {
        SCOPED_TRACE(a.ad);
        // The server is 45 s ahead; 40 ms there, 20 ms in the server, 60 ms back.
        const NtpZamani t2 = a.t1 + 45 * SANIYE + SANIYE / 25;
        const NtpZamani t3 = t2 + SANIYE / 50;
        const NtpZamani t4 = a.t1 + SANIYE / 25 + SANIYE / 50 + 3 * SANIYE / 50;
        // Offset is ((t2 - t1) + (t3 - t4)) / 2 = (45.04 + 44.94) / 2 = 44.99 s; round trip is (t4
        // - t1) - (t3 - t2) = 0.12 - 0.02 = 0.1 s.
        const SntpCozumu c = sntp_yanitini_coz(yanit(a.t1, t2, t3), a.t1, t4);
        ASSERT_TRUE(c.ornek) << c.ret.neden;
        EXPECT_NEAR(c.ornek->fark_sn, 45 - 0.01, 1e-6);
        EXPECT_NEAR(c.ornek->gidis_donus_sn, 0.1, 1e-6);
        EXPECT_EQ(c.ornek->stratum, 2);
    }
}

// Answers that must not be believed, each with the reason the user reads.
TEST(Sntp, GecersizYanitlar) {
    const NtpZamani t1 = ntp_zamani(1'781'000'000LL * 1'000'000'000);
    const NtpZamani t4 = t1 + SANIYE / 10;
    // Server times of t1 + 50 ms with t4 = t1 + 100 ms give offset 0 and a 100 ms round trip, an
    // answer that is accepted as it stands.
    const auto iyi = [&] { return yanit(t1, t1 + SANIYE / 20, t1 + SANIYE / 20); };
    const struct {
        const char* ad;
        std::function<void(std::vector<std::uint8_t>&)> boz;
        const char* neden;
        // Whether the answer should make the caller drop this server, checked against
        // ret.sunucuyu_birak.
        bool birak;
        NtpZamani alma;
    } durumlar[] = {
        {"kısa", [](auto& p) { p.resize(47); }, "yanıt eksik geldi", false, t4},
        {"kip 3", [](auto& p) { p[0] = (4 << 3) | 3; }, "bir saat sunucusunun yanıtı değil", false,
         t4},
        {"sürüm 0", [](auto& p) { p[0] = 4; }, "sürümü tanınmıyor", false, t4},
        {"kaynak", [](auto& p) { p[31] ^= 1; }, "isteğe ait değil", false, t4},
        {"sıçrama 3", [](auto& p) { p[0] |= 0xC0; }, "eşitlenmemiş", false, t4},
        {"stratum 16", [](auto& p) { p[1] = 16; }, "eşitlenmemiş", false, t4},
        {"stratum 0", [](auto& p) { p[1] = 0; }, "eşitlenmemiş", false, t4},
        {"RATE",
         [](auto& p) {
             // Stratum 0 makes bytes 12 to 15 a kiss code instead of a reference; RATE, DENY and
             // RSTR expect the server to be dropped.
             p[1] = 0;
             std::memcpy(&p[12], "RATE", 4);
         },
         "geri çevirdi (RATE)", true, t4},
        {"DENY",
         [](auto& p) {
             p[1] = 0;
             std::memcpy(&p[12], "DENY", 4);
         },
         "geri çevirdi (DENY)", true, t4},
        {"RSTR",
         [](auto& p) {
             p[1] = 0;
             std::memcpy(&p[12], "RSTR", 4);
         },
         "(RSTR)", true, t4},
        {"INIT",
         [](auto& p) {
             // INIT is also a kiss code but expects the server to be kept.
             p[1] = 0;
             std::memcpy(&p[12], "INIT", 4);
         },
         "(INIT)", false, t4},
        {"gönderme sıfır", [](auto& p) { std::fill(p.begin() + 40, p.end(), 0); }, "saat yok",
         false, t4},
        {"geriye giden alma", [](auto&) {}, "gidiş-dönüş", false, t1 - SANIYE},
        {"5 s gidiş-dönüş", [](auto&) {}, "gidiş-dönüş", false, t1 + 5 * SANIYE},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A fresh packet for each case, so one case's damage never carries into the next.
        std::vector<std::uint8_t> p = iyi();
        d.boz(p);
        const SntpCozumu c = sntp_yanitini_coz(p, t1, d.alma);
        EXPECT_FALSE(c.ornek);
        EXPECT_NE(c.ret.neden.find(d.neden), std::string::npos) << c.ret.neden;
        EXPECT_EQ(c.ret.sunucuyu_birak, d.birak);
    }
    // The unbroken packet is accepted, so each rejection above comes from its own change.
    EXPECT_TRUE(sntp_yanitini_coz(iyi(), t1, t4).ornek);
}

// A server on the same network answers within microseconds: its answers are believed every
// time, the request's chance bits never putting its sending after the answer.
TEST(SaatDenetimi, HemenYanitlayanSunucu) {
    // The fake transport answers at once with a server clock 2 s behind the system clock.
    SaatDenetcisi denetci([](const SaatSunucusu&, const std::vector<std::uint8_t>& istek,
                             milliseconds) {
        std::vector<std::uint8_t> p(48, 0);
        p[0] = (4 << 3) | 4;
        p[1] = 1;
        // Copying the request's sending time into the originate field makes the answer belong to
        // the request.
        std::copy(istek.begin() + 40, istek.end(), p.begin() + 24);
        const NtpZamani t =
            ntp_zamani(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() -
                       2'000'000'000);
        // Receive and transmit times are equal, so the server adds no time of its own.
        for (int k = 0; k < 8; ++k)
            p[32 + k] = p[40 + k] = static_cast<std::uint8_t>(t >> (56 - 8 * k));
        return SntpAktarimi{p, ""};
    });
    // Fifty requests, each with its own sending time, must all be believed.
    for (int i = 0; i < 50; ++i) {
        const SaatSonucu s = denetci.denetle({{"saat.okul.local", 123}});
        ASSERT_EQ(s.durum, SaatDurumu::Dogru) << i << ": " << s.neden;
        // t2 and t3 are about 2 s before t1 and t4, giving an offset near -2 s.
        EXPECT_NEAR(s.fark_sn, -2, 0.01);
        EXPECT_LT(s.gidis_donus_ms, 5);
    }
}

// Servers are split on spaces or commas, take port 123 when none is given, and an IPv6 address
// needs brackets to carry a port.
TEST(SaatDenetimi, SunucuListesi) {
    using L = std::vector<SaatSunucusu>;
    const struct {
        const char* metin;
        std::optional<L> beklenen;
    } durumlar[] = {
        {"0.pool.ntp.org 1.pool.ntp.org", L{{"0.pool.ntp.org", 123}, {"1.pool.ntp.org", 123}}},
        {" saat.okul.local:1123 , 10.0.0.1", L{{"saat.okul.local", 1123}, {"10.0.0.1", 123}}},
        {"[::1]:5000 fe80::1", L{{"::1", 5000}, {"fe80::1", 123}}},
        {"", std::nullopt},
        {"  ,  ", std::nullopt},
        {"sunucu:0", std::nullopt},
        {"sunucu:65536", std::nullopt},
        {"sunucu:", std::nullopt},
        {"sunucu:12a", std::nullopt},
        {"kötü/ad", std::nullopt},
        {"-sunucu", std::nullopt},
        {"[::1", std::nullopt},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        EXPECT_EQ(saat_sunuculari_coz(d.metin), d.beklenen);
    }
    // The text form leaves out port 123 and brackets an IPv6 address when it shows a port.
    EXPECT_EQ(sunucu_metni({"::1", 5000}), "[::1]:5000");
    EXPECT_EQ(sunucu_metni({"a.b", 123}), "a.b");
    // The default list must itself parse.
    EXPECT_TRUE(saat_sunuculari_coz(VARSAYILAN_SAAT_SUNUCULARI));
}

TEST(SaatDenetimi, AyarlarinGecerliDegerleri) {
    const struct {
        const char* anahtar;
        const char* deger;
        std::optional<bool> gecerli;
    } durumlar[] = {
        {AYAR_SAAT_DENETIMI, "1", true},           {AYAR_SAAT_DENETIMI, "evet", false},
        {AYAR_DOGRU_SAATLE_CAL, "0", true},        {AYAR_ZIL_SAATI_DUZELTMESI, "-90", true},
        {AYAR_ZIL_SAATI_DUZELTMESI, "900", true},  {AYAR_ZIL_SAATI_DUZELTMESI, "901", false},
        {AYAR_ZIL_SAATI_DUZELTMESI, "1.5", false}, {AYAR_ZIL_SAATI_DUZELTMESI, "", false},
        {AYAR_SAAT_SUNUCULARI, "a.b c:99", true},  {AYAR_SAAT_SUNUCULARI, "", false},
        {AYAR_SON_CALISMA, "2026-12-16", true},    {AYAR_SON_CALISMA, "16.12.2026", false},
        {"okul_adi", "x", std::nullopt},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.anahtar) + "=" + d.deger);
        // A key the clock settings do not own gives no answer rather than false; the correction
        // must be a whole number from the accepted range, as 900 passes and 901 fails.
        EXPECT_EQ(saat_ayari_gecerli(d.anahtar, d.deger), d.gecerli);
    }
}

// The state and the texts by the offset; the sign says which way: a negative offset (the
// servers behind us) is a clock ahead.
TEST(SaatDenetimi, DurumVeMetinler) {
    // The check time 10:32 appears in every line below.
    const YerelAn on_otuz_iki = yerel_an_olustur(2026, 12, 16, 10, 32);
    const struct {
        double fark;
        SaatDurumu durum;
        const char* satir;
    } durumlar[] = {
        {0.4, SaatDurumu::Dogru, "Saat doğru (fark 0,4 sn · 10:32'de denetlendi)"},
        {-4.99, SaatDurumu::Dogru, "Saat doğru (fark 5,0 sn · 10:32'de denetlendi)"},
        {-5, SaatDurumu::Uyari, "Saat 5,0 sn ileri (10:32'de denetlendi)"},
        {12, SaatDurumu::Uyari, "Saat 12 sn geri (10:32'de denetlendi)"},
        {-47, SaatDurumu::Yanlis, "Saat 47 sn ileri (10:32'de denetlendi)"},
        {30, SaatDurumu::Yanlis, "Saat 30 sn geri (10:32'de denetlendi)"},
        {7200, SaatDurumu::Yanlis, "Saat 2 sa geri (10:32'de denetlendi)"},
        {-(3600 + 5 * 60 + 7), SaatDurumu::Yanlis, "Saat 1 sa 5 dk ileri (10:32'de denetlendi)"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.fark);
        SaatSonucu s;
        s.fark_sn = d.fark;
        s.durum = saat_durumu(d.fark);
        EXPECT_EQ(s.durum, d.durum);
        EXPECT_EQ(saat_satiri(s, on_otuz_iki), d.satir);
    }
    SaatSonucu s;
    s.durum = SaatDurumu::Yanlis;
    s.fark_sn = -47;
    EXPECT_EQ(saat_uyarisi(s), "Bilgisayarın saati 47 sn ileri — ziller yanlış zamanda çalar");
    EXPECT_NE(saat_oneri(s, false).find("Zilleri doğru saate göre çal"), std::string::npos);
    s.fark_sn = 7200;
    // With 7200 s beyond the ±15 min bound the advice must mention that bound.
    EXPECT_NE(saat_oneri(s, true).find("15 dakikadan büyük"), std::string::npos);
    // A result with only a reason reads as not checked, and the reason is shown in full.
    SaatSonucu yok;
    yok.neden = "0.pool.ntp.org: sunucu yanıt vermedi";
    EXPECT_EQ(saat_satiri(yok, on_otuz_iki),
              "Saat denetlenemedi: 0.pool.ntp.org: sunucu yanıt vermedi (10:32'de denetlendi)");
    EXPECT_EQ(durum_kodu(SaatDurumu::Denetlenemedi), "denetlenemedi");
}

// The bells follow the measured offset only when asked and only within ±15 min; the school's own
// correction always applies.
TEST(SaatDenetimi, DuzeltilmisSaatVeSinir) {
    const auto sabit = system_clock::time_point(seconds(1'781'000'000));
    DuzeltilmisSaat saat([&] { return sabit; });
    // The measured offset is stored but not followed until dogru_saatle_cal(true).
    saat.olculen_fark(-47.25);
    EXPECT_EQ(saat.an(), sabit);
    saat.dogru_saatle_cal(true);
    // -47.25 s becomes -47 250 ms; adding the 10 s correction gives -37 250 ms.
    EXPECT_EQ(saat.an(), sabit - milliseconds(47'250));
    saat.elle_duzeltme(10);
    EXPECT_EQ(saat.duzeltme_ms(), -37'250);
    const struct {
        double fark;
        std::int64_t ms;
    } sinirlar[] = {{900, 910'000}, {-900, -890'000}, {900.5, 10'000}, {-7200, 10'000}};
    for (const auto& d : sinirlar) {
        SCOPED_TRACE(d.fark);
        saat.olculen_fark(d.fark);
        EXPECT_EQ(saat.duzeltme_ms(), d.ms);
    }
    saat.olculen_fark(std::nullopt);
    EXPECT_EQ(saat.duzeltme_ms(), 10'000);
    // NaN does not pass the bound.
    EXPECT_FALSE(sinirli_fark(std::nan("")));
}

// An offset measured before the system clock was set is no longer followed: the bells would be
// put off by the very amount just corrected. A slow drift of a second or so keeps it.
TEST(SaatDenetimi, SaatAyarlanincaOlcumBirakilir) {
    system_clock::time_point sistem(seconds(1'781'000'000));
    steady_clock::time_point sabit(hours(100));
    // The steady clock gives the corrected clock a reference that a step of the system clock does
    // not move.
    DuzeltilmisSaat saat([&] { return sistem; }, [&] { return sabit; });
    saat.dogru_saatle_cal(true);
    saat.elle_duzeltme(3);
    saat.olculen_fark(-47);
    // Advancing both clocks alike is time passing with no step.
    const auto gec = [&](milliseconds sure) {
        sistem += sure;
        sabit += sure;
    };
    gec(hours(5));
    // 1.5 s of drift in 5 hours keeps the measurement: -47 000 + 3 000 = -44 000 ms.
    sistem += milliseconds(1500);
    EXPECT_FALSE(saat.olcum_eskidi());
    EXPECT_EQ(saat.duzeltme_ms(), -44'000);
    // The computer's clock is put right: 47 s back.
    sistem -= milliseconds(47'000 + 1500);
    EXPECT_TRUE(saat.olcum_eskidi());
    EXPECT_EQ(saat.duzeltme_ms(), 3'000);
    EXPECT_EQ(saat.an(), sistem + seconds(3));
    // Measured again after the step, it is followed again; a step forward counts the same.
    saat.olculen_fark(0.2);
    EXPECT_EQ(saat.duzeltme_ms(), 3'200);
    // Ten minutes added to the system clock alone is a step forward, so the 0.2 s measurement is
    // dropped again.
    sistem += minutes(10);
    EXPECT_EQ(saat.duzeltme_ms(), 3'000);
    // Without a measurement there is nothing to leave out.
    saat.olculen_fark(std::nullopt);
    EXPECT_FALSE(saat.olcum_eskidi());
}

TEST(SaatDenetimi, ImkansizTarih) {
    const struct {
        YerelAn an;
        const char* yapim;
        std::optional<std::string> son;
        // The build date is a lower limit; the last run date allows up to the same day a year
        // later, and an unreadable last run date is ignored.
        const char* neden;  // empty when the date is possible
    } durumlar[] = {
        {yerel_an_olustur(2013, 1, 1, 8, 0), "2026-12-01", std::nullopt,
         "1 Ocak 2013: bu, programın yapıldığı tarihten (1 Aralık 2026) önce"},
        {yerel_an_olustur(2026, 11, 30, 8, 0), "2026-12-01", "2026-11-29", "yapıldığı"},
        {yerel_an_olustur(2026, 12, 1, 0, 0), "2026-12-01", std::nullopt, ""},
        {yerel_an_olustur(2027, 12, 16, 8, 0), "2026-12-01", "2026-12-16", ""},
        {yerel_an_olustur(2027, 12, 17, 8, 0), "2026-12-01", "2026-12-16",
         "program en son 16 Aralık 2026 tarihinde çalıştı"},
        {yerel_an_olustur(2029, 3, 1, 8, 0), "2026-12-01", "2028-02-29", "29 Şubat 2028"},
        {yerel_an_olustur(2040, 1, 1, 8, 0), "2026-12-01", "bozuk", ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.an.tarih_metni());
        const std::optional<std::string> n = imkansiz_tarih_nedeni(d.an, d.yapim, d.son);
        // An empty expected reason means the date must be accepted.
        if (*d.neden == '\0') {
            EXPECT_FALSE(n) << *n;
        } else {
            ASSERT_TRUE(n);
            EXPECT_NE(n->find(d.neden), std::string::npos) << *n;
        }
    }
    // The program's own build date must be a valid value for the last-run setting.
    EXPECT_TRUE(saat_ayari_gecerli(AYAR_SON_CALISMA, program_yapim_tarihi()).value_or(false));
}
