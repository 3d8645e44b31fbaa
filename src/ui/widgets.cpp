/*
 * Builds the program's shared widgets and appearance. Every button goes through one private
 * builder that takes a colour set chosen by the public variant. Cards, notice boxes and labels are
 * styled with Qt style sheets whose colour strings pass through `renk`. `gorunum_uygula` sets
 * Fusion with a dark or a standard palette for the whole application. `TuruncuSecici` keeps its
 * shown text in `gosterilen_`, apart from its entries: the user's choice or `metni_ayarla` sets
 * it, `girdileri_ayarla` leaves it alone, and `paintEvent` draws it.
 */
#include "widgets.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStylePainter>

#include "config.h"

namespace vz {

namespace {

// One colour set per button kind. Every string goes through `renk` into the style sheet, and
// `aile` picks the font at 13 px.
struct ButonRenkleri {
    const char* dolgu;
    const char* uzerinde;
    const char* yazi;
    const char* kenar;  // nullptr: no border
    Aile aile;
};

// The chained `arg` calls fill the lowest markers left: the three-string call fills %1 to %3, then
// the radius fills %4 and the hover colour fills %5. The default radius of 10 gives
// "border-radius: 10px".
QPushButton* buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                   const ButonSecenek& secenek, const ButonRenkleri& r) {
    auto* b = new QPushButton(metin, parent);
    // With a null `kenar` the style sheet says "border: none" rather than formatting a null
    // colour.
    const QString kenar = r.kenar ? QString("1px solid %1").arg(renk(r.kenar)) : QString("none");
    b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: %3; border-radius: "
                             "%4px; padding: 0 12px; }"
                             "QPushButton:hover { background: %5; }")
                         .arg(renk(r.dolgu), renk(r.yazi), kenar)
                         .arg(secenek.yaricap)
                         .arg(renk(r.uzerinde)));
    b->setFont(yazi(r.aile, 13));
    b->setFixedHeight(secenek.yukseklik);
    // When no width is given, only the height is fixed and the layout decides the width.
    if (secenek.genislik) b->setFixedWidth(*secenek.genislik);
    b->setCursor(Qt::PointingHandCursor);
    // An empty `std::function` is never connected, so clicking does nothing instead of calling an
    // empty target. Using `b` as the context ends the connection when the button is destroyed.
    if (komut)
        QObject::connect(b, &QPushButton::clicked, b, [komut = std::move(komut)] { komut(); });
    return b;
}

// The two-argument `setColor` calls set a role for every colour group. The three Disabled calls
// come after them so they override those roles; placed first, they would be overwritten.
QPalette koyu_palet() {
    QPalette p;
    const QColor zemin(0x2b, 0x2b, 0x2b), taban(0x1e, 0x1e, 0x1e), yazi_rengi(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, zemin);
    p.setColor(QPalette::WindowText, yazi_rengi);
    p.setColor(QPalette::Base, taban);
    p.setColor(QPalette::AlternateBase, zemin);
    p.setColor(QPalette::ToolTipBase, zemin);
    p.setColor(QPalette::ToolTipText, yazi_rengi);
    p.setColor(QPalette::Text, yazi_rengi);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, yazi_rengi);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x5a, 0x9b, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x8c, 0x8c, 0x8c));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

}  // namespace

void gorunum_uygula(bool koyu) {
    // The style is replaced only when it is not already Fusion, so repeated calls keep the
    // existing style object.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    // This reads `style()` after the possible switch, so the light palette is Fusion's own
    // standard palette.
    QApplication::setPalette(koyu ? koyu_palet() : QApplication::style()->standardPalette());
}

QPushButton* birincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                            ButonSecenek secenek) {
    return buton(parent, metin, std::move(komut), secenek,
                 {BRAND_ORANGE, BRAND_ORANGE_DARK, TEXT_ON_ORANGE, nullptr, Aile::SegoeUISemibold});
}

QPushButton* ikincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek) {
    return buton(parent, metin, std::move(komut), secenek,
                 {"transparent", PALE_FILL, BRAND_BROWN, INPUT_BORDER, Aile::SegoeUI});
}

QPushButton* tehlike_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek) {
    return buton(parent, metin, std::move(komut), secenek,
                 {WARN_RED, "#B94440", CARD_BG, nullptr, Aile::SegoeUISemibold});
}

QPushButton* kucuk_sil_butonu(QWidget* parent, int yukseklik, std::function<void()> komut) {
    auto* b = new QPushButton("Sil", parent);
    b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: none; "
                             "border-radius: 6px; } QPushButton:hover { background: %3; }")
                         .arg(renk(DELETE_FILL), renk(WARN_RED), renk(DELETE_HOVER)));
    // The width is fixed at 44; the height comes from the caller so the button matches its row.
    b->setFixedSize(44, yukseklik);
    b->setCursor(Qt::PointingHandCursor);
    if (komut)
        QObject::connect(b, &QPushButton::clicked, b, [komut = std::move(komut)] { komut(); });
    return b;
}

Kart::Kart(QWidget* parent) : QFrame(parent) {
    // The `#kart` selector confines the frame style to this widget. Without it, the rule would
    // cascade to every child QFrame.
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

QLabel* etiket(QWidget* parent, const QString& metin, const QFont& yazi_tipi, const char* renk_) {
    auto* e = new QLabel(metin, parent);
    e->setFont(yazi_tipi);
    // The background and border are cleared so the label draws only its text over whatever it sits
    // on.
    e->setStyleSheet(QString("color: %1; background: transparent; border: none;").arg(renk(renk_)));
    return e;
}

QLabel* baslik_etiket(QWidget* parent, const QString& metin, int boyut) {
    return etiket(parent, metin, yazi(Aile::SegoeUISemibold, boyut), BRAND_BROWN);
}

QLabel* alt_etiket(QWidget* parent, const QString& metin) {
    return etiket(parent, metin, yazi(Aile::SegoeUI, 12), TEXT_MUTED);
}

TuruncuSecici::TuruncuSecici(QWidget* parent) : QComboBox(parent) {
    setStyleSheet(
        QString("QComboBox { background: %1; color: %2; border: none; border-radius: 6px; "
                "padding: 4px 10px; }"
                "QComboBox::drop-down { background: %3; width: 26px; border: none; "
                "border-top-right-radius: 6px; border-bottom-right-radius: 6px; }")
            .arg(renk(BRAND_ORANGE), renk(TEXT_ON_ORANGE), renk(BRAND_ORANGE_DARK)));
    setCursor(Qt::PointingHandCursor);
    // `activated` fires only on a user choice, including re-choosing the same entry. Code that
    // changes the current index does not reach `gosterilen_` or `secildi`.
    connect(this, &QComboBox::activated, this, [this](int sira) {
        gosterilen_ = itemText(sira);
        emit secildi(sira);
    });
}

void TuruncuSecici::girdileri_ayarla(const QStringList& girdiler) {
    // The blocker stops index-change signals while the entries are cleared and refilled.
    // `gosterilen_` is not touched, so the shown text survives the refill.
    const QSignalBlocker sessiz(this);
    clear();
    addItems(girdiler);
    update();
}

void TuruncuSecici::metni_ayarla(const QString& metin) {
    gosterilen_ = metin;
    update();
}

// Draws the text set from code rather than the current entry's, so any text can stand there.
void TuruncuSecici::paintEvent(QPaintEvent*) {
    QStylePainter boya(this);
    QStyleOptionComboBox secenek;
    initStyleOption(&secenek);
    // This replaces the current entry's text in the style option; the frame and the label are both
    // drawn from that option.
    secenek.currentText = gosterilen_;
    boya.drawComplexControl(QStyle::CC_ComboBox, secenek);
    boya.drawControl(QStyle::CE_ComboBoxLabel, secenek);
}

}  // namespace vz
