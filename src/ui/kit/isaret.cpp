/*
 * Builds the fixed-size labels of the pages' marks, loading each picture from the program's
 * resource folder by its name and scaling it to the screen's pixel density.
 */
#include "kit/isaret.h"

#include <QPixmap>

#include "sistem/yollar.h"

namespace vz {

QLabel* isaret_etiketi(QWidget* parent, const QString& ad, int boyut) {
    auto* etiket = new QLabel(parent);
    // The object name and the mark's name as a property let style sheets and code tell the marks
    // apart.
    etiket->setObjectName("isaret");
    etiket->setProperty("isaret", ad);
    etiket->setFixedSize(boyut, boyut);
    etiket->setStyleSheet("background: transparent;");
    const QPixmap resim(
        QString::fromStdString(yol_metni(kaynak_yolu("assets/isaretler/" + ad.toStdString()))));
    if (resim.isNull()) return etiket;
    // Drawn at twice the size, so a high-density screen gets it sharp.
    const qreal oran = etiket->devicePixelRatioF();
    QPixmap olcekli =
        resim.scaled(QSize(boyut, boyut) * oran, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    olcekli.setDevicePixelRatio(oran);
    etiket->setPixmap(olcekli);
    return etiket;
}

}  // namespace vz
