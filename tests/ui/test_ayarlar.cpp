// The settings page, headless through its widgets: what it shows and stores, the sound output
// and the theme's preview.

#include <gtest/gtest.h>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/ayarlar.h"
#include "sistem/otomatik_baslatma.h"

using namespace vz;
using test::PencereKurulumu;
using test::sayfa;
using test::sec;

// The third argument seeds the store before the window is built, so the page's first refresh shows
// these values.
TEST(AyarlarSayfa, YenileVeKaydetAltiAyar) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("okul_adi", "Fatih Lisesi");
        d.ayar_kaydet("ses_seviyesi", 40);
        d.ayar_kaydet("kucuk_basla", "1");
        d.ayar_kaydet("tepsiye_kapat", "0");
        d.ayar_kaydet("tema", "dark");
    });
    auto& p = sayfa<AyarlarSayfa>(k, "ayarlar");
    EXPECT_EQ(p.okul->text(), "Fatih Lisesi");
    EXPECT_EQ(p.seviye->value(), 40);
    EXPECT_EQ(p.seviye_etiket->text(), "40%");
    EXPECT_FALSE(p.otomatik->isChecked());
    EXPECT_TRUE(p.kucuk->isChecked());
    EXPECT_FALSE(p.tepsi->isChecked());
    EXPECT_EQ(p.tema->gosterilen(), "Koyu");

    // A blank school name is stored as "Okulunuz", as checked after the save.
    p.okul->setText("   ");
    p.seviye->setValue(0);
    EXPECT_EQ(p.seviye_etiket->text(), "0%");
    // Changing the slider updates only its label; the store changes on "Kaydet".
    EXPECT_EQ(k.app().depo.ayar("ses_seviyesi"), "40") << "nothing is stored before the save";
    // Each click flips its check box: start-up on, start minimised off, close to tray on.
    p.otomatik->click();
    p.kucuk->click();
    p.tepsi->click();
    // The picker shows "Açık" and "Koyu" but stores "light" and "dark".
    sec(p.tema, "Açık");
    p.kaydet_btn->click();
    EXPECT_EQ(k.app().depo.ayar("okul_adi"), "Okulunuz");
    EXPECT_EQ(k.app().depo.ayar("ses_seviyesi"), "0");
    EXPECT_EQ(k.app().depo.ayar("kucuk_basla"), "0");
    EXPECT_EQ(k.app().depo.ayar("tepsiye_kapat"), "1");
    EXPECT_EQ(k.app().depo.ayar("tema"), "light");
    EXPECT_EQ(k.app().depo.ayar("otomatik_baslat"), "1");
    // Saving with the switch on both stores "1" and writes the system's start-up entry; the next
    // save with it off removes the entry.
    EXPECT_TRUE(baslangic::aktif_mi()) << "the start-up entry was written";
    EXPECT_EQ(k.app().durum->text(), "Ayarlar kaydedildi.");

    p.otomatik->click();
    p.kaydet_btn->click();
    EXPECT_EQ(k.app().depo.ayar("otomatik_baslat"), "0");
    EXPECT_FALSE(baslangic::aktif_mi());

    // Unsaved edits are dropped by the next refresh.
    p.seviye->setValue(77);
    // Leaving the page and coming back refreshes it from the store, so the unsaved 77 is replaced
    // by the saved 0.
    k.app().git("dashboard");
    k.app().git("ayarlar");
    EXPECT_EQ(p.seviye->value(), 0);
    EXPECT_EQ(p.okul->text(), "Okulunuz");
}

// "Ses çıkışı": the layer's devices after the system's default; the choice is stored for this
// computer and handed to the player, at start too, and a chosen device that is not there now
// stays offered, marked, so saving other settings keeps it.
TEST(AyarlarSayfa, SesCikisiListelenirKaydedilirUygulanir) {
    // Shared pointers let the lambdas given to the environment see the device added later in the
    // test.
    auto cikislar = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"Dahili Hoparlör", "USB Hoparlör"});
    auto secilenler = std::make_shared<std::vector<std::string>>();
    // The fourth argument replaces the sound layer's device list and output choice, which records
    // every name it is handed.
    PencereKurulumu k(
        false, {}, [](Depo& d) { d.ayar_kaydet("ses_cikisi", "HDMI Ekran"); },
        [=](AppOrtami& o) {
            o.ses.cikislar = [cikislar] { return *cikislar; };
            o.ses.cikis_sec = [secilenler](const std::string& ad) { secilenler->push_back(ad); };
        });
    // The stored output reaches the player while the window starts, before the page is ever
    // visited.
    EXPECT_EQ(*secilenler, std::vector<std::string>{"HDMI Ekran"}) << "applied at start";
    auto& p = sayfa<AyarlarSayfa>(k, "ayarlar");
    auto girdiler = [&] {
        QStringList liste;
        for (int i = 0; i < p.cikis->count(); ++i) liste << p.cikis->itemText(i);
        return liste;
    };
    // The system default comes first, then the layer's devices, then the stored device that is
    // absent, marked "(bağlı değil)".
    EXPECT_EQ(girdiler(), (QStringList{"Sistemin varsayılanı", "Dahili Hoparlör", "USB Hoparlör",
                                       "HDMI Ekran (bağlı değil)"}));
    EXPECT_EQ(p.cikis->gosterilen(), "HDMI Ekran (bağlı değil)");
    // Saving with the marked entry selected stores the bare name, so the stored choice survives.
    p.kaydet_btn->click();
    EXPECT_EQ(k.app().depo.ayar("ses_cikisi"), "HDMI Ekran");

    sec(p.cikis, "USB Hoparlör");
    p.kaydet_btn->click();
    EXPECT_EQ(k.app().depo.ayar("ses_cikisi"), "USB Hoparlör");
    EXPECT_EQ(secilenler->back(), "USB Hoparlör");
    sec(p.cikis, "Sistemin varsayılanı");
    p.kaydet_btn->click();
    // The system default is stored and handed to the player as an empty string.
    EXPECT_EQ(k.app().depo.ayar("ses_cikisi"), "");
    EXPECT_EQ(secilenler->back(), "");

    // Plugged in meanwhile: offered at the next visit.
    cikislar->push_back("Bluetooth Hoparlör");
    k.app().git("dashboard");
    k.app().git("ayarlar");
    // HDMI Ekran is no longer offered because the store no longer names it.
    EXPECT_EQ(girdiler(), (QStringList{"Sistemin varsayılanı", "Dahili Hoparlör", "USB Hoparlör",
                                       "Bluetooth Hoparlör"}));
    EXPECT_EQ(p.cikis->gosterilen(), "Sistemin varsayılanı");
}

TEST(AyarlarSayfa, TemaOnizlemeYenilemeyleGeriAlinmaz) {
    PencereKurulumu k;
    // Starts from the light appearance so the dark check below proves the preview changed it.
    gorunum_uygula(false);
    auto& p = sayfa<AyarlarSayfa>(k, "ayarlar");
    // The window colour's lightness below 128 is read as the dark theme.
    auto koyu_mu = [] { return QApplication::palette().color(QPalette::Window).lightness() < 128; };
    // Picking a theme switches the appearance at once, but nothing is stored.
    sec(p.tema, "Koyu");
    EXPECT_TRUE(koyu_mu()) << "the preview switches the whole program at once";
    EXPECT_EQ(k.app().depo.ayar("tema"), "light");
    k.app().git("dashboard");
    k.app().git("ayarlar");
    // A refresh resets the picker to the stored theme without applying it again.
    EXPECT_EQ(p.tema->gosterilen(), "Açık") << "the picker shows the stored theme";
    EXPECT_TRUE(koyu_mu()) << "while the program stays dark";
    p.kaydet_btn->click();
    EXPECT_EQ(k.app().depo.ayar("tema"), "light");
    EXPECT_TRUE(koyu_mu()) << "saving does not change the appearance";
    // Restores the light appearance so later tests do not start dark.
    gorunum_uygula(false);
}

// The start-with-the-system switch names the system it runs on.
TEST(AyarlarSayfa, OtomatikBaslatMetniSistemeGore) {
    PencereKurulumu k;
    auto& p = sayfa<AyarlarSayfa>(k, "ayarlar");
    // The label comes from baslangic::ANAHTAR_METNI, whose text differs between Windows and other
    // systems.
    EXPECT_EQ(p.otomatik->text(), QString::fromUtf8(baslangic::ANAHTAR_METNI));
#ifndef _WIN32
    EXPECT_EQ(p.otomatik->text(), "Bilgisayar açılışında otomatik başlat");
#else
    EXPECT_EQ(p.otomatik->text(), "Windows açılışında otomatik başlat");
#endif
}
