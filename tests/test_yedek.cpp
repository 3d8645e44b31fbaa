/*
 * Exercises the backup round trip end to end. The fixture fills a source store with settings, two
 * timetable programs, two holidays and a date-range period, and it registers one own ceremony
 * sound in the catalog. Tests collect that state with yedek_topla, write and read it as a file,
 * and apply it to a second store. They check four things: bells, holidays and settings are copied
 * but this machine's start-with-system flag stays; the ceremony registry merges; bell sounds
 * absent here fall back; foreign, damaged or newer files fail with a message naming the faulty
 * part, and a failing write changes nothing.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config.h"
#include "katalog.h"
#include "yardimci.h"
#include "yedek.h"

namespace fs = std::filesystem;
using namespace vz;
using nlohmann::ordered_json;

namespace {

// Builds the path from the bytes as UTF-8 through std::u8string, so names such as "tören
// marşı.mp3" are not read in the platform's narrow encoding, which on Windows is the active code
// page.
fs::path u8(const std::string& ad) { return fs::path(std::u8string(ad.begin(), ad.end())); }

// Opens in binary mode so the file's bytes come back untranslated, for searching the raw backup
// text.
std::string oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    std::stringstream s;
    s << akis.rdbuf();
    return s.str();
}

// A store with a bit of everything, a catalog on folders of its own and a backup file.
class YedekTest : public testing::Test {
  protected:
    YedekTest() {
        kaynak.ayar_kaydet("okul_adi", "Atatürk İlkokulu");
        kaynak.ayar_kaydet("tema", "dark");
        // Set to "1" here while the target store holds "0"; the first test checks that the target
        // keeps "0" and that the key never reaches the file.
        kaynak.ayar_kaydet("otomatik_baslat", "1");
        kaynak.ayar_kaydet("ders_sayisi_ici", "7");
        // Two programs, each with a day mask, a lesson count and its bells. The mask of "sonu"
        // later shows up in the target as the setting program_gunler_sonu.
        kaynak.program_kaydet(
            {{"ici",
              "1111100",
              7,
              {{"08:30", "1. Ders — Öğrenci", "ogrenci", 1},
               {"08:29", "1. Ders — Öğretmen", "ogretmen", 1}}},
             {"sonu", "0000010", 8, {{"10:00", "(Hafta Sonu) 1. Ders — Çıkış", "cikis", 1}}}});
        // Added out of date order, next to one period with an end date, so the holiday list has
        // three entries. The rejection test edits them by index 0, 1 and 2.
        kaynak.tatil_ekle("2027-04-23", "Ulusal Egemenlik ve Çocuk Bayramı");
        kaynak.tatil_ekle("2027-01-01", "Yılbaşı");
        kaynak.donem_ekle("2027-01-19", "2027-01-30", "Yarıyıl Tatili");
        // A one-byte sound file in the user sound folder, registered with a display name, makes
        // the backup list exactly one own sound.
        test::dosya_yaz(KULLANICI_SES_DIZINI() / u8("tören marşı.mp3"), "x");
        katalog._toren_kullanici_yaz({{"tören marşı.mp3", "Tören Marşı"}});
    }

    // The fixed timestamp lets the backup's date be compared exactly after the file is read back.
    Yedek al() { return yedek_topla(kaynak, katalog, "2027-01-05 10:00"); }

    // Each test gets a fresh directory; both stores, the catalog's registry file and the backup
    // file live in it.
    fs::path kok = test::yeni_dizin("yedek");
    Depo kaynak{kok / "kaynak.db"};
    Depo hedef{kok / "hedef.db"};
    // Own sounds in the program's folder, where the bells look for them.
    SesKatalogu katalog{kok / "assets", KULLANICI_SES_DIZINI(), kok / "toren_kullanici.json"};
    fs::path dosya = kok / ("okul" + std::string(YEDEK_UZANTISI));
};

}  // namespace

TEST_F(YedekTest, YedekBaskaDepoyaAynenGeriYuklenir) {
    yedek_dosyasi_yaz(dosya, al());
    // The target's own bell, holiday and setting must be gone or kept after applying. Its lists
    // must then equal the source's, so applying replaces them rather than adding to them.
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    hedef.tatil_ekle("2026-12-31", "eski tatil");
    hedef.ayar_kaydet("otomatik_baslat", "0");

    const Yedek okunan = yedek_dosyasi_oku(dosya);
    EXPECT_EQ(okunan.tarih, "2027-01-05 10:00");
    EXPECT_EQ(okunan.kendi_sesler, std::vector<std::string>{"tören marşı.mp3"});
    yedegi_uygula(hedef, katalog, okunan);

    // Flattens every bell and holiday field into one string per row, in the order the store
    // returns them, so the two stores compare field by field.
    auto ozet = [](const Depo& d) {
        std::vector<std::string> satirlar;
        for (const Zil& z : d.ziller())
            satirlar.push_back(z.saat + "|" + z.etiket + "|" + z.gunler + "|" + z.tur + "|" +
                               std::to_string(z.sira) + "|" + z.kapsam);
        for (const Tatil& t : d.tatiller())
            satirlar.push_back(t.tarih + "|" + t.bitis + "|" + t.aciklama);
        return satirlar;
    };
    EXPECT_EQ(ozet(hedef), ozet(kaynak));
    EXPECT_EQ(hedef.ayar("okul_adi"), "Atatürk İlkokulu");
    EXPECT_EQ(hedef.ayar("tema"), "dark");
    EXPECT_EQ(hedef.ayar("ders_sayisi_ici"), "7");
    EXPECT_EQ(hedef.ayar("program_gunler_sonu"), "0000010");
    EXPECT_EQ(hedef.ayar("otomatik_baslat"), "0") << "the start with the system stays this PC's";
    EXPECT_EQ(oku(dosya).find("otomatik_baslat"), std::string::npos);
}

// The backup is edited to look as if it came from another PC: an own sound missing here, a new
// registry name for an existing sound, and the teacher bell pointing at the missing file.
TEST_F(YedekTest, TorenKaydiBirlesirVeEksikZilSesiVarsayilanaDoner) {
    Yedek yedek = al();
    yedek.kendi_sesler.push_back("baska_pcde.wav");
    yedek.toren_kaydi["baska_pcde.wav"] = "Başka PC";
    yedek.toren_kaydi["tören marşı.mp3"] = "İstiklal Marşı";
    for (auto& [anahtar, deger] : yedek.depo.ayarlar)
        if (anahtar == "ses_ogretmen") deger = "baska_pcde.wav";
    katalog._toren_kullanici_yaz({{"tören marşı.mp3", "Tören Marşı"}, {"yerel.mp3", "Yerel"}});

    // Only baska_pcde.wav counts as missing, because the fixture wrote "tören marşı.mp3" to disk.
    EXPECT_EQ(bulunmayan_sesler(yedek), std::vector<std::string>{"baska_pcde.wav"});
    yedegi_uygula(hedef, katalog, yedek);
    // ordered_json keeps insertion order. An existing key takes the backup's name, a local-only
    // entry stays, and a new entry follows them.
    EXPECT_EQ(katalog._toren_kullanici(), (ordered_json{{"tören marşı.mp3", "İstiklal Marşı"},
                                                        {"yerel.mp3", "Yerel"},
                                                        {"baska_pcde.wav", "Başka PC"}}));
    EXPECT_EQ(hedef.ayar("ses_ogretmen"), "klasik_zil.wav")
        << "a bell whose sound is not on this PC would ring unheard";
}

TEST_F(YedekTest, YabanciHasarliVeYeniDosyalarReddedilir) {
    // Each case is the valid backup text with one change made by degisik: parse, edit, dump.
    const std::string iyi = yedek_metni(al());
    auto degisik = [&](auto degistir) {
        ordered_json j = ordered_json::parse(iyi);
        degistir(j);
        return j.dump();
    };
    struct Durum {
        const char* ad;
        std::string metin;
        const char* mesajda;
    };
    // Each case holds a name, the file's content and a fragment the error message must contain;
    // the messages are in Turkish.
    const Durum durumlar[] = {
        {"empty file", "", "yedeği değil ya da hasarlı"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "yedeği değil ya da hasarlı"},
        {"cut short", iyi.substr(0, iyi.size() / 2), "yedeği değil ya da hasarlı"},
        {"other JSON", R"({"ad": "başka program"})", "Velmora Zil yedeği değil."},
        {"a JSON array", "[1, 2]", "Velmora Zil yedeği değil."},
        {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), "hasarlı"},
        {"newer version", degisik([](auto& j) { j["surum"] = 2; }), "daha yeni bir sürümüyle"},
        {"version as text", degisik([](auto& j) { j["surum"] = "1"; }), "\"surum\""},
        {"bells missing", degisik([](auto& j) { j.erase("ziller"); }), "\"ziller\""},
        {"bad time", degisik([](auto& j) { j["ziller"][0]["saat"] = "25:00"; }), "\"ziller\""},
        {"bad day mask", degisik([](auto& j) { j["ziller"][0]["gunler"] = "11111"; }),
         "\"ziller\""},
        {"unknown type", degisik([](auto& j) { j["ziller"][0]["tur"] = "nobet"; }), "\"ziller\""},
        {"bad date", degisik([](auto& j) { j["tatiller"][0]["tarih"] = "2027-02-30"; }),
         "\"tatiller\""},
        {"twice the same day", degisik([](auto& j) { j["tatiller"][1] = j["tatiller"][0]; }),
         "\"tatiller\""},
        {"period ending before it starts",
         degisik([](auto& j) { j["tatiller"][2]["bitis"] = "2027-01-18"; }), "\"tatiller\""},
        {"sound name with a path",
         degisik([](auto& j) { j["ayarlar"]["ses_ogrenci"] = "../../etc/passwd"; }), "\"ayarlar\""},
        {"own sound with a path",
         degisik([](auto& j) { j["kendi_sesler"][0] = "C:\\Windows\\x.wav"; }), "\"kendi_sesler\""},
        {"registry entry with a path", degisik([](auto& j) { j["toren_kaydi"]["../x.mp3"] = "x"; }),
         "\"toren_kaydi\""},
        {"setting that is no text", degisik([](auto& j) { j["ayarlar"]["tema"] = 1; }),
         "\"ayarlar\""},
    };
    // The target gets its own state first so the checks after the loop can prove that no rejected
    // file changed it.
    hedef.ayar_kaydet("okul_adi", "Hedef Okul");
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    for (const Durum& d : durumlar) {
        test::dosya_yaz(dosya, d.metin);
        try {
            // Reading and applying sit in one try, so a case passes whether reading or applying
            // throws YedekHatasi. Any other exception type escapes and fails the test.
            yedegi_uygula(hedef, katalog, yedek_dosyasi_oku(dosya));
            ADD_FAILURE() << d.ad << ": accepted";
        } catch (const YedekHatasi& hata) {
            EXPECT_NE(std::string(hata.what()).find(d.mesajda), std::string::npos)
                << d.ad << ": " << hata.what();
        }
    }
    EXPECT_EQ(hedef.ayar("okul_adi"), "Hedef Okul");
    ASSERT_EQ(hedef.ziller().size(), 1u);
    EXPECT_EQ(hedef.ziller()[0].etiket, "eski");

    // A file that does not exist is reported with the same error type.
    EXPECT_THROW(yedek_dosyasi_oku(kok / "yok.vzyedek"), YedekHatasi);
    // An unknown setting key does not fail the read.
    EXPECT_TRUE(yedek_coz(degisik([](auto& j) {
                    j["ayarlar"]["gelecekteki_ayar"] = "x";
                })).depo.ayarlar.size() > 0)
        << "a setting this version does not know is left out, the rest is read";
}

TEST_F(YedekTest, DepoYazamazsaHicbirSeyDegismez) {
    const Yedek yedek = al();
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    // The registry must be the same after the failed apply, so a failing store write also leaves
    // the ceremony registry unmerged.
    katalog._toren_kullanici_yaz({{"yerel.mp3", "Yerel"}});
    // The holidays come last in the transaction; a failing insert there must undo the bells and
    // settings already written.
    SQLite::Database baska(test::utf8(kok / "hedef.db"), SQLite::OPEN_READWRITE);
    baska.exec(
        "CREATE TRIGGER dur BEFORE INSERT ON tatiller BEGIN SELECT RAISE(ABORT, 'disk'); END");
    // The SQLite error comes out as it is, not wrapped as YedekHatasi.
    EXPECT_THROW(yedegi_uygula(hedef, katalog, yedek), SQLite::Exception);
    baska.exec("DROP TRIGGER dur");
    // "Okulunuz" is what the fresh target reports for okul_adi, so the backup's school name was
    // rolled back.
    EXPECT_EQ(hedef.ayar("okul_adi"), "Okulunuz");
    ASSERT_EQ(hedef.ziller().size(), 1u);
    EXPECT_EQ(hedef.tatiller().size(), 0u);
    EXPECT_EQ(katalog._toren_kullanici(), (ordered_json{{"yerel.mp3", "Yerel"}}));
}
