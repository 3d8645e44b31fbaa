/*
 * Tests of the store on real files: most tests open a Depo on a fresh path, drive it through its
 * public methods and then check the file through a second, direct SQLite connection. The upgrade
 * tests first build an old-layout file from a fixture script, close that connection and only then
 * let Depo open it. The rest cover setting defaults, bell order, holidays and holiday periods,
 * all-or-nothing bulk inserts, error passing, waiting on another connection's lock, the ring
 * history's window and the stamp rule behind the change count.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "depo/depo.h"
#include "ortak/yardimci.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// Each call gives a database path inside a directory made by test::yeni_dizin, so the tests below
// do not work on one another's files.
fs::path yeni_db() { return test::yeni_dizin("depo") / "velmora_zil.db"; }

std::vector<std::string> sutunlar(const fs::path& db) {
    // A separate connection, opened read-only by SQLiteCpp's default flags, so it reports what is
    // on disk rather than what Depo returns.
    SQLite::Database baglanti(db.string());
    SQLite::Statement sorgu(baglanti, "PRAGMA table_info(ziller)");
    std::vector<std::string> adlar;
    while (sorgu.executeStep()) adlar.push_back(sorgu.getColumn("name").getString());
    return adlar;
}

}  // namespace

// A new store must hold the three tables and exactly 19 setting rows, and ayar must return each
// default listed in VARSAYILAN_AYARLAR.
TEST(Depo, IlkAcilistaTablolarVeOnDokuzVarsayilanAyar) {
    const fs::path db = yeni_db();
    Depo depo(db);
    ASSERT_TRUE(fs::exists(db));
    // The count and table checks go through this raw connection, so they prove the rows were
    // written to the file.
    SQLite::Database baglanti(db.string());
    EXPECT_EQ(baglanti.execAndGet("SELECT COUNT(*) FROM ayarlar").getInt(), 19);
    for (const char* tablo : {"ziller", "tatiller", "ayarlar"})
        EXPECT_TRUE(baglanti.tableExists(tablo));
    EXPECT_EQ(sutunlar(db), (std::vector<std::string>{"id", "saat", "etiket", "gunler", "ses",
                                                      "aktif", "sira", "tur", "kapsam"}));
    for (const auto& ayar : VARSAYILAN_AYARLAR) EXPECT_EQ(depo.ayar(ayar.anahtar), ayar.deger);
}

// An old database built from a fixture must come out with the current columns, its rows and
// settings kept, and the tables added since then usable.
TEST(Depo, EskiVeritabaniYukseltilir) {
    const fs::path db = yeni_db();
    {
        std::ifstream akis(fs::path(VZ_TEST_FIXTURES) / "eski_sema.sql");
        std::stringstream betik;
        betik << akis.rdbuf();
        // OPEN_CREATE lets the script build the old file before Depo ever opens it; the block's
        // end closes this connection first.
        SQLite::Database eski(db.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        eski.exec(betik.str());
    }
    Depo depo(db);
    // The columns added by the upgrade are tur and then kapsam, after every column the old layout
    // had.
    EXPECT_EQ(sutunlar(db), (std::vector<std::string>{"id", "saat", "etiket", "gunler", "ses",
                                                      "aktif", "sira", "tur", "kapsam"}))
        << "tur comes before kapsam, after the old columns";
    const auto ziller = depo.ziller();
    ASSERT_EQ(ziller.size(), 2u);
    EXPECT_EQ(ziller[0].etiket, "Sabah Zili");
    EXPECT_EQ(ziller[0].ses, "klasik_zil.wav");
    EXPECT_EQ(ziller[1].aktif, 0);
    // Rows from before the upgrade get an empty tur and the kapsam "ici".
    for (const Zil& zil : ziller) {
        EXPECT_EQ(zil.tur, "");
        EXPECT_EQ(zil.kapsam, "ici");
    }
    // Upgrading keeps stored values: 55 stays even though it may differ from the default.
    EXPECT_EQ(depo.ayar("ses_seviyesi"), "55") << "stored settings keep their values";
    EXPECT_EQ(depo.ayar("okul_adi"), "Atatürk İlkokulu");
    EXPECT_EQ(depo.ayar("ders_sayisi_sonu"), "8") << "missing defaults are added";
    SQLite::Database baglanti(db.string());
    // 19 again: defaults missing from the old file were added without duplicating the keys it
    // already had.
    EXPECT_EQ(baglanti.execAndGet("SELECT COUNT(*) FROM ayarlar").getInt(), 19);
    EXPECT_FALSE(depo.tatil_mi("2026-01-01")) << "the holidays table was created";
    EXPECT_TRUE(depo.anonslar().empty()) << "the announcements table was created";
    // The id field is given as 0 and the store assigns one; the expected row takes the id that
    // anons_ekle returns.
    const Anons anons{0, "Tören", "", "t.wav", "", "1111100", "08:40", 1};
    Anons beklenen = anons;
    beklenen.id = depo.anons_ekle(anons);
    EXPECT_EQ(depo.anonslar(), std::vector<Anons>{beklenen});

    // gecmis returns rows from the given date on, so asking from 2000-01-01 returning nothing
    // means the table exists and is empty.
    EXPECT_TRUE(depo.gecmis("2000-01-01").empty()) << "the ring history was created";
    depo.gecmise_ekle(
        {0, "2026-12-14 08:30", "Sabah Zili", "klasik_zil.wav", 55, ZilDurumu::Calindi, ""});
    ASSERT_EQ(depo.gecmis("2026-12-14").size(), 1u);
    EXPECT_EQ(depo.gecmis("2026-12-14")[0].etiket, "Sabah Zili");
}

// Settings must survive closing and reopening; the integer overload stores 75 as the text "75".
TEST(Depo, AyarlarYenidenAcilistaKorunur) {
    const fs::path db = yeni_db();
    {
        Depo depo(db);
        depo.ayar_kaydet("tema", "dark");
        depo.ayar_kaydet("sev_cikis", 75);
        depo.ayar_kaydet("ozel", "x");
    }
    Depo depo(db);
    EXPECT_EQ(depo.ayar("tema"), "dark");
    EXPECT_EQ(depo.ayar("sev_cikis"), "75");
    EXPECT_EQ(depo.ayar("ozel"), "x");
}

// With the tema row deleted behind the store's back, a known key still answers with its built-in
// default and ignores the caller's fallback; an unknown key gets the fallback, or nullopt without
// one.
TEST(Depo, AyarVarsayilanKurallari) {
    const fs::path db = yeni_db();
    Depo depo(db);
    SQLite::Database(db.string(), SQLite::OPEN_READWRITE)
        .exec("DELETE FROM ayarlar WHERE anahtar = 'tema'");
    EXPECT_EQ(depo.ayar("tema", "baska"), "light") << "a known key falls back to its default";
    EXPECT_EQ(depo.ayar("bilinmeyen", "yedek"), "yedek");
    EXPECT_EQ(depo.ayar("bilinmeyen"), std::nullopt);
    // Zero must be stored and read back as "0", not treated as no value.
    depo.ayar_kaydet("ses_seviyesi", 0);
    EXPECT_EQ(depo.ayar("ses_seviyesi"), "0");
}

// The text closes a quote and appends a DROP; had any of the three calls spliced it into SQL,
// ziller would be gone and the reads would fail or differ.
TEST(Depo, DegerlerParametreOlarakBaglanir) {
    Depo depo(yeni_db());
    const std::string kotu = "x'); DROP TABLE ziller; --";
    depo.ayar_kaydet("okul_adi", kotu);
    depo.zil_ekle("08:00", kotu, "1111100", "");
    depo.tatil_ekle("2026-01-01", kotu);
    EXPECT_EQ(depo.ayar("okul_adi"), kotu);
    EXPECT_EQ(depo.ziller().at(0).etiket, kotu);
    EXPECT_EQ(depo.tatiller().at(0).aciklama, kotu);
}

// Bells sort by time and then by sira, not by insert order: c at 07:50 first, then a (sira 1)
// before b (sira 2) at 08:00, then d at 10:00.
TEST(Depo, ZillerSaatVeSiraylaSiralanirVeSilinenIdTekrarKullanilmaz) {
    Depo depo(yeni_db());
    depo.zil_ekle("08:00", "b", "1111100", "", 1, "ogretmen", 2);
    depo.zil_ekle("08:00", "a", "1111100", "", 1, "ogrenci", 1);
    depo.zil_ekle("07:50", "c", "1111100", "", 1, "", 10);
    const std::int64_t son = depo.zil_ekle("10:00", "d", "0000011", "", 0, "cikis", 3, "sonu");
    std::vector<std::string> sira;
    for (const Zil& zil : depo.ziller()) sira.push_back(zil.etiket);
    EXPECT_EQ(sira, (std::vector<std::string>{"c", "a", "b", "d"}));
    const Zil d = depo.ziller().back();
    EXPECT_EQ(d.kapsam, "sonu");
    EXPECT_EQ(d.aktif, 0);
    EXPECT_EQ(d.gunler, "0000011");

    depo.tum_zilleri_sil();
    EXPECT_TRUE(depo.ziller().empty());
    // After every bell is deleted, a new id is still larger than the last one handed out, so
    // deleted ids never come back.
    EXPECT_GT(depo.zil_ekle("09:00", "", "1111100", ""), son);
}

// Updating without a tur clears it to empty, while sira 4 and kapsam "sonu" from the insert stay.
TEST(Depo, ZilGuncelleTuruTemizlerSiraVeKapsamiKorur) {
    Depo depo(yeni_db());
    const auto zid = depo.zil_ekle("08:00", "Ders", "1111100", "", 1, "ogrenci", 4, "sonu");
    depo.zil_guncelle(zid, "08:05", "Yeni", "1000000", "klasik_zil.wav", 0);
    const Zil zil = depo.ziller().at(0);
    EXPECT_EQ(zil.saat, "08:05");
    EXPECT_EQ(zil.etiket, "Yeni");
    EXPECT_EQ(zil.gunler, "1000000");
    EXPECT_EQ(zil.ses, "klasik_zil.wav");
    EXPECT_EQ(zil.aktif, 0);
    EXPECT_EQ(zil.tur, "");
    EXPECT_EQ(zil.sira, 4);
    EXPECT_EQ(zil.kapsam, "sonu");

    depo.zil_aktiflik(zid, 1);
    EXPECT_EQ(depo.ziller().at(0).aktif, 1);
    // An id that matches no bell changes nothing and does not throw.
    depo.zil_guncelle(zid + 100, "09:00", "", "", "", 1);  // no such bell: nothing changes
    EXPECT_EQ(depo.ziller().at(0).saat, "08:05");
    depo.zil_sil(zid);
    EXPECT_TRUE(depo.ziller().empty());
}

// A date already stored is ignored on a second add, so its first description stays; dates match as
// exact text.
TEST(Depo, TatillerTarihSirasiylaVeTekrarEklemeYokSayilir) {
    Depo depo(yeni_db());
    depo.tatil_ekle("2026-04-23", "Ulusal Egemenlik");
    depo.tatil_ekle("2026-01-01");
    depo.tatil_ekle("2026-04-23", "başka");
    const auto liste = depo.tatiller();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].tarih, "2026-01-01");
    EXPECT_EQ(liste[0].aciklama, "");
    EXPECT_EQ(liste[1].aciklama, "Ulusal Egemenlik") << "the first description stays";
    EXPECT_TRUE(depo.tatil_mi("2026-04-23"));
    EXPECT_FALSE(depo.tatil_mi("2026-4-23")) << "dates compare as exact text";
    depo.tatil_sil(liste[1].id);
    EXPECT_FALSE(depo.tatil_mi("2026-04-23"));
}

// A period from the 19th to the 30th is one row and covers each day including both ends, but not
// the 17th or the 31st.
TEST(Depo, TatilDonemiHerGunuIcinTatildirVeTekSatirdir) {
    Depo depo(yeni_db());
    ASSERT_TRUE(depo.donem_ekle("2027-01-19", "2027-01-30", "Yarıyıl Tatili"));
    depo.tatil_ekle("2027-01-18", "Pazartesi");
    for (const char* gun : {"2027-01-19", "2027-01-25", "2027-01-30"}) {
        const auto t = depo.tatil(gun);
        ASSERT_TRUE(t) << gun;
        EXPECT_EQ(t->aciklama, "Yarıyıl Tatili");
        EXPECT_EQ(t->bitis, "2027-01-30");
    }
    EXPECT_EQ(depo.tatil("2027-01-18")->aciklama, "Pazartesi");
    EXPECT_FALSE(depo.tatil_mi("2027-01-31"));
    EXPECT_FALSE(depo.tatil_mi("2027-01-17"));

    // Inside the period nothing new is stored; a period around a stored day is.
    EXPECT_FALSE(depo.donem_ekle("2027-01-20", "2027-01-22", "içeride"));
    // The 19th already lies inside the 19–30 period, so this stores nothing; that is why the list
    // below holds three rows, not four.
    depo.tatil_ekle("2027-01-19", "aynı gün");
    // A period that overlaps stored days is stored, unlike one lying wholly inside a stored
    // period.
    EXPECT_TRUE(depo.donem_ekle("2027-01-18", "2027-01-20", "kesişen"));
    const auto liste = depo.tatiller();
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{liste[0].tarih, liste[0].bitis, liste[1].tarih,
                                        liste[1].bitis, liste[2].tarih}),
              (std::vector<std::string>{"2027-01-18", "2027-01-18", "2027-01-18", "2027-01-20",
                                        "2027-01-19"}))
        << "by first day, then by last day";
    // On the 19th both kesişen (ends the 20th) and Yarıyıl Tatili (ends the 30th) apply; tatil
    // returns the one ending first.
    EXPECT_EQ(depo.tatil("2027-01-19")->aciklama, "kesişen") << "the one ending first";

    // A period whose end comes before its start is rejected with an SQLite exception.
    EXPECT_THROW(depo.donem_ekle("2027-02-10", "2027-02-01"), SQLite::Exception);
    depo.tatil_sil(liste[2].id);
    depo.tatil_sil(liste[1].id);
    EXPECT_FALSE(depo.tatil_mi("2027-01-25")) << "the whole period goes";
    EXPECT_TRUE(depo.tatil_mi("2027-01-18"));
}

// Of four entries, two are added (Yılbaşı and the June period) and two are counted as repeats: the
// 23rd is already stored, and June 5th lies inside the June period from the same list.
TEST(Depo, TopluTatilEklemeTekIslemdir) {
    Depo depo(yeni_db());
    depo.tatil_ekle("2027-04-23", "elle");
    const auto sonuc = depo.tatilleri_ekle({{"2027-01-01", "2027-01-01", "Yılbaşı"},
                                            {"2027-04-23", "2027-04-23", "başka"},
                                            {"2027-06-01", "2027-06-10", "Dönem"},
                                            {"2027-06-05", "2027-06-05", "dönemin içinde"}});
    EXPECT_EQ(sonuc.eklenen, 2);
    EXPECT_EQ(sonuc.tekrar, 2);
    // The earlier description stays when a list entry repeats a stored day.
    EXPECT_EQ(depo.tatil("2027-04-23")->aciklama, "elle");
    EXPECT_EQ(depo.tatiller().size(), 3u);

    // An end before its start fails in the middle: nothing of the list stays.
    EXPECT_THROW(depo.tatilleri_ekle(
                     {{"2027-09-01", "2027-09-01", "önce"}, {"2027-09-10", "2027-09-02", "ters"}}),
                 SQLite::Exception);
    // The bad second entry throws, and the first entry goes with it: the count stays 3, so the
    // whole list runs as one transaction.
    EXPECT_FALSE(depo.tatil_mi("2027-09-01"));
    EXPECT_EQ(depo.tatiller().size(), 3u);
}

// Old one-day holidays become periods ending on their own day and keep their ids; even a malformed
// date is kept as text, with bitis copied from it.
TEST(Depo, EskiTekGunlukTatillerDonemeYukseltilir) {
    const fs::path db = yeni_db();
    {
        std::ifstream akis(fs::path(VZ_TEST_FIXTURES) / "eski_tatiller.sql");
        std::stringstream betik;
        betik << akis.rdbuf();
        SQLite::Database eski(db.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        eski.exec(betik.str());
        // Holidays 10 to 40 were added and deleted again: their ids are spent.
        eski.exec("UPDATE sqlite_sequence SET seq = 40 WHERE name = 'tatiller'");
    }
    // Opening twice checks that a file already upgraded is left unchanged by a second upgrade
    // pass.
    for (int acilis = 0; acilis < 2; ++acilis) {
        Depo depo(db);
        const auto liste = depo.tatiller();
        ASSERT_EQ(liste.size(), 3u);
        EXPECT_EQ(liste[0].id, 7);
        EXPECT_EQ(liste[0].tarih, "2026-01-01");
        EXPECT_EQ(liste[0].bitis, "2026-01-01");
        EXPECT_EQ(liste[1].id, 3);
        EXPECT_EQ(liste[1].aciklama, "Ulusal Egemenlik");
        EXPECT_EQ(liste[2].tarih, "bozuk-tarih");
        EXPECT_EQ(liste[2].bitis, "bozuk-tarih");
        EXPECT_EQ(liste[2].aciklama, "elle yazılmış");
        EXPECT_TRUE(depo.tatil_mi("2026-04-23"));
        EXPECT_FALSE(depo.tatil_mi("2026-04-24"));
    }
    Depo depo(db);
    ASSERT_TRUE(depo.donem_ekle("2026-04-20", "2026-04-24", "Ara tatil"));
    // The new period starts 2026-04-20 and so sorts second; its id above 40 shows the sequence set
    // in the old file survived the upgrade.
    EXPECT_GT(depo.tatiller().at(1).id, 40) << "ids of deleted rows are not used again";
    depo.tatil_ekle("2026-01-01", "başka");
    // 2026-01-01 is stored with an empty description, so the second add is ignored and the empty
    // text remains.
    EXPECT_EQ(depo.tatil("2026-01-01")->aciklama, "") << "a stored day is left as it is";
}

// SQLite's own message reaches the caller through SQLite::Exception, and opening a path whose
// directories do not exist throws.
TEST(Depo, HatalarSqliteMesajiylaCagiranaUlasir) {
    Depo depo(yeni_db());
    // The table is dropped through another connection while this Depo stays open.
    SQLite::Database(depo.yol().string(), SQLite::OPEN_READWRITE).exec("DROP TABLE tatiller");
    try {
        depo.tatil_mi("2026-01-01");
        FAIL() << "expected a database error";
    } catch (const SQLite::Exception& hata) {
        EXPECT_NE(std::string(hata.what()).find("no such table: tatiller"), std::string::npos);
    }
    EXPECT_THROW(Depo(test::yeni_dizin("yok") / "olmayan" / "klasor" / "x.db"), SQLite::Exception);
}

// Another connection holds an exclusive lock for about 300 ms; the store's write must wait it out
// rather than throw, and then land.
TEST(Depo, BaskaSurecinKilidindeBesSaniyeyeKadarBekler) {
    const fs::path db = yeni_db();
    Depo depo(db);
    SQLite::Database diger(db.string(), SQLite::OPEN_READWRITE);
    diger.exec("BEGIN EXCLUSIVE");
    std::thread birak([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        diger.exec("COMMIT");
    });
    EXPECT_NO_THROW(depo.ayar_kaydet("okul_adi", "Bekleyen"));
    birak.join();
    EXPECT_EQ(depo.ayar("okul_adi"), "Bekleyen");
}

// Keeping a row depends on the newest record's date: 2026-09-14 is 91 days before 12-14 and goes,
// 09-15 is 90 days before and stays.
TEST(Depo, GecmisDoksanGunTutarYenidenEskiyeSiralanir) {
    const fs::path db = yeni_db();
    Depo depo(db);
    auto kayit = [](const std::string& zaman, ZilDurumu durum, const std::string& neden = "") {
        return CalmaKaydi{0, zaman, "Zil " + zaman, "klasik_zil.wav", 70, durum, neden};
    };
    depo.gecmise_ekle(kayit("2026-09-14 23:59", ZilDurumu::Calindi));  // 91 days before 12-14
    depo.gecmise_ekle(kayit("2026-09-15 08:00", ZilDurumu::Yedekle, "ses dosyası bulunamadı"));
    depo.gecmise_ekle(kayit("2026-12-13 08:00", ZilDurumu::Calinamadi, "ses aygıtı bulunamadı"));
    depo.gecmise_ekle(kayit("2026-12-14 08:00", ZilDurumu::Kacirildi, KACIRMA_NEDENI));
    // Two rows in the same minute come back with the later-inserted one first.
    depo.gecmise_ekle(kayit("2026-12-14 08:00", ZilDurumu::Calindi));  // same minute, later row

    const auto hepsi = depo.gecmis("2000-01-01");
    std::vector<std::pair<std::string, ZilDurumu>> gorulen;
    for (const CalmaKaydi& k : hepsi) gorulen.emplace_back(k.zaman, k.durum);
    EXPECT_EQ(gorulen, (std::vector<std::pair<std::string, ZilDurumu>>{
                           {"2026-12-14 08:00", ZilDurumu::Calindi},
                           {"2026-12-14 08:00", ZilDurumu::Kacirildi},
                           {"2026-12-13 08:00", ZilDurumu::Calinamadi},
                           {"2026-09-15 08:00", ZilDurumu::Yedekle},
                       }))
        << "rows more than 90 days before the newest record's date are gone, newest first";
    EXPECT_EQ(hepsi[1].neden, KACIRMA_NEDENI);
    EXPECT_EQ(hepsi[3].ses, "klasik_zil.wav");
    EXPECT_EQ(hepsi[3].seviye, 70);
    // From 12-14 on only the two rows of that day remain.
    EXPECT_EQ(depo.gecmis("2026-12-14").size(), 2u) << "from that date on";

    // The outcome is kept as a code that does not follow the shown texts.
    SQLite::Database baglanti(db.string());
    std::set<std::string> kodlar;
    SQLite::Statement sorgu(baglanti, "SELECT durum FROM calma_gecmisi");
    while (sorgu.executeStep()) kodlar.insert(sorgu.getColumn(0).getString());
    EXPECT_EQ(kodlar, (std::set<std::string>{"calindi", "yedek", "calinamadi", "kacirildi"}));
}

// Whether the change count must ask SQLite: the file's stamps rule out another connection's
// commit only when they stand still and are older than the file system clock's coarsest tick.
TEST(Depo, KesinBakisYalnizcaDamgalarDurgunVeEskiykenAtlanir) {
    constexpr std::int64_t SN = 1'000'000'000;
    // A fixed instant in nanoseconds; each case sets the stamps and the last look relative to it.
    const std::int64_t t = 1'800'000'000 * SN;
    // Both stamp times of a file take one value; a log stamp of 0 means no log file at all, and
    // only the main file's size can vary.
    auto damgalar = [](std::int64_t vt_ns, std::int64_t wal_ns, std::int64_t boyut = 4096) {
        DosyaDamgalari d;
        d.vt = {true, 7, boyut, vt_ns, vt_ns};
        if (wal_ns) d.wal = {true, 8, 32, wal_ns, wal_ns};
        return d;
    };
    const struct {
        const char* ad;
        std::optional<DosyaDamgalari> simdi, son;
        std::int64_t son_bakis;
        bool gerekir;
    } durumlar[] = {
        {"unchanged and old", damgalar(t, 0), damgalar(t, 0), t + 10 * SN, false},
        {"unchanged with an old log", damgalar(t, t), damgalar(t, t), t + 10 * SN, false},
        {"first look", damgalar(t, 0), std::nullopt, 0, true},
        {"stamps unreadable", std::nullopt, std::nullopt, t + 10 * SN, true},
        {"file written", damgalar(t + 11 * SN, 0), damgalar(t, 0), t + 10 * SN, true},
        {"size changed", damgalar(t, 0, 8192), damgalar(t, 0), t + 10 * SN, true},
        {"log appeared", damgalar(t, t + 9 * SN), damgalar(t, 0), t + 10 * SN, true},
        {"unchanged but written just before the look", damgalar(t, 0), damgalar(t, 0),
         t + SN / 1000, true},
        {"unchanged, log written just before the look", damgalar(t, t + 9 * SN),
         damgalar(t, t + 9 * SN), t + 10 * SN, true},
        {"written after the look by the clock (set back)", damgalar(t, 0), damgalar(t, 0),
         t - 60 * SN, true},
    };
    // Only the first two cases may skip the check: both snapshots present and equal, every stamp
    // ten seconds before the last look; a stamp one second before the look, or a look earlier than
    // the stamps, still needs SQLite.
    for (const auto& d : durumlar)
        EXPECT_EQ(kesin_bakis_gerekir(d.simdi, d.son, d.son_bakis), d.gerekir) << d.ad;
}
