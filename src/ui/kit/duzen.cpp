/*
 * Implements the wrapping row layout, the transparent scroll area with its content column, list
 * emptying and the light dialog look. `AkisDuzeni` keeps its items in a vector and uses one
 * placement routine, `yerlestir`, both to measure a height for a given width and to place the
 * items for real, so the height it reports matches the placement. `kaydirma_alani` returns the
 * area, its content widget and that widget's column layout together, so callers add rows to
 * `dizi`. `dizi_temizle` is meant to empty such a column before it is refilled.
 */
#include "kit/duzen.h"

#include "kit/tema.h"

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

// `aralik` serves as both the gap between items on a line and the gap between lines; the layout
// has no margins of its own.
AkisDuzeni::AkisDuzeni(QWidget* parent, int aralik) : QLayout(parent), aralik_(aralik) {
    setContentsMargins(0, 0, 0, 0);
}

AkisDuzeni::~AkisDuzeni() {
    while (QLayoutItem* oge = takeAt(0)) delete oge;
}

void AkisDuzeni::addItem(QLayoutItem* oge) { ogeler_.push_back(oge); }

QLayoutItem* AkisDuzeni::itemAt(int sira) const {
    // An out-of-range index gives null, which is how `QLayout` callers detect the end.
    return sira >= 0 && sira < count() ? ogeler_[static_cast<size_t>(sira)] : nullptr;
}

QLayoutItem* AkisDuzeni::takeAt(int sira) {
    if (sira < 0 || sira >= count()) return nullptr;
    QLayoutItem* oge = ogeler_[static_cast<size_t>(sira)];
    // Erasing shifts later items down, so their indexes drop by one.
    ogeler_.erase(ogeler_.begin() + sira);
    return oge;
}

int AkisDuzeni::heightForWidth(int genislik) const {
    // A dry run: the same placement with nothing moved, against a rect of the given width.
    return yerlestir(QRect(0, 0, genislik, 0), false);
}

QSize AkisDuzeni::minimumSize() const {
    QSize boyut;
    // The widest minimum is used rather than a sum, since the items can wrap down to one per line.
    for (QLayoutItem* oge : ogeler_) boyut = boyut.expandedTo(oge->minimumSize());
    const QMargins m = contentsMargins();
    return boyut + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void AkisDuzeni::setGeometry(const QRect& alan) {
    QLayout::setGeometry(alan);
    yerlestir(alan, true);
}

// Places the items line by line and returns the height they take.
int AkisDuzeni::yerlestir(const QRect& alan, bool uygula) const {
    const QRect ic = alan.marginsRemoved(contentsMargins());
    int x = ic.x(), y = ic.y(), satir_yuksekligi = 0;
    for (QLayoutItem* oge : ogeler_) {
        if (oge->isEmpty()) continue;
        const QSize boyut = oge->sizeHint();
        // An item wraps only when it is not first on its line and would pass the right edge. For
        // example, with an inner width of 200 and items 120 wide with an 8 px gap, the second item
        // would reach 248, so it starts a new line. An item wider than the whole line still gets a
        // line of its own.
        if (x > ic.x() && x + boyut.width() > ic.right() + 1) {
            x = ic.x();
            y += satir_yuksekligi + aralik_;
            satir_yuksekligi = 0;
        }
        if (uygula) oge->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + aralik_;
        satir_yuksekligi = std::max(satir_yuksekligi, boyut.height());
    }
    const QMargins m = contentsMargins();
    // The height counts from the area's top, so it includes the top margin, the lines and their
    // gaps, and the bottom margin: two rows of 38 with a gap of 8 give 84.
    return y + satir_yuksekligi - alan.y() + m.bottom();
}

KaydirmaAlani kaydirma_alani(QWidget* parent) {
    auto* alan = new QScrollArea(parent);
    // Resizable content follows the viewport width, so only vertical scrolling arises from wrapped
    // rows.
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    // A thin bar in the kit's beige, the same in both appearances since pages stay beige.
    alan->setStyleSheet(
        QString("QScrollArea { background: transparent; border: none; }"
                "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
                "QScrollBar::handle:vertical { background: %1; border-radius: 4px; "
                "min-height: 28px; }"
                "QScrollBar::handle:vertical:hover { background: %2; }"
                "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical "
                "{ background: transparent; }")
            .arg(renk(INPUT_BORDER), renk(TEXT_MUTED)));
    // An unfilled viewport lets the page's own background show through.
    alan->viewport()->setAutoFillBackground(false);
    auto* icerik = new QWidget();
    icerik->setObjectName("kaydirmaIcerigi");
    icerik->setStyleSheet("QWidget#kaydirmaIcerigi { background: transparent; }");
    auto* dizi = new QVBoxLayout(icerik);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    // The content is never smaller than its rows' minimum, so the area scrolls instead of
    // squeezing them.
    dizi->setSizeConstraint(QLayout::SetMinimumSize);
    alan->setWidget(icerik);
    return {alan, icerik, dizi};
}

void dizi_temizle(QLayout* dizi) {
    while (QLayoutItem* oge = dizi->takeAt(0)) {
        // The widget is destroyed along with its item; an item that holds a layout rather than a
        // widget has a null `widget()`, and deleting null does nothing.
        delete oge->widget();
        delete oge;
    }
}

void acik_pencere_bicimi(QDialog* pencere, const char* ad) {
    pencere->setObjectName(ad);
    QPalette palet = pencere->palette();
    // The palette covers what the style sheet below does not reach, such as text and highlight
    // colours.
    for (auto [rol, deger] : {std::pair{QPalette::Window, PAGE_BG},
                              {QPalette::Base, CARD_BG},
                              {QPalette::AlternateBase, PAGE_BG},
                              {QPalette::Button, CARD_BG},
                              {QPalette::Text, BRAND_BROWN},
                              {QPalette::WindowText, BRAND_BROWN},
                              {QPalette::ButtonText, BRAND_BROWN},
                              {QPalette::Highlight, BRAND_ORANGE},
                              {QPalette::HighlightedText, BRAND_BROWN}})
        palet.setColor(rol, QColor(renk(deger)));
    pencere->setPalette(palet);
    // %4 (card background) fills the inputs and track, %5 the borders, %6 orange the ticks and
    // progress chunk, and %7 the checked border and the hover.
    pencere->setStyleSheet(
        QString("QDialog#%1 { background: %2; } QDialog#%1 QLabel { color: %3; } "
                "QCheckBox { color: %3; } "
                "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid %5; "
                "border-radius: 3px; background: %4; } "
                "QCheckBox::indicator:checked { background: %6; border-color: %7; } "
                "QListWidget { background: %4; color: %3; border: 1px solid %5; "
                "border-radius: 6px; padding: 4px; } QListWidget::item { padding: 3px 2px; } "
                "QProgressBar { background: %4; border: 1px solid %5; border-radius: 5px; "
                "min-height: 10px; max-height: 10px; } "
                "QProgressBar::chunk { background: %6; border-radius: 4px; } "
                // A stock button of such a window (a progress window's İptal) drawn light too.
                "QDialog#%1 > QPushButton { background: %4; color: %3; border: 1px solid %5; "
                "border-radius: 6px; padding: 5px 18px; } "
                "QDialog#%1 > QPushButton:hover { border-color: %7; }")
            .arg(QString::fromLatin1(ad), renk(PAGE_BG), renk(BRAND_BROWN), renk(CARD_BG),
                 renk(INPUT_BORDER), renk(BRAND_ORANGE), renk(BRAND_ORANGE_DARK)));
}

}  // namespace vz
