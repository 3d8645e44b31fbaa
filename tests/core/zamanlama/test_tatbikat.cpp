// Drill alarms through a recording player: they play at full level and go into the history by
// name; while one plays a bell due is held (recorded, not rung late) and nothing else cuts it.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ortak/yardimci.h"
#include "zamanlama/tatbikat.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// A player that records what started and plays it until stopped or told it ended.
struct KayitciOynatici {
    std::mutex kilit;
    std::vector<std::string> calinanlar;  // "file level"
    int dur_sayisi = 0;
    bool caliyor = false;
    CalmaNedeni bozuk = CalmaNedeni::Yok;

    SesKatmani katman() {
        return {[this](const fs::path& yol, int seviye) -> CalmaDenemesi {
                    std::lock_guard k(kilit);
                    if (bozuk != CalmaNedeni::Yok) return CalmaDenemesi::basarisiz(bozuk);
                    calinanlar.push_back(yol.filename().string() + " " + std::to_string(seviye));
                    caliyor = true;
                    return true;
                },
                [this] {
                    std::lock_guard k(kilit);
                    ++dur_sayisi;
                    caliyor = false;
                },
                [this] {
                    std::lock_guard k(kilit);
                    return caliyor;
                }};
    }
};

class TatbikatTest : public testing::Test {
  protected:
    TatbikatTest()
        : depo(test::yeni_dizin("tatbikat") / "t.db"),
          tatbikat(depo, oynatici.katman(), [this] { return an; }),
          ses(tatbikat.korumali_katman()),
          zamanlayici(
              depo, {}, [this] { return an; }, ses.cal) {
        depo.zil_ekle("10:00", "3. Ders", "1111111", "", 1, "ogrenci");
        depo.zil_ekle("10:05", "3. Ders Öğretmen", "1111111", "", 1, "ogretmen");
    }

    // 2026-12-14 is a Monday.
    void saat(int s, int d, int sn = 0) { an = yerel_an_olustur(2026, 12, 14, s, d, sn); }

    // The history as "time label outcome sound level reason", oldest first.
    std::vector<std::string> gecmis() {
        std::vector<std::string> satirlar;
        for (const CalmaKaydi& k : depo.gecmis("2000-01-01"))
            satirlar.insert(satirlar.begin(), k.zaman + " " + k.etiket + " " + durum_kodu(k.durum) +
                                                  " " + k.ses + " " + std::to_string(k.seviye) +
                                                  " " + k.neden);
        return satirlar;
    }

    Depo depo;
    YerelAn an = yerel_an_olustur(2026, 12, 14, 9, 58, 30);
    KayitciOynatici oynatici;
    Tatbikat tatbikat;
    SesKatmani ses;
    Zamanlayici zamanlayici;
};

}  // namespace

TEST(TatbikatSinyalleri, KomutSatiriAdlari) {
    for (const char* kod : {"deprem", "yangin", "tahliye", "bitti"})
        EXPECT_NE(tatbikat_sinyali(kod), nullptr) << kod;
    for (const char* kod : {"", "Deprem", "yangın", "deprem ", "tatbikat"})
        EXPECT_EQ(tatbikat_sinyali(kod), nullptr) << kod;
}

// The alarm starts at full level and is recorded; the bell of 10:00 falls inside it and is held
// without a sound being started or stopped; once the alarm has ended the bell of 10:05 rings.
TEST_F(TatbikatTest, AlarmSurerkenZilKesmezGecmiseYazilir) {
    zamanlayici._kontrol();  // 09:58: nothing due
    ASSERT_TRUE(tatbikat.baslat(*tatbikat_sinyali("deprem")));
    EXPECT_EQ(tatbikat.suren(), tatbikat_sinyali("deprem"));

    saat(10, 0, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(oynatici.calinanlar, std::vector<std::string>{"deprem_tatbikati.wav 100"});
    EXPECT_EQ(oynatici.dur_sayisi, 0) << "nothing stopped the alarm";
    ASSERT_TRUE(zamanlayici.son_sonuc());
    EXPECT_EQ(zamanlayici.son_sonuc()->durum, ZilDurumu::Susturuldu);
    EXPECT_EQ(zamanlayici.son_calan(), std::nullopt) << "a held bell was not heard";

    // The pages' stop and their sounds leave the alarm alone too.
    ses.dur();
    EXPECT_FALSE(ses.cal(fs::path("x") / "onizleme.wav", 50));
    EXPECT_EQ(oynatici.dur_sayisi, 0);

    {
        std::lock_guard k(oynatici.kilit);
        oynatici.caliyor = false;  // the alarm came to its end
    }
    EXPECT_EQ(tatbikat.suren(), nullptr);
    saat(10, 5, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(oynatici.calinanlar.size(), 2u);
    const std::vector<std::string> satirlar = gecmis();
    ASSERT_EQ(satirlar.size(), 3u);
    EXPECT_EQ(satirlar[0], "2026-12-14 09:58 Deprem Tatbikatı calindi deprem_tatbikati.wav 100 ");
    EXPECT_TRUE(satirlar[1].starts_with("2026-12-14 10:00 3. Ders susturuldu ")) << satirlar[1];
    EXPECT_TRUE(satirlar[1].ends_with(" tatbikat alarmı çalıyordu")) << satirlar[1];
    EXPECT_TRUE(satirlar[2].starts_with("2026-12-14 10:05 3. Ders Öğretmen calindi "))
        << satirlar[2];
}

// "Durdur" stops the alarm and lets the bells ring again; "Tehlike Geçti" replaces an alarm
// under way; a signal that cannot start is recorded as not rung, and holds no bell.
TEST_F(TatbikatTest, DurdurmaDegistirmeVeCalinamayanAlarm) {
    ASSERT_TRUE(tatbikat.baslat(*tatbikat_sinyali("yangin")));
    ASSERT_TRUE(tatbikat.baslat(*tatbikat_sinyali("bitti")));
    EXPECT_EQ(oynatici.dur_sayisi, 1) << "the fire alarm was cut for the all-clear";
    EXPECT_EQ(tatbikat.suren(), tatbikat_sinyali("bitti"));
    tatbikat.durdur();
    EXPECT_EQ(oynatici.dur_sayisi, 2);
    EXPECT_EQ(tatbikat.suren(), nullptr);
    tatbikat.durdur();  // nothing plays: nothing is stopped
    EXPECT_EQ(oynatici.dur_sayisi, 2);

    oynatici.bozuk = CalmaNedeni::AygitYok;
    const CalmaDenemesi deneme = tatbikat.baslat(*tatbikat_sinyali("tahliye"));
    EXPECT_FALSE(deneme);
    EXPECT_EQ(deneme.neden, CalmaNedeni::AygitYok);
    EXPECT_EQ(tatbikat.suren(), nullptr);
    oynatici.bozuk = CalmaNedeni::Yok;
    EXPECT_TRUE(ses.cal(fs::path("x") / "zil.wav", 50)) << "no alarm holds the player";
    const std::vector<std::string> satirlar = gecmis();
    ASSERT_EQ(satirlar.size(), 3u);
    EXPECT_EQ(satirlar[0], "2026-12-14 09:58 Yangın Alarmı calindi yangin_alarmi.wav 100 ");
    EXPECT_EQ(satirlar[1], "2026-12-14 09:58 Tehlike Geçti calindi tehlike_gecti.wav 100 ");
    EXPECT_EQ(satirlar[2],
              "2026-12-14 09:58 Tahliye calinamadi tahliye.wav 100 ses aygıtı bulunamadı");
}

// A player that cannot tell whether it still plays: the alarm counts as playing for its length.
TEST(Tatbikat, CaldiginiBilmeyenOynaticidaSuresiKadarSurer) {
    Depo depo(test::yeni_dizin("tatbikat_suresiz") / "t.db");
    KayitciOynatici oynatici;
    SesKatmani katman = oynatici.katman();
    katman.caliyor = {};
    Tatbikat tatbikat(depo, katman, [] { return yerel_an_olustur(2026, 12, 14, 9, 0); });
    ASSERT_TRUE(tatbikat.baslat(*tatbikat_sinyali("deprem")));
    EXPECT_NE(tatbikat.suren(), nullptr);
    EXPECT_FALSE(tatbikat.korumali_katman().cal("zil.wav", 50));
}
