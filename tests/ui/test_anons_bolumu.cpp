// The "Anonslar" section of the real window: a text announcement is spoken into a WAV beside the
// school's sounds when saved, listed, heard with "Dinle", edited and deleted with its file; what
// cannot be saved says why; and the window's engine plays it at its minute after the chime.

#include <gtest/gtest.h>

#include "kit/seciciler.h"
#include "ortak/arayuz_yardimci.h"
#include "sayfalar/anons_bolumu.h"
#include "sayfalar/muzik_anons.h"
#include "zamanlama/anons.h"

namespace fs = std::filesystem;
using namespace vz;
using test::Calinan;
using test::PencereKurulumu;

namespace {

// Fills the dialog as the user would and presses "Kaydet"; true when it closed accepted.
std::function<bool(QDialog&)> doldur(const QString& ad, const QString& metin, const QString& saat,
                                     std::function<void(AnonsPenceresi&)> ek = {}) {
    return [=](QDialog& d) {
        auto& p = dynamic_cast<AnonsPenceresi&>(d);
        p.ad_girdisi->setText(ad);
        p.metin_secimi->setChecked(true);
        p.metin_girdisi->setPlainText(metin);
        p.haftalik->setChecked(true);
        p.gunler->set("1111100");
        p.saat->set(saat);
        if (ek) ek(p);
        p._kaydet();
        return p.result() == QDialog::Accepted;
    };
}

}  // namespace

TEST(AnonsBolumu, MetinSeslendirilirListelenirCalarDuzenlenirSilinir) {
    PencereKurulumu k;
    k.saat(yerel_an_olustur(2026, 12, 14, 9, 58, 0));  // a Monday
    auto& sayfa = test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    auto* bolum = sayfa.findChild<AnonsBolumu*>();
    ASSERT_NE(bolum, nullptr);
    EXPECT_EQ(bolum->liste->count(), 1) << "the empty list says how to add one";
    EXPECT_FALSE(bolum->sil_btn->isEnabled());

    // Nothing to say: refused in the dialog, which stays open, and nothing is stored.
    k.diyalog->pencereler.push_back(doldur("Boş", "   ", "10:00"));
    test::dugme(bolum, "+  Yeni")->click();
    EXPECT_TRUE(k.app().depo.anonslar().empty());
    ASSERT_FALSE(k.diyalog->kutular.empty());
    EXPECT_EQ(k.diyalog->kutular.back().mesaj, "Okunacak metni yazın ya da bir ses dosyası seçin.");

    k.diyalog->pencereler.push_back(doldur(
        "Bahçe", "Öğrenciler, teneffüste bahçeye çıkınız; sınıflar havalandırılacak.", "10:00"));
    test::dugme(bolum, "+  Yeni")->click();
    const std::vector<Anons> kayitli = k.app().depo.anonslar();
    ASSERT_EQ(kayitli.size(), 1u);
    const fs::path wav = anons_dizini() / kayitli[0].dosya;
    EXPECT_TRUE(fs::file_size(wav) > 20000) << "spoken into a WAV in the announcements' folder";
    EXPECT_EQ(wav.parent_path().parent_path(), KULLANICI_SES_DIZINI());
    EXPECT_EQ(kayitli[0].gunler, "1111100");
    ASSERT_EQ(bolum->liste->count(), 1);
    EXPECT_EQ(bolum->liste->item(0)->text(), "Bahçe  —  Hafta içi her gün 10:00  —  Metin");

    bolum->liste->setCurrentRow(0);
    bolum->dinle_btn->click();
    EXPECT_EQ(k.ses.calinanlar().back().dosya, kayitli[0].dosya);
    k.ses.bitir();

    // At its minute the window's engine plays the chime, then the announcement.
    const size_t once = k.ses.calinanlar().size();
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 0, 12));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return k.ses.calinanlar().size() > once; }, test::BEKLEME_MS));
    EXPECT_EQ(k.ses.calinanlar().back().dosya, ANONS_ZILI);
    k.ses.bitir();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return k.ses.calinanlar().size() > once + 1; }, test::BEKLEME_MS));
    EXPECT_EQ(k.ses.calinanlar().back().dosya, kayitli[0].dosya);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto g = k.app().depo.gecmis("2026-12-14");
            return !g.empty() && g[0].etiket == "Anons: Bahçe";
        },
        test::BEKLEME_MS));
    k.ses.bitir();

    // Edited into a once-only one with a new text: a new file, the old one gone.
    k.diyalog->pencereler.push_back(
        doldur("Bahçe", "Yarın tören var.", "11:30", [](AnonsPenceresi& p) {
            p.bir_kez->setChecked(true);
            p.tarih_girdisi->setDate(QDate(2026, 12, 15));
        }));
    bolum->liste->setCurrentRow(0);
    bolum->duzenle_btn->click();
    const Anons duzenlenen = k.app().depo.anonslar().at(0);
    EXPECT_EQ(duzenlenen.tarih, "2026-12-15");
    EXPECT_EQ(duzenlenen.metin, "Yarın tören var.");
    EXPECT_NE(duzenlenen.dosya, kayitli[0].dosya);
    EXPECT_FALSE(fs::exists(wav));
    EXPECT_EQ(bolum->liste->item(0)->text(), "Bahçe  —  15.12.2026 11:30  —  Metin");
    k.saat(yerel_an_olustur(2026, 12, 15, 11, 31, 0));
    bolum->yenile();
    EXPECT_EQ(bolum->liste->item(0)->text(),
              "Bahçe  —  15.12.2026 11:30  —  Metin  (zamanı geçti)");

    k.diyalog->cevaplar = {true};
    bolum->liste->setCurrentRow(0);
    bolum->sil_btn->click();
    EXPECT_TRUE(k.app().depo.anonslar().empty());
    EXPECT_FALSE(fs::exists(anons_dizini() / duzenlenen.dosya));
}

// A recorded file is copied beside the school's sounds; one that went missing, a time already
// past and no day chosen are refused with their reason.
TEST(AnonsBolumu, KayitliDosyaKopyalanirHatalarSoylenir) {
    PencereKurulumu k;
    k.saat(yerel_an_olustur(2026, 12, 14, 9, 0, 0));
    auto& sayfa = test::sayfa<MuzikAnonsSayfa>(k, "muzik");
    auto* bolum = sayfa.findChild<AnonsBolumu*>();
    const fs::path kaynak = test::yeni_dizin("anons_kaynak") / "kantin duyurusu.wav";
    test::ton_yaz(kaynak, 0.5, 8000);

    struct Durum {
        const char* ad;
        std::function<void(AnonsPenceresi&)> ek;
        const char* mesaj;
    };
    const std::vector<Durum> durumlar{
        {"missing file",
         [](AnonsPenceresi& p) {
             p.secilen_dosya = "/yok/dosya.wav";
             p.dosya_secimi->setChecked(true);
             p.gunler->set("0000000");
         },
         "Seçilen ses dosyası bulunamadı: dosya.wav. Dosyayı yeniden seçin."},
        {"no day",
         [&](AnonsPenceresi& p) {
             p.secilen_dosya = kaynak;
             p.dosya_secimi->setChecked(true);
             p.gunler->set("0000000");
         },
         "Anonsun çalacağı en az bir gün seçin."},
        {"past",
         [&](AnonsPenceresi& p) {
             p.secilen_dosya = kaynak;
             p.dosya_secimi->setChecked(true);
             p.bir_kez->setChecked(true);
             p.tarih_girdisi->setDate(QDate(2026, 12, 14));
         },
         "Bu tarih ve saat geçti: anons çalmaz. İleri bir zaman seçin."},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        k.diyalog->pencereler.push_back(doldur("Kantin", "", "08:30", d.ek));
        test::dugme(bolum, "+  Yeni")->click();
        EXPECT_TRUE(k.app().depo.anonslar().empty());
        EXPECT_EQ(k.diyalog->kutular.back().mesaj, d.mesaj);
    }
    k.diyalog->pencereler.push_back(doldur("Kantin", "", "10:20", [&](AnonsPenceresi& p) {
        p.secilen_dosya = kaynak;
        p.dosya_secimi->setChecked(true);
    }));
    test::dugme(bolum, "+  Yeni")->click();
    ASSERT_EQ(k.app().depo.anonslar().size(), 1u);
    EXPECT_EQ(k.app().depo.anonslar()[0].dosya, "kantin duyurusu.wav");
    EXPECT_EQ(k.app().depo.anonslar()[0].metin, "");
    EXPECT_TRUE(fs::exists(anons_dizini() / "kantin duyurusu.wav"));
}
