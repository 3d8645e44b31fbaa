// The day plans' one answer: a school year of dates with weekly defaults, assignments, a plan for
// one day, holidays, an exam window and a skipped bell, each date's exact bells; the upgrade of a
// database written before the plans; deleting a plan.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ortak/yardimci.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

struct OkulYili {
    std::string sinav, arife, oglenci;
};

// A year's timetable: the weekday plan (one bell of it on Saturdays only), the weekend plan, an
// exam-day plan, a half-day plan and an afternoon shift.
OkulYili okul_yili(Depo& depo) {
    OkulYili y;
    depo.zil_ekle("08:30", "1. Ders", "1111100", "", 1, "ogrenci", 1, "ici");
    depo.zil_ekle("09:10", "1. Ders Bitiş", "1111100", "", 1, "ogretmen", 1, "ici");
    depo.zil_ekle("15:00", "Çıkış", "1111100", "", 1, "cikis", 8, "ici");
    depo.zil_ekle("09:00", "Cumartesi Etüdü", "0000010", "", 1, "ogrenci", 2, "ici");
    depo.zil_ekle("10:00", "Hafta Sonu Etüdü", "0000011", "", 1, "ogrenci", 1, "sonu");
    depo.zil_ekle("16:00", "Kapalı", "1111111", "", 0, "ogrenci", 9, "ici");
    y.sinav = depo.plan_ekle("Sınav Günü", "#c0392b");
    depo.zil_ekle("09:00", "Sınav Başlar", "0000000", "", 1, "ogrenci", 1, y.sinav);
    depo.zil_ekle("11:00", "Sınav Biter", "0000000", "", 1, "cikis", 2, y.sinav);
    y.arife = depo.plan_ekle("Arife (Yarım Gün)", "#8e44ad");
    depo.zil_ekle("08:30", "1. Ders", "0000000", "", 1, "ogrenci", 1, y.arife);
    depo.zil_ekle("13:00", "Çıkış", "0000000", "", 1, "cikis", 5, y.arife);
    y.oglenci = depo.plan_ekle("Öğlenci", "#16a085");
    depo.zil_ekle("13:00", "Öğle 1. Ders", "0000000", "", 1, "ogrenci", 1, y.oglenci);
    depo.zil_ekle("15:00", "Öğle Arası", "0000000", "", 1, "ogretmen", 3, y.oglenci);
    depo.zil_ekle("18:00", "Öğle Çıkış", "0000000", "", 1, "cikis", 6, y.oglenci);

    depo.plan_ata("2027-01-11", "2027-01-15", y.sinav);
    depo.plan_ata("2027-01-20", "2027-01-20", y.sinav);  // inside the winter holiday
    depo.plan_ata("2027-03-19", "2027-03-19", y.arife);
    depo.plan_ata("2027-02-15", "2027-02-19", "ici");
    depo.plan_ata("2027-02-15", "2027-02-19", y.oglenci);
    depo.tatil_ekle("2026-10-29", "Cumhuriyet Bayramı");
    depo.donem_ekle("2027-01-18", "2027-01-29", "Yarıyıl Tatili");
    depo.sinav_penceresi_ekle("2026-11-18 08:00", "2026-11-18 10:00", "ogretmen");
    depo.ayar_kaydet(BUGUN_PLANI_AYARI, "2026-12-16 " + y.sinav);
    depo.ayar_kaydet(ATLANAN_ZIL_AYARI, "2027-05-18 08:30");
    return y;
}

std::string cikti(const Depo& depo, const std::string& tarih) {
    return gun_ciktisi(gunu_coz(depo.gun_plani_verisi(), *tarihin_gunu(tarih)));
}

}  // namespace

TEST(GunPlani, OkulYiliBoyuncaHerTarihinZilleri) {
    Depo depo(test::yeni_dizin("gun_plani") / "z.db");
    okul_yili(depo);
    const std::string hafta_ici =
        "08:30\t1. Ders\tÖğrenci\tHafta İçi\n09:10\t1. Ders Bitiş\tÖğretmen\tHafta İçi\n"
        "15:00\tÇıkış\tÇıkış\tHafta İçi\n";
    const std::string sinav =
        "09:00\tSınav Başlar\tÖğrenci\tSınav Günü\n"
        "11:00\tSınav Biter\tÇıkış\tSınav Günü\n";
    const struct {
        const char* tarih;
        std::string beklenen;
    } durumlar[] = {
        {"2026-09-14", hafta_ici},  // the first Monday
        {"2026-09-19",  // Saturday: the weekday plan's Saturday bell too, as before the plans
         "09:00\tCumartesi Etüdü\tÖğrenci\tHafta İçi\n10:00\tHafta Sonu Etüdü\tÖğrenci\tHafta "
         "Sonu\n"},
        {"2026-09-20", "10:00\tHafta Sonu Etüdü\tÖğrenci\tHafta Sonu\n"},
        {"2026-10-29", "2026-10-29: Tatil: Cumhuriyet Bayramı — bu tarihte zil çalmaz.\n"},
        {"2026-11-18",  // the exam window lets the teachers' bell through
         "09:10\t1. Ders Bitiş\tÖğretmen\tHafta İçi\n15:00\tÇıkış\tÇıkış\tHafta İçi\n"},
        {"2026-12-16", sinav},      // chosen for that day only
        {"2026-12-17", hafta_ici},  // and gone the day after
        {"2027-01-13", sinav},      // an assigned week
        {"2027-01-20", "2027-01-20: Tatil: Yarıyıl Tatili — bu tarihte zil çalmaz.\n"},
        {"2027-02-17",  // double shift: 15:00 rings once, the dismissal bell
         "08:30\t1. Ders\tÖğrenci\tHafta İçi\n09:10\t1. Ders Bitiş\tÖğretmen\tHafta İçi\n"
         "13:00\tÖğle 1. Ders\tÖğrenci\tÖğlenci\n15:00\tÇıkış\tÇıkış\tHafta İçi\n"
         "18:00\tÖğle Çıkış\tÇıkış\tÖğlenci\n"},
        {"2027-02-20",
         "09:00\tCumartesi Etüdü\tÖğrenci\tHafta İçi\n10:00\tHafta Sonu Etüdü\tÖğrenci\tHafta "
         "Sonu\n"},  // the assigned period ended on Friday
        {"2027-03-19",
         "08:30\t1. Ders\tÖğrenci\tArife (Yarım Gün)\n13:00\tÇıkış\tÇıkış\tArife "
         "(Yarım Gün)\n"},
        {"2027-05-18",
         "09:10\t1. Ders Bitiş\tÖğretmen\tHafta İçi\n15:00\tÇıkış\tÇıkış\tHafta İçi\n"},
        {"2027-06-25", hafta_ici},
    };
    for (const auto& d : durumlar) EXPECT_EQ(cikti(depo, d.tarih), d.beklenen) << d.tarih;

    // The reasons of the bells that do not ring.
    const GunPlaniVerisi veri = depo.gun_plani_verisi();
    const auto neden = [&](const char* tarih, const char* saat, const std::string& plan) {
        for (const GunZili& g : gunu_coz(veri, *tarihin_gunu(tarih)).ziller)
            if (g.zil.saat == saat && g.zil.kapsam == plan) return std::pair(g.durum, g.neden);
        return std::pair(GunNedeni::Calar, std::string("yok"));
    };
    EXPECT_EQ(neden("2027-01-13", "08:30", "ici"),
              std::pair(GunNedeni::PlanDisi,
                        std::string("bu tarihe \xE2\x80\x9CSınav Günü\xE2\x80\x9D planı seçildi")));
    EXPECT_EQ(neden("2026-11-18", "08:30", "ici").first, GunNedeni::Sinav);
    EXPECT_EQ(neden("2026-11-18", "08:30", "ici").second, "sınav modu (10:00'a kadar)");
    EXPECT_EQ(neden("2027-05-18", "08:30", "ici").first, GunNedeni::Atlandi);
    EXPECT_EQ(neden("2026-09-14", "16:00", "ici").first, GunNedeni::Pasif);
    const auto birlesen = neden("2027-02-17", "15:00", "p5");
    EXPECT_EQ(birlesen.first, GunNedeni::Birlesti);
    EXPECT_EQ(birlesen.second,
              "aynı dakikada \xE2\x80\x9C\xC3\x87\xC4\xB1k\xC4\xB1\xC5\x9F\xE2\x80\x9D (Hafta İçi) "
              "çaldı; tek zil çalındı");

    // Over the whole year the next bell is always the first bell of the answer for its date.
    YerelAn gun = *tarihin_gunu("2026-09-14");
    for (int i = 0; i < 365; ++i, gun = gun_ekle(gun, 1)) {
        const GunCevabi cevap = gunu_coz(veri, gun);
        const auto sonraki = sonraki_calacak_zil(veri, gun_ekle(gun, -1));
        const auto calanlar = cevap.calanlar();
        YerelAn dun = gun_ekle(gun, -1);
        dun.saat = 23, dun.dakika = 59;
        const auto gece = sonraki_calacak_zil(veri, dun);
        if (calanlar.empty()) {
            EXPECT_FALSE(cevap.neden_calmaz().empty()) << cevap.tarih;
            EXPECT_TRUE(!gece || gece->tarih != cevap.tarih) << cevap.tarih;
        } else {
            ASSERT_TRUE(gece) << cevap.tarih;
            EXPECT_EQ(gece->tarih, cevap.tarih);
            EXPECT_EQ(gece->saat, calanlar.front()->zil.saat) << cevap.tarih;
        }
        (void)sonraki;
    }
}

// A database written before the plans: its two tables become the built-in plans, each bell keeps
// its plan and its days, and every date rings what it rang before.
TEST(GunPlani, EskiVeritabaniAyniZilleriCalar) {
    const fs::path yol = test::yeni_dizin("gun_plani_eski") / "z.db";
    {
        SQLite::Database vt(yol.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        vt.exec(R"sql(
CREATE TABLE ziller (id INTEGER PRIMARY KEY AUTOINCREMENT, saat TEXT NOT NULL,
    etiket TEXT NOT NULL DEFAULT '', gunler TEXT NOT NULL DEFAULT '1111100',
    ses TEXT NOT NULL DEFAULT '', aktif INTEGER NOT NULL DEFAULT 1,
    sira INTEGER NOT NULL DEFAULT 0, tur TEXT NOT NULL DEFAULT '',
    kapsam TEXT NOT NULL DEFAULT 'ici');
CREATE TABLE tatiller (id INTEGER PRIMARY KEY AUTOINCREMENT, tarih TEXT NOT NULL,
    aciklama TEXT NOT NULL DEFAULT '', bitis TEXT NOT NULL, UNIQUE (tarih, bitis),
    CHECK (bitis >= tarih));
CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL);
INSERT INTO ziller (saat, etiket, gunler, tur, sira, kapsam) VALUES
    ('08:30', 'Giriş', '1111110', 'ogrenci', 1, 'ici'),
    ('12:00', 'Öğle', '1111100', 'ogretmen', 2, 'ici'),
    ('10:00', 'Etüt', '0000011', 'ogrenci', 1, 'sonu'),
    ('07:00', 'Eski', 'x', '', 0, 'ici'),
    ('07:10', 'Kapalı', '1111111', '', 0, 'ici');
UPDATE ziller SET aktif = 0 WHERE etiket = 'Kapalı';
INSERT INTO tatiller (tarih, bitis) VALUES ('2026-12-16', '2026-12-16');
)sql");
    }
    // What rang before the plans: a bell on the weekdays of its mask, but not on a holiday.
    std::vector<Zil> onceki;
    {
        Depo depo(yol);
        onceki = depo.ziller();
        EXPECT_EQ(depo.planlar(), (std::vector<Plan>{{"ici", "Hafta İçi", "#2f6fdf", 0},
                                                     {"sonu", "Hafta Sonu", "#2e9d5b", 1}}));
    }
    Depo depo(yol);  // opened again: the upgrade is done once
    ASSERT_EQ(depo.ziller().size(), 5u);
    EXPECT_EQ(depo.planlar().size(), 2u);
    const GunPlaniVerisi veri = depo.gun_plani_verisi();
    YerelAn gun = *tarihin_gunu("2026-12-14");
    for (int i = 0; i < 14; ++i, gun = gun_ekle(gun, 1)) {
        std::vector<std::string> eski, yeni;
        if (gun.tarih_metni() != "2026-12-16")
            for (const Zil& z : onceki)
                if (z.aktif && gunu_kapsar(z.gunler, gun.haftanin_gunu))
                    eski.push_back(z.saat + " " + z.etiket);
        std::sort(eski.begin(), eski.end());
        const GunCevabi cevap = gunu_coz(veri, gun);
        for (const GunZili* g : cevap.calanlar()) yeni.push_back(g->zil.saat + " " + g->zil.etiket);
        EXPECT_EQ(yeni, eski) << gun.tarih_metni();
    }
}

// A deleted plan takes its bells, assignments and day setting with it; the built-in plans stay.
TEST(GunPlani, PlanSilinince) {
    Depo depo(test::yeni_dizin("gun_plani_sil") / "z.db");
    const OkulYili y = okul_yili(depo);
    EXPECT_THROW(depo.plan_sil("ici"), std::invalid_argument);
    EXPECT_THROW(depo.plan_sil("sonu"), std::invalid_argument);
    depo.plan_sil(y.sinav);
    for (const Zil& z : depo.ziller()) EXPECT_NE(z.kapsam, y.sinav);
    for (const PlanAtamasi& a : depo.plan_atamalari()) EXPECT_NE(a.plan, y.sinav);
    EXPECT_EQ(depo.ayar(BUGUN_PLANI_AYARI, ""), "");
    EXPECT_EQ(depo.planlar().size(), 4u);
    // Its dates ring the weekly default again; a new plan never takes its key.
    EXPECT_TRUE(cikti(depo, "2027-01-13").starts_with("08:30\t1. Ders\tÖğrenci\tHafta İçi\n"));
    const std::string yeni = depo.plan_ekle("Cuma", "#000000");
    EXPECT_NE(yeni, y.sinav);
    EXPECT_NE(yeni, y.oglenci);
}

// Opened only to read, an old store answers without being changed.
TEST(GunPlani, SaltOkunurAcilis) {
    const fs::path yol = test::yeni_dizin("gun_plani_salt") / "z.db";
    {
        SQLite::Database vt(yol.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        vt.exec(R"sql(
CREATE TABLE ziller (id INTEGER PRIMARY KEY AUTOINCREMENT, saat TEXT NOT NULL,
    etiket TEXT NOT NULL DEFAULT '', gunler TEXT NOT NULL DEFAULT '1111100',
    ses TEXT NOT NULL DEFAULT '', aktif INTEGER NOT NULL DEFAULT 1,
    sira INTEGER NOT NULL DEFAULT 0, tur TEXT NOT NULL DEFAULT '',
    kapsam TEXT NOT NULL DEFAULT 'ici');
CREATE TABLE tatiller (id INTEGER PRIMARY KEY AUTOINCREMENT, tarih TEXT NOT NULL,
    aciklama TEXT NOT NULL DEFAULT '', bitis TEXT NOT NULL);
CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL);
INSERT INTO ziller (saat, etiket, tur) VALUES ('08:30', 'Giriş', 'ogrenci');
)sql");
    }
    const auto once = fs::last_write_time(yol);
    const Depo depo(yol, Depo::SaltOkunur{});
    EXPECT_EQ(cikti(depo, "2026-12-14"), "08:30\tGiriş\tÖğrenci\tHafta İçi\n");
    EXPECT_EQ(cikti(depo, "2026-12-19"), "2026-12-19: Bu tarihte çalacak bir plan yok.\n");
    EXPECT_EQ(fs::last_write_time(yol), once);
    SQLite::Database vt(yol.string(), SQLite::OPEN_READONLY);
    EXPECT_FALSE(vt.tableExists("planlar"));
    EXPECT_THROW(Depo(yol.parent_path() / "yok.db", Depo::SaltOkunur{}), SQLite::Exception);
}
