// The scheduler on the clock the bells ring by: the system clock corrected by the measured offset
// (within its bound) and the school's own correction, and the bells held while the date cannot be
// right.

#include <gtest/gtest.h>

#include "ortak/yardimci.h"
#include "zamanlama/saat_denetimi.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;
using namespace std::chrono;

namespace {

class SaatliZamanlayici : public testing::Test {
  protected:
    SaatliZamanlayici() { depo.zil_ekle("08:30", "1. Ders", "1111111", "", 1, "ogrenci"); }

    std::unique_ptr<Zamanlayici> zamanlayici() {
        return std::make_unique<Zamanlayici>(
            depo, Zamanlayici::LogGeri{}, [this] { return saat.oku(); },
            [this](const fs::path& yol, int) -> CalmaDenemesi {
                calinanlar.push_back(yol.filename().string());
                return true;
            });
    }
    // The system clock reads this local time on a day of December 2026.
    void sistem(int s, int d, int sn, int gun = 14) {
        sistem_ani_ = sistem_ani(yerel_an_olustur(2026, 12, gun, s, d, sn));
    }

    Depo depo{test::yeni_dizin("saatli_zamanlayici") / "z.db"};
    system_clock::time_point sistem_ani_;
    DuzeltilmisSaat saat{[this] { return sistem_ani_; }};
    std::vector<std::string> calinanlar;
};

}  // namespace

// The bell of 08:30 rings when the clock it is given reads 08:30: with the measured offset only
// when asked, within ±15 min, and with the school's correction always.
TEST_F(SaatliZamanlayici, DuzeltilmisSaatleDogruDakikadaCalar) {
    const struct {
        const char* ad;
        std::optional<double> fark;
        bool dogru_saatle;
        int elle;
        int dakika, saniye;  // the system clock's 08:MM:SS
        bool calar;
    } durumlar[] = {
        {"45 s behind, ringing by the true time", 45, true, 0, 29, 20, true},
        {"45 s behind, by the system clock", 45, false, 0, 29, 20, false},
        {"45 s behind, on time by the system clock", 45, false, 0, 30, 0, true},
        {"45 s ahead, by the true time: not yet", -45, true, 0, 30, 20, false},
        {"45 s ahead, by the true time", -45, true, 0, 30, 50, true},
        {"the school's own correction", std::nullopt, false, 45, 29, 20, true},
        {"correction and offset add up", 30, true, 20, 29, 15, true},
        {"2 h off: beyond the bound, the system clock", 7200, true, 0, 29, 20, false},
        {"2 h off: the system clock rings", 7200, true, 0, 30, 0, true},
        {"15 min behind: still followed", 900, true, 0, 15, 30, true},
        {"no answer: the system clock", std::nullopt, true, 0, 29, 59, false},
    };
    int gun = 0;
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        calinanlar.clear();
        // A day of its own: a bell rung earlier that day would not ring again after a restart.
        ++gun;
        saat.olculen_fark(d.fark);
        saat.dogru_saatle_cal(d.dogru_saatle);
        saat.elle_duzeltme(d.elle);
        sistem(8, d.dakika, d.saniye, gun);
        const auto z = zamanlayici();
        z->_kontrol();
        EXPECT_EQ(calinanlar.size(), d.calar ? 1U : 0U) << saat.oku().saat_metni();
    }
}

// Held while the date cannot be right: the bell is written to the history as held and not played;
// released, the next bell rings.
TEST_F(SaatliZamanlayici, ImkansizTarihteTutulurVeSalinir) {
    depo.zil_ekle("08:31", "2. Ders", "1111111", "", 1, "ogrenci");
    const auto z = zamanlayici();
    z->zilleri_tut(true);
    sistem(8, 30, 1);
    z->_kontrol();
    EXPECT_TRUE(calinanlar.empty());
    const std::vector<CalmaKaydi> gecmis = depo.gecmis("2000-01-01");
    ASSERT_EQ(gecmis.size(), 1U);
    EXPECT_EQ(gecmis[0].zaman, "2026-12-14 08:30");
    EXPECT_EQ(gecmis[0].etiket, "1. Ders");
    EXPECT_EQ(gecmis[0].durum, ZilDurumu::Calinamadi);
    EXPECT_EQ(gecmis[0].neden, TUTMA_NEDENI);
    EXPECT_NE(gecmis_csv(gecmis).find(TUTMA_NEDENI), std::string::npos);

    // A server's answer within the bound settles the date; one far off does not.
    SaatSonucu uzak;
    uzak.durum = SaatDurumu::Yanlis;
    uzak.fark_sn = 13.0 * 365 * 86400;
    EXPECT_FALSE(tarihi_dogrular(uzak));
    EXPECT_FALSE(tarihi_dogrular(SaatSonucu{}));
    SaatSonucu yakin;
    yakin.durum = SaatDurumu::Uyari;
    yakin.fark_sn = 8;
    ASSERT_TRUE(tarihi_dogrular(yakin));
    z->zilleri_tut(false);
    sistem(8, 31, 1);
    z->_kontrol();
    EXPECT_EQ(calinanlar.size(), 1U);
    EXPECT_EQ(depo.gecmis("2000-01-01").size(), 2U);
}
