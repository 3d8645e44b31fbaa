// The ceremony page, headless through its widgets: its recordings, the countdown before one plays
// and the ways out of it.

#include <gtest/gtest.h>

#include <QLabel>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/toren.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;
using test::Calinan;
using test::dugme;
using test::indirilen_dosya;
using test::KayitciDiyalog;
using test::PencereKurulumu;
using test::sayfa;

namespace {

// The page's recordings, one card each, in the order shown.
QList<QWidget*> kartlari(TorenSayfa& p) {
    return p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly);
}

}  // namespace

TEST(TorenSayfa, ListeAciklamalarEkleSil) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    EXPECT_EQ(p.durum_lbl->text(), "Hazır");
    k.diyalog->dosyalar = {indirilen_dosya("İstiklal Marşı.mp3"), indirilen_dosya("SAYGI ANI.mp3"),
                           indirilen_dosya("saygı vakti.wav")};
    for (int i = 0; i < 3; ++i) dugme(&p, "+ Tören Sesi Ekle")->click();
    EXPECT_EQ(k.diyalog->kutular.front(), (KayitciDiyalog::Kutu{"dosya", "Tören sesi seç", ""}));

    std::vector<std::pair<QString, QString>> kartlar;
    for (QWidget* kart : kartlari(p)) {
        // Title and description are plain text; the flag before the title is a picture.
        QStringList metinler;
        for (QLabel* e : kart->findChildren<QLabel*>())
            if (e->objectName() != "isaret") metinler << e->text();
        kartlar.emplace_back(metinler.at(0), metinler.at(1));
        auto* bayrak = kart->findChild<QLabel*>("isaret");
        ASSERT_NE(bayrak, nullptr);
        EXPECT_FALSE(bayrak->pixmap().isNull()) << "the flag's picture is delivered";
    }
    EXPECT_EQ(kartlar, (std::vector<std::pair<QString, QString>>{
                           {"Saygı Duruşu", "Saygı duruşu ile başlar (ilk ~1 dk sessizdir)"},
                           {"İstiklal Marşı", "Eklediğiniz tören sesi"},
                           {"SAYGI ANI", "Eklediğiniz tören sesi"},
                           {"saygı vakti", "Saygı duruşu ile başlar (ilk ~1 dk sessizdir)"},
                       }));
    auto kart = kartlari(p);
    EXPECT_EQ(dugme(kart[0], "Sil"), nullptr) << "built-in recordings cannot be deleted";
    k.diyalog->cevaplar = {true};
    dugme(kart[1], "Sil")->click();
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"soru", "Onay", "'İstiklal Marşı' tören sesi silinsin mi?"}));
    EXPECT_EQ(kartlari(p).size(), 3);
    EXPECT_FALSE(fs::exists(KULLANICI_SES_DIZINI() / fs::path(u8"İstiklal Marşı.mp3")));
}

TEST(TorenSayfa, GeriSayimSonundaGenelSeviyedeCalar) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    p.geri_sayim_adim_ms = 80;
    p.geri_sayim_son_ms = 30;
    k.app().depo.ayar_kaydet("ses_seviyesi", 70);
    auto kart = kartlari(p);
    dugme(kart[0], "▶  Çal")->click();
    auto* pencere = p.findChild<GeriSayim*>();
    ASSERT_NE(pencere, nullptr);
    EXPECT_EQ(pencere->windowTitle(), "Tören");
    EXPECT_EQ(pencere->size(), QSize(460, 360));
    EXPECT_EQ(pencere->windowModality(), Qt::ApplicationModal);
    std::vector<QString> gorulen{pencere->sayi->text()};
    QPointer<GeriSayim> izle(pencere);
    k.app().depo.ayar_kaydet("ses_seviyesi", 55);  // read when the count runs out
    // Looked at after every pass of the event loop, which runs at most one step of the count.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (izle && izle->sayi->text() != gorulen.back()) gorulen.push_back(izle->sayi->text());
            return izle.isNull();
        },
        test::BEKLEME_MS))
        << "the window closes after playing";
    EXPECT_EQ(gorulen, (std::vector<QString>{"5", "4", "3", "2", "1", "▶"}));
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"saygi_durusu.wav", 55}}));
    EXPECT_EQ(p.durum_lbl->text(), "Saygı Duruşu çalınıyor…");
    auto* hoparlor = p.findChild<QLabel*>("isaret");
    ASSERT_NE(hoparlor, nullptr);
    EXPECT_EQ(hoparlor->property("isaret").toString(), "hoparlor.png");
    EXPECT_TRUE(hoparlor->isVisibleTo(&p)) << "the speaker stands before a playing recording";

    // The recording ends by itself: the status says so.
    k.ses.bitir();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.durum_lbl->text() == "✓  Saygı Duruşu — Bitti"; },
                                test::BEKLEME_MS))
        << p.durum_lbl->text().toStdString();
    EXPECT_FALSE(hoparlor->isVisibleTo(&p));

    dugme(&p, "■  Durdur")->click();
    EXPECT_EQ(p.durum_lbl->text(), "Durduruldu");
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
}

TEST(TorenSayfa, VazgecVeKapatmaHicCalmaz) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    p.geri_sayim_adim_ms = 30;
    p.geri_sayim_son_ms = 60;
    auto cal = [&] {
        dugme(kartlari(p)[0], "▶  Çal")->click();
        return QPointer<GeriSayim>(p.findChild<GeriSayim*>());
    };
    // "Vazgeç" while counting, "Vazgeç" while "▶" shows, and the window manager's close. A pass
    // of the event loop runs at most one step, so the test acts on the step it waited for.
    for (int durum = 0; durum < 3; ++durum) {
        QPointer<GeriSayim> pencere = cal();
        ASSERT_TRUE(pencere);
        const QString adim = durum == 0 ? "4" : "▶";
        ASSERT_TRUE(QTest::qWaitFor([&] { return pencere && pencere->sayi->text() == adim; },
                                    test::BEKLEME_MS))
            << "case " << durum;
        if (durum == 2) {
            pencere->close();
        } else {
            pencere->vazgec_btn->click();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return pencere.isNull(); }, test::BEKLEME_MS))
            << "case " << durum;
        QTest::qWait(100);  // long enough for a pending final step to have run
    }
    EXPECT_TRUE(k.ses.calinanlar().empty());
    EXPECT_EQ(p.durum_lbl->text(), "Hazır");
}

TEST(TorenSayfa, CalinamayanKayit) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    p.geri_sayim_adim_ms = 10;
    p.geri_sayim_son_ms = 10;
    // Counted from what is there: the tests of one process share the user's sound folder.
    const qsizetype once = kartlari(p).size();
    k.diyalog->dosyalar = {indirilen_dosya("bozuk.ogg")};
    dugme(&p, "+ Tören Sesi Ekle")->click();
    ASSERT_EQ(kartlari(p).size(), once + 1);
    // The player cannot open the file it was given.
    k.app().ses.cal = [](const fs::path& yol, int) { return yol.extension() != ".ogg"; };
    QWidget* kart = nullptr;
    for (QWidget* w : kartlari(p))
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().contains("bozuk")) kart = w;
    ASSERT_NE(kart, nullptr);
    dugme(kart, "▶  Çal")->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.durum_lbl->text() == "Çalınamadı"; }, test::BEKLEME_MS));
}
