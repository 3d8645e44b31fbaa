// Day toggles, the hour/minute picker and the time box.

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"

using namespace vz;

// Masks are cut or padded to seven characters, and any character other than '1' becomes '0', so
// "1x1 1a1" gives "1010101". The constructor and set() normalize in the same way.
TEST(GunSecici, MaskeNormallestirilir) {
    test::qt();
    QWidget kap;
    const std::pair<QString, QString> durumlar[] = {
        {"1", "1000000"},       {"11111001", "1111100"}, {"", "0000000"},
        {"1x1 1a1", "1010101"}, {"0000011", "0000011"},
    };
    for (const auto& [maske, beklenen] : durumlar) {
        EXPECT_EQ(GunSecici(&kap, maske).get(), beklenen) << maske.toStdString();
        GunSecici g(&kap);
        g.set(maske);
        EXPECT_EQ(g.get(), beklenen) << "set " << maske.toStdString();
    }
    // Without a mask the picker starts at "1111100". The seventh button reads "Paz", and each
    // button is 44×32.
    GunSecici varsayilan(&kap);
    EXPECT_EQ(varsayilan.get(), "1111100");
    EXPECT_EQ(varsayilan.butonlar[6]->text(), "Paz");
    EXPECT_EQ(varsayilan.butonlar[0]->size(), QSize(44, 32));
}

// Clicking the third button clears the third mask character and restyles it. A second click
// restores both the mask and the exact original style sheet.
TEST(GunSecici, IkiKezTiklamakGeriAlir) {
    test::qt();
    QWidget kap;
    GunSecici g(&kap, "1111100");
    const QString stil = g.butonlar[2]->styleSheet();
    EXPECT_TRUE(stil.contains(BRAND_ORANGE));
    g.butonlar[2]->click();
    EXPECT_EQ(g.get(), "1101100");
    EXPECT_TRUE(g.butonlar[2]->styleSheet().contains(PALE_FILL));
    EXPECT_TRUE(g.butonlar[2]->styleSheet().contains("#9A8A78"));
    g.butonlar[2]->click();
    EXPECT_EQ(g.get(), "1111100");
    EXPECT_EQ(g.butonlar[2]->styleSheet(), stil);
}

// The hour and minute lists hold 24 and 60 entries. An hour given as "8" is shown and returned
// unpadded, and set() drops the seconds.
TEST(SaatSecici, ParcalarOlduguGibiGosterilir) {
    test::qt();
    QWidget kap;
    SaatSecici varsayilan(&kap);
    EXPECT_EQ(varsayilan.get(), "08:00");
    EXPECT_EQ(varsayilan.saat->count(), 24);
    EXPECT_EQ(varsayilan.dakika->count(), 60);
    EXPECT_EQ(varsayilan.dakika->itemText(59), "59");
    SaatSecici sekiz(&kap, "8");
    EXPECT_EQ(sekiz.saat->gosterilen(), "8");
    EXPECT_EQ(sekiz.get(), "8:00");
    sekiz.set("07:45:10");
    EXPECT_EQ(sekiz.get(), "07:45");
}

// Empty or blank text reads as an empty string, not nullopt. "8.5" is read as 08:05 and rewritten
// in the box, while "25:00" gives nullopt and keeps its text.
TEST(SaatKutu, CozumVeMetin) {
    test::qt();
    QWidget kap;
    SaatKutu bos(&kap);
    EXPECT_EQ(bos.placeholderText(), "--:--");
    EXPECT_EQ(bos.text(), "");
    EXPECT_TRUE(bos.bos_mu());
    EXPECT_EQ(bos.saat_al(), QString(""));
    EXPECT_EQ(bos.text(), "");

    SaatKutu bosluk(&kap, "   ");
    EXPECT_TRUE(bosluk.bos_mu());
    EXPECT_EQ(bosluk.saat_al(), QString(""));

    SaatKutu kutu(&kap, "8.5");
    EXPECT_EQ(kutu.saat_al(), QString("08:05"));
    EXPECT_EQ(kutu.text(), "08:05");

    SaatKutu gecersiz(&kap, "25:00");
    EXPECT_EQ(gecersiz.saat_al(), std::nullopt);
    EXPECT_EQ(gecersiz.text(), "25:00") << "an invalid text stays as typed";
    EXPECT_EQ(gecersiz.size(), QSize(68, 34));
}
