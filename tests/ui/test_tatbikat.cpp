// The drill alarms from the window: the page's buttons, the dashboard's choice and the tray's
// submenu each ask once, and a "no" plays nothing; a "yes" plays the signal at full level, shows it
// (red on the dashboard and in the tray) and records it; a bell rung by hand meanwhile does not cut
// it; it repeats until "Tehlike Geçti" or "Alarmı Sessizce Bitir" ends it; a restart resumes it.

#include <gtest/gtest.h>

#include <QMenu>
#include <QSystemTrayIcon>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/muzik_anons.h"

using namespace vz;
using test::Calinan;
using test::PencereKurulumu;

namespace {

std::vector<std::string> gecmis_adlari(Depo& depo) {
    std::vector<std::string> adlar;
    for (const CalmaKaydi& k : depo.gecmis("2000-01-01")) adlar.push_back(k.etiket);
    return adlar;
}

// Whether the middle of the tray's icon is mostly red.
bool kirmizi_mi(const QSystemTrayIcon* simge) {
    const QColor c = simge->icon().pixmap(32, 32).toImage().pixelColor(16, 16);
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

}  // namespace

TEST(TatbikatSayfa, OnaysizCalmazOnaylaCalarGosterirSessizceBitirilir) {
    PencereKurulumu k;
    auto& sayfa = test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    EXPECT_EQ(sayfa.durum_lbl->text(), "Şu an tatbikat alarmı çalmıyor");
    EXPECT_FALSE(sayfa.durdur_btn->isEnabled());

    k.diyalog->cevaplar = {false};
    sayfa.tatbikat_butonlari.at("deprem")->click();
    EXPECT_TRUE(k.ses.calinanlar().empty()) << "declined: nothing plays";
    EXPECT_TRUE(gecmis_adlari(k.app().depo).empty());
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_NE(k.diyalog->kutular[0].mesaj.find("“Deprem Tatbikatı” alarmı şimdi tam seviyede"),
              std::string::npos);
    EXPECT_NE(k.diyalog->kutular[0].mesaj.find("bitirilene kadar tekrarlanır"), std::string::npos);

    k.diyalog->cevaplar = {true};
    sayfa.tatbikat_butonlari.at("deprem")->click();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"deprem_tatbikati.wav", 100}}));
    EXPECT_EQ(sayfa.durum_lbl->text(), "Sürüyor: Deprem Tatbikatı · başladı 10:00");
    EXPECT_TRUE(sayfa.durdur_btn->isEnabled());
    EXPECT_EQ(gecmis_adlari(k.app().depo), std::vector<std::string>{"Deprem Tatbikatı"});

    // A bell rung by hand from the dashboard is held, and says so.
    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    pano.tur_butonlari.front()->click();
    pano.durdur_btn->click();
    EXPECT_EQ(k.ses.calinanlar().size(), 1u);
    EXPECT_EQ(k.ses.dur_sayisi(), 0) << "the dashboard's stop leaves the alarm playing";
    EXPECT_TRUE(k.app().durum->text().contains("tatbikat alarmı çalıyordu"))
        << k.app().durum->text().toStdString();

    test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    sayfa.durdur_btn->click();
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
    EXPECT_EQ(k.ses.calinanlar().size(), 1u) << "ended without the all-clear";
    EXPECT_EQ(sayfa.durum_lbl->text(), "Şu an tatbikat alarmı çalmıyor");
    EXPECT_FALSE(sayfa.durdur_btn->isEnabled());
    EXPECT_EQ(k.app().depo.ayar(TATBIKAT_AYARI, ""), "");
    EXPECT_EQ(gecmis_adlari(k.app().depo),
              (std::vector<std::string>{"Deprem Tatbikatı", "Deprem Tatbikatı"}))
        << "its start and its end";
}

// An alarm from the command line: the page, a red banner on the dashboard and a red tray icon
// show it; when its pattern ends it plays again; the banner's "Bitti" ends it with the all-clear
// after one question, and everything goes back to normal.
TEST(TatbikatPano, AlarmKirmiziGosterilirTekrarlarBittiIleBiter) {
    PencereKurulumu k(true);
    k.app().tepsi.basla();
    ASSERT_NE(k.app().tepsi.icon(), nullptr);
    EXPECT_FALSE(kirmizi_mi(k.app().tepsi.icon()));
    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    EXPECT_FALSE(pano.tatbikat_bandi->isVisible());

    k.app()._tatbikat_istendi("tahliye");  // the command line's way: no question
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"tahliye.wav", 100}}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pano.tatbikat_bandi->isVisible(); }, test::BEKLEME_MS));
    EXPECT_EQ(pano.tatbikat_yazisi->text(), "TATBİKAT SÜRÜYOR: Tahliye · başladı 10:00");
    EXPECT_TRUE(kirmizi_mi(k.app().tepsi.icon()));
    EXPECT_TRUE(k.app().tepsi.gorunen_ipucu().startsWith("TATBİKAT SÜRÜYOR: Tahliye"));
    EXPECT_EQ(k.app().tepsi.menu()->findChild<QMenu*>("tatbikatMenusu")->title(),
              "Tatbikat — SÜRÜYOR");

    k.ses.bitir();  // its pattern came to its end
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.ses.calinanlar().size() == 2; }, test::BEKLEME_MS))
        << "played again";
    EXPECT_EQ(k.ses.calinanlar().back(), (Calinan{"tahliye.wav", 100}));
    EXPECT_TRUE(pano.tatbikat_bandi->isVisible());

    k.diyalog->cevaplar = {false};
    pano.tehlike_gecti_btn->click();
    EXPECT_EQ(k.ses.calinanlar().size(), 2u) << "declined: it goes on";
    k.diyalog->cevaplar = {true};
    pano.tehlike_gecti_btn->click();
    EXPECT_EQ(k.ses.calinanlar().back(), (Calinan{"tehlike_gecti.wav", 100}));
    EXPECT_FALSE(pano.tatbikat_bandi->isVisible());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !kirmizi_mi(k.app().tepsi.icon()); }, test::BEKLEME_MS));
    EXPECT_EQ(k.app().tepsi.gorunen_ipucu(), k.app().tepsi.ipucu());
    auto& sayfa = test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    EXPECT_EQ(sayfa.durum_lbl->text(), "Çalıyor: Tehlike Geçti");
    k.ses.bitir();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sayfa.durum_lbl->text() == "Şu an tatbikat alarmı çalmıyor"; },
                        test::BEKLEME_MS));
    EXPECT_EQ(k.ses.calinanlar().size(), 3u) << "the all-clear played once";
    k.app()._tatbikat_istendi("bilinmeyen");
    EXPECT_EQ(k.ses.calinanlar().size(), 3u);
}

TEST(TatbikatPano, SecimVeTekOnay) {
    PencereKurulumu k;
    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    k.diyalog->secimler = {""};  // cancelled
    pano.tatbikat_btn->click();
    EXPECT_EQ(k.diyalog->son_secenekler,
              (QStringList{"Deprem Tatbikatı", "Yangın Alarmı", "Tahliye", "Tehlike Geçti"}));
    k.diyalog->secimler = {"Yangın Alarmı"};
    k.diyalog->cevaplar = {false};
    pano.tatbikat_btn->click();
    EXPECT_TRUE(k.ses.calinanlar().empty()) << "declined: nothing plays";
    EXPECT_TRUE(k.diyalog->cevaplar.empty()) << "asked once";

    k.diyalog->secimler = {"Yangın Alarmı"};
    k.diyalog->cevaplar = {true};
    pano.tatbikat_btn->click();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"yangin_alarmi.wav", 100}}));

    // While one runs, ending it comes first.
    k.diyalog->secimler = {"Alarmı Sessizce Bitir"};
    pano.tatbikat_btn->click();
    EXPECT_EQ(k.diyalog->son_secenekler.front(), "Alarmı Sessizce Bitir");
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
    EXPECT_EQ(k.app().tatbikat.suren(), nullptr);
    EXPECT_FALSE(pano.tatbikat_bandi->isVisible());
}

TEST(TatbikatTepsi, AltMenudenTekOnayla) {
    PencereKurulumu k(true);
    k.app().tepsi.basla();
    ASSERT_NE(k.app().tepsi.menu(), nullptr);
    auto* alt = k.app().tepsi.menu()->findChild<QMenu*>("tatbikatMenusu");
    ASSERT_NE(alt, nullptr);
    QStringList metinler;
    for (QAction* eylem : alt->actions())
        if (!eylem->isSeparator()) metinler << eylem->text();
    EXPECT_EQ(metinler, (QStringList{"Deprem Tatbikatı", "Yangın Alarmı", "Tahliye",
                                     "Tehlike Geçti", "Alarmı Sessizce Bitir"}));
    k.diyalog->cevaplar = {false, true};
    alt->actions()[0]->trigger();
    EXPECT_TRUE(k.ses.calinanlar().empty()) << "declined: nothing plays";
    alt->actions()[0]->trigger();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"deprem_tatbikati.wav", 100}}));
    alt->actions().last()->trigger();
    EXPECT_EQ(k.app().tatbikat.suren(), nullptr);
    EXPECT_EQ(k.ses.calinanlar().size(), 1u);
}

// The program started again while an alarm ran: it goes on by itself from its first start, the
// school is told, the banner shows, and the scheduler's bell whose minute comes is held and
// reported.
TEST(TatbikatPencere, YenidenAcilinceSurerZilTutulurBildirilir) {
    PencereKurulumu k(false, {}, [](Depo& depo) {
        depo.zil_ekle("10:01", "3. Ders", "1111111", "", 1, "ogrenci");
        depo.ayar_kaydet(TATBIKAT_AYARI, "deprem 2026-12-14 09:30:00");
    });
    EXPECT_EQ(k.app().tatbikat.suren(), tatbikat_sinyali("deprem"));
    ASSERT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"deprem_tatbikati.wav", 100}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k.bildirimler->empty(); }, test::BEKLEME_MS));
    EXPECT_EQ(k.bildirimler->front().baslik, "Tatbikat sürüyor");
    EXPECT_NE(k.bildirimler->front().mesaj.find("Deprem Tatbikatı program kapanmadan önce "
                                                "başlamıştı ve sürüyor (başladı 2026-12-14 09:30)"),
              std::string::npos)
        << k.bildirimler->front().mesaj;
    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    EXPECT_TRUE(pano.tatbikat_bandi->isVisible());
    EXPECT_EQ(pano.tatbikat_yazisi->text(), "TATBİKAT SÜRÜYOR: Deprem Tatbikatı · başladı 09:30");

    k.saat(yerel_an_olustur(2026, 12, 14, 10, 1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bildirimler->size() > 1; }, test::BEKLEME_MS));
    EXPECT_EQ(k.bildirimler->at(1),
              (test::Bildirim{"Zil tatbikat için tutuldu",
                              "10:01 — 3. Ders\nSusturuldu: tatbikat alarmı çalıyordu", false}));
    EXPECT_EQ(k.ses.calinanlar().size(), 1u) << "the bell did not start over the alarm";
    EXPECT_EQ(k.ses.dur_sayisi(), 0);
}
