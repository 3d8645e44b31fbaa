// The main window, headless: construction, navigation, preloading, the status line, closing,
// starting hidden and quitting.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <chrono>
#include <thread>

#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/genel_bakis.h"

using namespace vz;
using test::PencereKurulumu;

namespace {

// Reads the selection from the style sheet: true only when it holds "background: " followed by
// BRAND_ORANGE.
bool turuncu(QPushButton* dugme) {
    return dugme->styleSheet().contains(QString("background: ") + BRAND_ORANGE);
}

}  // namespace

// The window opens at its default size on the dashboard, with one navigation button per MENU row,
// labelled from the row's UTF-8 etiket, and only the dashboard's button is orange.
TEST(Pencere, AcilistaGenelBakisGosterilirVeMenuRenkleri) {
    PencereKurulumu k;
    App& app = k.app();
    EXPECT_EQ(app.windowTitle(), "Velmora Zil");
    EXPECT_EQ(app.size(), QSize(1040, 680));
    EXPECT_EQ(app.minimumSize(), QSize(940, 620));
    ASSERT_EQ(app.aktif_anahtar, "dashboard");
    ASSERT_TRUE(app.sayfalar.contains("dashboard"));
    EXPECT_TRUE(app.sayfalar.at("dashboard")->isVisible());
    ASSERT_EQ(app.nav_butonlar.size(), MENU.size());
    for (const MenuSatiri& satir : MENU) {
        QPushButton* dugme = app.nav_butonlar.at(satir.anahtar);
        EXPECT_EQ(dugme->text(), QString::fromUtf8(satir.etiket));
        const bool secili = std::string(satir.anahtar) == "dashboard";
        EXPECT_EQ(turuncu(dugme), secili) << satir.anahtar;
        // The text colour marks the selection too: "#3A2417" on the selected button and "#E7D8C6"
        // on every other one.
        EXPECT_TRUE(dugme->styleSheet().contains(secili ? "#3A2417" : "#E7D8C6")) << satir.anahtar;
    }
}

// Clicking the button of the page already shown refreshes that page, so the okul_adi just stored
// reaches its label, and the page is not built again.
TEST(Pencere, GosterilenSayfayiYenidenSecmekYeniler) {
    PencereKurulumu k;
    auto* pano = static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
    EXPECT_EQ(pano->okul_etiket->text(), "Okulunuz — zil otomasyonu");
    k.app().depo.ayar_kaydet("okul_adi", "Cumhuriyet Lisesi");
    k.app().nav_butonlar.at("dashboard")->click();
    EXPECT_EQ(pano->okul_etiket->text(), "Cumhuriyet Lisesi — zil otomasyonu");
    EXPECT_EQ(k.app().sayfalar.at("dashboard"), pano) << "a page is built once";
}

TEST(Pencere, OnYuklemeHerSayfayiBirKezKurar) {
    PencereKurulumu k;
    // Kept to check afterwards that preloading leaves the page that is already built in place.
    Sayfa* pano = k.app().sayfalar.at("dashboard");
    // Preloading runs one page per turn of the event loop; a busy machine makes the turns slow.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return k.app().sayfalar.size() == MENU.size(); }, test::BEKLEME_MS));
    EXPECT_EQ(k.app().sayfalar.at("dashboard"), pano) << "the opened page is skipped";
    // Preloaded pages are built but stay hidden, so only the dashboard is visible.
    for (const auto& [anahtar, sayfa] : k.app().sayfalar)
        EXPECT_EQ(sayfa->isVisible(), anahtar == "dashboard") << anahtar;
}

// A second message does not restart the status line's timer. With a 3.5 s timer started by the
// first message and the second message about 3 s later, the line empties roughly 0.5 s after the
// second message, so ilkten passes 3325 ms and ikinciden stays below it.
TEST(Pencere, DurumSatiriIlkMesajinZamanlayicisiylaBosalir) {
    PencereKurulumu k;
    QLabel* durum = k.app().durum;
    QElapsedTimer ilkten;
    ilkten.start();
    // Starts the timer that empties the line.
    k.app().durum_bildir("birinci");
    // No event is handled meanwhile, so no timer can fire before the second message, however long
    // a busy machine makes this.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    k.app().durum_bildir("ikinci");
    QElapsedTimer ikinciden;
    ikinciden.start();
    EXPECT_EQ(durum->text(), "ikinci");
    ASSERT_TRUE(QTest::qWaitFor([&] { return durum->text().isEmpty(); }, test::BEKLEME_MS));
    // A timer of 3.5 s may fire up to 5 % early.
    EXPECT_GE(ilkten.elapsed(), 3325) << "not before the first message's timer";
    // Had the second message restarted the timer, ikinciden would reach at least 3325 ms.
    EXPECT_LT(ikinciden.elapsed(), 3325) << "emptied by the first message's timer";
}

TEST(Pencere, KapatmaTepsiVarsaGizlerYoksaCikar) {
    {
        // Passing true gives the window a tray; closing then only hides it, so the QPointer
        // pencere still holds it.
        PencereKurulumu k(true);
        k.app().close();
        QApplication::processEvents();
        ASSERT_TRUE(k.pencere);
        EXPECT_TRUE(k.app().isHidden());
        ASSERT_NE(k.app().tepsi.icon(), nullptr);
        EXPECT_TRUE(k.app().tepsi.icon()->isVisible());
        EXPECT_EQ(k.app().durum->text(), "");

        // Hide, show, hide: still the one icon.
        QSystemTrayIcon* icon = k.app().tepsi.icon();
        // Shows the window again from the tray. Visibility is awaited rather than checked at once.
        k.app().tepsi._goster();
        EXPECT_TRUE(QTest::qWaitFor([&] { return k.app().isVisible(); }, test::BEKLEME_MS));
        k.app().close();
        // The second hide reuses the same icon object instead of putting up another.
        EXPECT_EQ(k.app().tepsi.icon(), icon);
    }
    // Each pair gives the tray's presence and the tepsiye_kapat setting: a tray with the setting
    // off, or no tray at all, makes close end the program.
    const std::pair<std::optional<bool>, const char*> cikanlar[] = {{true, "0"}, {false, "1"}};
    for (const auto& [tepsi, ayar] : cikanlar) {
        PencereKurulumu k(tepsi, {}, [&](Depo& d) { d.ayar_kaydet("tepsiye_kapat", ayar); });
        k.app().close();
        // pencere becomes null once the window object is destroyed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !k.pencere; }, test::BEKLEME_MS))
            << "tray " << *tepsi << ", tepsiye_kapat " << ayar;
        // Quitting stops the sound layer exactly once.
        EXPECT_EQ(k.ses.dur_sayisi(), 1);
    }
}

// The window goes to the tray only when there is a tray and either the exact argument
// "--minimized" or kucuk_basla "1" is given; "--minimized=1" and "x--minimized" do not count.
TEST(Pencere, KucukBaslaYalnizTepsiyleVeTamArgumanla) {
    struct Durum {
        std::optional<bool> tepsi;
        QStringList arguman;
        const char* kucuk_basla;
        bool gizlenir;
    };
    const Durum durumlar[] = {
        {true, {"--minimized"}, "0", true},   {true, {}, "1", true},
        {false, {"--minimized"}, "1", false}, {true, {"--minimized=1"}, "0", false},
        {true, {"x--minimized"}, "0", false},
    };
    for (const Durum& d : durumlar) {
        PencereKurulumu k(d.tepsi, d.arguman,
                          [&](Depo& depo) { depo.ayar_kaydet("kucuk_basla", d.kucuk_basla); });
        const auto ad = d.arguman.join(" ").toStdString() + " kucuk_basla=" + d.kucuk_basla;
        // The window is always shown first, and any hiding comes afterwards, which is why hiding
        // is awaited.
        EXPECT_TRUE(k.app().isVisible()) << ad << ": shown first";
        if (d.gizlenir) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return k.app().isHidden(); }, test::BEKLEME_MS))
                << ad;
        } else {
            // Well past the moment the window would have gone to the tray.
            QTest::qWait(1000);
            EXPECT_FALSE(k.app().isHidden()) << ad;
        }
        // An icon exists only in the cases that hide.
        EXPECT_EQ(k.app().tepsi.icon() != nullptr, d.gizlenir) << ad;
    }
}

TEST(Pencere, CikisZamanlayiciyiSesiVeSimgeyiDurdururPencereyiYikar) {
    PencereKurulumu k(true);
    // Puts up the icon so that the tray menu exists.
    k.app()._tepsiye_kucult();
    ASSERT_NE(k.app().tepsi.icon(), nullptr);
    // A QPointer, so the icon's deletion can be seen as it going null.
    QPointer<QSystemTrayIcon> icon = k.app().tepsi.icon();
    // Quit from the tray menu, as the user does.
    QAction* cikis = k.app().tepsi.menu()->actions().last();
    ASSERT_EQ(cikis->text(), "Cikis");
    // Activating the icon opens the window through this default action.
    EXPECT_EQ(k.app().tepsi.menu()->defaultAction()->text(), "Pencereyi Ac");
    cikis->trigger();
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
    // Both the window and the icon must be destroyed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !k.pencere && !icon; }, test::BEKLEME_MS))
        << "the window is destroyed and the icon is gone";
}

TEST(Pencere, TepsiBirSimgeKurarDurdurunculaKaldirir) {
    PencereKurulumu k(true);
    k.app().tepsi.basla();
    // A second basla while started must not fail or remove the icon.
    k.app().tepsi.basla();
    ASSERT_NE(k.app().tepsi.icon(), nullptr);
    EXPECT_EQ(k.app().tepsi.icon()->toolTip(), "Velmora Zil");
    QStringList metinler;
    for (QAction* eylem : k.app().tepsi.menu()->actions()) metinler << eylem->text();
    // The order matters: the quit tests take the last action as Cikis.
    EXPECT_EQ(metinler, (QStringList{"Pencereyi Ac", "Kullanım Kılavuzu", "Tatbikat", "Cikis"}));
    k.app().tepsi.durdur();
    EXPECT_EQ(k.app().tepsi.icon(), nullptr);
    k.app().tepsi.durdur();  // nothing to remove: nothing happens
    k.app().tepsi.basla();
    // basla after durdur builds a fresh icon.
    EXPECT_NE(k.app().tepsi.icon(), nullptr) << "a new icon after durdur";
}

// A bell's notification needs the icon: it is put up first where there is a tray, and the
// tooltip set before reaches it. Without a tray nothing is shown and the caller is told.
TEST(Pencere, TepsiBildirimiSimgeyiKurarIpucunuTasir) {
    test::qt();
    const QString ipucu = "Velmora Zil\nSes aygıtı bulunamadı — ziller duyulmayacak";
    for (bool tepsi : {true, false}) {
        SCOPED_TRACE(tepsi);
        // A tray used without a window; the third argument says whether a tray exists.
        Tepsi t({}, {}, tepsi);
        t.ipucu_ayarla(ipucu);
        // bildir reports whether the notification could be shown, which follows the tray's
        // presence.
        EXPECT_EQ(t.bildir("Zil çalınamadı", "10:02 — 1. Ders Çıkış", true), tepsi);
        ASSERT_EQ(t.icon() != nullptr, tepsi);
        if (!tepsi) continue;
        EXPECT_TRUE(t.icon()->isVisible());
        EXPECT_EQ(t.icon()->toolTip(), ipucu);
        // A later tooltip is applied to the icon already up.
        t.ipucu_ayarla("Velmora Zil");
        EXPECT_EQ(t.icon()->toolTip(), "Velmora Zil") << "the icon up follows at once";
    }
}

// Pages reach only their context: each builds and refreshes on a store of its own with no window,
// and what a page reports goes to the context's status callback.
TEST(Pencere, SayfalarPencereOlmadanBaglamlaKurulur) {
    test::qt();
    const auto db = test::yeni_dizin("baglam") / "velmora_zil.db";
    Depo depo(db);
    Zamanlayici zamanlayici(depo);
    test::KayitciSes kayitci;
    SesKatmani ses = kayitci.katman();
    std::shared_ptr<Diyaloglar> diyalog = std::make_shared<test::KayitciDiyalog>();
    std::function<bool(const QString&)> adres_ac = [](const QString&) { return true; };
    QStringList bildirimler;
    // The context holds the store, scheduler, sound layer, dialogs, a link opener that always
    // succeeds, a status callback collecting messages and a clock fixed at one moment.
    SayfaBaglami baglam{depo,
                        zamanlayici,
                        ses,
                        diyalog,
                        adres_ac,
                        [&](const QString& metin) { bildirimler << metin; },
                        [] { return yerel_an_olustur(2026, 12, 14, 10, 0, 30); }};
    QWidget kap;
    for (const MenuSatiri& satir : MENU) {
        // Each MENU row's factory builds its page inside a plain widget, with no window involved.
        std::unique_ptr<Sayfa> sayfa(satir.olustur(&kap, baglam));
        ASSERT_NE(sayfa, nullptr) << satir.anahtar;
        sayfa->yenile();
    }
    // A second settings page is built to drive its save button directly.
    AyarlarSayfa ayarlar(&kap, baglam);
    ayarlar.yenile();
    ayarlar.okul->setText("Atatürk Ortaokulu");
    test::dugme(&ayarlar, "Ayarları Kaydet")->click();
    EXPECT_EQ(depo.ayar("okul_adi"), "Atatürk Ortaokulu");
    // Saving reports exactly one message, and it goes to the context's callback.
    EXPECT_EQ(bildirimler, QStringList{"Ayarlar kaydedildi."});
}
