// The break music's engine on a fake player and a clock the test sets: when it plays, fades and
// stops, what holds it, and how it goes through the folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ortak/yardimci.h"
#include "zamanlama/teneffus_muzigi.h"

namespace fs = std::filesystem;
using namespace vz;
using namespace std::chrono_literals;

namespace {

class SahteCalar : public MuzikCalar {
  public:
    CalmaDenemesi cal(const fs::path& yol, int sev) override {
        const std::string ad = test::utf8(yol.filename());
        denenen.push_back(ad);
        if (bozuk.contains(ad)) return false;
        calinan.push_back(ad);
        seviye = sev;
        caliyor_ = true;
        return true;
    }
    bool caliyor() override { return caliyor_; }
    void seviye_ayarla(int s) override { seviye = s; }
    void sondur(std::chrono::milliseconds sure) override {
        sondurmeler.push_back(sure);
        caliyor_ = false;
    }
    void sustur() override {
        ++susturma;
        caliyor_ = false;
    }

    std::vector<std::string> denenen, calinan;
    std::set<std::string> bozuk;
    std::vector<std::chrono::milliseconds> sondurmeler;
    int susturma = 0;
    int seviye = -1;
    bool caliyor_ = false;
};

// Monday 2026-12-14: lessons 09:00-09:40 and 09:52-10:30; breaks 09:40-09:50 (the students' bell
// ends it) and 10:30-10:40; the day ends with the dismissal at 12:00.
class TeneffusTest : public testing::Test {
  protected:
    TeneffusTest() {
        depo.zil_ekle("09:00", "1. Ders", "1111111", "", 1, "ogretmen");
        depo.zil_ekle("09:40", "1. Ders Çıkış", "1111111", "", 1, "cikis");
        depo.zil_ekle("09:50", "2. Ders Öğrenci", "1111111", "", 1, "ogrenci");
        depo.zil_ekle("09:52", "2. Ders", "1111111", "", 1, "ogretmen");
        depo.zil_ekle("10:30", "2. Ders Çıkış", "1111111", "", 1, "cikis");
        depo.zil_ekle("10:40", "3. Ders", "1111111", "", 1, "ogretmen");
        depo.zil_ekle("12:00", "Son Çıkış", "1111111", "", 1, "cikis");
        for (const char* ad : {"b.wav", "a.mp3", "c.MP3", "notlar.txt"})
            test::dosya_yaz(klasor / ad, "x");
        depo.ayar_kaydet(MUZIK_ACIK_AYARI, "1");
        depo.ayar_kaydet(MUZIK_KLASORU_AYARI, test::utf8(klasor));
        depo.ayar_kaydet(MUZIK_SEVIYESI_AYARI, "40");
        muzik.bildirim_olunca([this](const std::string& m) { bildirimler.push_back(m); });
    }
    void saat(int s, int d, int sn, int ms = 0) {
        an = yerel_an_olustur(2026, 12, 14, s, d, sn, ms);
        muzik.kontrol();
    }

    fs::path dizin = test::yeni_dizin("teneffus");
    fs::path klasor = dizin / "müzik";
    Depo depo{dizin / "zil.db"};
    YerelAn an = yerel_an_olustur(2026, 12, 14, 8, 0, 0);
    bool oncelikli = false;
    bool toren = false;
    SahteCalar calar;
    TeneffusMuzigi muzik{depo, calar, [this] { return an; }, [this] { return oncelikli; },
                         [this] { return toren; }};
    std::vector<std::string> bildirimler;
};

}  // namespace

// A break runs from a dismissal bell to the next bell: the first track waits for the dismissal
// bell to have started, the folder plays in name order at its own level (other files left out),
// and the fade ends 5 s before the bell. Nothing plays in a lesson or after the day's last bell.
TEST_F(TeneffusTest, YalnizTeneffusteSirayla_ZildenBesSaniyeOnceSoner) {
    saat(9, 20, 0);
    saat(9, 40, 1);
    EXPECT_TRUE(calar.calinan.empty()) << "a lesson, then the dismissal bell's own seconds";
    saat(9, 40, 4);
    ASSERT_EQ(calar.calinan, (std::vector<std::string>{"a.mp3"}));
    EXPECT_EQ(calar.seviye, 40);
    EXPECT_EQ(muzik.durum().dosya, "a.mp3");
    EXPECT_EQ(muzik.durum().bitis, "09:50");
    calar.caliyor_ = false;  // the track ended
    saat(9, 41, 0);
    saat(9, 49, 40);
    calar.caliyor_ = false;
    saat(9, 49, 45);
    EXPECT_EQ(calar.calinan, (std::vector<std::string>{"a.mp3", "b.wav", "c.MP3"}));
    // The fade's check comes a little late; the fade still ends at 09:49:55 at the latest.
    saat(9, 49, 52, 300);
    ASSERT_EQ(calar.sondurmeler.size(), 1u);
    EXPECT_LE(calar.sondurmeler[0], 2500ms);
    EXPECT_LE(52300ms + calar.sondurmeler[0], 55000ms);
    EXPECT_GE(calar.sondurmeler[0], 2000ms);
    for (int sn : {53, 56, 59}) saat(9, 49, sn);
    saat(9, 50, 20);
    saat(10, 0, 0);
    saat(12, 0, 10);
    saat(12, 30, 0);
    EXPECT_EQ(calar.calinan.size(), 3u) << "nothing in the fade, a lesson, or after the last bell";
    EXPECT_FALSE(muzik.durum().caliyor);
    saat(10, 30, 5);
    EXPECT_EQ(calar.calinan.back(), "a.mp3") << "the next break goes on from the folder's start";
}

// A skipped bell still ends the break; a check that comes only inside the last 5 s cuts at once.
TEST_F(TeneffusTest, AtlananZilDeTeneffusuBitirir_GecKalanDenetimHemenKeser) {
    depo.ayar_kaydet(ATLANAN_ZIL_AYARI, "2026-12-14 09:50");
    saat(9, 45, 0);
    ASSERT_EQ(calar.calinan.size(), 1u);
    saat(9, 49, 57);
    EXPECT_EQ(calar.susturma, 1);
    EXPECT_TRUE(calar.sondurmeler.empty());
    saat(9, 51, 0);
    EXPECT_EQ(calar.calinan.size(), 1u) << "the skipped bell's lesson has no music";
}

// Each hold stops a playing track and keeps the break silent while it lasts.
TEST_F(TeneffusTest, TatilSinavDuraklatmaTorenVeKapaliSusturur) {
    struct Durum {
        const char* ad;
        std::function<void()> tut;
        std::function<void()> birak;
    };
    const Durum durumlar[] = {
        {"holiday", [&] { depo.tatil_ekle("2026-12-14", "Kar tatili"); },
         [&] {
             for (const auto& t : depo.tatiller()) depo.tatil_sil(t.id);
         }},
        {"exam window",
         [&] { depo.sinav_penceresi_ekle("2026-12-14 09:30", "2026-12-14 11:00", "ogretmen"); },
         [&] {
             for (const auto& p : depo.sinav_pencereleri()) depo.sinav_penceresi_sil(p.id);
         }},
        {"pause", [&] { depo.ayar_kaydet("sistem_aktif", "0"); },
         [&] { depo.ayar_kaydet("sistem_aktif", "1"); }},
        {"ceremony countdown", [&] { toren = true; }, [&] { toren = false; }},
        {"music off", [&] { depo.ayar_kaydet(MUZIK_ACIK_AYARI, "0"); },
         [&] { depo.ayar_kaydet(MUZIK_ACIK_AYARI, "1"); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        calar.calinan.clear();
        calar.sondurmeler.clear();
        saat(9, 41, 0);
        ASSERT_EQ(calar.calinan.size(), 1u);
        d.tut();
        saat(9, 42, 0);
        EXPECT_EQ(calar.sondurmeler.size(), 1u);
        EXPECT_FALSE(calar.caliyor_);
        saat(9, 43, 0);
        EXPECT_EQ(calar.calinan.size(), 1u);
        EXPECT_FALSE(muzik.durum().caliyor);
        d.birak();
        saat(9, 44, 0);
        EXPECT_EQ(calar.calinan.size(), 2u) << "plays again once released";
        saat(9, 55, 0);  // the lesson: stops for the next case
    }
}

// A sound of the bells' player wins at once, and the break goes on with the next track after it;
// "Durdur" holds the rest of the break but not the next one; sustur silences without a check.
TEST_F(TeneffusTest, OncelikliSesDurdurVeSustur) {
    saat(9, 41, 0);
    oncelikli = true;
    saat(9, 42, 0);
    ASSERT_EQ(calar.sondurmeler.size(), 1u);
    EXPECT_LE(calar.sondurmeler[0], TeneffusMuzigi::YOL_VERME);
    saat(9, 43, 0);
    EXPECT_EQ(calar.calinan.size(), 1u);
    oncelikli = false;
    saat(9, 43, 30);
    EXPECT_EQ(calar.calinan, (std::vector<std::string>{"a.mp3", "b.wav"}));

    muzik.durdur();
    EXPECT_FALSE(calar.caliyor_);
    saat(9, 45, 0);
    EXPECT_EQ(calar.calinan.size(), 2u) << "Durdur holds this break";
    saat(10, 30, 5);
    ASSERT_EQ(calar.calinan.size(), 3u) << "but not the next";

    muzik.sustur();
    EXPECT_EQ(calar.susturma, 1);
    EXPECT_FALSE(calar.caliyor_);
}

// A file that does not play is said once and skipped from then on; a folder with nothing to
// play is said once too.
TEST_F(TeneffusTest, CalmayanDosyaBirKezSoylenirAtlanir) {
    calar.bozuk = {"a.mp3"};
    for (int tur = 0; tur < 3; ++tur) {
        saat(9, 41, tur * 5);
        calar.caliyor_ = false;
    }
    EXPECT_EQ(calar.calinan, (std::vector<std::string>{"b.wav", "c.MP3", "b.wav"}));
    EXPECT_EQ(std::count(calar.denenen.begin(), calar.denenen.end(), "a.mp3"), 1);
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_NE(bildirimler[0].find("a.mp3"), std::string::npos);

    calar.bozuk = {"b.wav", "c.MP3"};
    depo.ayar_kaydet(MUZIK_KLASORU_AYARI, test::utf8(dizin / "yok"));
    saat(9, 42, 0);
    saat(9, 42, 5);
    ASSERT_EQ(bildirimler.size(), 2u);
    EXPECT_NE(bildirimler[1].find("bulunamadı"), std::string::npos);
}

// Shuffled, each round plays every file once, in an order of its own.
TEST_F(TeneffusTest, KarisikHerTurdaHerDosyaBirKez) {
    for (int i = 0; i < 5; ++i) test::dosya_yaz(klasor / ("p" + std::to_string(i) + ".mp3"), "x");
    depo.ayar_kaydet(MUZIK_KARISIK_AYARI, "1");
    muzik.tohum(7);
    std::vector<std::string> sirali;
    for (const auto& g : fs::directory_iterator(klasor))
        if (g.path().extension() != ".txt") sirali.push_back(test::utf8(g.path().filename()));
    std::sort(sirali.begin(), sirali.end());
    for (int i = 0; i < 16; ++i) {
        saat(9, 41, i * 2);
        calar.caliyor_ = false;
    }
    ASSERT_EQ(calar.calinan.size(), 16u);
    const std::vector<std::string> tur1(calar.calinan.begin(), calar.calinan.begin() + 8);
    const std::vector<std::string> tur2(calar.calinan.begin() + 8, calar.calinan.end());
    for (auto tur : {tur1, tur2}) {
        EXPECT_NE(tur, sirali);
        std::sort(tur.begin(), tur.end());
        EXPECT_EQ(tur, sirali);
    }
    EXPECT_NE(tur1, tur2);
}

TEST(TeneffusAyari, GeriYuklemedeSayfaninYazabildigiDegerler) {
    for (const auto& [anahtar, deger, gecerli] :
         std::vector<std::tuple<std::string, std::string, bool>>{
             {MUZIK_ACIK_AYARI, "1", true},
             {MUZIK_ACIK_AYARI, "evet", false},
             {MUZIK_KARISIK_AYARI, "0", true},
             {MUZIK_SEVIYESI_AYARI, "100", true},
             {MUZIK_SEVIYESI_AYARI, "101", false},
             {MUZIK_SEVIYESI_AYARI, "-1", false},
             {MUZIK_SEVIYESI_AYARI, "yarım", false},
             {MUZIK_KLASORU_AYARI, "C:\\Okul\\Müzik", true},
             {MUZIK_KLASORU_AYARI, "a\nb", false},
         })
        EXPECT_EQ(muzik_ayari_gecerli(anahtar, deger), gecerli) << anahtar << "=" << deger;
    EXPECT_EQ(muzik_ayari_gecerli("ses_seviyesi", "50"), std::nullopt);
}
