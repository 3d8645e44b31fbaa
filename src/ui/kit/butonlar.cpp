/*
 * Builds the kit's coloured push buttons, the small delete button, the painted on/off switch and
 * two clickable frames. Every push button gets its colours from a style sheet and carries the
 * shared keyboard focus frame. A non-empty action is connected to `clicked` with the button itself
 * as the context object, so the connection ends when the button is destroyed. `OdaklanirCerceve`
 * adds Tab focus and Enter/Space to the mouse click that `TiklanirCerceve` handles.
 */
#include "kit/butonlar.h"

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

namespace vz {

namespace {

// One button kind's colours and font; a null `kenar` also chooses how the disabled state is
// filled.
struct ButonRenkleri {
    const char* dolgu;
    const char* uzerinde;
    const char* yazi;
    const char* kenar;  // nullptr: no border
    Aile aile;
    const char* odak;  // the frame of keyboard focus
};

// Shared builder for the three push button kinds; only the colour set differs between them.
QPushButton* buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                   const ButonSecenek& secenek, const ButonRenkleri& r) {
    auto* b = new QPushButton(metin, parent);
    // Bordered kinds turn transparent when disabled, while filled kinds take the pale fill, so a
    // disabled button still reads as a button.
    const QString kenar = r.kenar ? QString("1px solid %1").arg(renk(r.kenar)) : QString("none");
    // A button that cannot be pressed now (nothing chosen, nothing playing) must look so.
    const QString kapali_dolgu = r.kenar ? QString("transparent") : renk(PALE_FILL);
    // The chained `arg` calls fill the markers in order: the first call fills %1–%3, the second
    // fills the radius into %4, and the third fills %5–%7.
    b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: %3; border-radius: "
                             "%4px; padding: 0 12px; }"
                             "QPushButton:hover { background: %5; }"
                             "QPushButton:disabled { background: %6; color: %7; }")
                         .arg(renk(r.dolgu), renk(r.yazi), kenar)
                         .arg(secenek.yaricap)
                         .arg(renk(r.uzerinde), kapali_dolgu, renk(TEXT_MUTED)) +
                     odak_kenari(r.odak));
    klavye_odagi(b);
    b->setFont(yazi(r.aile, 13));
    b->setFixedHeight(secenek.yukseklik);
    // With no width given, the button keeps its natural width and only the height is fixed.
    if (secenek.genislik) b->setFixedWidth(*secenek.genislik);
    b->setCursor(Qt::PointingHandCursor);
    // An empty action connects nothing, so the button can be wired up later by the caller.
    if (komut)
        QObject::connect(b, &QPushButton::clicked, b, [komut = std::move(komut)] { komut(); });
    return b;
}

}  // namespace

QPushButton* birincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                            ButonSecenek secenek) {
    // Primary kind: an orange fill with no border, semibold text and a brown focus frame.
    return buton(parent, metin, std::move(komut), secenek,
                 {BRAND_ORANGE, BRAND_ORANGE_DARK, TEXT_ON_ORANGE, nullptr, Aile::SegoeUISemibold,
                  BRAND_BROWN});
}

QPushButton* ikincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek) {
    // Secondary kind: transparent with an input-coloured border and a pale hover fill.
    return buton(
        parent, metin, std::move(komut), secenek,
        {"transparent", PALE_FILL, BRAND_BROWN, INPUT_BORDER, Aile::SegoeUI, BRAND_ORANGE});
}

QPushButton* tehlike_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek) {
    // Danger kind: a red fill with a literal hover colour, like the primary kind in font and focus
    // frame.
    return buton(parent, metin, std::move(komut), secenek,
                 {WARN_RED, "#B94440", CARD_BG, nullptr, Aile::SegoeUISemibold, BRAND_BROWN});
}

// Always labelled "Sil" and always 44 px wide; only the height follows the caller's row.
QPushButton* kucuk_sil_butonu(QWidget* parent, int yukseklik, std::function<void()> komut) {
    auto* b = new QPushButton("Sil", parent);
    b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: none; "
                             "border-radius: 6px; } QPushButton:hover { background: %3; }")
                         .arg(renk(DELETE_FILL), renk(WARN_RED), renk(DELETE_HOVER)) +
                     odak_kenari(WARN_RED));
    klavye_odagi(b);
    b->setFixedSize(44, yukseklik);
    b->setCursor(Qt::PointingHandCursor);
    if (komut)
        QObject::connect(b, &QPushButton::clicked, b, [komut = std::move(komut)] { komut(); });
    return b;
}

Anahtar::Anahtar(QWidget* parent, const QString& metin) : QAbstractButton(parent) {
    setText(metin);
    // Being checkable lets `QAbstractButton` flip the state on each click or Space press;
    // `paintEvent` only draws that state.
    setCheckable(true);
    klavye_odagi(this);
    setFont(yazi(Aile::SegoeUI, 13));
    setCursor(Qt::PointingHandCursor);
}

QSize Anahtar::sizeHint() const {
    // The 58 px prefix matches where `paintEvent` starts the text: a 44 px track drawn from x = 1,
    // plus a gap. For example, text 60 px wide gives a width of 118, and the height never drops
    // below 24, so the 22 px track fits.
    return {48 + 10 + fontMetrics().horizontalAdvance(text()),
            std::max(24, fontMetrics().height() + 4)};
}

void Anahtar::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    // The track is centred vertically: with a height of 30, its top is at 4.
    const QRectF iz(1, (height() - 22) / 2.0, 44, 22);
    boya.setPen(Qt::NoPen);
    boya.setBrush(isChecked() ? QColor(BRAND_ORANGE) : QColor("#C9BBAA"));
    boya.drawRoundedRect(iz, 11, 11);
    if (hasFocus()) {  // keyboard focus: a ring around the track
        boya.setPen(QPen(QColor(BRAND_BROWN), 2));
        boya.setBrush(Qt::NoBrush);
        boya.drawRoundedRect(iz.adjusted(-0.5, -0.5, 0.5, 0.5), 11.5, 11.5);
        boya.setPen(Qt::NoPen);
    }
    boya.setBrush(QColor(CARD_BG));
    // The 18 px knob sits 2 px inside either end. The track spans 1 to 45, so "on" puts the knob
    // at 25 (ending at 43) and "off" puts it at 3.
    const qreal x = isChecked() ? iz.right() - 20 : iz.left() + 2;
    boya.drawEllipse(QRectF(x, iz.top() + 2, 18, 18));
    boya.setPen(QColor(BRAND_BROWN));  // switches sit on white cards in both appearances
    boya.drawText(QRect(58, 0, width() - 58, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

TiklanirCerceve::TiklanirCerceve(QWidget* parent, std::function<void()> tiklama)
    : QFrame(parent), tiklama_(std::move(tiklama)) {
    setCursor(Qt::PointingHandCursor);
}

void TiklanirCerceve::mouseReleaseEvent(QMouseEvent* olay) {
    // A release outside the frame is ignored, so pressing and dragging away cancels the click.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) &&
        tiklama_) {
        olay->accept();  // handled here: the frame's parent does not open it again
        tiklama_();
        return;
    }
    QFrame::mouseReleaseEvent(olay);
}

OdaklanirCerceve::OdaklanirCerceve(QWidget* parent, const QString& ad,
                                   std::function<void()> tiklama)
    : TiklanirCerceve(parent, tiklama), tiklama_(std::move(tiklama)) {
    setObjectName(ad);
    // Only Tab gives the focus; a mouse click does not, so the orange frame appears only for
    // keyboard use.
    setFocusPolicy(Qt::TabFocus);
    // The frame is always there, transparent until focused, so the focus moves nothing.
    setStyleSheet(QString("QFrame#%1 { background: transparent; border: 2px solid transparent; "
                          "border-radius: 10px; } QFrame#%1:focus { border-color: %2; }")
                      .arg(ad, renk(BRAND_ORANGE)));
}

void OdaklanirCerceve::keyPressEvent(QKeyEvent* olay) {
    const int tus = olay->key();
    // Auto-repeat is skipped, so holding Enter or Space runs the action once.
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Space) && tiklama_ &&
        !olay->isAutoRepeat()) {
        olay->accept();
        tiklama_();
        return;
    }
    TiklanirCerceve::keyPressEvent(olay);
}

}  // namespace vz
