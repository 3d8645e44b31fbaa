/*
 * Tests the backup path, in which yedek_topla gathers a store and a sound catalog into a Yedek,
 * yedek_metni and yedek_coz turn it into text and back, yedek_dosyasi_yaz and yedek_dosyasi_oku do
 * the same through a file, and yedegi_uygula writes it into another store and into the catalog's
 * ceremony registry. The fixture builds a filled source store, an empty target store and a catalog
 * with one own sound, all under a fresh folder. The tests check that a restore carries the
 * school's data but leaves this PC's settings alone. They also check that foreign, damaged, newer,
 * oversized or changed files raise YedekHatasi, and that a failing or cancelled restore changes
 * nothing. A restore whose registry file cannot be written leaves a pending registry that
 * toren_kaydini_tamamla writes later.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "depo/yedek.h"
#include "ortak/yardimci.h"
#include "ses/konusma.h"
#include "ses/ses_katalogu.h"
#include "sistem/yollar.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/tatbikat.h"

namespace fs = std::filesystem;
using namespace vz;
using nlohmann::ordered_json;

namespace {

// The bytes are taken as UTF-8 through std::u8string, so a name like "tören marşı.mp3" gives the
// same file name whatever the platform's narrow encoding is.
fs::path u8(const std::string& ad) { return fs::path(std::u8string(ad.begin(), ad.end())); }

// Reads the whole file as raw bytes, so the tests can check that a key never appears in the
// written backup text, not only that it is skipped on restore.
std::string oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    std::stringstream s;
    s << akis.rdbuf();
    return s.str();
}

// A store with a bit of everything, a catalog on folders of its own and a backup file.
class YedekTest : public testing::Test {
  protected:
    // Fills the source with settings the restore must carry and with settings that belong to one
    // PC (otomatik_baslat, son_calisma_tarihi, ses_cikisi), which the restore test expects to stay
    // out of the file.
    YedekTest() {
        kaynak.ayar_kaydet("okul_adi", "Atatürk İlkokulu");
        kaynak.ayar_kaydet("tema", "dark");
        kaynak.ayar_kaydet("otomatik_baslat", "1");
        kaynak.ayar_kaydet("ders_sayisi_ici", "7");
        kaynak.ayar_kaydet("zil_saati_duzeltmesi", "-40");
        kaynak.ayar_kaydet("muzik_klasoru", "D:/Okul/Teneffüs Müziği");
        kaynak.ayar_kaydet("muzik_seviyesi", "35");
        kaynak.ayar_kaydet("son_calisma_tarihi", "2027-01-05");
        kaynak.ayar_kaydet("ses_cikisi", "USB Hoparlör");
        // The weekday table holds two bells of different types for the same lesson, so the restore
        // must keep both the order and the type of each bell.
        kaynak.program_kaydet(
            {{"ici",
              "1111100",
              7,
              {{"08:30", "1. Ders — Öğrenci", "ogrenci", 1},
               {"08:29", "1. Ders — Öğretmen", "ogretmen", 1}}},
             {"sonu", "0000010", 8, {{"10:00", "(Hafta Sonu) 1. Ders — Çıkış", "cikis", 1}}}});
        kaynak.tatil_ekle("2027-04-23", "Ulusal Egemenlik ve Çocuk Bayramı");
        kaynak.tatil_ekle("2027-01-01", "Yılbaşı");
        // The period is stored among the holidays with an end date, so the backup's tatiller array
        // holds three entries here, and the damage cases can index into it.
        kaynak.donem_ekle("2027-01-19", "2027-01-30", "Yarıyıl Tatili");
        // The own sound must exist on disk, since the backup lists it in kendi_sesler and the
        // restore test checks that list.
        test::dosya_yaz(KULLANICI_SES_DIZINI() / u8("tören marşı.mp3"), "x");
        katalog._toren_kullanici_yaz({{"tören marşı.mp3", "Tören Marşı"}});
    }

    // A fixed date string, so the restore test can compare okunan.tarih with it.
    Yedek al() { return yedek_topla(kaynak, katalog, "2027-01-05 10:00"); }

    // Declared first on purpose: members are built in declaration order, and every member below
    // builds its path from kok.
    fs::path kok = test::yeni_dizin("yedek");
    Depo kaynak{kok / "kaynak.db"};
    Depo hedef{kok / "hedef.db"};
    // Own sounds in the program's folder, where the bells look for them.
    SesKatalogu katalog{kok / "assets", KULLANICI_SES_DIZINI(), kok / "toren_kullanici.json"};
    fs::path dosya = kok / ("okul" + std::string(YEDEK_UZANTISI));
};

}  // namespace

TEST_F(YedekTest, YedekBaskaDepoyaAynenGeriYuklenir) {
    // The source has a drill running; the restore test expects it to be left out of the file and
    // the target's own drill to be kept.
    kaynak.ayar_kaydet(TATBIKAT_AYARI, "deprem 2027-01-05 09:58:00");
    yedek_dosyasi_yaz(dosya, al());
    // The target starts with its own bell, holiday and settings, so a restore that added to the
    // data instead of replacing it would fail the comparison below.
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    hedef.tatil_ekle("2026-12-31", "eski tatil");
    hedef.ayar_kaydet("otomatik_baslat", "0");
    hedef.ayar_kaydet(TATBIKAT_AYARI, "yangin 2027-01-06 11:00:00");

    const Yedek okunan = yedek_dosyasi_oku(dosya);
    EXPECT_EQ(okunan.tarih, "2027-01-05 10:00");
    EXPECT_EQ(okunan.kendi_sesler, std::vector<std::string>{"tören marşı.mp3"});
    yedegi_uygula(hedef, katalog, okunan);

    // Flattens bells and holidays into strings without ids, since each store numbers its rows on
    // its own.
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
    EXPECT_EQ(hedef.ayar("zil_saati_duzeltmesi"), "-40");
    EXPECT_EQ(hedef.ayar("muzik_klasoru"), "D:/Okul/Teneffüs Müziği");
    EXPECT_EQ(hedef.ayar("muzik_seviyesi"), "35");
    EXPECT_FALSE(hedef.ayar("son_calisma_tarihi")) << "the last run's date stays this PC's";
    EXPECT_EQ(hedef.ayar("program_gunler_sonu"), "0000010");
    EXPECT_EQ(hedef.ayar("otomatik_baslat"), "0") << "the start with the system stays this PC's";
    // Searches the file text itself, so the setting must be kept out of the backup, not only
    // ignored when it is applied.
    EXPECT_EQ(oku(dosya).find("otomatik_baslat"), std::string::npos);
    EXPECT_FALSE(hedef.ayar("ses_cikisi")) << "the output device is this PC's";
    EXPECT_EQ(oku(dosya).find("ses_cikisi"), std::string::npos);
    // A running alarm is this PC's moment: neither carried nor ended by a restore.
    EXPECT_EQ(oku(dosya).find(TATBIKAT_AYARI), std::string::npos);
    EXPECT_EQ(hedef.ayar(TATBIKAT_AYARI), "yangin 2027-01-06 11:00:00");
}

// The backup brings a sound this PC lacks and a new name for a sound both PCs know, while the
// target's registry has a local-only entry.
TEST_F(YedekTest, TorenKaydiBirlesirVeEksikZilSesiVarsayilanaDoner) {
    Yedek yedek = al();
    yedek.kendi_sesler.push_back("baska_pcde.wav");
    yedek.toren_kaydi["baska_pcde.wav"] = "Başka PC";
    yedek.toren_kaydi["tören marşı.mp3"] = "İstiklal Marşı";
    // Points the teacher bell at the missing sound, so the restore must fall back to a sound that
    // exists here.
    for (auto& [anahtar, deger] : yedek.depo.ayarlar)
        if (anahtar == "ses_ogretmen") deger = "baska_pcde.wav";
    katalog._toren_kullanici_yaz({{"tören marşı.mp3", "Tören Marşı"}, {"yerel.mp3", "Yerel"}});

    // Only the own sound absent from this PC's sound folder is reported; the fixture's "tören
    // marşı.mp3" is on disk.
    EXPECT_EQ(bulunmayan_sesler(yedek), std::vector<std::string>{"baska_pcde.wav"});
    yedegi_uygula(hedef, katalog, yedek);
    // Merging keeps the registry's key order: the backup's name replaces the shared key in place,
    // the local entry stays, and the new key goes last.
    EXPECT_EQ(katalog._toren_kullanici(), (ordered_json{{"tören marşı.mp3", "İstiklal Marşı"},
                                                        {"yerel.mp3", "Yerel"},
                                                        {"baska_pcde.wav", "Başka PC"}}));
    EXPECT_EQ(hedef.ayar("ses_ogretmen"), "klasik_zil.wav")
        << "a bell whose sound is not on this PC would ring unheard";
}

// Each case is written to the file and must be refused with a message naming its cause; the target
// must end as it began.
TEST_F(YedekTest, YabanciHasarliVeYeniDosyalarReddedilir) {
    const std::string iyi = yedek_metni(al());
    // Changed by hand into a file of the first version, which has no checksum: each value is
    // still checked on its own.
    auto degisik = [&](auto degistir) {
        // Removing the checksum and claiming version 1 stops the checksum from catching the edit,
        // so each case reaches the check of its own value.
        ordered_json j = ordered_json::parse(iyi);
        j.erase("saglama");
        j["surum"] = 1;
        degistir(j);
        return j.dump();
    };
    // The case name, the file text, and a piece of text the error message must contain.
    struct Durum {
        const char* ad;
        std::string metin;
        const char* mesajda;
    };
    // The messages are checked by substring, so a case whose wording changes must be changed here
    // too.
    const Durum durumlar[] = {
        {"empty file", "", "yedeği değil ya da hasarlı"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "yedeği değil ya da hasarlı"},
        {"cut short", iyi.substr(0, iyi.size() / 2), "yedeği değil ya da hasarlı"},
        {"other JSON", R"({"ad": "başka program"})", "Velmora Zil yedeği değil."},
        {"a JSON array", "[1, 2]", "Velmora Zil yedeği değil."},
        {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), "hasarlı"},
        {"newer version", degisik([](auto& j) { j["surum"] = YEDEK_SURUMU + 1; }),
         "daha yeni bir sürümüyle"},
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
         degisik([](auto& j) { j["ayarlar"]["ses_ogrenci"] = "../../etc/passwd"; }),
         "\"ses_ogrenci\" ayarı"},
        {"own sound with a path",
         degisik([](auto& j) { j["kendi_sesler"][0] = "C:\\Windows\\x.wav"; }), "\"kendi_sesler\""},
        {"registry entry with a path", degisik([](auto& j) { j["toren_kaydi"]["../x.mp3"] = "x"; }),
         "\"toren_kaydi\""},
        {"setting that is no text", degisik([](auto& j) { j["ayarlar"]["tema"] = 1; }),
         "\"tema\" ayarı"},
        // Values no page ever writes: every student bell would fail, or the window look wrong.
        {"level 500", degisik([](auto& j) { j["ayarlar"]["ses_seviyesi"] = "500"; }),
         "\"Genel ses seviyesi\" (\"ses_seviyesi\" ayarı) değeri \"500\""},
        {"level with a percent sign",
         degisik([](auto& j) { j["ayarlar"]["ses_seviyesi"] = "%90"; }), "\"ses_seviyesi\" ayarı"},
        {"level as a word", degisik([](auto& j) { j["ayarlar"]["sev_ogrenci"] = "yüksek"; }),
         "\"sev_ogrenci\" ayarı"},
        {"level as a number", degisik([](auto& j) { j["ayarlar"]["sev_cikis"] = 90; }),
         "\"sev_cikis\" ayarı"},
        {"level below zero", degisik([](auto& j) { j["ayarlar"]["sev_ogretmen"] = "-1"; }),
         "\"sev_ogretmen\" ayarı"},
        {"music level 150", degisik([](auto& j) { j["ayarlar"]["muzik_seviyesi"] = "150"; }),
         "\"muzik_seviyesi\" ayarı"},
        {"music folder of two lines",
         degisik([](auto& j) { j["ayarlar"]["muzik_klasoru"] = "C:/Müzik\nD:/"; }),
         "\"muzik_klasoru\" ayarı"},
        {"theme mor", degisik([](auto& j) { j["ayarlar"]["tema"] = "mor"; }),
         "\"Tema\" (\"tema\" ayarı) değeri \"mor\""},
        {"a long value cut on one line",
         degisik([](auto& j) { j["ayarlar"]["okul_adi"] = " " + std::string(60, 'x') + "\nİ"; }),
         "değeri \" xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\""},
        {"rows beyond the picker", degisik([](auto& j) { j["ayarlar"]["ders_sayisi_ici"] = "40"; }),
         "\"ders_sayisi_ici\" ayarı"},
        {"table days", degisik([](auto& j) { j["ayarlar"]["program_gunler_sonu"] = "11"; }),
         "\"program_gunler_sonu\" ayarı"},
        {"switch as a word", degisik([](auto& j) { j["ayarlar"]["tepsiye_kapat"] = "evet"; }),
         "\"tepsiye_kapat\" ayarı"},
        {"empty school name", degisik([](auto& j) { j["ayarlar"]["okul_adi"] = ""; }),
         "\"okul_adi\" ayarı"},
        {"empty sound", degisik([](auto& j) { j["ayarlar"]["ses_ogrenci"] = ""; }),
         "\"ses_ogrenci\" ayarı"},
        {"bell clock an hour off",
         degisik([](auto& j) { j["ayarlar"]["zil_saati_duzeltmesi"] = "3600"; }),
         "\"zil_saati_duzeltmesi\" ayarı"},
        {"time server with a bad port",
         degisik([](auto& j) { j["ayarlar"]["saat_sunuculari"] = "saat.okul:99999"; }),
         "\"saat_sunuculari\" ayarı"},
        {"more ceremony names than the registry holds", degisik([](auto& j) {
             // Adds 5001 names to the one already there, a count the test expects to be refused as
             // damaged.
             for (int i = 0; i <= 5000; ++i)
                 j["toren_kaydi"]["s" + std::to_string(i) + ".mp3"] = "x";
         }),
         "hasarlı"},
    };
    // Set before the loop, so that the checks after it show no refused file wrote anything.
    hedef.ayar_kaydet("okul_adi", "Hedef Okul");
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    for (const Durum& d : durumlar) {
        test::dosya_yaz(dosya, d.metin);
        try {
            yedegi_uygula(hedef, katalog, yedek_dosyasi_oku(dosya));
            // A case that gets past yedegi_uygula reports its name here instead of stopping the
            // loop.
            ADD_FAILURE() << d.ad << ": accepted";
        } catch (const YedekHatasi& hata) {
            EXPECT_NE(std::string(hata.what()).find(d.mesajda), std::string::npos)
                << d.ad << ": " << hata.what();
        }
    }
    EXPECT_EQ(hedef.ayar("okul_adi"), "Hedef Okul");
    ASSERT_EQ(hedef.ziller().size(), 1u);
    EXPECT_EQ(hedef.ziller()[0].etiket, "eski");

    // A missing file must also raise YedekHatasi, so callers catch a single exception type.
    EXPECT_THROW(yedek_dosyasi_oku(kok / "yok.vzyedek"), YedekHatasi);
    // An unknown setting only drops that key: the file is still read and the other settings come
    // through.
    EXPECT_TRUE(yedek_coz(degisik([](auto& j) {
                    j["ayarlar"]["gelecekteki_ayar"] = "x";
                })).depo.ayarlar.size() > 0)
        << "a setting this version does not know is left out, the rest is read";
}

// A second connection puts a trigger on the target that makes every holiday insert fail, after the
// bells and settings have been written in the same transaction.
TEST_F(YedekTest, DepoYazamazsaHicbirSeyDegismez) {
    const Yedek yedek = al();
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    katalog._toren_kullanici_yaz({{"yerel.mp3", "Yerel"}});
    // The holidays come last in the transaction; a failing insert there must undo the bells and
    // settings already written.
    SQLite::Database baska(test::utf8(kok / "hedef.db"), SQLite::OPEN_READWRITE);
    baska.exec(
        "CREATE TRIGGER dur BEFORE INSERT ON tatiller BEGIN SELECT RAISE(ABORT, 'disk'); END");
    EXPECT_THROW(yedegi_uygula(hedef, katalog, yedek), SQLite::Exception);
    // The trigger is dropped first, so the reads below see the rolled-back state and not a new
    // failure.
    baska.exec("DROP TRIGGER dur");
    // The target never set okul_adi, so this is the value a fresh store reports, not the backup's
    // school name.
    EXPECT_EQ(hedef.ayar("okul_adi"), "Okulunuz");
    ASSERT_EQ(hedef.ziller().size(), 1u);
    EXPECT_EQ(hedef.tatiller().size(), 0u);
    // The registry file is untouched, so it is written only after the store's transaction
    // succeeds.
    EXPECT_EQ(katalog._toren_kullanici(), (ordered_json{{"yerel.mp3", "Yerel"}}));
}

TEST_F(YedekTest, DonemIcindekiTatillerVeDuraklatmaYedektenAynenDoner) {
    // National holidays, then a calendar whose periods hold some of them.
    Depo okul(kok / "okul.db");
    okul.tatil_ekle("2027-05-19", "Gençlik ve Spor Bayramı");
    okul.tatil_ekle("2027-06-11", "Sınav öncesi gün");
    okul.donem_ekle("2027-05-16", "2027-05-19", "Kurban Bayramı");
    okul.donem_ekle("2027-06-07", "2027-06-11", "Sınav haftası");
    okul.tatil_ekle("2027-10-29", "Cumhuriyet Bayramı");
    okul.ayar_kaydet("sistem_aktif", "0");  // paused when the backup was taken
    const Yedek yedek = yedek_topla(okul, katalog, "2027-05-01 09:00");
    // Five entries, so a day inside a period is kept as its own row and not merged into the
    // period.
    ASSERT_EQ(yedek.depo.tatiller.size(), 5u);
    EXPECT_EQ(yedek_metni(yedek).find("sistem_aktif"), std::string::npos);

    yedegi_uygula(hedef, katalog, yedek_coz(yedek_metni(yedek)));
    std::vector<std::string> donen;
    for (const Tatil& t : hedef.tatiller()) donen.push_back(t.tarih + ".." + t.bitis);
    // Both periods and the single days inside them come back, ordered by start date.
    EXPECT_EQ(donen, (std::vector<std::string>{"2027-05-16..2027-05-19", "2027-05-19..2027-05-19",
                                               "2027-06-07..2027-06-11", "2027-06-11..2027-06-11",
                                               "2027-10-29..2027-10-29"}));
    // Deleting the period leaves the day inside it silent, as it was in the school's store.
    hedef.tatil_sil(hedef.tatil("2027-05-16")->id);
    EXPECT_TRUE(hedef.tatil_mi("2027-05-19"));
    // The target never paused, so its bells stay on even though the school's store was paused.
    EXPECT_EQ(hedef.ayar("sistem_aktif"), "1") << "the bells of the restoring school keep ringing";

    // An old backup holding the pause does not bring it either.
    ordered_json eski = ordered_json::parse(yedek_metni(yedek));
    eski.erase("saglama");
    eski["surum"] = 1;
    eski["ayarlar"]["sistem_aktif"] = "0";
    yedegi_uygula(hedef, katalog, yedek_coz(eski.dump()));
    EXPECT_EQ(hedef.ayar("sistem_aktif"), "1");
}

TEST_F(YedekTest, BirBaytiDegisenYedekReddedilirYaDaAyniKalir) {
    const std::string iyi = yedek_metni(al());
    // The backup text carries its checksum as a "crc32:" value.
    ASSERT_NE(iyi.find("\"saglama\": \"crc32:"), std::string::npos);
    // The text written again after reading, used as the reference each changed file must match if
    // it is accepted.
    const std::string beklenen = yedek_metni(yedek_coz(iyi));
    // Every byte turned into a few others: the file is refused or gives back the same data.
    int reddedilen = 0, ayni = 0;
    for (size_t i = 0; i < iyi.size(); ++i) {
        // Each byte is XORed with four masks: flips of the low bits and of the ASCII case bit.
        for (const unsigned char fark : {0x01, 0x02, 0x10, 0x20}) {
            std::string bozuk = iyi;
            bozuk[i] = static_cast<char>(static_cast<unsigned char>(bozuk[i]) ^ fark);
            try {
                const Yedek y = yedek_coz(bozuk);
                EXPECT_EQ(yedek_metni(y), beklenen) << "byte " << i << " ^ " << int(fark);
                ++ayni;
            } catch (const YedekHatasi&) {
                ++reddedilen;
            }
        }
    }
    // Printed for information only; the test asserts just that each change is either refused or
    // gives back the same data.
    std::printf("single-byte changes: %d refused, %d read back the same data\n", reddedilen, ayni);

    // A changed value reports the checksum; a file of the first version, without one, restores.
    std::string degisen = iyi;
    // The changed name is still valid text, so only the checksum can refuse it, and the message
    // must say so.
    degisen.replace(degisen.find("Atatürk"), 7, "Atatürx");
    try {
        yedek_coz(degisen);
        ADD_FAILURE() << "accepted";
    } catch (const YedekHatasi& hata) {
        EXPECT_NE(std::string(hata.what()).find("sağlama toplamı tutmuyor"), std::string::npos)
            << hata.what();
    }
    // A version-1 file has no checksum, so its data is read; dump(2) indents it, and the data must
    // still match.
    ordered_json eski = ordered_json::parse(iyi);
    eski.erase("saglama");
    eski["surum"] = 1;
    EXPECT_EQ(yedek_metni(yedek_coz(eski.dump(2))), beklenen);
    // The same file claiming version 2 is refused, since that version must carry a checksum.
    eski["surum"] = 2;
    EXPECT_THROW(yedek_coz(eski.dump(2)), YedekHatasi) << "the second version has a checksum";
}

TEST_F(YedekTest, BuyukDosyalarDogrusalOkunurVeSinirlarTutar) {
    using Saat = std::chrono::steady_clock;
    // Each near the file size limit; the old reader took minutes on the first two.
    std::string cok_uyeli = R"({"bicim": "velmora-zil-yedek", "surum": 1, "x": {)";
    // 7u << 20 is 7 MiB: one object with hundreds of thousands of members, and below it an array
    // of as many empty objects.
    for (int i = 0; cok_uyeli.size() < (7u << 20); ++i)
        cok_uyeli += "\"u" + std::to_string(i) + "\":0,";
    cok_uyeli += "\"son\":0}}";
    std::string bos_nesneler = "[";
    while (bos_nesneler.size() < (7u << 20)) bos_nesneler += "{},";
    bos_nesneler += "{}]";
    for (const std::string* metin : {&cok_uyeli, &bos_nesneler}) {
        const auto bas = Saat::now();
        // Neither text is a backup, so each must be refused, and within 20 seconds even at this
        // size.
        EXPECT_THROW(yedek_coz(*metin), YedekHatasi);
        EXPECT_LT(Saat::now() - bas, std::chrono::seconds(20));
    }

    // The most ceremony names a backup may hold all come back, in their order.
    Yedek yedek = al();
    yedek.toren_kaydi = ordered_json::object();
    // The names are inserted in descending order, so a restore that sorted them would fail the
    // comparison below.
    for (int i = EN_COK_TOREN_KAYDI; i > 0; --i)
        yedek.toren_kaydi["ses" + std::to_string(i) + ".mp3"] = "Tören sesi " + std::to_string(i);
    // An empty local registry makes the merged result equal to the backup's registry.
    katalog._toren_kullanici_yaz(ordered_json::object());
    const auto bas = Saat::now();
    yedegi_uygula(hedef, katalog, yedek_coz(yedek_metni(yedek)));
    EXPECT_LT(Saat::now() - bas, std::chrono::seconds(20));
    EXPECT_EQ(katalog._toren_kullanici(), yedek.toren_kaydi);

    // One name more than the registry holds, together with this PC's own: refused, nothing
    // changes.
    katalog._toren_kullanici_yaz({{"yerel.mp3", "Yerel"}});
    hedef.ayar_kaydet("okul_adi", "Hedef Okul");
    EXPECT_THROW(yedegi_uygula(hedef, katalog, yedek), YedekHatasi);
    EXPECT_EQ(hedef.ayar("okul_adi"), "Hedef Okul");
    EXPECT_EQ(katalog._toren_kullanici(), (ordered_json{{"yerel.mp3", "Yerel"}}));
}

TEST_F(YedekTest, IptalEdilenGeriYuklemeHicbirSeyDegistirmez) {
    const Yedek yedek = al();
    const std::string metin = yedek_metni(yedek);
    // The flag is already set, so decoding stops at once with IptalEdildi.
    std::atomic<bool> iptal{true};
    EXPECT_THROW(yedek_coz(metin, &iptal), IptalEdildi);

    hedef.ayar_kaydet("okul_adi", "Hedef Okul");
    hedef.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    katalog._toren_kullanici_yaz({{"yerel.mp3", "Yerel"}});
    // Cancelled at each point the write asks, the last one just before the commit.
    for (int sorulan = 1;; ++sorulan) {
        SCOPED_TRACE(sorulan);
        int soru = 0;
        try {
            yedegi_uygula(hedef, katalog, yedek, [&] { return ++soru == sorulan; });
        } catch (const IptalEdildi&) {
            EXPECT_EQ(hedef.ayar("okul_adi"), "Hedef Okul");
            ASSERT_EQ(hedef.ziller().size(), 1u);
            EXPECT_EQ(hedef.tatiller().size(), 0u);
            EXPECT_EQ(katalog._toren_kullanici(), (ordered_json{{"yerel.mp3", "Yerel"}}));
            // A cancelled restore also leaves no pending registry for the next start to write.
            EXPECT_FALSE(hedef.bekleyen_toren_kaydi());
            continue;
        }
        // For example, if the write asks four questions, attempts one to four cancel and attempt
        // five completes with soru equal to 4.
        EXPECT_EQ(sorulan, soru + 1) << "ran to the end only once no question was cancelled";
        break;
    }
    // Only the last, uncancelled attempt changed the target.
    EXPECT_EQ(hedef.ayar("okul_adi"), "Atatürk İlkokulu");
}

TEST_F(YedekTest, TorenAdlariDepoylaBirlikteKaydedilirSonraDosyayaYazilir) {
    Yedek yedek = al();
    yedek.toren_kaydi["yeni.mp3"] = "Yeni Marş";
    // The registry's file cannot be written (a folder stands in its place): the store commits the
    // restore with the names, and the next start writes them.
    const fs::path kayit_yolu = kok / "kilitli" / "toren_kullanici.json";
    fs::create_directories(kayit_yolu);
    SesKatalogu yazamayan{kok / "assets", KULLANICI_SES_DIZINI(), kayit_yolu};
    // The store has already committed, so the error is raised after the restore's data is in
    // place.
    EXPECT_THROW(yedegi_uygula(hedef, yazamayan, yedek), TorenKaydiYazilamadi);
    EXPECT_EQ(hedef.ayar("okul_adi"), "Atatürk İlkokulu");
    ASSERT_TRUE(hedef.bekleyen_toren_kaydi());

    fs::remove_all(kayit_yolu);
    // A new Depo on the same file stands for the next start, which must find the pending registry
    // in the store.
    Depo yeniden(kok / "hedef.db");
    // Returns true when it wrote a pending registry; the second call finds none and returns false.
    EXPECT_TRUE(toren_kaydini_tamamla(yeniden, yazamayan));
    EXPECT_EQ(yazamayan._toren_kullanici(), yedek.toren_kaydi);
    EXPECT_FALSE(yeniden.bekleyen_toren_kaydi());
    EXPECT_FALSE(toren_kaydini_tamamla(yeniden, yazamayan)) << "written once";
}

// The day plans travel with the backup: plans, assignments and exam windows come back as they
// were, and every date rings the same bells.
TEST_F(YedekTest, GunPlanlariYedektenAynenDoner) {
    const std::string sinav = kaynak.plan_ekle("Sınav Günü", "#c0392b");
    kaynak.zil_ekle("09:00", "Sınav", "0000000", "", 1, "ogrenci", 1, sinav);
    // Assigns the exam plan to a date range, and the window below silences the cikis and ogretmen
    // bells.
    kaynak.plan_ata("2027-01-11", "2027-01-15", sinav);
    kaynak.sinav_penceresi_ekle("2027-02-03 09:00", "2027-02-03 12:00", "cikis,ogretmen");
    hedef.plan_ekle("Eski Plan", "#000000");

    yedek_dosyasi_yaz(dosya, al());
    yedegi_uygula(hedef, katalog, yedek_dosyasi_oku(dosya));
    EXPECT_EQ(hedef.planlar(), kaynak.planlar());
    auto atamalar = [](const Depo& d) {
        std::vector<std::string> s;
        for (const PlanAtamasi& a : d.plan_atamalari()) s.push_back(a.tarih + a.bitis + a.plan);
        for (const SinavPenceresi& p : d.sinav_pencereleri())
            s.push_back(p.baslangic + p.bitis + p.turler);
        return s;
    };
    EXPECT_EQ(atamalar(hedef), atamalar(kaynak));
    // Each plan keeps its day mask in a setting named after its key; the exam plan has no fixed
    // weekdays.
    EXPECT_EQ(hedef.ayar("program_gunler_" + sinav), "0000000");
    const GunPlaniVerisi once = kaynak.gun_plani_verisi(), sonra = hedef.gun_plani_verisi();
    // Compares the bells each date rings in both stores, covering an assigned date, an ordinary
    // weekday, the exam window and a weekend day.
    for (const char* tarih : {"2027-01-11", "2027-01-18", "2027-02-03", "2027-01-23"})
        EXPECT_EQ(gun_ciktisi(gunu_coz(sonra, *tarihin_gunu(tarih))),
                  gun_ciktisi(gunu_coz(once, *tarihin_gunu(tarih))))
            << tarih;

    // A backup naming a plan it does not hold, or missing a built-in one, is damaged.
    Yedek bozuk = al();
    // "p99" names no plan in the backup, so each of these four changes must make the file count as
    // damaged.
    bozuk.depo.atamalar.push_back({0, "2027-03-01", "2027-03-01", "p99"});
    EXPECT_THROW(yedek_coz(yedek_metni(bozuk)), YedekHatasi);
    bozuk = al();
    bozuk.depo.ziller.front().kapsam = "p99";
    EXPECT_THROW(yedek_coz(yedek_metni(bozuk)), YedekHatasi);
    bozuk = al();
    std::erase_if(bozuk.depo.planlar, [](const Plan& p) { return p.anahtar == "sonu"; });
    EXPECT_THROW(yedek_coz(yedek_metni(bozuk)), YedekHatasi);
    bozuk = al();
    // A window that ends before it starts.
    bozuk.depo.pencereler.push_back({0, "2027-02-03 12:00", "2027-02-03 09:00", ""});
    EXPECT_THROW(yedek_coz(yedek_metni(bozuk)), YedekHatasi);
}

// A backup written before the day plans restores into the two built-in plans: every bell comes
// back in its table, and the plans it did not know go with their bells and assignments.
TEST_F(YedekTest, PlanlardanOnceAlinanYedekYerlesikPlanlaraDoner) {
    ordered_json j = ordered_json::parse(yedek_metni(al()));
    // Removing the plan keys and the checksum makes the text look like a file written before the
    // day plans existed.
    for (const char* yeni : {"saglama", "planlar", "plan_atamalari", "sinav_pencereleri"})
        j.erase(yeni);
    j["surum"] = 1;
    // The target has a plan of its own, with a bell, an assignment and today's choice, none of
    // which an older backup knows.
    const std::string sinav = hedef.plan_ekle("Sınav Günü", "#c0392b");
    hedef.zil_ekle("09:00", "Sınav", "0000000", "", 1, "ogrenci", 1, sinav);
    hedef.plan_ata("2027-01-11", "2027-01-15", sinav);
    hedef.ayar_kaydet(BUGUN_PLANI_AYARI, "2027-01-05 " + sinav);

    yedegi_uygula(hedef, katalog, yedek_coz(j.dump()));
    // Only the two built-in plans remain, with their default names, colours and order.
    EXPECT_EQ(hedef.planlar(), (std::vector<Plan>{{"ici", "Hafta İçi", "#2f6fdf", 0},
                                                  {"sonu", "Hafta Sonu", "#2e9d5b", 1}}));
    ASSERT_EQ(hedef.ziller().size(), kaynak.ziller().size());
    for (size_t i = 0; i < hedef.ziller().size(); ++i) {
        EXPECT_EQ(hedef.ziller()[i].saat, kaynak.ziller()[i].saat);
        EXPECT_EQ(hedef.ziller()[i].kapsam, kaynak.ziller()[i].kapsam);
    }
    EXPECT_TRUE(hedef.plan_atamalari().empty());
    // Today's choice named a plan that is gone, so it is cleared.
    EXPECT_EQ(hedef.ayar(BUGUN_PLANI_AYARI, ""), "") << "a plan for today that is gone";
    // A first-version file naming a table other than the two is damaged.
    j["ziller"][0]["kapsam"] = "p3";
    EXPECT_THROW(yedek_coz(j.dump()), YedekHatasi);
}

// Announcements travel with the backup and replace the target's; a damaged one is refused; a
// backup from before them leaves the target's as they were.
TEST_F(YedekTest, AnonslarYedektenDonerEskiYedekDokunmaz) {
    kaynak.anons_ekle({0, "Toplantı", "Öğretmenler toplantı salonuna.", "metin_1.wav", "2027-01-08",
                       "", "12:30", 1});
    kaynak.anons_ekle({0, "Kantin", "", "kantin.mp3", "", "1111100", "10:20", 0});
    const std::vector<Anons> beklenen = kaynak.anonslar();
    hedef.anons_ekle({0, "Eski", "", "eski.wav", "", "1000000", "09:00", 1});

    yedegi_uygula(hedef, katalog, yedek_coz(yedek_metni(al())));
    std::vector<Anons> geri = hedef.anonslar();
    // Ids are set to zero on both sides, since the target numbers its rows on its own.
    for (Anons& a : geri) a.id = 0;
    std::vector<Anons> beklenen_idsiz = beklenen;
    for (Anons& a : beklenen_idsiz) a.id = 0;
    EXPECT_EQ(geri, beklenen_idsiz);

    ordered_json j = ordered_json::parse(yedek_metni(al()));
    j.erase("saglama");
    j["surum"] = 1;
    // One damaged value per field: a short day mask, a date that does not exist, a bad time, a
    // path in the file name, an empty name and a text one character over the limit.
    const std::vector<std::pair<const char*, ordered_json>> bozuklar{
        {"gunler", "11111"}, {"tarih", "2027-02-30"},
        {"saat", "25:00"},   {"dosya", "../x.wav"},
        {"ad", ""},          {"metin", std::string(EN_UZUN_KONUSMA_METNI + 1, 'a')}};
    for (const auto& [alan, deger] : bozuklar) {
        SCOPED_TRACE(alan);
        ordered_json b = j;
        // Every case is expected to be refused with YedekHatasi.
        b["surum"] = 4;
        // The day mask is damaged on the second announcement, the weekly one; every other field is
        // damaged on the first.
        const size_t i = std::string(alan) == "gunler" ? 1 : 0;
        b["anonslar"][i][alan] = deger;
        EXPECT_THROW(yedek_coz(b.dump()), YedekHatasi);
    }

    // A backup with no announcements key leaves the target's announcements as they are.
    j.erase("anonslar");
    // One announcement is deleted first, so the state to keep differs from the one the earlier
    // restore wrote.
    hedef.anons_sil(hedef.anonslar()[0].id);
    const std::vector<Anons> once = hedef.anonslar();
    yedegi_uygula(hedef, katalog, yedek_coz(j.dump()));
    EXPECT_EQ(hedef.anonslar(), once);
}
