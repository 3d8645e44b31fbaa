// The widget kit: sizes, colours and fonts that the pages rely on, in both appearances.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVBoxLayout>

#include "arayuz_yardimci.h"
#include "config.h"
#include "widgets.h"

using namespace vz;

namespace {

// Grabs the widget's rendering and samples its centre pixel. For a button with no text, that pixel
// is the plain fill.
QColor orta_renk(QWidget* w) {
    const QImage resim = w->grab().toImage();
    return resim.pixelColor(resim.width() / 2, resim.height() / 2);
}

}  // namespace

TEST(Widgets, EtiketVeButonOlculeri) {
    test::qt();
    QWidget kap;
    EXPECT_EQ(baslik_etiket(&kap, "Başlık")->font().pixelSize(), 20);
    // An explicit size of 24 overrides the default of 20.
    EXPECT_EQ(baslik_etiket(&kap, "Başlık", 24)->font().pixelSize(), 24);
    EXPECT_EQ(alt_etiket(&kap, "alt")->font().pixelSize(), 12);
    EXPECT_TRUE(alt_etiket(&kap, "alt")->styleSheet().contains(TEXT_MUTED));

    // The options are given with designated initializers: no width and a height of 46.
    QPushButton* yuksek =
        birincil_buton(&kap, "Çal", nullptr, {.genislik = std::nullopt, .yukseklik = 46});
    EXPECT_EQ(yuksek->height(), 46);
    EXPECT_TRUE(yuksek->styleSheet().contains("border-radius: 10px"));
    EXPECT_TRUE(yuksek->styleSheet().contains(BRAND_ORANGE));
    EXPECT_EQ(yuksek->font().pixelSize(), 13);
    EXPECT_EQ(yuksek->font().weight(), QFont::DemiBold);

    QPushButton* varsayilan = ikincil_buton(&kap, "Vazgeç", nullptr);
    // With no options, the height is 38 and the maximum width is left unset.
    EXPECT_EQ(varsayilan->height(), 38);
    EXPECT_EQ(varsayilan->maximumWidth(), QWIDGETSIZE_MAX) << "no width given: the toolkit's own";
    EXPECT_EQ(tehlike_buton(&kap, "Durdur", nullptr, {.genislik = 90})->width(), 90);

    int tiklama = 0;
    QPushButton* sil = kucuk_sil_butonu(&kap, 32, [&] { ++tiklama; });
    EXPECT_EQ(sil->text(), "Sil");
    // Asked for 32, the delete button must come out 44 wide and 32 high, and its callback must run
    // once per click.
    EXPECT_EQ(sil->size(), QSize(44, 32));
    sil->click();
    EXPECT_EQ(tiklama, 1);
}

// The card and the primary button must keep the exact CARD_BG and BRAND_ORANGE colours in both
// appearances, while only the palette's window colour follows dark mode.
TEST(Widgets, KoyuGorunumdeAdliRenklerAyniKalir) {
    test::qt();
    for (bool koyu : {false, true}) {
        gorunum_uygula(koyu);
        QWidget kap;
        kap.resize(300, 200);
        auto* dizi = new QVBoxLayout(&kap);
        auto* kart = new Kart(&kap);
        kart->setMinimumHeight(80);
        QPushButton* dugme = birincil_buton(&kap, "", nullptr, {.genislik = 120});
        dizi->addWidget(kart);
        dizi->addWidget(dugme);
        kap.show();
        // Lets the layout and paint happen before the grab.
        QApplication::processEvents();
        EXPECT_EQ(orta_renk(kart), QColor(CARD_BG)) << "dark " << koyu;
        EXPECT_EQ(orta_renk(dugme), QColor(BRAND_ORANGE)) << "dark " << koyu;
        const QColor zemin = QApplication::palette().color(QPalette::Window);
        EXPECT_EQ(zemin.lightness() < 128, koyu)
            << "the toolkit's own colours follow the appearance";
    }
    // Restores the light appearance so later tests in the same process start from it.
    gorunum_uygula(false);
}

TEST(Widgets, TuruncuSeciciHerMetniGosterirKoddanSecimSinyalVermez) {
    test::qt();
    QWidget kap;
    TuruncuSecici secici(&kap);
    QSignalSpy secim(&secici, &TuruncuSecici::secildi);
    secici.girdileri_ayarla({"Klasik Okul Zili", "Melodik Çarpan"});
    // The selector can show a text that is not one of its entries, and setting it from code must
    // not emit secildi.
    secici.metni_ayarla("—");
    EXPECT_EQ(secici.gosterilen(), "—") << "a text that is no entry";
    EXPECT_EQ(secim.count(), 0);
    // Emitting activated stands for a user's choice: it must give one secildi and show entry 1.
    emit secici.activated(1);  // what the user's choice sends
    EXPECT_EQ(secim.count(), 1);
    EXPECT_EQ(secici.gosterilen(), "Melodik Çarpan");
}

TEST(Widgets, GunAdlari) {
    // Both day tables start at Monday (index 0) and end at Sunday (index 6). haftanin_gunu uses
    // the same numbering, so 20 December 2026 gives 6.
    EXPECT_STREQ(GUN_ADLARI[6], "Pazar");
    EXPECT_STREQ(GUN_KISA[6], "Paz");
    EXPECT_STREQ(GUN_ADLARI[0], "Pazartesi");
    EXPECT_EQ(yerel_an_olustur(2026, 12, 20, 0, 0).haftanin_gunu, 6) << "a Sunday";
}
