// Writes on a full disk: each says in a "Hata" box what failed, and leaves what was stored, and
// no half-written file, behind.

#include <gtest/gtest.h>

#include <QLabel>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include "depo/gunluk_yedek.h"
#include "ortak/arayuz_yardimci.h"
#include "ortak/kisit.h"
#include "otomatik_yedek.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/gecmis.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/tatil_gunleri.h"
#include "sayfalar/zil_sesleri.h"
#include "ses/ses_katalogu.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;
using test::DiskDolu;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;
using test::sayfa;

namespace {

std::string oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(akis), {});
}

std::set<fs::path> dosyalar(const fs::path& dizin) {
    std::set<fs::path> adlar;
    for (const auto& girdi : fs::directory_iterator(dizin)) adlar.insert(girdi.path().filename());
    return adlar;
}

// The one box the failure showed: "Hata", opening with what failed and a line break.
void hata_kutusu(const KayitciDiyalog& d, const std::string& basarisiz) {
    ASSERT_EQ(d.kutular.size(), 1u);
    EXPECT_EQ(d.kutular[0].tur, "hata");
    EXPECT_EQ(d.kutular[0].baslik, "Hata");
    EXPECT_TRUE(d.kutular[0].mesaj.starts_with(basarisiz + ":\n")) << d.kutular[0].mesaj;
}

}  // namespace

TEST(DoluDisk, AyarlarKaydedilmezHataGosterilir) {
    PencereKurulumu k;
    auto& p = sayfa<AyarlarSayfa>(k, "ayarlar");
    p.okul->setText("Yeni Okul");
    p.seviye->setValue(40);
    p.tepsi->setChecked(false);
    {
        DiskDolu dolu;
        dugme(&p, "Ayarları Kaydet")->click();
    }
    hata_kutusu(*k.diyalog, "Ayarlar kaydedilemedi");
    Depo& depo = k.app().depo;
    EXPECT_EQ(depo.ayar("okul_adi"), "Okulunuz") << "none of the six is stored";
    EXPECT_EQ(depo.ayar("ses_seviyesi"), "90");
    EXPECT_EQ(depo.ayar("tepsiye_kapat"), "1");
    EXPECT_EQ(k.app().durum->text(), "") << "no \"saved\" after a failure";

    dugme(&p, "Ayarları Kaydet")->click();
    EXPECT_EQ(depo.ayar("okul_adi"), "Yeni Okul") << "the edits are still there for another try";
    EXPECT_EQ(depo.ayar("ses_seviyesi"), "40");
}

TEST(DoluDisk, TatilEklenmezHataGosterilir) {
    PencereKurulumu k;
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    p.aciklama->setText("Bayram");
    {
        DiskDolu dolu;
        dugme(&p, "+ Ekle")->click();
    }
    hata_kutusu(*k.diyalog, "Tatil günü eklenemedi");
    EXPECT_TRUE(k.app().depo.tatiller().empty());
    EXPECT_EQ(p.aciklama->text(), "Bayram") << "kept for another try";
    EXPECT_NE(p.liste->findChild<QLabel*>("tatilBos"), nullptr);
}

TEST(DoluDisk, DuraklatmaKaydedilmezHataGosterilir) {
    PencereKurulumu k;
    auto& p = sayfa<DashboardSayfa>(k, "dashboard");
    {
        DiskDolu dolu;
        p.duraklat_btn->click();
    }
    hata_kutusu(*k.diyalog, "Zil sistemi duraklatılamadı");
    EXPECT_EQ(k.app().depo.ayar("sistem_aktif"), "1");
    EXPECT_EQ(p.duraklat_btn->text(), "Duraklat") << "the badge shows what is stored";
}

TEST(DoluDisk, SesKopyasiYarimKalmazListelenmez) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    const fs::path kaynak = test::yeni_dizin("indirilen") / "uzun_zil.wav";
    test::dosya_yaz(kaynak, std::string(4096, 's'));
    fs::create_directories(KULLANICI_SES_DIZINI());
    const std::set<fs::path> once = dosyalar(KULLANICI_SES_DIZINI());
    k.diyalog->dosyalar = {QString::fromStdString(test::utf8(kaynak))};
    {
        DiskDolu dolu(1000);  // room for a quarter of the file
        dugme(&p, "+ Ses Ekle")->click();
    }
    ASSERT_EQ(k.diyalog->kutular.size(), 2u);  // the file dialog, then the failure
    k.diyalog->kutular.erase(k.diyalog->kutular.begin());
    hata_kutusu(*k.diyalog, "Ses eklenemedi");
    EXPECT_NE(k.diyalog->kutular[0].mesaj.find("disk dolu"), std::string::npos)
        << k.diyalog->kutular[0].mesaj;
    EXPECT_EQ(dosyalar(KULLANICI_SES_DIZINI()), once) << "no partial copy, no temporary file";
    for (const SesGirdisi& g : katalog().tum_sesler()) EXPECT_NE(g.dosya, "uzun_zil.wav");
    EXPECT_NE(p.kendi_liste->findChild<QLabel*>("kendiBos"), nullptr);
}

TEST(DoluDisk, TorenKaydiYazilamazsaEskisiBozulmaz) {
    const fs::path kok = test::yeni_dizin("toren_kaydi");
    const fs::path kayit = kok / "veri" / "toren_kullanici.json";
    SesKatalogu katalog(kok / "assets" / "sounds", kok / "veri" / "sesler", kayit);
    const fs::path ilk = kok / "disari" / "istiklal_marsi_okul_korosu_kaydi.mp3";
    test::dosya_yaz(ilk, "ses");
    katalog.toren_ses_ekle(ilk);
    const std::string eski = oku(kayit);
    ASSERT_GT(eski.size(), 40u);
    const fs::path ikinci = kok / "disari" / "saygi_durusu.mp3";
    test::dosya_yaz(ikinci, "ses");
    {
        DiskDolu dolu(40);  // the sound fits, the registry does not
        EXPECT_THROW(katalog.toren_ses_ekle(ikinci), std::exception);
    }
    EXPECT_EQ(oku(kayit), eski) << "the registry keeps its members";
    EXPECT_FALSE(fs::exists(kok / "veri" / "toren_kullanici.json.yaziliyor"));
    ASSERT_EQ(katalog.toren_sesler().size(), 1u);
}

// The ring history written into a folder that cannot take it: the "Hata" box says why, and no
// file or part of one is left there.
TEST(GecmisDisaAktarma, YazilamazsaNedeniSoylenirDosyaKalmaz) {
    struct Durum {
        const char* ad;
        std::string neden;
    };
    const Durum durumlar[] = {
        {"salt okunur klasör", "Seçilen klasöre yazılamıyor: klasör salt okunur"},
        {"dolu disk", "Dosya diske yazılamadı: disk dolu olabilir"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        PencereKurulumu k(false, {}, [](Depo& depo) {
            depo.gecmise_ekle({0, "2026-12-14 09:40", "2. Ders Çıkış", "elektronik_zil.wav", 80,
                               ZilDurumu::Calinamadi, "ses aygıtı bulunamadı"});
        });
        DashboardSayfa& p = *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
        p._gecmisi_ac();
        ASSERT_NE(p.gecmis_penceresi, nullptr);
        const fs::path dizin = test::yeni_dizin("gecmis_yazilamaz");
        k.diyalog->kayit_yollari.push_back(
            QString::fromStdString(test::utf8(dizin / "gecmis.csv")));
        const bool salt_okunur = std::string(d.ad) == "salt okunur klasör";
        if (salt_okunur) fs::permissions(dizin, fs::perms::owner_read | fs::perms::owner_exec);
        {
            std::optional<test::IzinlereUy> izin;
            std::optional<DiskDolu> dolu;
            if (salt_okunur)
                izin.emplace();  // root, too, meets the read-only folder
            else
                dolu.emplace();
            p.gecmis_penceresi->aktar_btn->click();
        }
        fs::permissions(dizin, fs::perms::owner_all);
        ASSERT_EQ(k.diyalog->kutular.size(), 2u);  // the file dialog, then the failure
        k.diyalog->kutular.erase(k.diyalog->kutular.begin());
        hata_kutusu(*k.diyalog, "Zil geçmişi kaydedilemedi");
        EXPECT_NE(k.diyalog->kutular[0].mesaj.find(d.neden), std::string::npos)
            << k.diyalog->kutular[0].mesaj;
        EXPECT_TRUE(dosyalar(dizin).empty()) << "no file, no temporary file";
        EXPECT_EQ(k.app().durum->text(), "") << "no \"saved\" after a failure";
    }
}

namespace {

DashboardSayfa& pano(PencereKurulumu& k) {
    return *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
}

QString uyari_metni(PencereKurulumu& k, const QString& anahtar) {
    const auto var = pano(k).uyarilar.find(anahtar);
    if (var == pano(k).uyarilar.end()) return {};
    return var->second->findChild<QLabel*>("uyariMetni")->text();
}

}  // namespace

// What is lost while the window sits in the tray (a bell's history row, the day's copy) is said
// where it lasts: a warning on the dashboard until the user closes it, and a notification.
TEST(DoluDisk, GecmisVeGunlukYedekYazilamazsaPanodaKalirBildirilir) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("10:01", "1. Ders", "1111111", "", 1, "ogrenci");
        SQLite::Database(d.yol().string(), SQLite::OPEN_READWRITE)
            .exec(
                "CREATE TRIGGER dolu BEFORE INSERT ON calma_gecmisi "
                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    });
    k.app().hide();  // in the tray
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 1, 5));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !uyari_metni(k, "gecmis").isEmpty(); }, test::BEKLEME_MS));
    EXPECT_TRUE(uyari_metni(k, "gecmis")
                    .startsWith("Zil geçmişine yazılamadı: 2026-12-14 10:01 1. Ders (Çalındı)"))
        << uyari_metni(k, "gecmis").toStdString();
    EXPECT_TRUE(uyari_metni(k, "gecmis").contains("disk dolu"));
    EXPECT_EQ(k.ses.calinanlar().size(), 1u) << "the bell rang all the same";

    // The backup folder's name is taken by a file: no copy can be made there.
    const fs::path klasor = gunluk_yedek_klasoru(k.db);
    test::dosya_yaz(klasor, "bir dosya");
    otomatik_yedeklemeyi_baslat(k.app());
    EXPECT_TRUE(uyari_metni(k, "yedek").startsWith("Günlük otomatik yedek alınamadı:"))
        << uyari_metni(k, "yedek").toStdString();
    ASSERT_EQ(k.bildirimler->size(), 2u);
    EXPECT_EQ((*k.bildirimler)[0].baslik, "Zil geçmişine yazılamadı");
    EXPECT_EQ((*k.bildirimler)[1].baslik, "Günlük yedek alınamadı");
    EXPECT_TRUE((*k.bildirimler)[0].uyari && (*k.bildirimler)[1].uyari);
    EXPECT_EQ(k.app().durum->text(), "") << "no passing line in the status bar instead";

    // The same failure at the next try tells nothing new; a copy taken later clears the warning.
    otomatik_yedeklemeyi_baslat(k.app());
    EXPECT_EQ(k.bildirimler->size(), 2u);
    fs::remove(klasor);
    otomatik_yedeklemeyi_baslat(k.app());
    EXPECT_EQ(uyari_metni(k, "yedek"), "");

    // The history's warning stays until the user closes it.
    k.app().show();
    QPushButton* kapat = pano(k).uyarilar.at("gecmis")->findChild<QPushButton*>("uyariKapat");
    ASSERT_NE(kapat, nullptr);
    kapat->click();
    EXPECT_TRUE(pano(k).uyarilar.empty());
}

// A failure whose cause is known is told in Turkish alone: the library's English words (SQLite's
// "database or disk is full", a system error's text) stay out of the user's box and warnings.
TEST(HataMetni, BilinenNedenYalnizTurkceSoylenir) {
    const std::string ingilizce = "attempt to write a readonly database";
    const QString metin =
        vz::hata_metni("Kaydedilemedi", SQLite::Exception(ingilizce, SQLITE_READONLY));
    EXPECT_TRUE(metin.contains("salt okunur")) << metin.toStdString();
    EXPECT_FALSE(metin.contains(QString::fromStdString(ingilizce))) << metin.toStdString();
    const QString bilinmeyen = vz::hata_metni("Kaydedilemedi", std::runtime_error("özel durum"));
    EXPECT_TRUE(bilinmeyen.contains("özel durum")) << "an unknown cause keeps its own words";
}
