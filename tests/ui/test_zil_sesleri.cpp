// The bell sounds page, headless through its widgets, on the delivered catalog and a user sound
// folder under the test's own APPDATA.

#include <gtest/gtest.h>

#include <QSlider>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/zil_sesleri.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;
using test::Calinan;
using test::dugme;
using test::indirilen_dosya;
using test::KayitciDiyalog;
using test::PencereKurulumu;
using test::sayfa;
using test::sec;

namespace {

// A sound already in the user's sound folder when the program starts.
void kullanici_sesi(const std::string& ad) { test::dosya_yaz(KULLANICI_SES_DIZINI() / ad, "ses"); }

}  // namespace

TEST(SeslerSayfa, SecimVeSeviyeAnindaKaydedilir) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    // The page keeps one row per bell kind, keyed by that kind; each row has a picker, a slider
    // and a percent label.
    auto& ogretmen = p.satirlar.at("ogretmen");
    // On a fresh store, the teacher bell shows "Klasik Okul Zili" at 90%, and the delivered
    // catalog lists "Elektronik Zil (Ding-Dong)" first.
    EXPECT_EQ(ogretmen.menu->gosterilen(), "Klasik Okul Zili");
    EXPECT_EQ(ogretmen.yuzde->text(), "90%");
    EXPECT_EQ(ogretmen.menu->itemText(0), "Elektronik Zil (Ding-Dong)");
    for (int i = 0; i < ogretmen.menu->count(); ++i)
        EXPECT_NE(ogretmen.menu->itemText(i), "Saygı Duruşu") << "ceremony sounds never show here";

    // The picker shows names but stores the file name, and each choice sets a status message.
    sec(ogretmen.menu, "Üç Tonlu Gong");
    EXPECT_EQ(k.app().depo.ayar("ses_ogretmen"), "uc_ton_gong.wav");
    EXPECT_EQ(k.app().durum->text(), "Ses kaydedildi.");

    // A level of 0 is still written as "0", not treated as unset.
    ogretmen.slider->setValue(35);  // what the user's dragging reports
    EXPECT_EQ(k.app().depo.ayar("sev_ogretmen"), "35");
    EXPECT_EQ(ogretmen.yuzde->text(), "35%");
    ogretmen.slider->setValue(0);
    EXPECT_EQ(k.app().depo.ayar("sev_ogretmen"), "0");

    // A refresh sets everything from the store and writes nothing.
    k.app().depo.ayar_kaydet("sev_ogretmen", 64);
    k.app().depo.ayar_kaydet("ses_ogretmen", "derin_gong.wav");
    // Clearing the status lets the check below show that the refresh wrote no message.
    k.app().durum->clear();
    k.app().git("sesler");
    EXPECT_EQ(ogretmen.slider->value(), 64);
    EXPECT_EQ(ogretmen.yuzde->text(), "64%");
    EXPECT_EQ(ogretmen.menu->gosterilen(), "Derin Gong");
    EXPECT_EQ(k.app().depo.ayar("sev_ogretmen"), "64");
    EXPECT_EQ(k.app().durum->text(), "");

    // "Dinle" sits in the picker's parent row and plays that row's sound at that row's level, here
    // derin_gong.wav at 64.
    dugme(ogretmen.menu->parentWidget(), "Dinle")->click();
    EXPECT_EQ(k.ses.calinanlar(), (std::vector<Calinan>{{"derin_gong.wav", 64}}));
}

TEST(SeslerSayfa, KendiSesleriEkleSilVeKayipDosya) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    auto* bos = p.kendi_liste->findChild<QLabel*>("kendiBos");
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->text(), "Henüz kendi sesiniz yok. '+ Ses Ekle' ile MP3/WAV ekleyebilirsiniz.");

    // The queued answers are the same downloaded file twice, then an empty path, which the page
    // treats as a cancelled dialog.
    k.diyalog->dosyalar = {indirilen_dosya("teneffus.mp3"), indirilen_dosya("teneffus.mp3"), ""};
    dugme(&p, "+ Ses Ekle")->click();
    dugme(&p, "+ Ses Ekle")->click();
    dugme(&p, "+ Ses Ekle")->click();  // cancelled: nothing
    EXPECT_EQ(k.diyalog->son_suzgecler,
              (QStringList{"Ses dosyaları (*.mp3 *.wav)", "Tüm dosyalar (*.*)"}));
    EXPECT_EQ(k.diyalog->kutular.front(), (KayitciDiyalog::Kutu{"dosya", "Zil sesi seç", ""}));
    const auto satirlar =
        p.kendi_liste->findChildren<QWidget*>("kendiSatir", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(satirlar.size(), 2);
    // Adding a second file with the same name keeps both; the copy shows as "teneffus_1".
    EXPECT_EQ(satirlar[1]->findChild<QLabel*>()->text(), "teneffus_1");
    EXPECT_GE(p.satirlar.at("cikis").menu->findText("teneffus"), 0)
        << "own sounds show in the pickers";

    // Choose it, then delete it: the card shows the stem and "Dinle" plays nothing.
    sec(p.satirlar.at("cikis").menu, "teneffus");
    // The picker shows the stem "teneffus", but the setting keeps the extension.
    EXPECT_EQ(k.app().depo.ayar("ses_cikis"), "teneffus.mp3");
    k.app().depo.ayar_kaydet("ses_seviyesi", 40);
    dugme(satirlar[0], "Dinle")->click();
    EXPECT_EQ(k.ses.calinanlar().back(), (Calinan{"teneffus.mp3", 40}))
        << "own sounds preview at the general level";
    // The first "Sil" is answered no and the second yes, so the file must still exist after the
    // first click.
    k.diyalog->cevaplar = {false, true};
    dugme(satirlar[0], "Sil")->click();
    EXPECT_TRUE(fs::exists(KULLANICI_SES_DIZINI() / "teneffus.mp3")) << "answered no";
    dugme(satirlar[0], "Sil")->click();
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"soru", "Onay", "'teneffus' sesi silinsin mi?"}));
    EXPECT_FALSE(fs::exists(KULLANICI_SES_DIZINI() / "teneffus.mp3"));
    EXPECT_EQ(k.app().depo.ayar("ses_cikis"), "teneffus.mp3") << "settings naming it stay";
    auto& cikis = p.satirlar.at("cikis");
    // After the delete, the picker still shows the chosen stem as its text, although the entry is
    // gone from its list.
    EXPECT_EQ(cikis.menu->gosterilen(), "teneffus");
    EXPECT_LT(cikis.menu->findText("teneffus"), 0);
    // Counting the plays first lets the check below show that the click added none.
    const size_t once = k.ses.calinanlar().size();
    dugme(cikis.menu->parentWidget(), "Dinle")->click();
    EXPECT_EQ(k.ses.calinanlar().size(), once) << "nothing to listen to";
}

TEST(SeslerSayfa, EklemeHatasiKutuylaGosterilir) {
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    // A path that does not exist makes adding fail, which must end in an error box and not in an
    // exception.
    k.diyalog->dosyalar = {"/yok/boyle/bir/dosya.mp3"};
    dugme(&p, "+ Ses Ekle")->click();
    ASSERT_EQ(k.diyalog->kutular.back().tur, "hata");
    EXPECT_EQ(k.diyalog->kutular.back().baslik, "Hata");
    EXPECT_TRUE(k.diyalog->kutular.back().mesaj.starts_with("Ses eklenemedi:\n"));
}

TEST(SeslerSayfa, AyniAdliKullaniciDosyasiIkiKezListelenirSonrakiKazanir) {
    // The file is written before the window is set up, so the page's first listing already
    // includes it next to the delivered sound of the same name.
    kullanici_sesi("Kısa Zil.wav");
    PencereKurulumu k;
    auto& p = sayfa<SeslerSayfa>(k, "sesler");
    auto& ogrenci = p.satirlar.at("ogrenci");
    int adet = 0;
    for (int i = 0; i < ogrenci.menu->count(); ++i) adet += ogrenci.menu->itemText(i) == "Kısa Zil";
    // Both entries named "Kısa Zil" are listed rather than merged.
    EXPECT_EQ(adet, 2);
    // The name-to-file map keeps the later entry, the user's file.
    EXPECT_EQ(ogrenci.harita.at("Kısa Zil"), "Kısa Zil.wav");
}
