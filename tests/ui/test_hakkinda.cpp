// The About page, headless through its widgets.

#include <gtest/gtest.h>

#include <QLabel>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/hakkinda.h"

using namespace vz;
using test::PencereKurulumu;
using test::sayfa;

TEST(HakkindaSayfa, KimlikVeSiteButonu) {
    EXPECT_EQ(ciplak_alan_adi("https://www.meb.gov.tr/"), "meb.gov.tr");
    EXPECT_EQ(ciplak_alan_adi("https://velmora-zil.example/indir"), "velmora-zil.example");
    PencereKurulumu k;
    auto& p = sayfa<HakkindaSayfa>(k, "hakkinda");
    auto* logo = p.findChild<QLabel*>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull()) << "the delivered logo";
    EXPECT_EQ(logo->size(), QSize(240, 174));
    QStringList metinler;
    // QStringList::contains matches whole elements, so each expected string must be the entire
    // text of one label, not part of a longer one.
    for (QLabel* e : p.findChildren<QLabel*>()) metinler << e->text();
    for (const char* beklenen :
         {"Velmora Zil", "Sürüm 1.0.0", "Okullar için modern zil otomasyonu", "ÜCRETSİZ ÜRÜN"})
        EXPECT_TRUE(metinler.contains(QString::fromUtf8(beklenen))) << beklenen;
    auto* site = p.findChild<QPushButton*>("siteButonu");
    // Two presses must give two recorded requests in acilan_adresler, so opening the site must not
    // be suppressed on repeat.
    site->click();
    site->click();
    EXPECT_EQ(k.acilan_adresler->size(), 2) << "each press asks the browser again";
    EXPECT_EQ(p.findChild<QLabel*>("lisansNotu")->maximumWidth(), 440);
}

// The notice wraps at 440 px into centred lines, and the layout gives it the height of all of
// them, at both window sizes.
TEST(HakkindaSayfa, LisansNotuSarilirHepsiGorunur) {
    PencereKurulumu k;
    // The window is resized before the page is fetched again, so each pass measures the page laid
    // out at that size.
    for (QSize boyut : {QSize(1040, 680), QSize(940, 620)}) {
        k.app().resize(boyut);
        auto& p = sayfa<HakkindaSayfa>(k, "hakkinda");
        auto* not_ = p.findChild<QLabel*>("lisansNotu");
        not_->setText(
            "Velmora Zil okullar için ücretsizdir. Satılamaz; ücret karşılığı "
            "dağıtılamaz. Değiştirilmiş sürümler aynı koşullarla paylaşılmalıdır.");
        // Layout requests are posted events, so several rounds are run to let the new text's sizes
        // settle before anything is read.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QFontMetrics olcu(not_->font());
        EXPECT_LE(not_->width(), 440);
        EXPECT_GE(not_->height(), 2 * olcu.height()) << "more than one line";
        // heightForWidth at the label's actual width is the height its wrapped lines need, so a
        // shorter label would clip the last line.
        EXPECT_GE(not_->height(), not_->heightForWidth(not_->width())) << "every line shows";
        EXPECT_TRUE(not_->alignment() & Qt::AlignHCenter);
        const QRect kutu = not_->parentWidget()->rect();
        const QPoint sol = not_->mapTo(not_->parentWidget(), QPoint(0, 0));
        // The left margin is sol.x() and the right margin is the box width minus sol.x() minus the
        // label width. In a 600 px box, a 440 px label at x=80 leaves 80 on each side. 2 px of
        // slack absorbs rounding.
        EXPECT_NEAR(sol.x(), kutu.width() - sol.x() - not_->width(), 2) << "centred in its box";
    }
}
