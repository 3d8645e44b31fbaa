// The announcements' engine with a shifted clock and a recording player: when each kind is due,
// the chime before it, waiting for a bell of the same minute, one after another without a cut,
// missed minutes, and the history rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ortak/yardimci.h"
#include "zamanlama/anons.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// Records what started; a sound plays until the test ends it or stops it.
struct Kayitci {
    std::vector<std::string> calinanlar;  // file names
    bool caliyor = false;
    SesKatmani katman() {
        return {[this](const fs::path& yol, int) -> CalmaDenemesi {
                    if (!fs::exists(yol)) return CalmaDenemesi::basarisiz(CalmaNedeni::DosyaYok);
                    calinanlar.push_back(yol.filename().string());
                    caliyor = true;
                    return true;
                },
                [this] { caliyor = false; }, [this] { return caliyor; }};
    }
};

class AnonsTest : public testing::Test {
  protected:
    AnonsTest()
        : dizin(test::yeni_dizin("anons")),
          depo(dizin / "a.db"),
          motor(
              depo, oynatici.katman(), [this] { return an; }, dizin, dizin / ANONS_ZILI,
              [this](const std::string& metin, const fs::path& hedef) {
                  seslendirilen.push_back(metin);
                  test::ton_yaz(hedef, 0.2, 8000);
              }) {
        test::ton_yaz(dizin / ANONS_ZILI, 0.2, 8000);
        for (const char* ad : {"a.wav", "b.wav"}) test::ton_yaz(dizin / ad, 0.2, 8000);
    }

    // 2026-12-14 is a Monday.
    void saat(int gun, int s, int d, int sn = 0) { an = yerel_an_olustur(2026, 12, gun, s, d, sn); }
    std::int64_t ekle(const std::string& ad, const std::string& dosya, const std::string& tarih,
                      const std::string& gunler, const std::string& saat_) {
        return depo.anons_ekle({0, ad, "", dosya, tarih, gunler, saat_, 1});
    }
    // Lets the sound that plays end, then looks again.
    void bitir() {
        oynatici.caliyor = false;
        motor._kontrol();
    }
    std::vector<std::string> gecmis() {
        std::vector<std::string> satirlar;
        for (const CalmaKaydi& k : depo.gecmis("2026-01-01"))
            satirlar.insert(satirlar.begin(), k.zaman + " " + k.etiket + " " + durum_kodu(k.durum));
        return satirlar;
    }

    fs::path dizin;
    Depo depo;
    Kayitci oynatici;
    YerelAn an;
    std::vector<std::string> seslendirilen;
    AnonsMotoru motor;
};

}  // namespace

// Once on its date only (a holiday too); weekly on its weekdays, but not on a holiday; never
// twice in a minute, nor again when the clock is set back over it.
TEST_F(AnonsTest, TekSeferlikVeHaftalikZamaniGelince) {
    ekle("Toplantı", "a.wav", "2026-12-15", "", "10:30");
    ekle("Haftalık", "b.wav", "", "1010000", "09:00");  // Monday and Wednesday
    depo.tatil_ekle("2026-12-16", "Yerel tatil");
    depo.tatil_ekle("2026-12-15", "Tatil günü de çalar");

    struct Durum {
        int gun, s, d;
        std::vector<std::string> beklenen;
    };
    const std::vector<Durum> durumlar{
        {14, 8, 59, {}},
        {14, 9, 0, {ANONS_ZILI, "b.wav"}},    // Monday
        {15, 9, 0, {}},                       // Tuesday
        {15, 10, 30, {ANONS_ZILI, "a.wav"}},  // its date, a holiday
        {16, 9, 0, {}},                       // Wednesday, a holiday
        {21, 9, 0, {ANONS_ZILI, "b.wav"}},    // next Monday
        {22, 10, 30, {}},                     // a week after the date
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.gun) + " " + std::to_string(d.s) + ":" + std::to_string(d.d));
        oynatici.calinanlar.clear();
        saat(d.gun, d.s, d.d, 1);
        motor._kontrol();  // a jump of days is a missed stretch: only this minute plays
        bitir();
        bitir();
        saat(d.gun, d.s, d.d, 40);
        bitir();
        EXPECT_EQ(oynatici.calinanlar, d.beklenen);
    }
    oynatici.calinanlar.clear();
    saat(21, 8, 59, 50);  // set back over it
    motor._kontrol();
    saat(21, 9, 0, 5);
    bitir();
    bitir();
    EXPECT_TRUE(oynatici.calinanlar.empty());
}

// In a bell's minute the announcement waits until the bell has started and ended; two due
// together play one after the other, each after its chime, none cut; each gets its history row.
TEST_F(AnonsTest, ZilinDakikasindaZilBitinceSiraylaCalar) {
    depo.zil_ekle("10:00", "3. Ders", "1111111", "", 1, "ogrenci");
    ekle("Birinci", "a.wav", "", "1111111", "10:00");
    ekle("İkinci", "b.wav", "2026-12-14", "", "10:00");
    Zamanlayici zamanlayici(
        depo, {}, [this] { return an; }, oynatici.katman().cal);

    saat(14, 9, 59, 59);
    zamanlayici._kontrol();
    motor._kontrol();
    saat(14, 10, 0, 0);
    motor._kontrol();  // before the scheduler's check: the bell has not started yet
    EXPECT_TRUE(oynatici.calinanlar.empty()) << "waits for the bell of its minute";
    zamanlayici._kontrol();
    ASSERT_EQ(oynatici.calinanlar.size(), 1u);
    const std::string zil = oynatici.calinanlar[0];
    saat(14, 10, 0, 3);
    motor._kontrol();
    EXPECT_EQ(oynatici.calinanlar.size(), 1u) << "the bell plays on, uncut";
    bitir();
    EXPECT_EQ(oynatici.calinanlar, (std::vector<std::string>{zil, ANONS_ZILI}));
    motor._kontrol();
    EXPECT_EQ(oynatici.calinanlar.size(), 2u) << "the chime is not cut";
    bitir();
    bitir();  // the first announcement ended
    EXPECT_EQ(oynatici.calinanlar,
              (std::vector<std::string>{zil, ANONS_ZILI, "a.wav", ANONS_ZILI}));
    EXPECT_EQ(motor.bekleyen(), 0u);
    bitir();
    bitir();
    EXPECT_EQ(oynatici.calinanlar,
              (std::vector<std::string>{zil, ANONS_ZILI, "a.wav", ANONS_ZILI, "b.wav"}));
    const std::vector<std::string> satirlar = gecmis();
    EXPECT_EQ(
        std::count(satirlar.begin(), satirlar.end(), "2026-12-14 10:00 Anons: Birinci calindi"), 1);
    EXPECT_EQ(
        std::count(satirlar.begin(), satirlar.end(), "2026-12-14 10:00 Anons: İkinci calindi"), 1);
}

// A bell due in the minute that never starts (no device) holds the announcement only a few
// seconds; a sound that plays on for minutes gives it up as stale instead of playing it late.
TEST_F(AnonsTest, BaslamayanZilAzBekletirUzunSesEskitir) {
    depo.zil_ekle("11:00", "Zil", "1111111", "", 1, "ogrenci");
    ekle("Bir", "a.wav", "", "1111111", "11:00");
    saat(14, 11, 0, 1);
    motor._kontrol();
    EXPECT_TRUE(oynatici.calinanlar.empty());
    saat(14, 11, 0, ANONS_ZIL_BEKLEME_SN);
    motor._kontrol();
    EXPECT_EQ(oynatici.calinanlar, std::vector<std::string>{ANONS_ZILI});
    bitir();
    bitir();

    ekle("Geç", "b.wav", "", "1111111", "12:00");
    oynatici.calinanlar.clear();
    oynatici.caliyor = true;  // a long ceremony recording
    for (int d = 0; d <= ANONS_EN_COK_BEKLEME_DK + 1; ++d) {
        saat(14, 12, d, 30);
        motor._kontrol();
    }
    oynatici.caliyor = false;
    motor._kontrol();
    EXPECT_TRUE(oynatici.calinanlar.empty());
    EXPECT_EQ(gecmis().back(), "2026-12-14 12:00 Anons: Geç calinamadi");
}

// Minutes jumped over (sleep) are written missed, not played; a missing file is written with its
// reason; a text whose file is gone (a restored backup) is spoken again before it plays; an
// earlier run that played the minute is not played again at start.
TEST_F(AnonsTest, KacanDosyasizVeYenidenSeslendirilen) {
    ekle("Uykuda", "a.wav", "", "1111111", "13:00");
    ekle("Kayıp", "yok.wav", "", "1111111", "13:30");
    depo.anons_ekle(
        {0, "Metin", "Öğrenciler bahçeye çıksın.", "metin_1.wav", "", "1111111", "13:30", 1});
    saat(14, 12, 59, 30);
    motor._kontrol();
    saat(14, 13, 30, 2);  // slept from 12:59 to 13:30
    motor._kontrol();
    bitir();
    bitir();
    EXPECT_EQ(oynatici.calinanlar, (std::vector<std::string>{ANONS_ZILI, "metin_1.wav"}));
    EXPECT_EQ(seslendirilen, std::vector<std::string>{"Öğrenciler bahçeye çıksın."});
    const std::vector<std::string> satirlar = gecmis();
    EXPECT_EQ(satirlar, (std::vector<std::string>{"2026-12-14 13:00 Anons: Uykuda kacirildi",
                                                  "2026-12-14 13:30 Anons: Kayıp calinamadi",
                                                  "2026-12-14 13:30 Anons: Metin calindi"}));

    AnonsMotoru yeni(depo, oynatici.katman(), [this] { return an; }, dizin, dizin / ANONS_ZILI, {});
    oynatici.calinanlar.clear();
    oynatici.caliyor = false;
    saat(14, 13, 30, 40);
    yeni._kontrol();
    EXPECT_TRUE(oynatici.calinanlar.empty()) << "already played by the run before";
}

// While the computer's date cannot be right, an announcement due is held like the bells: not
// played, written as held; one due after the release plays.
TEST_F(AnonsTest, TarihYanlisken) {
    ekle("Toplantı", "a.wav", "2026-12-14", "", "10:30");
    ekle("Sonra", "b.wav", "2026-12-14", "", "10:31");
    bool tutuluyor = true;
    motor.tutulurken([&] { return tutuluyor; });
    saat(14, 10, 30, 1);
    bitir();
    EXPECT_TRUE(oynatici.calinanlar.empty());
    const std::vector<CalmaKaydi> kayitlar = depo.gecmis("2026-12-14");
    ASSERT_EQ(kayitlar.size(), 1u);
    EXPECT_EQ(kayitlar[0].durum, ZilDurumu::Calinamadi);
    EXPECT_EQ(kayitlar[0].neden, TUTMA_NEDENI);
    tutuluyor = false;
    saat(14, 10, 31, 1);
    bitir();
    bitir();
    EXPECT_EQ(oynatici.calinanlar, (std::vector<std::string>{ANONS_ZILI, "b.wav"}));
}
