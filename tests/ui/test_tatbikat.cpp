// The drill alarms from the window: the page's buttons, the dashboard's choice and the tray's
// submenu each ask once, and a "no" plays nothing; a "yes" plays the signal at full level, shows it
// and records it; a bell rung by hand meanwhile does not cut it; "Durdur" ends it.

#include <gtest/gtest.h>

#include <QMenu>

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

}  // namespace

TEST(TatbikatSayfa, OnaysizCalmazOnaylaCalarGosterirDurdurulur) {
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

    k.diyalog->cevaplar = {true};
    sayfa.tatbikat_butonlari.at("deprem")->click();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"deprem_tatbikati.wav", 100}}));
    EXPECT_EQ(sayfa.durum_lbl->text(), "Çalıyor: Deprem Tatbikatı");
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
    EXPECT_EQ(sayfa.durum_lbl->text(), "Şu an tatbikat alarmı çalmıyor");
    EXPECT_FALSE(sayfa.durdur_btn->isEnabled());
}

// The line follows an alarm started elsewhere and clears when the alarm ends by itself.
TEST(TatbikatSayfa, DurumKendiBitenAlarmiIzler) {
    PencereKurulumu k;
    auto& sayfa = test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    k.app()._tatbikat_istendi("tahliye");  // the command line's way: no question
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"tahliye.wav", 100}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sayfa.durum_lbl->text() == "Çalıyor: Tahliye"; },
                                test::BEKLEME_MS));
    k.ses.bitir();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sayfa.durum_lbl->text() == "Şu an tatbikat alarmı çalmıyor"; },
                        test::BEKLEME_MS));
    k.app()._tatbikat_istendi("bilinmeyen");
    EXPECT_EQ(k.ses.calinanlar().size(), 1u);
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

    // While one plays, stopping it comes first.
    k.diyalog->secimler = {"Tatbikatı Durdur"};
    pano.tatbikat_btn->click();
    EXPECT_EQ(k.diyalog->son_secenekler.front(), "Tatbikatı Durdur");
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
    EXPECT_EQ(k.app().tatbikat.suren(), nullptr);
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
                                     "Tehlike Geçti", "Tatbikatı Durdur"}));
    k.diyalog->cevaplar = {false, true};
    alt->actions()[3]->trigger();
    EXPECT_TRUE(k.ses.calinanlar().empty()) << "declined: nothing plays";
    alt->actions()[3]->trigger();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"tehlike_gecti.wav", 100}}));
    alt->actions().last()->trigger();
    EXPECT_EQ(k.app().tatbikat.suren(), nullptr);
}

// In the running window: the scheduler's bell whose minute comes during the alarm is held, and
// the school is told why.
TEST(TatbikatPencere, ZamanlayicininZiliTutulurBildirilir) {
    PencereKurulumu k(false, {}, [](Depo& depo) {
        depo.zil_ekle("10:01", "3. Ders", "1111111", "", 1, "ogrenci");
    });
    k.app()._tatbikat_istendi("deprem");
    ASSERT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"deprem_tatbikati.wav", 100}}));
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k.bildirimler->empty(); }, test::BEKLEME_MS));
    EXPECT_EQ(k.bildirimler->front(),
              (test::Bildirim{"Zil tatbikat için tutuldu",
                              "10:01 — 3. Ders\nSusturuldu: tatbikat alarmı çalıyordu", false}));
    EXPECT_EQ(k.ses.calinanlar().size(), 1u) << "the bell did not start over the alarm";
    EXPECT_EQ(k.ses.dur_sayisi(), 0);
}
