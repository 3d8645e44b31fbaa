// The bell sounds page and the ceremony page, headless through their widgets, on the delivered
// catalog and a user sound folder under the test's own APPDATA.

#include <gtest/gtest.h>

#include <QSlider>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/toren.h"
#include "sayfalar/zil_sesleri.h"
#include "ses/ses_katalogu.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;
using test::Calinan;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;
using test::sayfa;
using test::sec;

namespace {

// Writes a file with the given content into a fresh "indirilen" folder and returns its path, as a
// picker would. The name's bytes are taken as UTF-8, and the path is returned through UTF-16, so
// names like "İstiklal Marşı.mp3" keep their letters on every platform.
QString disari(const std::string& ad, const std::string& icerik = "ses") {
    const fs::path yol =
        test::yeni_dizin("indirilen") / fs::path(std::u8string(ad.begin(), ad.end()));
    test::dosya_yaz(yol, icerik);
    return QString::fromStdU16String(yol.u16string());
}

// The user picks an entry of a picker.

void kullanici_sesi(const std::string& ad) { test::dosya_yaz(KULLANICI_SES_DIZINI() / ad, "ses"); }

}  // namespace

// Uses the delivered defaults: the teacher row starts on "Klasik Okul Zili" at 90%, and its picker
// lists the catalog's first entry, "Elektronik Zil (Ding-Dong)", at index 0.
TEST(SeslerSayfa, SecimVeSeviyeAnindaKaydedilir) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    auto& ogretmen = p.satirlar.at("ogretmen");
    EXPECT_EQ(ogretmen.menu->gosterilen(), "Klasik Okul Zili");
    EXPECT_EQ(ogretmen.yuzde->text(), "90%");
    EXPECT_EQ(ogretmen.menu->itemText(0), "Elektronik Zil (Ding-Dong)");
    for (int i = 0; i < ogretmen.menu->count(); ++i)
        EXPECT_NE(ogretmen.menu->itemText(i), "Saygı Duruşu") << "ceremony sounds never show here";

    // Picks by the shown title, but the store keeps the file name: "Üç Tonlu Gong" is saved as
    // "uc_ton_gong.wav".
    sec(ogretmen.menu, "Üç Tonlu Gong");
    EXPECT_EQ(k.app().depo.ayar("ses_ogretmen"), "uc_ton_gong.wav");
    EXPECT_EQ(k.app().durum->text(), "Ses kaydedildi.");

    ogretmen.slider->setValue(35);  // what the user's dragging reports
    EXPECT_EQ(k.app().depo.ayar("sev_ogretmen"), "35");
    EXPECT_EQ(ogretmen.yuzde->text(), "35%");
    // Zero, the low end of the slider, is still saved, as "0".
    ogretmen.slider->setValue(0);
    EXPECT_EQ(k.app().depo.ayar("sev_ogretmen"), "0");

    // A refresh sets everything from the store and writes nothing.
    k.app().depo.ayar_kaydet("sev_ogretmen", 64);
    k.app().depo.ayar_kaydet("ses_ogretmen", "derin_gong.wav");
    // Cleared first so that an empty status after the refresh proves no save was reported.
    k.app().durum->clear();
    // Going to the page again refreshes it from the store: 64 and "Derin Gong" come back.
    k.app().git("sesler");
    EXPECT_EQ(ogretmen.slider->value(), 64);
    EXPECT_EQ(ogretmen.yuzde->text(), "64%");
    EXPECT_EQ(ogretmen.menu->gosterilen(), "Derin Gong");
    EXPECT_EQ(k.app().depo.ayar("sev_ogretmen"), "64");
    EXPECT_EQ(k.app().durum->text(), "");

    // The row's "Dinle" sits beside the picker in the same parent, and plays at the row's own
    // level, 64.
    dugme(ogretmen.menu->parentWidget(), "Dinle")->click();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"derin_gong.wav", 64}}));
}

TEST(SeslerSayfa, KendiSesleriEkleSilVeKayipDosya) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    auto* bos = p.kendi_liste->findChild<QLabel*>("kendiBos");
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->text(), "Henüz kendi sesiniz yok. '+ Ses Ekle' ile MP3/WAV ekleyebilirsiniz.");

    // Three answers for three clicks. The same file twice, then an empty path, which the page
    // treats as a cancel.
    k.diyalog->dosyalar = {disari("teneffus.mp3"), disari("teneffus.mp3"), ""};
    dugme(&p, "+ Ses Ekle")->click();
    dugme(&p, "+ Ses Ekle")->click();
    dugme(&p, "+ Ses Ekle")->click();  // cancelled: nothing
    EXPECT_EQ(k.diyalog->son_suzgecler,
              (QStringList{"Ses dosyaları (*.mp3 *.wav)", "Tüm dosyalar (*.*)"}));
    EXPECT_EQ(k.diyalog->kutular.front(), (KayitciDiyalog::Kutu{"dosya", "Zil sesi seç", ""}));
    // Direct children only, so only the rows are counted. Two rows, because the cancel added none
    // and the second copy got its own name.
    const auto satirlar =
        p.kendi_liste->findChildren<QWidget*>("kendiSatir", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(satirlar.size(), 2);
    // The second copy of "teneffus.mp3" is listed with the suffix "_1".
    EXPECT_EQ(satirlar[1]->findChild<QLabel*>()->text(), "teneffus_1");
    EXPECT_GE(p.satirlar.at("cikis").menu->findText("teneffus"), 0)
        << "own sounds show in the pickers";

    // Choose it, then delete it: the card shows the stem and "Dinle" plays nothing.
    sec(p.satirlar.at("cikis").menu, "teneffus");
    // The store keeps the file with its extension; the picker shows only the stem.
    EXPECT_EQ(k.app().depo.ayar("ses_cikis"), "teneffus.mp3");
    k.app().depo.ayar_kaydet("ses_seviyesi", 40);
    // An own sound previews at the general "ses_seviyesi" level, 40, not at a bell row's level.
    dugme(satirlar[0], "Dinle")->click();
    EXPECT_EQ(k.ses.calinanlar().back(), (Calinan{"teneffus.mp3", 40}))
        << "own sounds preview at the general level";
    // The first "Sil" is answered no, and the second yes.
    k.diyalog->cevaplar = {false, true};
    dugme(satirlar[0], "Sil")->click();
    EXPECT_TRUE(fs::exists(KULLANICI_SES_DIZINI() / "teneffus.mp3")) << "answered no";
    dugme(satirlar[0], "Sil")->click();
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"soru", "Onay", "'teneffus' sesi silinsin mi?"}));
    EXPECT_FALSE(fs::exists(KULLANICI_SES_DIZINI() / "teneffus.mp3"));
    EXPECT_EQ(k.app().depo.ayar("ses_cikis"), "teneffus.mp3") << "settings naming it stay";
    auto& cikis = p.satirlar.at("cikis");
    EXPECT_EQ(cikis.menu->gosterilen(), "teneffus");
    // The picker still shows the deleted stem for the setting that names it, but the entry is gone
    // from its list.
    EXPECT_LT(cikis.menu->findText("teneffus"), 0);
    const size_t once = k.ses.calinanlar().size();
    dugme(cikis.menu->parentWidget(), "Dinle")->click();
    // Compared by count, because a missing file must add no entry to the player's log.
    EXPECT_EQ(k.ses.calinanlar().size(), once) << "nothing to listen to";
}

// A path that does not exist makes adding fail, and the failure reaches the user as an error box
// titled "Hata".
TEST(SeslerSayfa, EklemeHatasiKutuylaGosterilir) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    k.diyalog->dosyalar = {"/yok/boyle/bir/dosya.mp3"};
    dugme(&p, "+ Ses Ekle")->click();
    ASSERT_EQ(k.diyalog->kutular.back().tur, "hata");
    EXPECT_EQ(k.diyalog->kutular.back().baslik, "Hata");
    EXPECT_TRUE(k.diyalog->kutular.back().mesaj.starts_with("Ses eklenemedi:\n"));
}

TEST(SeslerSayfa, AyniAdliKullaniciDosyasiIkiKezListelenirSonrakiKazanir) {
    // Written before the window is set up, so the page finds it when it builds its lists. Its stem
    // equals the catalog's "Kısa Zil".
    kullanici_sesi("Kısa Zil.wav");
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    auto& ogrenci = p.satirlar.at("ogrenci");
    int adet = 0;
    for (int i = 0; i < ogrenci.menu->count(); ++i) adet += ogrenci.menu->itemText(i) == "Kısa Zil";
    EXPECT_EQ(adet, 2);
    // Both titles are listed, but the name-to-file map keeps the user's file, the one read later.
    EXPECT_EQ(ogrenci.harita.at("Kısa Zil"), "Kısa Zil.wav");
}

TEST(TorenSayfa, ListeAciklamalarEkleSil) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    EXPECT_EQ(p.durum_lbl->text(), "Hazır");
    // Three added files. The expected descriptions below show "saygı vakti" getting the
    // silent-start note and "SAYGI ANI" not getting it.
    k.diyalog->dosyalar = {disari("İstiklal Marşı.mp3"), disari("SAYGI ANI.mp3"),
                           disari("saygı vakti.wav")};
    for (int i = 0; i < 3; ++i) dugme(&p, "+ Tören Sesi Ekle")->click();
    EXPECT_EQ(k.diyalog->kutular.front(), (KayitciDiyalog::Kutu{"dosya", "Tören sesi seç", ""}));

    std::vector<std::pair<QString, QString>> kartlar;
    for (QWidget* kart :
         p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly)) {
        // Title and description are plain text; the flag before the title is a picture.
        QStringList metinler;
        for (QLabel* e : kart->findChildren<QLabel*>())
            if (e->objectName() != "isaret") metinler << e->text();
        // The first text is taken as the title and the second as the description.
        kartlar.emplace_back(metinler.at(0), metinler.at(1));
        auto* bayrak = kart->findChild<QLabel*>("isaret");
        ASSERT_NE(bayrak, nullptr);
        EXPECT_FALSE(bayrak->pixmap().isNull()) << "the flag's picture is delivered";
    }
    // The built-in "Saygı Duruşu" comes first, then the added sounds in the order they were added.
    EXPECT_EQ(kartlar, (std::vector<std::pair<QString, QString>>{
                           {"Saygı Duruşu", "Saygı duruşu ile başlar (ilk ~1 dk sessizdir)"},
                           {"İstiklal Marşı", "Eklediğiniz tören sesi"},
                           {"SAYGI ANI", "Eklediğiniz tören sesi"},
                           {"saygı vakti", "Saygı duruşu ile başlar (ilk ~1 dk sessizdir)"},
                       }));
    auto kart = p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly);
    // `dugme` returns null when no such button exists on the card.
    EXPECT_EQ(dugme(kart[0], "Sil"), nullptr) << "built-in recordings cannot be deleted";
    k.diyalog->cevaplar = {true};
    dugme(kart[1], "Sil")->click();
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"soru", "Onay", "'İstiklal Marşı' tören sesi silinsin mi?"}));
    // Four cards before the delete, three after.
    EXPECT_EQ(p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly).size(), 3);
    EXPECT_FALSE(fs::exists(KULLANICI_SES_DIZINI() / fs::path(u8"İstiklal Marşı.mp3")));
}

TEST(TorenSayfa, GeriSayimSonundaGenelSeviyedeCalar) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    // Shortened timings so the six steps of the countdown end well within `BEKLEME_MS`.
    p.geri_sayim_adim_ms = 80;
    p.geri_sayim_son_ms = 30;
    k.app().depo.ayar_kaydet("ses_seviyesi", 70);
    auto kart = p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly);
    dugme(kart[0], "▶  Çal")->click();
    auto* pencere = p.findChild<GeriSayim*>();
    ASSERT_NE(pencere, nullptr);
    EXPECT_EQ(pencere->windowTitle(), "Tören");
    // The countdown window has a fixed 460×360 size and blocks the whole application.
    EXPECT_EQ(pencere->size(), QSize(460, 360));
    EXPECT_EQ(pencere->windowModality(), Qt::ApplicationModal);
    std::vector<QString> gorulen{pencere->sayi->text()};
    // Becomes null once the window is deleted, which is how the test knows it closed.
    QPointer<GeriSayim> izle(pencere);
    k.app().depo.ayar_kaydet("ses_seviyesi", 55);  // read when the count runs out
    // Looked at after every pass of the event loop, which runs at most one step of the count.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Appended only when the text changes, so each step is logged once however often the
            // loop passes.
            if (izle && izle->sayi->text() != gorulen.back()) gorulen.push_back(izle->sayi->text());
            return izle.isNull();
        },
        test::BEKLEME_MS))
        << "the window closes after playing";
    EXPECT_EQ(gorulen, (std::vector<QString>{"5", "4", "3", "2", "1", "▶"}));
    // Plays at 55, the level written during the count, not the 70 in the store when "Çal" was
    // pressed.
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"saygi_durusu.wav", 55}}));
    EXPECT_EQ(p.durum_lbl->text(), "Saygı Duruşu çalınıyor…");
    auto* hoparlor = p.findChild<QLabel*>("isaret");
    ASSERT_NE(hoparlor, nullptr);
    // The label's "isaret" property names the picture it shows.
    EXPECT_EQ(hoparlor->property("isaret").toString(), "hoparlor.png");
    EXPECT_TRUE(hoparlor->isVisibleTo(&p)) << "the speaker stands before a playing recording";

    // The recording ends by itself: the status says so.
    k.ses.bitir();
    // After `bitir` the end is reported asynchronously, so the test waits for the status text.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.durum_lbl->text() == "✓  Saygı Duruşu — Bitti"; },
                                test::BEKLEME_MS))
        << p.durum_lbl->text().toStdString();
    EXPECT_FALSE(hoparlor->isVisibleTo(&p));

    dugme(&p, "■  Durdur")->click();
    EXPECT_EQ(p.durum_lbl->text(), "Durduruldu");
    // One stop reaches the player.
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
}

TEST(TorenSayfa, VazgecVeKapatmaHicCalmaz) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    p.geri_sayim_adim_ms = 30;
    p.geri_sayim_son_ms = 60;
    // Looks up the first card again on every call and returns the newly opened countdown window.
    auto cal = [&] {
        dugme(p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly)[0],
              "▶  Çal")
            ->click();
        return QPointer<GeriSayim>(p.findChild<GeriSayim*>());
    };
    // "Vazgeç" while counting, "Vazgeç" while "▶" shows, and the window manager's close. A pass
    // of the event loop runs at most one step, so the test acts on the step it waited for.
    for (int durum = 0; durum < 3; ++durum) {
        QPointer<GeriSayim> pencere = cal();
        ASSERT_TRUE(pencere);
        // Case 0 acts in the middle of the count, at "4". Cases 1 and 2 act at the final "▶" step,
        // just before playing.
        const QString adim = durum == 0 ? "4" : "▶";
        ASSERT_TRUE(QTest::qWaitFor([&] { return pencere && pencere->sayi->text() == adim; },
                                    test::BEKLEME_MS))
            << "case " << durum;
        if (durum == 2) {
            // Closing the window directly stands for the window manager's close button.
            pencere->close();
        } else {
            pencere->vazgec_btn->click();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return pencere.isNull(); }, test::BEKLEME_MS))
            << "case " << durum;
        QTest::qWait(100);  // long enough for a pending final step to have run
    }
    EXPECT_TRUE(k.ses.calinanlar().empty());
    // No case played anything, and the status stays at its starting "Hazır".
    EXPECT_EQ(p.durum_lbl->text(), "Hazır");
}

TEST(TorenSayfa, CalinamayanKayit) {
    PencereKurulumu k;
    auto& p = sayfa<TorenSayfa>(k, "toren");
    // Both steps are 10 ms, so the countdown finishes quickly.
    p.geri_sayim_adim_ms = 10;
    p.geri_sayim_son_ms = 10;
    k.diyalog->dosyalar = {disari("bozuk.ogg")};
    dugme(&p, "+ Tören Sesi Ekle")->click();
    auto kartlar = p.liste->findChildren<QWidget*>("torenKarti", Qt::FindDirectChildrenOnly);
    // The built-in card plus the added "bozuk.ogg".
    ASSERT_EQ(kartlar.size(), 2);
    // The player cannot open the file it was given.
    k.app().ses.cal = [](const fs::path& yol, int) { return yol.extension() != ".ogg"; };
    // The second card is the added file. Its play attempt fails, and the page must say so.
    dugme(kartlar[1], "▶  Çal")->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.durum_lbl->text() == "Çalınamadı"; }, test::BEKLEME_MS));
}
