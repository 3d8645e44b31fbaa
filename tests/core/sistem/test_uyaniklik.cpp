// Keeping the computer awake: when the sleep is held off, which bell a sleeping computer is woken
// for, and that every write of the store is heard at once.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "ortak/yardimci.h"
#include "sistem/uyaniklik.h"

using namespace vz;
using namespace std::chrono_literals;

namespace {

// One decision case. The fields after `sonraki` have defaults, so most rows in DURUMLAR give only
// the name, the moment, the expected hold and the expected next bell. An empty `ziller` means the
// shared PROGRAM timetable is used instead.
struct Durum {
    const char* ad;
    YerelAn an;
    bool tut;
    std::optional<YerelAn> sonraki;
    std::set<std::string> tatiller = {};
    bool ayar_acik = true;
    bool sistem_aktif = true;
    std::vector<Zil> ziller = {};
};

// Builds a bell from its time text and day mask. `aktif` defaults to 1, and the switched-off cases
// pass 0.
Zil zil(const char* saat, const char* gunler, int aktif = 1) {
    Zil z;
    z.saat = saat;
    z.gunler = gunler;
    z.aktif = aktif;
    return z;
}

// A weekday timetable, a weekend bell, a bell switched off and one whose time never rings.
const std::vector<Zil> PROGRAM = {
    zil("08:30", "1111100"), zil("12:00", "1111100"),    zil("15:30", "1111100"),
    zil("10:00", "0000011"), zil("18:00", "1111111", 0), zil("7:00", "1111111"),
};

// 2026-12-14 is a Monday.
YerelAn an(int gun, int saat, int dakika, int saniye = 0) {
    // Every case falls in December 2026. Day 14 is a Monday, so days 14 to 20 run from Monday to
    // Sunday, and the masks' seven places line up with them in that order.
    return yerel_an_olustur(2026, 12, gun, saat, dakika, saniye);
}

// A few rows traced against PROGRAM. At 08:30:20 the next bell is 12:00, so a bell in its own
// minute is no longer the next one. After the 15:30 bell the hold lasts through 15:34:59 and ends
// at 15:35. On Friday at 16:00 the next bell is the Saturday 10:00 bell from mask "0000011". A
// mask such as "11", which does not have seven places, rings on every day.
const Durum DURUMLAR[] = {
    {"GununIlkZilindenOnceTutar", an(14, 7, 0), true, an(14, 8, 30)},
    {"CalanDakikadaTutarSonrakiBirSonraki", an(14, 8, 30, 20), true, an(14, 12, 0)},
    {"SonZildenSonraPayBoyuncaTutar", an(14, 15, 34, 59), true, an(15, 8, 30)},
    {"SonZilinPayiBitinceBirakir", an(14, 15, 35), false, an(15, 8, 30)},
    {"GeceYarisindaYarinkiIlkZil", an(14, 23, 59, 59), false, an(15, 8, 30)},
    {"CumaAksamiCumartesiZili", an(18, 16, 0), false, an(19, 10, 0)},
    {"PazarOgledenSonraPazartesi", an(20, 11, 0), false, an(21, 8, 30)},
    {"BugunTatilseTutmazYarinaKurar", an(14, 7, 0), false, an(15, 8, 30), {"2026-12-14"}},
    {"TatilGunleriAtlanir",
     an(14, 16, 0),
     false,
     an(19, 10, 0),
     {"2026-12-15", "2026-12-16", "2026-12-17", "2026-12-18"}},
    {"DuraklatilmisseNeTutarNeKurar", an(14, 7, 0), false, std::nullopt, {}, true, false},
    {"AyarKapaliysaNeTutarNeKurar", an(14, 7, 0), false, std::nullopt, {}, false, true},
    {"HaftadaBirZilYediGunSonra",
     an(14, 9, 0),
     false,
     an(21, 8, 0),
     {},
     true,
     true,
     {zil("08:00", "1000000")}},
    {"YediGunuTatilOlanHaftadaZilYok",
     an(14, 9, 0),
     false,
     std::nullopt,
     {"2026-12-21"},
     true,
     true,
     {zil("08:00", "1000000")}},
    {"MaskesiYediHaneOlmayanHerGunCalar",
     an(19, 5, 0),
     true,
     an(19, 6, 0),
     {},
     true,
     true,
     {zil("06:00", "11")}},
    {"AktifZilYoksaHicbirSey",
     an(14, 7, 0),
     false,
     std::nullopt,
     {},
     true,
     true,
     {zil("08:00", "1111111", 0), zil("8:00", "1111111")}},
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Durum& d, std::ostream* os) { *os << d.ad; }

class UyaniklikKarariTest : public testing::TestWithParam<Durum> {};

}  // namespace

TEST_P(UyaniklikKarariTest, TutmaVeSonrakiZil) {
    const Durum& d = GetParam();
    UyaniklikGirdisi girdi;
    girdi.ayar_acik = d.ayar_acik;
    girdi.sistem_aktif = d.sistem_aktif;
    // Because an empty list falls back to PROGRAM, the case with no usable bell has to supply
    // bells that are switched off or malformed rather than no bells at all.
    girdi.veri.ziller = d.ziller.empty() ? PROGRAM : d.ziller;
    for (const std::string& tarih : d.tatiller)
        girdi.veri.tatiller.push_back({0, tarih, "", tarih});
    const UyaniklikKarari karar = uyaniklik_karari(girdi, d.an);
    EXPECT_EQ(karar.tut, d.tut);
    // This is an ASSERT, so a mismatch ends the case here, and the dereferences below run only
    // when both sides hold a value.
    ASSERT_EQ(karar.sonraki_zil.has_value(), d.sonraki.has_value());
    if (d.sonraki) {
        // Comparing the date and time texts compares to the minute, so the seconds of the computed
        // bell are not checked.
        EXPECT_EQ(karar.sonraki_zil->tarih_metni(), d.sonraki->tarih_metni());
        EXPECT_EQ(karar.sonraki_zil->saat_metni(), d.sonraki->saat_metni());
    }
}

// Each instance is named after the case's `ad`. Those names use only letters, which gtest accepts
// in test names.
INSTANTIATE_TEST_SUITE_P(Uyaniklik, UyaniklikKarariTest, testing::ValuesIn(DURUMLAR),
                         [](const testing::TestParamInfo<Durum>& bilgi) {
                             return std::string(bilgi.param.ad);
                         });

// With no next bell there is nothing to wake for. Otherwise the wake moment is 08:28 on the bell's
// own date, and adding UYANMA_PAYI back gives 08:30, which makes the margin two minutes.
TEST(Uyaniklik, UyandirmaZildenIkiDakikaOnceYerelSaatle) {
    UyaniklikKarari karar;
    EXPECT_EQ(uyandirma_ani(karar), std::nullopt);
    karar.sonraki_zil = an(15, 8, 30);
    const auto uyanma = uyandirma_ani(karar);
    ASSERT_TRUE(uyanma.has_value());
    EXPECT_EQ(yerel_an(*uyanma).saat_metni(), "08:28");
    EXPECT_EQ(yerel_an(*uyanma).tarih_metni(), "2026-12-15");
    EXPECT_EQ(yerel_an(*uyanma + UYANMA_PAYI).saat_metni(), "08:30");
}

// When nothing is stored, both switches read as on. Each stored "0" turns off only its own switch:
// `sistem_aktif` is put back to "1" before `uyanik_tut` is tested, so the second check isolates
// that one setting.
TEST(Uyaniklik, GirdiDepodanOkunur) {
    Depo depo(test::yeni_dizin("uyaniklik") / "u.db");
    depo.zil_ekle("08:30", "1. Ders", "1111100", "", 1, "ogrenci", 1);
    depo.tatil_ekle("2026-12-14", "Tatil");
    UyaniklikGirdisi girdi = uyaniklik_girdisi(depo);
    EXPECT_TRUE(girdi.ayar_acik) << "on by default";
    EXPECT_TRUE(girdi.sistem_aktif);
    ASSERT_EQ(girdi.veri.ziller.size(), 1u);
    ASSERT_EQ(girdi.veri.tatiller.size(), 1u);
    EXPECT_EQ(girdi.veri.tatiller[0].tarih, "2026-12-14");

    depo.ayar_kaydet("sistem_aktif", "0");
    EXPECT_FALSE(uyaniklik_girdisi(depo).sistem_aktif);
    depo.ayar_kaydet("sistem_aktif", "1");
    depo.ayar_kaydet("uyanik_tut", "0");
    EXPECT_FALSE(uyaniklik_girdisi(depo).ayar_acik);
}

// Every write must notify the listener exactly once and a read must not notify it at all. An empty
// function given to `degisince` removes the listener.
TEST(Depo, HerYazmaDinleyiciyeBildirilirOkumaBildirilmez) {
    Depo depo(test::yeni_dizin("degisince") / "d.db");
    int bildirim = 0;
    depo.degisince([&] { ++bildirim; });
    const std::vector<std::pair<const char*, std::function<void()>>> yazmalar = {
        {"ayar_kaydet", [&] { depo.ayar_kaydet("sistem_aktif", "0"); }},
        {"ayarlari_kaydet",
         [&] {
             depo.ayarlari_kaydet({{"uyanik_tut", "0"}});
         }},
        {"zil_ekle", [&] { depo.zil_ekle("08:00", "A", "1111100", ""); }},
        {"zil_aktiflik", [&] { depo.zil_aktiflik(1, 0); }},
        {"program_kaydet",
         [&] {
             depo.program_kaydet({{"ici", "1111100", 8, {}}});
         }},
        {"tatil_ekle", [&] { depo.tatil_ekle("2026-12-14"); }},
        {"tatil_sil", [&] { depo.tatil_sil(1); }},
        {"tum_zilleri_sil", [&] { depo.tum_zilleri_sil(); }},
    };
    for (const auto& [ad, yaz] : yazmalar) {
        // The count is taken before each write, so a write that notifies zero times or twice fails
        // under its own name.
        const int once = bildirim;
        yaz();
        EXPECT_EQ(bildirim, once + 1) << ad;
    }
    const int once = bildirim;
    (void)depo.ayar("uyanik_tut");
    (void)depo.ziller();
    (void)depo.tatil_mi("2026-12-14");
    EXPECT_EQ(bildirim, once) << "reads are not changes";
    depo.degisince({});
    depo.ayar_kaydet("sistem_aktif", "1");
    EXPECT_EQ(bildirim, once) << "no listener after it was taken away";
}

// The decision follows the day plans: every day of a holiday period is silent (not only its
// first), a new plan rings where it is assigned, and a skipped bell is not woken for.
TEST(Uyaniklik, GunPlanlariniIzler) {
    // Traced from Monday at 07:00. Monday and Tuesday are inside the holiday period, and
    // Wednesday's 08:30 bell is stored as skipped, so the next bell is Thursday the 17th. The exam
    // bell's mask "0000000" never matches a weekday, so it rings only on the Saturday its plan is
    // assigned to.
    Depo depo(test::yeni_dizin("uyaniklik_plan") / "u.db");
    depo.zil_ekle("08:30", "1. Ders", "1111100", "", 1, "ogrenci", 1);
    const std::string sinav = depo.plan_ekle("Sınav Günü", "#c0392b");
    depo.zil_ekle("10:00", "Sınav", "0000000", "", 1, "ogrenci", 1, sinav);
    depo.donem_ekle("2026-12-14", "2026-12-15", "Ara Tatil");  // Monday and Tuesday
    depo.plan_ata("2026-12-19", "2026-12-19", sinav);          // a Saturday
    depo.ayar_kaydet(ATLANAN_ZIL_AYARI, "2026-12-16 08:30");

    const UyaniklikKarari pazartesi = uyaniklik_karari(uyaniklik_girdisi(depo), an(14, 7, 0));
    EXPECT_FALSE(pazartesi.tut);
    ASSERT_TRUE(pazartesi.sonraki_zil);
    EXPECT_EQ(pazartesi.sonraki_zil->tarih_metni(), "2026-12-17") << "the holiday and the skip";
    const UyaniklikKarari cuma = uyaniklik_karari(uyaniklik_girdisi(depo), an(18, 9, 0));
    ASSERT_TRUE(cuma.sonraki_zil);
    EXPECT_EQ(cuma.sonraki_zil->tarih_metni(), "2026-12-19");
    EXPECT_EQ(cuma.sonraki_zil->saat_metni(), "10:00");
    // At 09:00 that Saturday the assigned 10:00 bell is still ahead, so the computer is held awake
    // even though it is a weekend.
    EXPECT_TRUE(uyaniklik_karari(uyaniklik_girdisi(depo), an(19, 9, 0)).tut);
}
