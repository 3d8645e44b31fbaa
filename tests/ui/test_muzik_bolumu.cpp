// The "Teneffüs Müziği" section: its choices are stored as made, the engine plays in the break
// they allow, the section and the dashboard say what plays until when, and "Durdur" stops it.

#include <gtest/gtest.h>

#include <QScrollArea>

#include "kit/butonlar.h"
#include "ortak/arayuz_yardimci.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/muzik_anons.h"
#include "sayfalar/muzik_bolumu.h"

using namespace vz;
namespace fs = std::filesystem;

TEST(MuzikBolumu, AyarlarKaydedilirTeneffusteCalarPanoGosterirDurdurulur) {
    const fs::path klasor = test::yeni_dizin("muzik_bolumu") / "Okul Müziği";
    test::dosya_yaz(klasor / "marş.mp3", "x");
    test::PencereKurulumu k(false, {}, [](Depo& depo) {
        depo.zil_ekle("09:40", "1. Ders Çıkış", "1111111", "", 1, "cikis");
        depo.zil_ekle("09:50", "2. Ders", "1111111", "", 1, "ogretmen");
    });
    k.saat(yerel_an_olustur(2026, 12, 14, 9, 41, 0));
    auto& sayfa = test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    auto* bolum = sayfa.findChild<MuzikBolumu*>();
    ASSERT_NE(bolum, nullptr);
    EXPECT_TRUE(bolum->findChild<QLabel*>("muzikBicimleri")->text().contains("MP3, WAV"));
    EXPECT_EQ(bolum->klasor_lbl->text(), "Müzik klasörü seçilmedi");
    EXPECT_FALSE(bolum->durdur_btn->isEnabled());
    // The first section, above the drill, in a page that scrolls.
    ASSERT_NE(sayfa.findChild<QScrollArea*>(), nullptr);
    EXPECT_LT(bolum->mapTo(&sayfa, QPoint()).y(),
              sayfa.tatbikat_butonlari.begin()->second->mapTo(&sayfa, QPoint()).y());

    k.diyalog->klasorler = {QString::fromStdString(test::utf8(klasor))};
    test::dugme(bolum, "Klasör Seç…")->click();
    bolum->karisik->click();
    bolum->seviye->setValue(35);
    Depo& depo = k.app().depo;
    EXPECT_EQ(depo.ayar(MUZIK_KLASORU_AYARI), test::utf8(klasor));
    EXPECT_TRUE(bolum->klasor_lbl->text().contains("Okul Müziği"));
    EXPECT_EQ(depo.ayar(MUZIK_KARISIK_AYARI), "1");
    EXPECT_EQ(depo.ayar(MUZIK_SEVIYESI_AYARI), "35");
    EXPECT_TRUE(k.muzik->calinanlar().empty()) << "off until switched on";

    bolum->acik->click();
    EXPECT_EQ(depo.ayar(MUZIK_ACIK_AYARI), "1");
    const QString beklenen = "Müzik: marş.mp3 · 09:50'ye kadar";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bolum->durum_lbl->text() == beklenen; }, test::BEKLEME_MS))
        << bolum->durum_lbl->text().toStdString();
    EXPECT_TRUE(bolum->durdur_btn->isEnabled());
    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pano.muzik_etiket->text().contains(beklenen); },
                                test::BEKLEME_MS));

    test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    bolum->durdur_btn->click();
    EXPECT_FALSE(k.muzik->caliyor());
    EXPECT_EQ(bolum->durum_lbl->text(), "Şu an teneffüs müziği çalmıyor");
    EXPECT_TRUE(k.app().durum->text().contains("durduruldu"));
    k.saat(yerel_an_olustur(2026, 12, 14, 9, 45, 0));
    // Checks of the engine at the new time, run here rather than waited for: Durdur holds for the
    // rest of the break.
    for (int i = 0; i < 3; ++i) k.app().muzik->kontrol();
    EXPECT_EQ(k.muzik->calinanlar().size(), 1u);
}
