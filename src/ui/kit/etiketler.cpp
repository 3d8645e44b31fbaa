#include "kit/etiketler.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "ortak/sabitler.h"

#include "ortak/sabitler.h"

namespace vz {

Kart::Kart(QWidget* parent) : QFrame(parent) {
    setObjectName("kart");
    setStyleSheet(
        QString("QFrame#kart { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(renk(CARD_BG), renk(CARD_BORDER)));
}

DuyuruKutusu::DuyuruKutusu(QWidget* parent) : QFrame(parent) {
    setObjectName("duyuru");
    setStyleSheet(
        QString("QFrame#duyuru { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(renk(NOTICE_BG), renk(NOTICE_BORDER)));
}

// Only for the label itself: a rule without a selector also reaches the label's tooltip, a window
// of its own that would turn transparent (black) with the label's text colour.
void yazi_rengi(QLabel* e, const char* renk_) {
    e->setStyleSheet(QString("QLabel:!window { color: %1; background: transparent; border: none; }")
                         .arg(renk(renk_)));
}

QLabel* etiket(QWidget* parent, const QString& metin, const QFont& yazi_tipi, const char* renk_) {
    auto* e = new QLabel(metin, parent);
    e->setFont(yazi_tipi);
    yazi_rengi(e, renk_);
    return e;
}

QLabel* baslik_etiket(QWidget* parent, const QString& metin, int boyut) {
    return etiket(parent, metin, yazi(Aile::SegoeUISemibold, boyut), BRAND_BROWN);
}

QLabel* alt_etiket(QWidget* parent, const QString& metin) {
    return etiket(parent, metin, yazi(Aile::SegoeUI, 12), TEXT_MUTED);
}

KisaltanEtiket::KisaltanEtiket(QWidget* parent, const QString& metin, const QFont& yazi_tipi,
                               const char* renk_, int satir)
    : QLabel(metin, parent), satir_(std::max(1, satir)) {
    setFont(yazi_tipi);
    yazi_rengi(this, renk_);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QStringList KisaltanEtiket::satirlar(int genislik, int en_cok) const {
    const QFontMetrics olcu(font());
    QStringList sonuc;
    QTextLayout duzen(text(), font());
    duzen.beginLayout();
    for (int i = 0; i < en_cok; ++i) {
        QTextLine satir = duzen.createLine();
        if (!satir.isValid()) break;
        satir.setLineWidth(genislik);
        if (i == en_cok - 1) {  // the last line allowed takes the rest of the text, shortened
            sonuc << olcu.elidedText(text().mid(satir.textStart()).trimmed(), Qt::ElideRight,
                                     genislik);
            break;
        }
        sonuc << text().mid(satir.textStart(), satir.textLength()).trimmed();
    }
    duzen.endLayout();
    return sonuc;
}

QString KisaltanEtiket::gorunen() const {
    // A layout squeezed lower than the lines it was asked for (a short window, warnings above)
    // gets the lines that fit, the last one shortened, rather than a line cut through.
    const QRect yer = contentsRect();
    const int sigan = std::max(1, yer.height() / QFontMetrics(font()).height());
    return satirlar(yer.width(), std::min(satir_, sigan)).join('\n');
}

bool KisaltanEtiket::kisaltildi() const {
    static const QRegularExpression bosluk("\\s");
    return gorunen().remove(bosluk) != text().remove(bosluk);
}

QSize KisaltanEtiket::sizeHint() const {
    const QFontMetrics olcu(font());
    const QMargins m = contentsMargins();
    // A modest wish: a long text must not make its column wider than its neighbours.
    const int genislik = std::min(olcu.horizontalAdvance(text()), 120);
    return {genislik + m.left() + m.right(), olcu.height() + m.top() + m.bottom()};
}

QSize KisaltanEtiket::minimumSizeHint() const {
    const QFontMetrics olcu(font());
    const QMargins m = contentsMargins();
    return {olcu.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
            olcu.height() + m.top() + m.bottom()};
}

int KisaltanEtiket::heightForWidth(int genislik) const {
    const QMargins m = contentsMargins();
    const auto n = satirlar(genislik - m.left() - m.right(), satir_).size();
    return static_cast<int>(std::max<qsizetype>(1, n)) * QFontMetrics(font()).height() + m.top() +
           m.bottom();
}

// The tooltip holds the whole text exactly while the label shows less of it; setText is not
// virtual, so it is brought up to date whenever the label is resized, drawn or hovered.
void KisaltanEtiket::ipucunu_guncelle() {
    const QString ipucu = kisaltildi() ? text() : QString();
    if (toolTip() != ipucu) setToolTip(ipucu);
}

bool KisaltanEtiket::event(QEvent* olay) {
    if (olay->type() == QEvent::ToolTip) ipucunu_guncelle();
    return QLabel::event(olay);
}

void KisaltanEtiket::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    ipucunu_guncelle();
}

void KisaltanEtiket::paintEvent(QPaintEvent*) {
    const QString metin = gorunen();
    ipucunu_guncelle();
    QPainter boya(this);
    boya.setFont(font());
    boya.setPen(palette().color(foregroundRole()));
    boya.drawText(contentsRect(), static_cast<int>(alignment()), metin);
}

}  // namespace vz
