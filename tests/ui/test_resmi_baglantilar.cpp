// The official links page, headless through its widgets: every way into a card opens its address.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/resmi_baglantilar.h"

using namespace vz;
using test::dugme;
using test::PencereKurulumu;
using test::sayfa;

namespace {

void tikla(QWidget* w) {
    const QPointF orta(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent bas(QEvent::MouseButtonPress, orta, w->mapToGlobal(orta), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QMouseEvent birak(QEvent::MouseButtonRelease, orta, w->mapToGlobal(orta), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &bas);
    QApplication::sendEvent(w, &birak);
}

}  // namespace

TEST(BaglantilarSayfa, UcTiklamaHedefiAyniAdresiAcar) {
    PencereKurulumu k;
    auto& p = sayfa<BaglantilarSayfa>(k, "baglantilar");
    QApplication::processEvents();
    std::vector<QWidget*> kartlar;
    for (QWidget* w : p.findChildren<QWidget*>("kart")) kartlar.push_back(w);
    ASSERT_EQ(kartlar.size(), PORTALLAR.size());
    for (size_t i = 0; i < kartlar.size(); ++i) {
        const QString adres = QString::fromUtf8(PORTALLAR[i].url);
        EXPECT_TRUE(adres.startsWith("https://")) << adres.toStdString();
        k.acilan_adresler->clear();
        tikla(kartlar[i]);
        tikla(kartlar[i]->findChild<QWidget*>("portalIc"));
        dugme(kartlar[i], "Aç  →")->click();
        EXPECT_EQ(k.acilan_adresler->join(" | ").toStdString(),
                  QStringList({adres, adres, adres}).join(" | ").toStdString());
    }
    EXPECT_TRUE(QString::fromUtf8(PORTALLAR[5].url).endsWith("/edys-web/sistemeGiris.xhtml"));
    // Each card's mark is a delivered picture, not an emoji of some font.
    for (QWidget* kart : kartlar) {
        auto* isaret = kart->findChild<QLabel*>("isaret");
        ASSERT_NE(isaret, nullptr);
        EXPECT_FALSE(isaret->pixmap().isNull())
            << isaret->property("isaret").toString().toStdString();
    }
    // Three equal columns; the seventh card alone in the last row, as wide as the others.
    k.app().resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(kartlar[6]->width(), kartlar[0]->width());
    EXPECT_EQ(kartlar[1]->width(), kartlar[0]->width());
    EXPECT_EQ(kartlar[6]->mapTo(&p, QPoint()).x(), kartlar[0]->mapTo(&p, QPoint()).x());
}
