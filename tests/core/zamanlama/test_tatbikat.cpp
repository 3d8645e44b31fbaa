// Drill alarms through a recording player: they play at full level, repeat until ended and go into
// the history with their start and end; while one runs a bell due is held (recorded, not rung
// late) and nothing else cuts it; the store keeps it across a restart.

#include <gtest/gtest.h>

#include <memory>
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
          tatbikat(yeni_tatbikat()),
          ses(tatbikat->korumali_katman()),
          zamanlayici(
              depo, {}, [this] { return an; },
              [this](const fs::path& y, int s) { return ses.cal(y, s); }) {
        depo.zil_ekle("10:00", "3. Ders", "1111111", "", 1, "ogrenci");
        depo.zil_ekle("10:05", "3. Ders Öğretmen", "1111111", "", 1, "ogretmen");
    }

    // No thread: the tests poll it themselves.
    std::unique_ptr<Tatbikat> yeni_tatbikat() {
        return std::make_unique<Tatbikat>(
            depo, oynatici.katman(), [this] { return an; }, std::chrono::milliseconds(0));
    }

    // 2026-12-14 is a Monday.
    void saat(int s, int d, int sn = 0) { an = yerel_an_olustur(2026, 12, 14, s, d, sn); }

    // The pattern that plays comes to its end.
    void desen_biter() {
        std::lock_guard k(oynatici.kilit);
        oynatici.caliyor = false;
    }

    // The history as "time label outcome sound level reason", oldest first.
    std::vector<std::string> gecmis() {
        std::vector<std::string> satirlar;
        for (const CalmaKaydi& k : depo.gecmis("2000-01-01"))
            satirlar.insert(satirlar.begin(), k.zaman + " " + k.etiket + " " + durum_kodu(k.durum) +
                                                  " " + k.ses + " " + std::to_string(k.seviye) +
                                                  " " + k.neden);
        return satirlar;
    }
    std::string kayit() { return depo.ayar(TATBIKAT_AYARI, "").value_or(""); }

    Depo depo;
    YerelAn an = yerel_an_olustur(2026, 12, 14, 9, 58, 30);
    KayitciOynatici oynatici;
    std::unique_ptr<Tatbikat> tatbikat;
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

// The stored state: an alarm that repeats, with its start to the second; anything else is no
// alarm, the all-clear included (it is over once it has played).
TEST(TatbikatKaydi, YazilirVeCozulur) {
    for (const char* kod : {"deprem", "yangin", "tahliye"}) {
        const std::string metin = tatbikat_kaydi({tatbikat_sinyali(kod), "2026-12-14 09:58:30"});
        EXPECT_EQ(metin, std::string(kod) + " 2026-12-14 09:58:30");
        const auto t = tatbikat_kaydini_coz(metin);
        ASSERT_TRUE(t) << metin;
        EXPECT_EQ(t->sinyal, tatbikat_sinyali(kod));
        EXPECT_EQ(t->baslangic, "2026-12-14 09:58:30");
    }
    for (const char* bozuk :
         {"", "deprem", "deprem ", "bitti 2026-12-14 09:58:30", "sel 2026-12-14 09:58:30",
          "deprem 2026-13-14 09:58:30", "deprem 2026-12-14 24:58:30", "deprem 2026-12-14 09:58",
          "deprem 2026-12-14 09:58:30x", "deprem  2026-12-14 09:58:30",
          "deprem 2026/12/14 09:58:30", "Deprem 2026-12-14 09:58:30"})
        EXPECT_FALSE(tatbikat_kaydini_coz(bozuk)) << bozuk;
}

// The alarm starts at full level after the start hook, is stored, and starts its pattern again
// each time it ends; the bell of 10:00 falls inside it and is held without a sound being started
// or stopped. "Tehlike Geçti" ends it (its end recorded, the store cleared) and plays once; once
// the all-clear has ended the bell of 10:05 rings.
TEST_F(TatbikatTest, AlarmTekrarlarZilTutulurTehlikeGectiBitirir) {
    std::vector<size_t> baslarken;  // sounds started before each call
    int degisim = 0;
    tatbikat->baslarken([&] {
        std::lock_guard k(oynatici.kilit);
        baslarken.push_back(oynatici.calinanlar.size());
    });
    tatbikat->degisince([&] { ++degisim; });
    zamanlayici._kontrol();  // 09:58: nothing due
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("deprem")));
    EXPECT_EQ(baslarken, std::vector<size_t>{0});
    EXPECT_EQ(kayit(), "deprem 2026-12-14 09:58:30");
    tatbikat->_yokla();  // still playing: nothing again
    desen_biter();
    tatbikat->_yokla();
    desen_biter();
    tatbikat->_yokla();
    EXPECT_EQ(oynatici.calinanlar, std::vector<std::string>(3, "deprem_tatbikati.wav 100"))
        << "the pattern was started again each time it ended";
    EXPECT_EQ(tatbikat->suren(), tatbikat_sinyali("deprem"));

    saat(10, 0, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(oynatici.calinanlar.size(), 3u);
    EXPECT_EQ(oynatici.dur_sayisi, 0) << "nothing stopped the alarm";
    ASSERT_TRUE(zamanlayici.son_sonuc());
    EXPECT_EQ(zamanlayici.son_sonuc()->durum, ZilDurumu::Susturuldu);
    EXPECT_EQ(zamanlayici.son_calan(), std::nullopt) << "a held bell was not heard";
    // The pages' stop and their sounds leave the alarm alone too.
    ses.dur();
    EXPECT_FALSE(ses.cal(fs::path("x") / "onizleme.wav", 50));
    EXPECT_EQ(oynatici.dur_sayisi, 0);

    saat(10, 3, 10);
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("bitti")));
    EXPECT_EQ(baslarken, (std::vector<size_t>{0, 3}));
    EXPECT_EQ(oynatici.dur_sayisi, 1) << "the alarm was cut for the all-clear";
    EXPECT_EQ(oynatici.calinanlar.back(), "tehlike_gecti.wav 100");
    EXPECT_EQ(kayit(), "") << "ended: nothing to resume";
    EXPECT_EQ(tatbikat->suren(), tatbikat_sinyali("bitti")) << "held while the all-clear plays";
    desen_biter();
    tatbikat->_yokla();
    EXPECT_EQ(tatbikat->suren(), nullptr);
    EXPECT_EQ(oynatici.calinanlar.size(), 4u) << "the all-clear plays once";
    EXPECT_EQ(degisim, 3) << "started, ended by the all-clear, the all-clear over";

    saat(10, 5, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(oynatici.calinanlar.size(), 5u);
    const std::vector<std::string> satirlar = gecmis();
    ASSERT_EQ(satirlar.size(), 5u);
    EXPECT_EQ(satirlar[0], "2026-12-14 09:58 Deprem Tatbikatı calindi deprem_tatbikati.wav 100 ");
    EXPECT_TRUE(satirlar[1].starts_with("2026-12-14 10:00 3. Ders susturuldu ")) << satirlar[1];
    EXPECT_TRUE(satirlar[1].ends_with(" tatbikat alarmı çalıyordu")) << satirlar[1];
    EXPECT_EQ(satirlar[2],
              "2026-12-14 10:03 Deprem Tatbikatı susturuldu deprem_tatbikati.wav 100 alarm bitti "
              "(başlangıç: 2026-12-14 09:58); Tehlike Geçti çalındı");
    EXPECT_EQ(satirlar[3], "2026-12-14 10:03 Tehlike Geçti calindi tehlike_gecti.wav 100 ");
    EXPECT_TRUE(satirlar[4].starts_with("2026-12-14 10:05 3. Ders Öğretmen calindi "))
        << satirlar[4];
}

// A new alarm takes the place of the one under way; "Alarmı Sessizce Bitir" ends it without the
// all-clear; a signal that cannot start is recorded as not rung and holds no bell.
TEST_F(TatbikatTest, DegistirmeDurdurmaVeCalinamayanAlarm) {
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("yangin")));
    saat(9, 59);
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("tahliye")));
    EXPECT_EQ(oynatici.dur_sayisi, 1);
    EXPECT_EQ(kayit(), "tahliye 2026-12-14 09:59:00");
    saat(10, 1);
    tatbikat->durdur();
    EXPECT_EQ(oynatici.dur_sayisi, 2);
    EXPECT_EQ(tatbikat->suren(), nullptr);
    EXPECT_EQ(kayit(), "");
    tatbikat->durdur();  // nothing runs: nothing is stopped or recorded
    EXPECT_EQ(oynatici.dur_sayisi, 2);

    oynatici.bozuk = CalmaNedeni::AygitYok;
    const CalmaDenemesi deneme = tatbikat->baslat(*tatbikat_sinyali("deprem"));
    EXPECT_FALSE(deneme);
    EXPECT_EQ(deneme.neden, CalmaNedeni::AygitYok);
    EXPECT_EQ(tatbikat->suren(), nullptr);
    EXPECT_EQ(kayit(), "");
    // The all-clear that cannot start still ends the alarm, and says it did not play.
    oynatici.bozuk = CalmaNedeni::Yok;
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("yangin")));
    oynatici.bozuk = CalmaNedeni::DosyaOkunamadi;
    EXPECT_FALSE(tatbikat->baslat(*tatbikat_sinyali("bitti")));
    EXPECT_EQ(tatbikat->suren(), nullptr);
    EXPECT_EQ(kayit(), "");
    oynatici.bozuk = CalmaNedeni::Yok;
    EXPECT_TRUE(ses.cal(fs::path("x") / "zil.wav", 50)) << "no alarm holds the player";
    EXPECT_EQ(gecmis(),
              (std::vector<std::string>{
                  "2026-12-14 09:58 Yangın Alarmı calindi yangin_alarmi.wav 100 ",
                  "2026-12-14 09:59 Yangın Alarmı susturuldu yangin_alarmi.wav 100 alarm bitti "
                  "(başlangıç: 2026-12-14 09:58); Tahliye başlatıldı",
                  "2026-12-14 09:59 Tahliye calindi tahliye.wav 100 ",
                  "2026-12-14 10:01 Tahliye susturuldu tahliye.wav 100 alarm bitti (başlangıç: "
                  "2026-12-14 09:59); Tehlike Geçti çalınmadan",
                  "2026-12-14 10:01 Deprem Tatbikatı calinamadi deprem_tatbikati.wav 100 ses "
                  "aygıtı bulunamadı",
                  "2026-12-14 10:01 Yangın Alarmı calindi yangin_alarmi.wav 100 ",
                  "2026-12-14 10:01 Yangın Alarmı susturuldu yangin_alarmi.wav 100 alarm bitti "
                  "(başlangıç: 2026-12-14 10:01); Tehlike Geçti çalınamadı",
                  "2026-12-14 10:01 Tehlike Geçti calinamadi tehlike_gecti.wav 100 ses dosyası "
                  "okunamadı",
              }));
}

// The program's end silences the alarm but keeps it; the next start on the same store resumes it
// with its first start, holds the bells again and records that. Where the sound cannot start
// then, the alarm runs all the same and its sound is tried again.
TEST_F(TatbikatTest, YenidenBaslayinceSurdurulur) {
    EXPECT_FALSE(tatbikat->surdur()) << "nothing stored";
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("yangin")));
    tatbikat->kapat();
    EXPECT_EQ(oynatici.dur_sayisi, 1);
    EXPECT_EQ(kayit(), "yangin 2026-12-14 09:58:30");

    for (const bool aygit : {true, false}) {
        SCOPED_TRACE(aygit);
        oynatici.bozuk = aygit ? CalmaNedeni::Yok : CalmaNedeni::AygitYok;
        saat(10, aygit ? 20 : 40);
        tatbikat = yeni_tatbikat();
        ses = tatbikat->korumali_katman();
        EXPECT_EQ(tatbikat->suren(), nullptr) << "not before it is asked to";
        const auto t = tatbikat->surdur();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->sinyal, tatbikat_sinyali("yangin"));
        EXPECT_EQ(tatbikat->durum()->baslangic, "2026-12-14 09:58:30") << "since its first start";
        EXPECT_EQ(tatbikat->durum()->sesli, aygit);
        EXPECT_FALSE(ses.cal(fs::path("x") / "zil.wav", 50)) << "the bells are held";
        tatbikat->kapat();
    }
    EXPECT_EQ(oynatici.calinanlar, std::vector<std::string>(2, "yangin_alarmi.wav 100"));

    // The device comes back: the next poll after the pause starts the pattern.
    oynatici.bozuk = CalmaNedeni::Yok;
    tatbikat = yeni_tatbikat();
    oynatici.bozuk = CalmaNedeni::AygitYok;
    ASSERT_TRUE(tatbikat->surdur());
    oynatici.bozuk = CalmaNedeni::Yok;
    ASSERT_TRUE(test::bekle([&] {
        tatbikat->_yokla();
        return tatbikat->durum()->sesli;
    }));
    EXPECT_EQ(oynatici.calinanlar.size(), 3u);
    tatbikat->durdur();

    const std::vector<std::string> satirlar = gecmis();
    ASSERT_EQ(satirlar.size(), 5u);
    EXPECT_EQ(satirlar[1],
              "2026-12-14 10:20 Yangın Alarmı calindi yangin_alarmi.wav 100 program yeniden "
              "açılınca sürdürüldü (başlangıç: 2026-12-14 09:58)");
    EXPECT_EQ(satirlar[2],
              "2026-12-14 10:40 Yangın Alarmı calinamadi yangin_alarmi.wav 100 ses aygıtı "
              "bulunamadı; alarm sürüyor, yeniden denenecek");
    EXPECT_TRUE(satirlar[4].ends_with("Tehlike Geçti çalınmadan")) << satirlar[4];

    // A damaged value resumes nothing and is dropped.
    depo.ayar_kaydet(TATBIKAT_AYARI, "deprem dün");
    tatbikat = yeni_tatbikat();
    EXPECT_FALSE(tatbikat->surdur());
    EXPECT_EQ(kayit(), "");
}

// A player that cannot tell whether it still plays: the alarm runs until ended, its pattern is not
// started again before its length has passed.
TEST(Tatbikat, CaldiginiBilmeyenOynaticidaBitenceyeKadarSurer) {
    Depo depo(test::yeni_dizin("tatbikat_suresiz") / "t.db");
    KayitciOynatici oynatici;
    SesKatmani katman = oynatici.katman();
    katman.caliyor = {};
    Tatbikat tatbikat(
        depo, katman, [] { return yerel_an_olustur(2026, 12, 14, 9, 0); },
        std::chrono::milliseconds(0));
    ASSERT_TRUE(tatbikat.baslat(*tatbikat_sinyali("deprem")));
    tatbikat._yokla();
    EXPECT_EQ(oynatici.calinanlar.size(), 1u);
    EXPECT_NE(tatbikat.suren(), nullptr);
    EXPECT_FALSE(tatbikat.korumali_katman().cal("zil.wav", 50));
}
