// Without the delivered images: the sidebar shows the orange text logo and the tray the orange
// square. This binary points the resource folder at an empty one before anything reads it.

#include <gtest/gtest.h>

#include <QLabel>

#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/sayfa.h"
#include "sistem/yollar.h"

using namespace vz;

TEST(KaynakYok, MetinLogoVeTuruncuKare) {
    const auto bos = test::yeni_dizin("kaynaksiz");
    qputenv("VELMORA_ZIL_KAYNAK", QByteArray::fromStdString(test::utf8(bos)));
    ASSERT_EQ(kaynak_dizini(), bos);

    test::PencereKurulumu k(true);
    auto* logo = k.app().findChild<QLabel*>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->text(), "Velmora");
    EXPECT_TRUE(logo->styleSheet().contains(BRAND_ORANGE));
    EXPECT_EQ(logo->font().pixelSize(), 26);
    EXPECT_TRUE(logo->font().bold());
    EXPECT_EQ(k.app().nav_butonlar.size(), MENU.size()) << "the rest is laid out as usual";

    k.app().git("hakkinda");
    auto* hakkinda_logo = k.app().sayfalar.at("hakkinda")->findChild<QLabel*>("logo");
    ASSERT_NE(hakkinda_logo, nullptr);
    EXPECT_EQ(hakkinda_logo->text(), "Velmora");
    EXPECT_EQ(hakkinda_logo->font().pixelSize(), 40);
    EXPECT_TRUE(hakkinda_logo->styleSheet().contains(BRAND_ORANGE));

    k.app()._tepsiye_kucult();
    ASSERT_NE(k.app().tepsi.icon(), nullptr);
    const QImage resim = k.app().tepsi.icon()->icon().pixmap(64, 64).toImage();
    ASSERT_FALSE(resim.isNull());
    EXPECT_EQ(resim.size(), QSize(64, 64));
    EXPECT_EQ(resim.pixelColor(0, 0), QColor(232, 161, 28, 255));
    EXPECT_EQ(resim.pixelColor(63, 63), QColor(232, 161, 28, 255));
}
