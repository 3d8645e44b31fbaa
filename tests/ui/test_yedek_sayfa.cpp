// "Yedekle" and "Geri Yükle" on the settings page, with the file choosers answered in advance.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <nlohmann/json.hpp>

#include "depo/yedek.h"
#include "ortak/arayuz_yardimci.h"
#include "sayfalar/ayarlar.h"
#include "ses/ses_katalogu.h"

namespace fs = std::filesystem;
using namespace vz;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;

namespace {

// Opens the settings page, which holds the backup section, under its key "ayarlar".
AyarlarSayfa& sayfa(PencereKurulumu& k) { return test::sayfa<AyarlarSayfa>(k, "ayarlar"); }

// Turns a path into a QString through test::utf8, so non-ASCII names such as "okul yedeği" reach
// the dialogs intact.
QString q(const fs::path& yol) { return QString::fromStdString(test::utf8(yol)); }

// A backup of another school's store.
fs::path baska_okulun_yedegi(const fs::path& dizin) {
    // Builds a second store in the given folder. It has two programs, "ici" with one bell and
    // "sonu" with none, one holiday and a level of 55. Its backup is written with the fixed time
    // "2027-01-04 09:15", which the restore question quotes.
    Depo depo(dizin / "baska.db");
    depo.ayar_kaydet("okul_adi", "Cumhuriyet Ortaokulu");
    depo.ayar_kaydet("ses_seviyesi", "55");
    depo.program_kaydet({{"ici", "1111100", 6, {{"08:00", "1. Ders — Öğrenci", "ogrenci", 1}}},
                         {"sonu", "0000011", 8, {}}});
    depo.tatil_ekle("2027-10-29", "Cumhuriyet Bayramı");
    const fs::path dosya = dizin / "baska.vzyedek";
    yedek_dosyasi_yaz(dosya, yedek_topla(depo, katalog(), "2027-01-04 09:15"));
    return dosya;
}

// True when the box message holds the given piece anywhere.
bool icerir(const KayitciDiyalog::Kutu& kutu, const char* parca) {
    return kutu.mesaj.find(parca) != std::string::npos;
}

}  // namespace

// Covers "Yedekle": a cancelled chooser writes nothing, a chosen name gets the extension and holds
// the stored data, and a path in a missing folder ends in the "Hata" box.
TEST(YedekBolumu, YedekleSecilenYereTekDosyaYazar) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("okul_adi", "Atatürk İlkokulu");
        d.tatil_ekle("2027-01-01", "Yılbaşı");
    });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dizin = test::yeni_dizin("yedek_sayfa");

    dugme(p.yedek, "Yedekle")->click();  // cancelled chooser: nothing
    // The suggested file name carries the clock's date, 14.12.2026.
    EXPECT_EQ(k.diyalog->son_onerilen, "velmora-zil-yedek-2026-12-14.vzyedek");
    EXPECT_TRUE(fs::is_empty(dizin));

    k.diyalog->kayit_yollari.push_back(q(dizin / "okul yedeği"));
    dugme(p.yedek, "Yedekle")->click();
    // The chosen name had no extension, so ".vzyedek" was added to it.
    const fs::path dosya = dizin / "okul yedeği.vzyedek";
    ASSERT_TRUE(fs::exists(dosya));
    const Yedek okunan = yedek_dosyasi_oku(dosya);
    // The time stamped inside the backup comes from the test clock.
    EXPECT_EQ(okunan.tarih, "2026-12-14 10:00");
    ASSERT_EQ(okunan.depo.tatiller.size(), 1u);
    EXPECT_EQ(okunan.depo.tatiller[0].aciklama, "Yılbaşı");
    EXPECT_EQ(k.diyalog->kutular.back().baslik, "Tamam");
    EXPECT_TRUE(icerir(k.diyalog->kutular.back(), "• Tatiller: 1"));
    EXPECT_EQ(k.app().durum->text(), "Yedek kaydedildi.");

    // A folder that does not exist: the "Hata" box, no file.
    k.diyalog->kayit_yollari.push_back(q(dizin / "yok" / "y.vzyedek"));
    dugme(p.yedek, "Yedekle")->click();
    EXPECT_EQ(k.diyalog->kutular.back().tur, "hata");
    EXPECT_TRUE(icerir(k.diyalog->kutular.back(), "Yedek alınamadı"));
}

// Covers "Geri Yükle": "Hayır" leaves the store as it was, and "Evet" replaces settings, bells and
// holidays with the file's contents and refreshes the page.
TEST(YedekBolumu, GeriYukleOnaydanSonraHepsiniDegistirir) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("okul_adi", "Eski Okul");
        d.zil_ekle("07:00", "eski", "1111111", "", 1, "ogrenci", 1);
    });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dosya = baska_okulun_yedegi(test::yeni_dizin("geri_yukle"));

    k.diyalog->dosyalar.push_back(q(dosya));
    // The first question is answered "Hayır". The summary in it must still list the file's
    // contents.
    k.diyalog->cevaplar.push_back(false);
    dugme(p.yedek, "Geri Yükle")->click();
    const auto soru = k.diyalog->kutular.back();
    EXPECT_EQ(soru.tur, "soru");
    EXPECT_TRUE(icerir(soru, "2027-01-04 09:15 tarihinde")) << soru.mesaj;
    // Nothing of the kinds the file has none of.
    EXPECT_TRUE(
        icerir(soru, "• Hafta İçi: 1 zil\n• Hafta Sonu: 0 zil\n• Tatiller: 1\n• Kendi sesleriniz:"))
        << soru.mesaj;
    EXPECT_TRUE(icerir(soru, "Ses çıkışı, açılışta otomatik başlatma")) << soru.mesaj;
    EXPECT_TRUE(icerir(soru, "tatilleriniz ve anonslarınız bunlarla değiştirilsin mi?"))
        << soru.mesaj;
    EXPECT_EQ(k.app().depo.ayar("okul_adi"), "Eski Okul") << "Hayır changes nothing";
    EXPECT_EQ(k.app().depo.ziller().size(), 1u);

    k.diyalog->dosyalar.push_back(q(dosya));
    k.diyalog->cevaplar.push_back(true);
    dugme(p.yedek, "Geri Yükle")->click();
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"bilgi", "Tamam", "Yedek geri yüklendi."}));
    EXPECT_EQ(k.app().depo.ayar("okul_adi"), "Cumhuriyet Ortaokulu");
    // The old 07:00 bell is gone, so the restore replaced the bells rather than adding to them.
    ASSERT_EQ(k.app().depo.ziller().size(), 1u);
    EXPECT_EQ(k.app().depo.ziller()[0].saat, "08:00");
    ASSERT_EQ(k.app().depo.tatiller().size(), 1u);
    EXPECT_EQ(p.okul->text(), "Cumhuriyet Ortaokulu") << "the page shows what was restored";
    // The level was stored in the backup as the text "55", and the page's slider reads it back as
    // the number 55.
    EXPECT_EQ(p.seviye->value(), 55);
    EXPECT_EQ(k.app().durum->text(), "Yedek geri yüklendi.");
}

// Covers three rejected files: one from a newer version, one cut short and one that is not a
// backup. Each ends in a warning that says the data was left alone, and the stored school name
// never changes.
TEST(YedekBolumu, YeniSurumHasarliVeYabanciDosyaReddedilirSoruSorulmaz) {
    PencereKurulumu k(false, {}, [](Depo& d) { d.ayar_kaydet("okul_adi", "Eski Okul"); });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dizin = test::yeni_dizin("reddedilen");
    std::ifstream akis(baska_okulun_yedegi(dizin));
    std::string iyi((std::istreambuf_iterator<char>(akis)), std::istreambuf_iterator<char>());
    // The replaced span is `"surum": ` (9 characters) plus one digit, so this assumes YEDEK_SURUMU
    // has a single digit. The second file loses its last 40 bytes.
    const std::pair<std::string, const char*> dosyalar[] = {
        {std::string(iyi).replace(iyi.find("\"surum\": " + std::to_string(YEDEK_SURUMU)), 10,
                                  "\"surum\": 9"),
         "daha yeni bir sürümüyle"},
        {iyi.substr(0, iyi.size() - 40), "hasarlı"},
        {"<html>not a backup</html>", "yedeği değil"},
    };
    for (const auto& [icerik, parca] : dosyalar) {
        test::dosya_yaz(dizin / "dosya.vzyedek", icerik);
        k.diyalog->dosyalar.push_back(q(dizin / "dosya.vzyedek"));
        dugme(p.yedek, "Geri Yükle")->click();
        const auto& kutu = k.diyalog->kutular.back();
        EXPECT_EQ(kutu.tur, "uyari") << parca;
        EXPECT_TRUE(icerir(kutu, parca)) << kutu.mesaj;
        EXPECT_TRUE(icerir(kutu, "Mevcut verileriniz değiştirilmedi.")) << kutu.mesaj;
    }
    EXPECT_EQ(k.app().depo.ayar("okul_adi"), "Eski Okul");
}

// Covers a restore that fails partway: the "hata" box appears, and the old school name stays in
// both the store and the page.
TEST(YedekBolumu, YazilamayanGeriYuklemeHataGosterirEskiVeriKalir) {
    PencereKurulumu k(false, {}, [](Depo& d) { d.ayar_kaydet("okul_adi", "Eski Okul"); });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dosya = baska_okulun_yedegi(test::yeni_dizin("yazilamayan"));
    // A second connection to the same database file adds a trigger that aborts every holiday
    // insert, so the restore fails once it reaches the holidays.
    SQLite::Database baska(test::utf8(k.db), SQLite::OPEN_READWRITE);
    baska.exec(
        "CREATE TRIGGER dur BEFORE INSERT ON tatiller BEGIN SELECT RAISE(ABORT, 'disk'); END");
    k.diyalog->dosyalar.push_back(q(dosya));
    k.diyalog->cevaplar.push_back(true);
    dugme(p.yedek, "Geri Yükle")->click();
    EXPECT_EQ(k.diyalog->kutular.back().tur, "hata");
    EXPECT_TRUE(icerir(k.diyalog->kutular.back(), "Yedek geri yüklenemedi"));
    EXPECT_EQ(k.app().depo.ayar("okul_adi"), "Eski Okul");
    EXPECT_EQ(p.okul->text(), "Eski Okul");
}

#ifndef _WIN32
// Covers "İptal" during reading. No question or message box is shown, the status line reports the
// cancel, the store keeps its data and the progress dialog is dropped.
TEST(YedekBolumu, OkunurkenIptalEdilenGeriYuklemeHicbirSeyDegistirmez) {
    PencereKurulumu k(false, {}, [](Depo& d) { d.ayar_kaydet("okul_adi", "Eski Okul"); });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dizin = test::yeni_dizin("iptal");
    std::ifstream akis(baska_okulun_yedegi(dizin), std::ios::binary);
    const std::string icerik((std::istreambuf_iterator<char>(akis)),
                             std::istreambuf_iterator<char>());
    // A pipe: the reading waits for its writer, so "İptal" comes while the restore runs.
    const fs::path boru = dizin / "boru.vzyedek";
    // Opening a FIFO for reading blocks until a writer opens it, so the restore is still reading
    // when the timer acts.
    ASSERT_EQ(mkfifo(boru.c_str(), 0600), 0);
    bool pencere_goruldu = false;
    QTimer bekci;
    // Polls every 10 ms until the progress dialog is visible, then clicks its only button. It
    // writes the file only after that, so the reader returns with the cancel already made.
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        QProgressDialog* pencere = p.yedek->ilerleme;
        if (!pencere || !pencere->isVisible()) return;
        bekci.stop();
        pencere_goruldu = true;
        EXPECT_NE(pencere->findChild<QPushButton*>(), nullptr);
        EXPECT_EQ(pencere->findChild<QPushButton*>()->text(), "İptal");
        pencere->findChild<QPushButton*>()->click();
        std::ofstream yazici(boru, std::ios::binary);
        yazici << icerik;
    });
    bekci.start(10);
    k.diyalog->dosyalar.push_back(q(boru));
    k.diyalog->cevaplar.push_back(true);
    const size_t kutular = k.diyalog->kutular.size();
    dugme(p.yedek, "Geri Yükle")->click();
    EXPECT_TRUE(pencere_goruldu);
    // The one new box is the file chooser: the cancel happened before any question or result box.
    ASSERT_EQ(k.diyalog->kutular.size(), kutular + 1) << "no question, no message box";
    EXPECT_EQ(k.diyalog->kutular.back().tur, "dosya");
    EXPECT_EQ(k.app().durum->text(),
              "Geri yükleme iptal edildi; mevcut verileriniz değiştirilmedi.");
    EXPECT_EQ(k.app().depo.ayar("okul_adi"), "Eski Okul");
    EXPECT_EQ(p.yedek->ilerleme, nullptr);
}
#endif

// A plan of the user's own is told by its name with its bells, both when the backup is made and
// when it is restored; so are the assignments, exam mode periods and announcements.
TEST(YedekBolumu, OzetHerPlaniKendiAdiylaSayar) {
    // Seeds a plan of the user's own with two bells, one bell in each standard plan, one plan
    // assignment across five days, one exam period and one announcement.
    PencereKurulumu k(false, {}, [](Depo& d) {
        const std::string sinav = d.plan_ekle("Sınav Günü", "#aa3355");
        d.zil_ekle("07:50", "Giriş", "1111100", "", 1, "ogrenci", 1, "ici");
        d.zil_ekle("09:00", "Sınav", "0000000", "", 1, "ogrenci", 1, sinav);
        d.zil_ekle("10:30", "Çıkış", "0000000", "", 1, "cikis", 2, sinav);
        d.zil_ekle("10:00", "Cumartesi", "0000010", "", 1, "ogrenci", 1, "sonu");
        d.plan_ata("2027-01-11", "2027-01-15", sinav);
        d.sinav_penceresi_ekle("2027-01-12 09:00", "2027-01-12 11:00", "");
        d.anons_ekle({0, "Kantin", "Kantin açıldı.", "metin_1.wav", "", "1111100", "10:20", 1});
    });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dosya = test::yeni_dizin("kendi_plani") / "plan.vzyedek";
    // The plan is counted under its own name, and a five-day assignment counts as one "atama".
    const std::string beklenen =
        "• Hafta İçi: 1 zil\n• Hafta Sonu: 1 zil\n• Sınav Günü: 2 zil\n• Tatiller: 0\n"
        "• Plan takvimi: 1 atama\n• Sınav modu dönemleri: 1\n• Anonslar: 1\n• Kendi sesleriniz:";

    k.diyalog->kayit_yollari.push_back(q(dosya));
    dugme(p.yedek, "Yedekle")->click();
    ASSERT_TRUE(fs::exists(dosya));
    EXPECT_TRUE(icerir(k.diyalog->kutular.back(), beklenen.c_str()))
        << k.diyalog->kutular.back().mesaj;

    k.diyalog->dosyalar.push_back(q(dosya));
    // "Hayır" here: only the question's summary is checked, and it must match the summary given at
    // backup time.
    k.diyalog->cevaplar.push_back(false);
    dugme(p.yedek, "Geri Yükle")->click();
    EXPECT_TRUE(icerir(k.diyalog->kutular.back(), beklenen.c_str()))
        << k.diyalog->kutular.back().mesaj;
}

// A file from before announcements keeps the stored ones, and the question says so.
TEST(YedekBolumu, AnonslardanOnceAlinanYedekAnonslariDegistirmezSoruBunuSoyler) {
    // Covers a version-1 file that has no announcements section: the question says the stored
    // announcements stay, and the seeded one is still there after the restore.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.anons_ekle({0, "Kantin", "Kantin açıldı.", "metin_1.wav", "", "1111100", "10:20", 1});
    });
    AyarlarSayfa& p = sayfa(k);
    const fs::path dosya = baska_okulun_yedegi(test::yeni_dizin("eski_surum"));
    std::ifstream akis(dosya, std::ios::binary);
    nlohmann::ordered_json belge = nlohmann::ordered_json::parse(akis);
    akis.close();
    belge["surum"] = 1;  // read without a checksum
    belge.erase("saglama");
    test::dosya_yaz(dosya, belge.dump(2));

    k.diyalog->dosyalar.push_back(q(dosya));
    k.diyalog->cevaplar.push_back(true);
    dugme(p.yedek, "Geri Yükle")->click();
    // The answer was "Evet", so the success box comes last and the question is the box before it.
    const auto& soru = k.diyalog->kutular[k.diyalog->kutular.size() - 2];
    EXPECT_EQ(soru.tur, "soru");
    EXPECT_FALSE(icerir(soru, "• Anonslar")) << soru.mesaj;
    EXPECT_FALSE(icerir(soru, "anonslarınız bunlarla")) << soru.mesaj;
    EXPECT_TRUE(icerir(soru, "anonslarınız da olduğu gibi kalır")) << soru.mesaj;
    EXPECT_EQ(k.diyalog->kutular.back().mesaj, "Yedek geri yüklendi.");
    ASSERT_EQ(k.app().depo.anonslar().size(), 1u);
    EXPECT_EQ(k.app().depo.anonslar()[0].ad, "Kantin");
}
