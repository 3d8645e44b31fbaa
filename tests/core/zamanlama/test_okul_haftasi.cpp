// A school week on the scheduler: its clock moved every half second of simulated time for seven
// days over a full weekday table and a weekend table, with a holiday, an hour's pause, the clock
// set back and forward, and the computer asleep for 40 minutes. The bells that must ring and those
// that must be recorded as missed follow from the scenario below, worked out here on their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ortak/yardimci.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

constexpr std::int64_t DAKIKA = 60;
constexpr std::int64_t GUN = 24 * 60 * DAKIKA;
constexpr std::array<const char*, 7> TARIHLER = {"2026-12-14", "2026-12-15", "2026-12-16",
                                                 "2026-12-17", "2026-12-18", "2026-12-19",
                                                 "2026-12-20"};  // Monday to Sunday
constexpr int TATIL_GUNU = 2;                                    // Wednesday

// Seconds from Monday 00:00 of a day, hour, minute and second.
constexpr std::int64_t an(int gun, int saat, int dakika, int saniye = 0) {
    return gun * GUN + (saat * 60 + dakika) * DAKIKA + saniye;
}

// What happens, each when the scheduler's clock first reads its moment.
constexpr std::int64_t GERI_ALMA = an(1, 9, 30, 30);  // Tuesday: set back one minute
constexpr std::int64_t GERI_SURE = 60;
constexpr std::int64_t ILERI_ALMA = an(3, 10, 3, 30);  // Thursday: set forward three minutes
constexpr std::int64_t ILERI_SURE = 3 * DAKIKA;
constexpr std::int64_t UYKU = an(3, 11, 2, 30);  // Thursday: the computer sleeps 40 minutes
constexpr std::int64_t UYKU_SURE = 40 * DAKIKA;
constexpr std::int64_t DURAKLAT = an(4, 12, 59, 30);  // Friday: paused for an hour
constexpr std::int64_t DEVAM = an(4, 13, 59, 30);

// The timetable: 96 weekday bells every five minutes from 08:00, 24 weekend bells from 10:00.
std::vector<int> hafta_ici_dakikalari() {
    std::vector<int> d;
    for (int k = 0; k < 96; ++k) d.push_back(8 * 60 + 5 * k);
    return d;
}
std::vector<int> hafta_sonu_dakikalari() {
    std::vector<int> d;
    for (int k = 0; k < 24; ++k) d.push_back(10 * 60 + 5 * k);
    return d;
}

std::string saat_metni(int gunde) {
    char m[32];
    std::snprintf(m, sizeof m, "%02d:%02d", gunde / 60, gunde % 60);
    return m;
}

// "YYYY-MM-DD HH:MM" of a moment of the week.
std::string zaman_metni(std::int64_t sn) {
    return std::string(TARIHLER[static_cast<size_t>(sn / GUN)]) + " " +
           saat_metni(static_cast<int>(sn % GUN / DAKIKA));
}

// The clock minute a moment falls in, counted from Monday 00:00.
std::int64_t dakikasi(std::int64_t sn) { return sn / DAKIKA; }

}  // namespace

TEST(OkulHaftasi, HerZilBirKezKacanlarKaydedilir) {
    // The expectation. A bell rings when the clock reaches its minute, unless the day is a
    // holiday or the minute passed while paused (from the first whole minute after the pause to
    // the minute of the resume, whose start was still paused). A minute the clock jumped over,
    // forward or in sleep, is missed: the minutes strictly between the jump's two readings. The
    // minutes the set-back shows again were rung the first time.
    auto atlandi = [](std::int64_t dakika) {
        const auto arasinda = [&](std::int64_t bas, std::int64_t son) {
            return dakika > dakikasi(bas) && dakika < dakikasi(son);
        };
        return arasinda(ILERI_ALMA, ILERI_ALMA + ILERI_SURE) || arasinda(UYKU, UYKU + UYKU_SURE);
    };
    auto duraklatildi = [](std::int64_t dakika) {
        return dakika > dakikasi(DURAKLAT) && dakika <= dakikasi(DEVAM);
    };
    std::vector<std::string> beklenen_calan, beklenen_kacan;
    for (int gun = 0; gun < 7; ++gun) {
        if (gun == TATIL_GUNU) continue;
        for (int gunde : gun < 5 ? hafta_ici_dakikalari() : hafta_sonu_dakikalari()) {
            const std::int64_t dakika = (gun * GUN) / DAKIKA + gunde;
            const std::string zaman = zaman_metni(dakika * DAKIKA);
            if (duraklatildi(dakika)) continue;
            (atlandi(dakika) ? beklenen_kacan : beklenen_calan).push_back(zaman);
        }
    }

    Depo depo(test::yeni_dizin("hafta") / "z.db");
    const char* turler[] = {"ogrenci", "ogretmen", "cikis"};
    int k = 0;
    for (int gunde : hafta_ici_dakikalari()) {
        depo.zil_ekle(saat_metni(gunde), "Hİ " + std::to_string(k), "1111100", "", 1, turler[k % 3],
                      k / 3 + 1, "ici");
        ++k;
    }
    k = 0;
    for (int gunde : hafta_sonu_dakikalari()) {
        depo.zil_ekle(saat_metni(gunde), "HS " + std::to_string(k), "0000011", "", 1, turler[k % 3],
                      k / 3 + 1, "sonu");
        ++k;
    }
    depo.tatil_ekle(TARIHLER[TATIL_GUNU], "Tatil");

    // The clock reads the simulated moment plus its offset; a new minute is read from the
    // calendar once, the seconds within it are set directly.
    const YerelAn pazartesi = yerel_an_olustur(2026, 12, 14, 0, 0);
    std::int64_t saat_sn = 0;
    int milisaniye = 0;
    YerelAn okuma = pazartesi;
    std::int64_t okunan_dakika = -1;
    auto saati_kur = [&](std::int64_t sn, int ms) {
        saat_sn = sn;
        milisaniye = ms;
        if (dakikasi(sn) != okunan_dakika) {
            okunan_dakika = dakikasi(sn);
            okuma = dakika_sirasindan(pazartesi.dakika_sirasi() + okunan_dakika);
        }
        okuma.saniye = static_cast<int>(sn % DAKIKA);
        okuma.milisaniye = ms;
    };
    std::vector<std::string> calan;
    Zamanlayici zamanlayici(
        depo, nullptr, [&] { return okuma; },
        [&](const fs::path&, int) {
            calan.push_back(zaman_metni(saat_sn));
            return true;
        });

    std::int64_t ofset = 0;
    std::int64_t uyanis = -1;  // the simulated moment the computer wakes, while asleep
    bool geri = false, ileri = false, uyudu = false, durdu = false, devam = false;
    for (std::int64_t yarim = 0; yarim < 7 * GUN * 2; ++yarim) {
        const std::int64_t gercek = yarim / 2;
        if (gercek < uyanis) continue;
        std::int64_t saat = gercek + ofset;
        if (!geri && saat >= GERI_ALMA) geri = true, ofset -= GERI_SURE;
        if (!ileri && saat >= ILERI_ALMA) ileri = true, ofset += ILERI_SURE;
        if (!uyudu && saat >= UYKU) {
            uyudu = true;
            uyanis = gercek + UYKU_SURE;
            continue;
        }
        if (!durdu && saat >= DURAKLAT) durdu = true, depo.ayar_kaydet("sistem_aktif", "0");
        if (!devam && saat >= DEVAM) devam = true, depo.ayar_kaydet("sistem_aktif", "1");
        saat = gercek + ofset;
        saati_kur(saat, yarim % 2 == 0 ? 0 : 500);
        zamanlayici._kontrol();
    }
    ASSERT_TRUE(geri && ileri && uyudu && durdu && devam) << "every event of the week happened";

    // Missing and extra rings, counted as multisets.
    auto fark = [](std::vector<std::string> a, std::vector<std::string> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        std::vector<std::string> f;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(f));
        return f;
    };
    const auto eksik = fark(beklenen_calan, calan);
    const auto fazla = fark(calan, beklenen_calan);
    std::vector<std::string> kacan;
    size_t gecmiste_calan = 0;
    for (const CalmaKaydi& kayit : depo.gecmis("2026-12-14")) {
        if (kayit.durum == ZilDurumu::Kacirildi) {
            kacan.push_back(kayit.zaman);
            EXPECT_EQ(kayit.neden, KACIRMA_NEDENI);
        }
        if (kayit.durum == ZilDurumu::Calindi) ++gecmiste_calan;
    }
    std::sort(kacan.begin(), kacan.end());

    std::string gunluk;
    for (int gun = 0; gun < 7; ++gun) {
        const auto adet = std::count_if(calan.begin(), calan.end(), [&](const std::string& z) {
            return z.starts_with(TARIHLER[static_cast<size_t>(gun)]);
        });
        gunluk += (gun ? " " : "") + std::to_string(adet);
    }
    std::printf(
        "school week: %zu rings (expected %zu), %zu missing, %zu extra, %zu recorded as "
        "missed (expected %zu); rings per day Mon..Sun: %s\n",
        calan.size(), beklenen_calan.size(), eksik.size(), fazla.size(), kacan.size(),
        beklenen_kacan.size(), gunluk.c_str());
    testing::Test::RecordProperty("zil", static_cast<int>(calan.size()));
    testing::Test::RecordProperty("kacan", static_cast<int>(kacan.size()));
    testing::Test::RecordProperty("gunluk", gunluk);

    EXPECT_EQ(eksik, std::vector<std::string>{}) << "bells that did not ring";
    EXPECT_EQ(fazla, std::vector<std::string>{}) << "bells that rang unasked or twice";
    EXPECT_EQ(kacan, beklenen_kacan);
    EXPECT_EQ(gecmiste_calan, calan.size()) << "every ring is in the history";
    // The scenario reaches what it is meant to: the set-back shows a bell minute again, and the
    // jumps skip bells.
    EXPECT_EQ(GERI_ALMA % GUN / DAKIKA % 5, 0) << "the repeated minute holds a bell";
    EXPECT_EQ(beklenen_kacan.size(), 9u);
    EXPECT_EQ(beklenen_calan.size(), 96u * 4 - 9 - 12 + 2 * 24);
}
