#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "depo/gunluk_yedek.h"
#include "ortak/yardimci.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

std::vector<std::string> adlar(const fs::path& klasor) {
    std::vector<std::string> sonuc;
    for (const auto& g : fs::directory_iterator(klasor))
        sonuc.push_back(g.path().filename().string());
    std::sort(sonuc.begin(), sonuc.end());
    return sonuc;
}

int zil_sayisi(const fs::path& db) {
    SQLite::Database kopya(test::utf8(db), SQLite::OPEN_READONLY);
    return kopya.execAndGet("SELECT COUNT(*) FROM ziller").getInt();
}

}  // namespace

TEST(GunlukYedek, GundeBirKopyaSonOnDortGunSaklanir) {
    const fs::path kok = test::yeni_dizin("gunluk");
    Depo depo(kok / "velmora_zil.db");
    depo.zil_ekle("08:30", "1. Ders", "1111100", "", 1, "ogrenci", 1);
    const fs::path klasor = gunluk_yedek_klasoru(depo.yol());
    EXPECT_EQ(klasor, kok / "yedekler");
    // Files that are not daily copies are never counted or deleted.
    test::dosya_yaz(klasor / "okul.vzyedek", "{}");

    const auto ilk = gunluk_yedek_al(depo.yol(), klasor, "2027-01-01");
    ASSERT_TRUE(ilk);
    EXPECT_EQ(*ilk, klasor / "velmora_zil-2027-01-01.db");
    EXPECT_EQ(zil_sayisi(*ilk), 1);

    depo.zil_ekle("09:20", "2. Ders", "1111100", "", 1, "ogrenci", 2);
    EXPECT_FALSE(gunluk_yedek_al(depo.yol(), klasor, "2027-01-01")) << "the day has its copy";
    EXPECT_EQ(zil_sayisi(*ilk), 1);

    for (int gun = 2; gun <= 20; ++gun) {
        char tarih[11];
        std::snprintf(tarih, sizeof tarih, "2027-01-%02d", gun);
        ASSERT_TRUE(gunluk_yedek_al(depo.yol(), klasor, tarih));
    }
    std::vector<std::string> beklenen{"okul.vzyedek"};
    for (int gun = 7; gun <= 20; ++gun)
        beklenen.push_back(gunluk_yedek_adi("2027-01-" + std::to_string(gun + 100).substr(1)));
    EXPECT_EQ(adlar(klasor), beklenen);
    EXPECT_EQ(zil_sayisi(klasor / "velmora_zil-2027-01-20.db"), 2);
}

TEST(GunlukYedek, SaatIleriykenAlinanKopyalarSirasiGelinceSilinir) {
    const fs::path kok = test::yeni_dizin("gunluk_ileri");
    Depo depo(kok / "velmora_zil.db");
    const fs::path klasor = gunluk_yedek_klasoru(depo.yol());
    auto gun = [](const char* ay, int g) {
        return std::string(ay) + "-" + std::to_string(g + 100).substr(1);
    };
    // Two weeks with the clock in 2099, then the clock is set right.
    for (int g = 1; g <= 14; ++g)
        ASSERT_TRUE(gunluk_yedek_al(depo.yol(), klasor, gun("2099-03", g)));
    for (int g = 1; g <= 20; ++g) {
        SCOPED_TRACE(g);
        const auto kopya = gunluk_yedek_al(depo.yol(), klasor, gun("2027-01", g));
        ASSERT_TRUE(kopya);
        EXPECT_TRUE(fs::exists(*kopya)) << "today's copy is the newest";
        EXPECT_EQ(adlar(klasor).size(), 14u);
        // Each new day pushes out the oldest made, those of the clock ahead first.
        EXPECT_EQ(adlar(klasor).front(),
                  g < 14 ? "velmora_zil-2027-01-01.db" : gunluk_yedek_adi(gun("2027-01", g - 13)));
        EXPECT_EQ(fs::exists(klasor / gunluk_yedek_adi(gun("2099-03", g))), false);
    }
}

TEST(GunlukYedek, OkunamayanVeritabaniHataVerirYarimKopyaBirakmaz) {
    const fs::path kok = test::yeni_dizin("gunluk_hata");
    test::dosya_yaz(kok / "velmora_zil.db", std::string(4096, 'x'));
    EXPECT_THROW(gunluk_yedek_al(kok / "velmora_zil.db", kok / "yedekler", "2027-01-01"),
                 SQLite::Exception);
    EXPECT_TRUE(adlar(kok / "yedekler").empty());
}

// Copies run without pause while the scheduler rings from the same store on its own thread: every
// bell of every minute rings exactly once, and every copy holds the whole timetable.
TEST(GunlukYedek, CalisanZamanlayiciyiRahatsizEtmez) {
    const fs::path kok = test::yeni_dizin("gunluk_zamanlayici");
    Depo depo(kok / "velmora_zil.db");
    // Lesson i rings at 10:(i mod 60): four bells in each of the minutes 10:00 to 10:19.
    for (int i = 0; i < 200; ++i) {
        const int dk = i % 60;
        depo.zil_ekle("10:" + std::string(dk < 10 ? "0" : "") + std::to_string(dk),
                      "Ders " + std::to_string(i), "1111111", "", 1, "ogrenci", i + 1);
    }
    std::mutex kilit;
    YerelAn an = yerel_an_olustur(2027, 1, 4, 9, 59, 0);
    int calinan = 0;
    Zamanlayici zamanlayici(
        depo, {},
        [&] {
            std::lock_guard k(kilit);
            return an;
        },
        [&](const fs::path&, int) {
            std::lock_guard k(kilit);
            ++calinan;
            return true;
        });
    zamanlayici.basla();

    std::atomic<bool> dur = false;
    std::atomic<int> kopyalar = 0;
    std::thread yedekci([&] {
        for (int gun = 1; !dur; ++gun) {
            char tarih[16];
            std::snprintf(tarih, sizeof tarih, "2030-01-%02d", gun % 28 + 1);
            fs::remove(kok / "yedekler" / gunluk_yedek_adi(tarih));
            if (gunluk_yedek_al(depo.yol(), kok / "yedekler", tarih)) ++kopyalar;
        }
    });
    for (int dakika = 0; dakika <= 6; ++dakika) {
        {
            std::lock_guard k(kilit);
            an = yerel_an_olustur(2027, 1, 4, 10, dakika, 0);
        }
        ASSERT_TRUE(test::bekle([&] {
            std::lock_guard k(kilit);
            return calinan >= 4 * (dakika + 1);
        })) << "10:0"
            << dakika;
    }
    // Lesson 186 is the last bell of 10:06: once it has rung, every look at the minutes before is
    // over, and any bell rung twice would show in the count.
    ASSERT_TRUE(test::bekle([&] { return zamanlayici.son_calan() == "10:06 — Ders 186"; }));
    dur = true;
    yedekci.join();
    zamanlayici.durdur();
    {
        std::lock_guard k(kilit);
        EXPECT_EQ(calinan, 28);
    }
    EXPECT_GT(kopyalar, 0);
    for (const auto& ad : adlar(kok / "yedekler"))
        EXPECT_EQ(zil_sayisi(kok / "yedekler" / ad), 200);
}
