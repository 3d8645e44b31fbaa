// The ring history opened from the dashboard's last bell: the last seven days newest first, the
// unheard bells in red, and the export as a file for spreadsheets.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <fstream>
#include <iterator>

#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/gecmis.h"
#include "sayfalar/genel_bakis.h"

namespace fs = std::filesystem;
using namespace vz;
using test::PencereKurulumu;

namespace {

// Monday 14.12.2026 is the window's today: the first five fall within the seven days shown.
void gecmis_verisi(Depo& d) {
    // Fields in order: id, time, bell, sound, level, status and reason. With 14.12.2026 as today,
    // the seven days shown run 08.12 to 14.12, so this entry from 07.12 23:59 falls outside.
    d.gecmise_ekle({0, "2026-12-07 23:59", "Dün değil, sekiz gün önce", "klasik_zil.wav", 90,
                    ZilDurumu::Calindi, ""});
    // A missed bell with no sound and level 0 shows "—" in both columns, and its reason is spelt
    // out in the result.
    d.gecmise_ekle(
        {0, "2026-12-08 07:50", "Sabah Öğretmen", "", 0, ZilDurumu::Kacirildi, KACIRMA_NEDENI});
    // A bell played with the built-in sound is reported but not marked red.
    d.gecmise_ekle({0, "2026-12-08 08:30", "1. Ders Öğrenci", "melodik_carpan.wav", 70,
                    ZilDurumu::Yedekle, "ses dosyası bulunamadı"});
    d.gecmise_ekle(
        {0, "2026-12-14 09:00", "2. Ders Öğrenci", "kendi_sesim.wav", 90, ZilDurumu::Calindi, ""});
    d.gecmise_ekle({0, "2026-12-14 09:40", "2. Ders Çıkış", "elektronik_zil.wav", 80,
                    ZilDurumu::Calinamadi, "ses aygıtı bulunamadı"});
}

// The cast holds only as long as the page registered as "dashboard" is a DashboardSayfa.
DashboardSayfa& pano(PencereKurulumu& k) {
    return *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
}

// Clicks the dashboard's last-bell area, which opens the history. Throwing when no dialog exists
// makes the test fail instead of dereferencing null.
GecmisDiyalogu& ac(PencereKurulumu& k) {
    QTest::mouseClick(pano(k).son_alan, Qt::LeftButton);
    GecmisDiyalogu* d = pano(k).gecmis_penceresi;
    if (d == nullptr) throw std::runtime_error("the history did not open");
    return *d;
}

// One row's five label texts plus whether it is red; the defaulted comparison lets EXPECT_EQ
// compare whole rows.
struct Satir {
    QString saat, zil, ses, seviye, sonuc;
    bool kirmizi;
    bool operator==(const Satir&) const = default;
};

// gtest uses this to print a Satir in failure messages, with " (red)" for marked rows.
void PrintTo(const Satir& s, std::ostream* akis) {
    *akis << (s.saat + " | " + s.zil + " | " + s.ses + " | " + s.seviye + " | " + s.sonuc)
                 .toStdString()
          << (s.kirmizi ? " (red)" : "");
}

// Only the list's direct children named gecmisSatiri count, so day headings are skipped. A row is
// red only when both its time and result labels carry WARN_RED.
std::vector<Satir> satirlar(GecmisDiyalogu& d) {
    std::vector<Satir> sonuc;
    for (QWidget* satir :
         d.liste->findChildren<QWidget*>("gecmisSatiri", Qt::FindDirectChildrenOnly)) {
        auto yazi = [&](const char* ad) { return satir->findChild<QLabel*>(ad)->text(); };
        auto* saat = satir->findChild<QLabel*>("gecmisSaat");
        const bool kirmizi =
            saat->styleSheet().contains(WARN_RED) &&
            satir->findChild<QLabel*>("gecmisSonuc")->styleSheet().contains(WARN_RED);
        sonuc.push_back({saat->text(), yazi("gecmisZil"), yazi("gecmisSes"), yazi("gecmisSeviye"),
                         yazi("gecmisSonuc"), kirmizi});
    }
    return sonuc;
}

// Day headings are read in display order to check that days run newest first.
QStringList gunler(GecmisDiyalogu& d) {
    QStringList basliklar;
    for (QLabel* e : d.liste->findChildren<QLabel*>("gecmisGunu", Qt::FindDirectChildrenOnly))
        basliklar << e->text();
    return basliklar;
}

// Reads raw bytes so the byte order mark and CRLF endings survive the exact comparison.
std::string oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(akis), {});
}

}  // namespace

TEST(Gecmis, SonYediGunEnYenisiUstteDuyulmayanlarKirmizi) {
    PencereKurulumu k(false, {}, gecmis_verisi);
    GecmisDiyalogu& d = ac(k);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Zil Geçmişi");
    // Only two days inside the seven have entries; days without bells get no heading.
    EXPECT_EQ(gunler(d), (QStringList{"14.12.2026 — Pazartesi", "08.12.2026 — Salı"}));
    EXPECT_EQ(satirlar(d),
              (std::vector<Satir>{
                  {"09:40", "2. Ders Çıkış", "elektronik_zil.wav", "80%",
                   "Çalınamadı: ses aygıtı bulunamadı", true},
                  {"09:00", "2. Ders Öğrenci", "kendi_sesim.wav", "90%", "Çalındı", false},
                  {"08:30", "1. Ders Öğrenci", "melodik_carpan.wav", "70%",
                   "Yerleşik sesle çalındı: ses dosyası bulunamadı", false},
                  {"07:50", "Sabah Öğretmen", "—", "—",
                   "Kaçırıldı: bilgisayar uykudaydı ya da saat ileri alındı", true},
              }));

    // The columns keep their widths in every row: nothing overlaps, nothing runs out of the row.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Runs after several event passes so the layout has settled. Each column must start at or
    // after the previous one's right edge, have a width, and end inside its row.
    for (QWidget* satir : d.liste->findChildren<QWidget*>("gecmisSatiri")) {
        int sag = 0;
        for (const char* ad :
             {"gecmisSaat", "gecmisZil", "gecmisSes", "gecmisSeviye", "gecmisSonuc"}) {
            auto* e = satir->findChild<QWidget*>(ad);
            EXPECT_GE(e->x(), sag) << ad;
            EXPECT_GT(e->width(), 0) << ad;
            sag = e->x() + e->width();
        }
        EXPECT_LE(sag, satir->width());
    }

    // Opening it again brings the same dialog up to date instead of a second one.
    k.app().depo.gecmise_ekle(
        {0, "2026-12-14 10:00", "3. Ders Öğrenci", "kendi_sesim.wav", 90, ZilDurumu::Calindi, ""});
    // Opening again returns the same dialog object, now showing five rows with the new bell on
    // top.
    EXPECT_EQ(&ac(k), &d);
    EXPECT_EQ(satirlar(d).size(), 5u);
    EXPECT_EQ(satirlar(d)[0].zil, "3. Ders Öğrenci");
}

TEST(Gecmis, KlavyeIleAcilir) {
    PencereKurulumu k(false, {}, gecmis_verisi);
    OdaklanirCerceve* alan = pano(k).son_alan;
    EXPECT_EQ(alan->focusPolicy(), Qt::TabFocus) << "reached with Tab, as the buttons are";
    // Return, Enter and Space each open the history. The QPointer turns null once closing deletes
    // the dialog, so each key opens a fresh one.
    for (Qt::Key tus : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(tus);
        QTest::keyClick(alan, tus);
        QPointer<GecmisDiyalogu> d = pano(k).gecmis_penceresi;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(satirlar(*d).size(), 4u);
        d->kapat_btn->click();  // closing deletes it
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.isNull(); }, test::BEKLEME_MS));
    }
    // Any other key leaves the dashboard without a dialog.
    QTest::keyClick(alan, Qt::Key_A);
    EXPECT_EQ(pano(k).gecmis_penceresi, nullptr) << "other keys do nothing";
}

// With no history, the list shows the gecmisBos label and exporting is disabled.
TEST(Gecmis, BosGecmis) {
    PencereKurulumu k;
    GecmisDiyalogu& d = ac(k);
    EXPECT_TRUE(satirlar(d).empty());
    auto* bos = d.liste->findChild<QLabel*>("gecmisBos");
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->text(), "Son 7 günde kayıtlı zil yok.");
    EXPECT_FALSE(d.aktar_btn->isEnabled()) << "nothing to export";
}

TEST(Gecmis, CsvOlarakDisaAktarir) {
    PencereKurulumu k(false, {}, gecmis_verisi);
    GecmisDiyalogu& d = ac(k);
    EXPECT_EQ(d.aktar_btn->text(), "CSV olarak dışa aktar");
    EXPECT_TRUE(d.aktar_btn->toolTip().contains("başına ' eklenir"))
        << "says how formulas are kept";

    // No save path is queued, so the file dialog returns nothing; only its "kaydet" box is
    // recorded, and nothing is written.
    d.aktar_btn->click();  // the user cancels the file dialog
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0].tur, "kaydet");
    // The suggested name carries today's date from the window's clock.
    EXPECT_EQ(k.diyalog->son_onerilen, "zil_gecmisi_2026-12-14.csv");
    EXPECT_TRUE(k.diyalog->son_suzgecler.first().contains("*.csv"));

    const fs::path hedef = test::yeni_dizin("disa_aktarma") / "geçmiş.csv";
    // The file already has content, to show that the export overwrites it.
    test::dosya_yaz(hedef, "eski içerik, üzerine yazılır");
    k.diyalog->kayit_yollari.push_back(QString::fromStdString(test::utf8(hedef)));
    d.aktar_btn->click();
    // A UTF-8 byte order mark, semicolon separators and CRLF endings. Dates are written dd.MM.yyyy
    // and the level as a bare number, so the missed bell shows 0 and an empty sound. Status and
    // reason get separate columns. The row outside the seven days is absent.
    EXPECT_EQ(oku(hedef),
              "\xEF\xBB\xBF"
              "Tarih;Saat;Zil;Ses;Seviye;Sonuç;Neden\r\n"
              "14.12.2026;09:40;2. Ders Çıkış;elektronik_zil.wav;80;Çalınamadı;ses aygıtı "
              "bulunamadı\r\n"
              "14.12.2026;09:00;2. Ders Öğrenci;kendi_sesim.wav;90;Çalındı;\r\n"
              "08.12.2026;08:30;1. Ders Öğrenci;melodik_carpan.wav;70;Yerleşik sesle "
              "çalındı;ses dosyası bulunamadı\r\n"
              "08.12.2026;07:50;Sabah Öğretmen;;0;Kaçırıldı;bilgisayar uykudaydı ya da saat "
              "ileri alındı\r\n");
    // Three boxes: the cancelled save, this save and the information box naming the written path.
    ASSERT_EQ(k.diyalog->kutular.size(), 3u);
    EXPECT_EQ(k.diyalog->kutular[2].tur, "bilgi");
    EXPECT_EQ(k.diyalog->kutular[2].mesaj, "Zil geçmişi kaydedildi:\n" + test::utf8(hedef));
    EXPECT_EQ(k.app().durum->text(), "Zil geçmişi kaydedildi");
}

// Each heading stands over its column, with a few rows and with a list long enough to scroll.
TEST(Gecmis, BasliklarSutunlarininUstunde) {
    PencereKurulumu k(false, {}, gecmis_verisi);
    // The first pass uses the seed data only. The second adds 40 bells on 13.12, enough to scroll.
    // ac reuses the same dialog both times.
    for (int ek : {0, 40}) {
        for (int i = 0; i < ek; ++i)
            k.app().depo.gecmise_ekle({0, "2026-12-13 08:00", "Ders " + std::to_string(i),
                                       "klasik_zil.wav", 90, ZilDurumu::Calindi, ""});
        GecmisDiyalogu& d = ac(k);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QWidget* satir = d.liste->findChild<QWidget*>("gecmisSatiri");
        ASSERT_NE(satir, nullptr);
        // The vertical scroll bar appears only in the pass with the extra rows.
        EXPECT_EQ(d.findChild<QScrollArea*>()->verticalScrollBar()->isVisible(), ek > 0);
        const std::pair<const char*, const char*> sutunlar[] = {{"Saat", "gecmisSaat"},
                                                                {"Zil", "gecmisZil"},
                                                                {"Ses", "gecmisSes"},
                                                                {"Seviye", "gecmisSeviye"},
                                                                {"Sonuç", "gecmisSonuc"}};
        for (const auto& [baslik_metni, sutun_adi] : sutunlar) {
            QLabel* baslik = nullptr;
            // A heading is a label with the column's text that is not inside the list, so row
            // labels holding the same word are not picked up.
            for (QLabel* e : d.findChildren<QLabel*>())
                if (e->text() == baslik_metni && !d.liste->isAncestorOf(e)) baslik = e;
            ASSERT_NE(baslik, nullptr) << baslik_metni;
            auto* sutun = satir->findChild<QWidget*>(sutun_adi);
            // Both positions are mapped into dialog coordinates, so a visible scroll bar shifting
            // the rows would show up as a mismatch with the headings.
            EXPECT_EQ(baslik->mapTo(&d, QPoint(0, 0)).x(), sutun->mapTo(&d, QPoint(0, 0)).x())
                << baslik_metni << ", " << ek << " more rows";
        }
    }
}
