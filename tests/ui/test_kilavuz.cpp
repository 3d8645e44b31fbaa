#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QUrl>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/hakkinda.h"

namespace fs = std::filesystem;
using namespace vz;
using test::PencereKurulumu;

namespace {

QPushButton* kilavuz_dugmesi(PencereKurulumu& k) {
    return test::sayfa<HakkindaSayfa>(k, "hakkinda").findChild<QPushButton*>("kilavuzButonu");
}

// The tray menu's entry for the guide, the icon put up first.
QAction* kilavuz_eylemi(PencereKurulumu& k) {
    k.app().tepsi.basla();
    for (QAction* eylem : k.app().tepsi.menu()->actions())
        if (eylem->text() == "Kullanım Kılavuzu") return eylem;
    return nullptr;
}

fs::path yerel_dosya(const QString& adres) {
    const QUrl url(adres);
    EXPECT_TRUE(url.isLocalFile()) << adres.toStdString();
    return fs::path(url.toLocalFile().toStdU16String()).make_preferred();
}

}  // namespace

// Both the About page's button and the tray's entry ask the browser for the guide's first page.
TEST(Kilavuz, HakkindaDugmesiVeTepsiIlkSayfayiAcar) {
    const fs::path klasor = test::yeni_dizin("kilavuz") / "Kılavuz Öğretmen";
    test::dosya_yaz(klasor / "index.html", "<html lang=\"tr\"></html>");
    test::OrtamDegiskeni degisken("VELMORA_ZIL_KILAVUZ", test::utf8(klasor));
    PencereKurulumu k(true);
    QPushButton* dugme = kilavuz_dugmesi(k);
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->text(), "Kullanım Kılavuzu");
    dugme->click();
    QAction* eylem = kilavuz_eylemi(k);
    ASSERT_NE(eylem, nullptr);
    k.app().hide();  // as from the tray, with the window hidden there
    eylem->trigger();
    ASSERT_EQ(k.acilan_adresler->size(), 2);
    for (const QString& adres : *k.acilan_adresler)
        EXPECT_EQ(yerel_dosya(adres), (klasor / "index.html").make_preferred());
    EXPECT_TRUE(k.diyalog->kutular.empty());
}

// A guide that is not there and a browser that does not start are both told, with what to do;
// nothing is asked of the browser for a missing guide.
TEST(Kilavuz, EksikKilavuzVeAcilmayanTarayiciSoylenir) {
    const fs::path klasor = test::yeni_dizin("kilavuz_yok") / "kilavuz";
    fs::create_directories(klasor);
    test::OrtamDegiskeni degisken("VELMORA_ZIL_KILAVUZ", test::utf8(klasor));
    auto tarayici_acilir = std::make_shared<bool>(true);
    auto istenen = std::make_shared<QStringList>();
    PencereKurulumu k(true, {}, {}, [=](AppOrtami& ortam) {
        ortam.adres_ac = [=](const QString& adres) {
            istenen->append(adres);
            return *tarayici_acilir;
        };
    });
    const std::string klasor_metni = test::utf8(fs::path(klasor).make_preferred());
    const std::string sayfa_metni = test::utf8((klasor / "index.html").make_preferred());

    kilavuz_dugmesi(k)->click();
    kilavuz_eylemi(k)->trigger();
    EXPECT_TRUE(istenen->isEmpty());
    ASSERT_EQ(k.diyalog->kutular.size(), 2);
    for (const auto& kutu : k.diyalog->kutular) {
        EXPECT_EQ(kutu.tur, "hata");
        EXPECT_EQ(kutu.baslik, "Hata");
        EXPECT_NE(kutu.mesaj.find("Kullanım kılavuzu bulunamadı"), std::string::npos) << kutu.mesaj;
        EXPECT_NE(kutu.mesaj.find(klasor_metni), std::string::npos) << kutu.mesaj;
        EXPECT_NE(kutu.mesaj.find("yeniden kurun"), std::string::npos) << kutu.mesaj;
    }

    k.diyalog->kutular.clear();
    test::dosya_yaz(klasor / "index.html", "<html lang=\"tr\"></html>");
    *tarayici_acilir = false;
    kilavuz_dugmesi(k)->click();
    kilavuz_eylemi(k)->trigger();
    EXPECT_EQ(istenen->size(), 2);
    ASSERT_EQ(k.diyalog->kutular.size(), 2);
    for (const auto& kutu : k.diyalog->kutular) {
        EXPECT_EQ(kutu.baslik, "Hata");
        EXPECT_NE(kutu.mesaj.find("Kullanım kılavuzu açılamadı"), std::string::npos) << kutu.mesaj;
        EXPECT_NE(kutu.mesaj.find(sayfa_metni), std::string::npos) << kutu.mesaj;
    }
}
