/*
 * Builds the kit's widgets: buttons, labels, cards, a flow layout, a scroll area, the orange
 * pickers, a switch and clickable frames, each styled through a style sheet made from the
 * palette's colour constants. All buttons go through one builder that turns a set of colours into
 * a style sheet, and every picker and slider shares one wheel filter created on first use.
 * gorunum_uygula switches the appearance for the whole program and repolishes the widgets already
 * built, so their style sheets take the new palette. KisaltanEtiket and AkisDuzeni get their sizes
 * from the same routine that draws or places their content, so the size they ask for matches what
 * is shown.
 */
#include "kit/widgets.h"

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
#include "zamanlama/saat_coz.h"

namespace vz {

QString odak_kenari(const char* renk_) {
    return QString("QPushButton:focus { outline: none; border: 2px solid %1; }").arg(renk(renk_));
}

void klavye_odagi(QAbstractButton* b) { b->setFocusPolicy(Qt::TabFocus); }

namespace {

// The colours and face of one kind of button; each pointer names a palette constant or a literal
// colour, turned into style sheet text by renk.
struct ButonRenkleri {
    const char* dolgu;
    const char* uzerinde;
    const char* yazi;
    const char* kenar;  // nullptr: no border
    Aile aile;
    const char* odak;  // the frame of keyboard focus
};

// Shared builder of the three button kinds. The chained arg calls fill the placeholders in order:
// the three-string arg takes %1 to %3, the int takes %4 (the corner radius) and the last takes %5,
// the hover colour. The focus rule is appended after the base rules, so its border applies only
// while the button has focus.
QPushButton* buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                   const ButonSecenek& secenek, const ButonRenkleri& r) {
    auto* b = new QPushButton(metin, parent);
    const QString kenar = r.kenar ? QString("1px solid %1").arg(renk(r.kenar)) : QString("none");
    b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: %3; border-radius: "
                             "%4px; padding: 0 12px; }"
                             "QPushButton:hover { background: %5; }")
                         .arg(renk(r.dolgu), renk(r.yazi), kenar)
                         .arg(secenek.yaricap)
                         .arg(renk(r.uzerinde)) +
                     odak_kenari(r.odak));
    klavye_odagi(b);
    b->setFont(yazi(r.aile, 13));
    b->setFixedHeight(secenek.yukseklik);
    // The width is fixed only when the options carry one; otherwise the layout decides it.
    if (secenek.genislik) b->setFixedWidth(*secenek.genislik);
    b->setCursor(Qt::PointingHandCursor);
    // An empty command leaves the button unconnected. The connection has the button as context, so
    // it ends with the button, and the lambda owns the moved command.
    if (komut)
        QObject::connect(b, &QPushButton::clicked, b, [komut = std::move(komut)] { komut(); });
    return b;
}

// The dark appearance: a grey window, a darker base for entry fields and lists, light text, and
// grey text for disabled widgets.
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

// A picker or slider under the pointer must not change while the user only scrolls the page: it
// takes the wheel once the user has clicked into it, and otherwise passes it on to its parent.
class TekerlekSuzgeci : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() != QEvent::Wheel) return false;
        auto* w = qobject_cast<QWidget*>(nesne);
        if (w == nullptr || w->hasFocus()) return false;
        olay->ignore();  // an ignored wheel event goes on to the parent: the page scrolls
        return true;
    }
};

}  // namespace

void tekerlek_odakta(QWidget* w) {
    // One filter serves every widget. It is created on the first call with the application as
    // parent, so that first call has to come after the application object exists.
    static auto* suzgec = new TekerlekSuzgeci(QCoreApplication::instance());
    w->setFocusPolicy(Qt::StrongFocus);  // the wheel alone never gives focus
    w->installEventFilter(suzgec);
}

void gorunum_uygula(bool koyu) {
    // Fusion is set only when another style is active, so switching back and forth does not
    // replace the style object each time.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The light appearance is Fusion's own standard palette.
    QApplication::setPalette(koyu ? koyu_palet() : QApplication::style()->standardPalette());
    // Widgets under a style sheet took their colours when they were polished; polishing them
    // again lets the window already built follow the new appearance at once.
    for (QWidget* w : QApplication::allWidgets()) {
        QStyle* stil = w->style();
        stil->unpolish(w);
        stil->polish(w);
        w->update();
    }
}

QPushButton* birincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                            ButonSecenek secenek) {
    // Orange fill with the text colour for orange, no border and the semibold face; its focus
    // frame is brown.
    return buton(parent, metin, std::move(komut), secenek,
                 {BRAND_ORANGE, BRAND_ORANGE_DARK, TEXT_ON_ORANGE, nullptr, Aile::SegoeUISemibold,
                  BRAND_BROWN});
}

QPushButton* ikincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek) {
    // Transparent with a beige border and brown text; its hover fill is pale and its focus frame
    // orange.
    return buton(
        parent, metin, std::move(komut), secenek,
        {"transparent", PALE_FILL, BRAND_BROWN, INPUT_BORDER, Aile::SegoeUI, BRAND_ORANGE});
}

QPushButton* tehlike_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek) {
    // Red fill with the card's white as text, a darker red on hover.
    return buton(parent, metin, std::move(komut), secenek,
                 {WARN_RED, "#B94440", CARD_BG, nullptr, Aile::SegoeUISemibold, BRAND_BROWN});
}

QPushButton* kucuk_sil_butonu(QWidget* parent, int yukseklik, std::function<void()> komut) {
    auto* b = new QPushButton("Sil", parent);
    // Its focus frame is the same red as its text.
    b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: none; "
                             "border-radius: 6px; } QPushButton:hover { background: %3; }")
                         .arg(renk(DELETE_FILL), renk(WARN_RED), renk(DELETE_HOVER)) +
                     odak_kenari(WARN_RED));
    klavye_odagi(b);
    // A fixed width, so a column of delete buttons lines up; the height is the caller's, to match
    // its row.
    b->setFixedSize(44, yukseklik);
    b->setCursor(Qt::PointingHandCursor);
    if (komut)
        QObject::connect(b, &QPushButton::clicked, b, [komut = std::move(komut)] { komut(); });
    return b;
}

Kart::Kart(QWidget* parent) : QFrame(parent) {
    // The object name narrows the rule to this frame: a plain QFrame rule would also give every
    // child QFrame and QLabel inside the card the same border.
    setObjectName("kart");
    setStyleSheet(
        QString("QFrame#kart { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(renk(CARD_BG), renk(CARD_BORDER)));
}

DuyuruKutusu::DuyuruKutusu(QWidget* parent) : QFrame(parent) {
    // Named for the same reason as the card, so only the box itself gets the notice border.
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
    // Ignored horizontally: the layout may give the label any width, even below its hints, and the
    // text shortens to fit it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Lays the text out with QTextLayout at the given width. Lines before the last allowed one keep
// their wrapped text, trimmed of the spaces at the break; the last allowed one takes all the text
// left and is elided to the width. With satir_ at 1 that single line is the whole text elided, so
// it never wraps. With two lines, a text too wide for one gives its first wrapped line, then the
// rest, ending in the ellipsis if it still does not fit.
QStringList KisaltanEtiket::satirlar(int genislik) const {
    const QFontMetrics olcu(font());
    QStringList sonuc;
    QTextLayout duzen(text(), font());
    duzen.beginLayout();
    for (int i = 0; i < satir_; ++i) {
        QTextLine satir = duzen.createLine();
        // An invalid line means the text ran out before the line limit; the result then has fewer
        // lines than satir_.
        if (!satir.isValid()) break;
        satir.setLineWidth(genislik);
        if (i == satir_ - 1) {  // the last line allowed takes the rest of the text, shortened
            sonuc << olcu.elidedText(text().mid(satir.textStart()).trimmed(), Qt::ElideRight,
                                     genislik);
            break;
        }
        sonuc << text().mid(satir.textStart(), satir.textLength()).trimmed();
    }
    duzen.endLayout();
    return sonuc;
}

// The lines are joined with newlines, so drawText in paintEvent puts them one under another.
QString KisaltanEtiket::gorunen() const { return satirlar(contentsRect().width()).join('\n'); }

bool KisaltanEtiket::kisaltildi() const {
    // Whitespace is dropped on both sides because wrapping only trims spaces at the breaks and
    // adds newlines; any other difference means characters were lost to the ellipsis.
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
    // The least width is one ellipsis, so the label can shrink almost to nothing yet still shows
    // that text is hidden.
    return {olcu.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
            olcu.height() + m.top() + m.bottom()};
}

int KisaltanEtiket::heightForWidth(int genislik) const {
    const QMargins m = contentsMargins();
    // The margins come off first because satirlar works on the width of the contents.
    const auto n = satirlar(genislik - m.left() - m.right()).size();
    // Never less than one line's height, so a result with no lines does not collapse the label.
    return static_cast<int>(std::max<qsizetype>(1, n)) * QFontMetrics(font()).height() + m.top() +
           m.bottom();
}

// The tooltip holds the whole text exactly while the label shows less of it; setText is not
// virtual, so it is brought up to date whenever the label is resized, drawn or hovered.
void KisaltanEtiket::ipucunu_guncelle() {
    const QString ipucu = kisaltildi() ? text() : QString();
    // Set only on a change, so the repeated calls from resizing and painting do not reset the
    // tooltip each time.
    if (toolTip() != ipucu) setToolTip(ipucu);
}

bool KisaltanEtiket::event(QEvent* olay) {
    // Brought up to date before QLabel handles the event, so the tooltip about to be shown matches
    // the present width.
    if (olay->type() == QEvent::ToolTip) ipucunu_guncelle();
    return QLabel::event(olay);
}

void KisaltanEtiket::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    ipucunu_guncelle();
}

void KisaltanEtiket::paintEvent(QPaintEvent*) {
    // QLabel's own drawing is replaced entirely: the text drawn is the shortened one, while text()
    // keeps the whole text.
    const QString metin = gorunen();
    ipucunu_guncelle();
    QPainter boya(this);
    boya.setFont(font());
    boya.setPen(palette().color(foregroundRole()));
    // The label's alignment is kept, so an aligned KisaltanEtiket draws its lines the same way.
    boya.drawText(contentsRect(), static_cast<int>(alignment()), metin);
}

AkisDuzeni::AkisDuzeni(QWidget* parent, int aralik) : QLayout(parent), aralik_(aralik) {
    // No margins by default: the flow sits flush inside its parent unless a caller sets them.
    setContentsMargins(0, 0, 0, 0);
}

// Deleting the layout items does not delete the widgets they held; those stay with their parent
// widget.
AkisDuzeni::~AkisDuzeni() {
    while (QLayoutItem* oge = takeAt(0)) delete oge;
}

void AkisDuzeni::addItem(QLayoutItem* oge) { ogeler_.push_back(oge); }

QLayoutItem* AkisDuzeni::itemAt(int sira) const {
    // An index out of range gives nullptr, which is how Qt walks a layout's items until the end.
    return sira >= 0 && sira < count() ? ogeler_[static_cast<size_t>(sira)] : nullptr;
}

QLayoutItem* AkisDuzeni::takeAt(int sira) {
    if (sira < 0 || sira >= count()) return nullptr;
    QLayoutItem* oge = ogeler_[static_cast<size_t>(sira)];
    // Later items move down one index, so taking index 0 repeatedly empties the list.
    ogeler_.erase(ogeler_.begin() + sira);
    return oge;
}

int AkisDuzeni::heightForWidth(int genislik) const {
    // A zero-height rect: only the width matters for the height, and false leaves the items where
    // they are.
    return yerlestir(QRect(0, 0, genislik, 0), false);
}

QSize AkisDuzeni::minimumSize() const {
    QSize boyut;
    // The largest single item in each direction, since the flow can always put each item on a line
    // of its own.
    for (QLayoutItem* oge : ogeler_) boyut = boyut.expandedTo(oge->minimumSize());
    const QMargins m = contentsMargins();
    return boyut + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void AkisDuzeni::setGeometry(const QRect& alan) {
    QLayout::setGeometry(alan);
    // Items are placed for real only here; heightForWidth runs the same pass without placing them.
    yerlestir(alan, true);
}

// Places the items line by line and returns the height they take.
int AkisDuzeni::yerlestir(const QRect& alan, bool uygula) const {
    // Example with no margins, width 100, spacing 10 and items 40 wide: the first goes at x 0, the
    // second at 50 (it ends at 90, which fits), the third would end at 140, past 100, so it wraps
    // to x 0 on the next line, at y equal to the first line's height plus 10.
    const QRect ic = alan.marginsRemoved(contentsMargins());
    int x = ic.x(), y = ic.y(), satir_yuksekligi = 0;
    for (QLayoutItem* oge : ogeler_) {
        // Hidden widgets report empty and take no space, not even a spacing.
        if (oge->isEmpty()) continue;
        const QSize boyut = oge->sizeHint();
        // The x > ic.x() test keeps an item that is wider than the whole width on a line of its
        // own, instead of moving it down to another empty line.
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
    // The height runs from the top of alan, so it takes in the top margin through ic.y(), plus the
    // bottom margin.
    return y + satir_yuksekligi - alan.y() + m.bottom();
}

TuruncuSecici::TuruncuSecici(QWidget* parent) : QComboBox(parent) {
    setStyleSheet(
        QString("QComboBox { background: %1; color: %2; border: none; border-radius: 6px; "
                "padding: 4px 10px; }"
                "QComboBox:focus { border: 2px solid %2; padding: 2px 8px; }"
                "QComboBox::drop-down { background: %3; width: 26px; border: none; "
                "border-top-right-radius: 6px; border-bottom-right-radius: 6px; }"
                "QComboBox::down-arrow { image: none; }"
                // A plain list under the picker: it shows up to maxVisibleItems entries.
                "QComboBox { combobox-popup: 0; }")
            .arg(renk(BRAND_ORANGE), renk(TEXT_ON_ORANGE), renk(BRAND_ORANGE_DARK)));
    // Entries drawn by the list itself, not by the picker's menu delegate: that one paints them
    // with the picker's own brown text, unreadable on the dark appearance's list.
    setItemDelegate(new QStyledItemDelegate(this));
    // The open list follows the appearance, with the orange of the picker for the entry under
    // the pointer.
    view()->setStyleSheet(QString("QAbstractItemView { background: palette(base); color: "
                                  "palette(text); selection-background-color: %1; "
                                  "selection-color: %2; outline: none; }"
                                  "QAbstractItemView::item { padding: 3px 8px; }")
                              .arg(renk(BRAND_ORANGE), renk(TEXT_ON_ORANGE)));
    setCursor(Qt::PointingHandCursor);
    tekerlek_odakta(this);
    // activated comes only from the user's choice, not from setCurrentIndex, so the shown text
    // changes and secildi is emitted only then.
    connect(this, &QComboBox::activated, this, [this](int sira) {
        gosterilen_ = itemText(sira);
        emit secildi(sira);
    });
}

void TuruncuSecici::girdileri_ayarla(const QStringList& girdiler) {
    // Signals are blocked, so replacing the entries emits nothing. The shown text is kept, and the
    // entry equal to it becomes current again; with no such entry the index is -1.
    const QSignalBlocker sessiz(this);
    clear();
    addItems(girdiler);
    setCurrentIndex(findText(gosterilen_));
    update();
}

// The current entry follows the shown text, so the keyboard and the list start from what the
// user sees; a text that is no entry leaves none current.
void TuruncuSecici::metni_ayarla(const QString& metin) {
    gosterilen_ = metin;
    const QSignalBlocker sessiz(this);
    setCurrentIndex(findText(metin));
    update();
}

// Draws the text set from code rather than the current entry's, so any text can stand there.
void TuruncuSecici::paintEvent(QPaintEvent*) {
    QStylePainter boya(this);
    QStyleOptionComboBox secenek;
    initStyleOption(&secenek);
    // The shown text replaces whatever the current entry would have put there, and it may match no
    // entry.
    secenek.currentText = gosterilen_;
    boya.drawComplexControl(QStyle::CC_ComboBox, secenek);
    boya.drawControl(QStyle::CE_ComboBoxLabel, secenek);

    // The arrow, drawn here in the text colour: the style sheet's drop-down part has none.
    const QRect ok =
        style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxArrow, this);
    const QPointF orta = QRectF(ok).center();
    // A downward triangle 9 px wide and 5 px high around the centre of the arrow area.
    const QPolygonF ucgen{orta + QPointF(-4.5, -2), orta + QPointF(4.5, -2), orta + QPointF(0, 3)};
    boya.setRenderHint(QPainter::Antialiasing);
    boya.setPen(Qt::NoPen);
    boya.setBrush(QColor(TEXT_ON_ORANGE));
    boya.drawPolygon(ucgen);
}

namespace {

// Padded with "0" to seven characters, cut to seven; only "1" is a day on.
std::array<bool, 7> maske_coz(const QString& maske) {
    std::array<bool, 7> gunler{};
    for (int i = 0; i < 7; ++i)
        gunler[static_cast<size_t>(i)] = i < maske.size() && maske[i] == '1';
    return gunler;
}

}  // namespace

GunSecici::GunSecici(QWidget* parent, const QString& maske) : QFrame(parent) {
    degerler = maske_coz(maske);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        // Button i shows day i's short name and toggles position i of the mask.
        auto* b = new QPushButton(QString::fromUtf8(GUN_KISA[static_cast<size_t>(i)]), this);
        b->setFixedSize(44, 32);
        klavye_odagi(b);
        b->setFont(yazi(Aile::SegoeUI, 12));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { _degistir(i); });
        // Each button sits in its own layout with 2 px on either side, which gives 4 px between
        // buttons while the row itself has no spacing.
        auto* kenar = new QHBoxLayout();
        kenar->setContentsMargins(2, 0, 2, 0);
        kenar->addWidget(b);
        satir->addLayout(kenar);
        butonlar[static_cast<size_t>(i)] = b;
    }
    _renklendir();
}

QString GunSecici::get() const {
    QString maske;
    // Always seven characters, one per day, whatever length the mask had that came in.
    for (bool acik : degerler) maske += acik ? '1' : '0';
    return maske;
}

void GunSecici::set(const QString& maske) {
    degerler = maske_coz(maske);
    _renklendir();
}

void GunSecici::_degistir(int gun) {
    // gun must be 0..6: the array is indexed without a check.
    degerler[static_cast<size_t>(gun)] = !degerler[static_cast<size_t>(gun)];
    _renklendir();
}

// Each button's whole style sheet is rebuilt from its state: days off in the pale fill with
// greyish text, days on in orange.
void GunSecici::_renklendir() {
    for (size_t i = 0; i < 7; ++i) {
        const bool acik = degerler[i];
        butonlar[i]->setStyleSheet(
            QString("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; }"
                    "QPushButton:hover { background: %3; }")
                .arg(acik ? renk(BRAND_ORANGE) : renk(PALE_FILL),
                     acik ? renk(TEXT_ON_ORANGE) : QString("#9A8A78"),
                     acik ? renk(BRAND_ORANGE_DARK) : QString("#E0D4C4")) +
            odak_kenari(BRAND_BROWN));
    }
}

SegmentDugmesi::SegmentDugmesi(QWidget* parent, const QStringList& etiketler) : QFrame(parent) {
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(2);
    for (const QString& etiket_metni : etiketler) {
        auto* b = new QPushButton(etiket_metni, this);
        b->setFixedHeight(38);
        klavye_odagi(b);
        b->setFont(yazi(Aile::SegoeUISemibold, 14));
        b->setCursor(Qt::PointingHandCursor);
        // The click selects before emitting, so a slot that reads secili sees the new value.
        connect(b, &QPushButton::clicked, this, [this, etiket_metni] {
            sec(etiket_metni);
            emit secildi(etiket_metni);
        });
        satir->addWidget(b);
        butonlar.push_back(b);
    }
    // The first label starts selected; an empty list leaves secili_ empty.
    if (!etiketler.isEmpty()) sec(etiketler.first());
}

void SegmentDugmesi::sec(const QString& etiket_metni) {
    secili_ = etiket_metni;
    for (QPushButton* b : butonlar) {
        // Buttons are matched by text: a text that matches no button leaves all of them unselected
        // while secili_ still holds it, and equal labels light up together.
        const bool secili = b->text() == etiket_metni;
        b->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: none; "
                                 "border-radius: 8px; padding: 0 18px; }"
                                 "QPushButton:hover { background: %3; }")
                             .arg(secili ? renk(BRAND_ORANGE) : renk(PALE_FILL),
                                  renk(TEXT_ON_ORANGE),
                                  secili ? renk(BRAND_ORANGE_DARK) : renk(PALE_FILL)) +
                         odak_kenari(BRAND_BROWN));
    }
}

KaydirmaAlani kaydirma_alani(QWidget* parent) {
    auto* alan = new QScrollArea(parent);
    // Resizable content follows the viewport's width, so pages lay out to the visible width.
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
    // The viewport and the content paint no background, so the page behind shows through.
    alan->viewport()->setAutoFillBackground(false);
    auto* icerik = new QWidget();
    icerik->setObjectName("kaydirmaIcerigi");
    icerik->setStyleSheet("QWidget#kaydirmaIcerigi { background: transparent; }");
    auto* dizi = new QVBoxLayout(icerik);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    // SetMinimumSize keeps the content at least as tall as its layout needs, so the area scrolls
    // instead of squeezing the rows.
    dizi->setSizeConstraint(QLayout::SetMinimumSize);
    alan->setWidget(icerik);
    // Callers fill dizi; icerik belongs to the area through setWidget.
    return {alan, icerik, dizi};
}

void dizi_temizle(QLayout* dizi) {
    // Every item is taken out and deleted together with its widget; an item holding no widget is
    // only removed and deleted.
    while (QLayoutItem* oge = dizi->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
}

QSlider* seviye_kaydirici(QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    tekerlek_odakta(s);
    s->setRange(0, 100);
    // Starts at 90 of 100 until the caller sets a value.
    s->setValue(90);
    // The handle's margin of -6 px above and below makes it 6 + 2 × 6 = 18 px tall on the 6 px
    // groove, round with its 9 px radius; sub-page is the filled part left of the handle.
    s->setStyleSheet(
        QString("QSlider::groove:horizontal { height: 6px; background: %1; border-radius: 3px; }"
                "QSlider::sub-page:horizontal { background: %2; border-radius: 3px; }"
                "QSlider::handle:horizontal { background: %2; width: 18px; margin: -6px 0; "
                "border-radius: 9px; }"
                "QSlider::handle:horizontal:hover { background: %3; }")
            .arg(renk(PALE_FILL), renk(BRAND_ORANGE), renk(BRAND_ORANGE_DARK)));
    return s;
}

Anahtar::Anahtar(QWidget* parent, const QString& metin) : QAbstractButton(parent) {
    setText(metin);
    // Checkable: a click flips isChecked, which paintEvent reads.
    setCheckable(true);
    klavye_odagi(this);
    setFont(yazi(Aile::SegoeUI, 13));
    setCursor(Qt::PointingHandCursor);
}

QSize Anahtar::sizeHint() const {
    // 48 px holds the 44 px track with its 1 px offset, 10 px of gap follow, then the text; at
    // least 24 px tall so the 22 px track fits.
    return {48 + 10 + fontMetrics().horizontalAdvance(text()),
            std::max(24, fontMetrics().height() + 4)};
}

void Anahtar::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    // The track is 44 × 22 at x 1, centred vertically, so its right edge is at 45.
    const QRectF iz(1, (height() - 22) / 2.0, 44, 22);
    boya.setPen(Qt::NoPen);
    boya.setBrush(isChecked() ? QColor(BRAND_ORANGE) : QColor("#C9BBAA"));
    boya.drawRoundedRect(iz, 11, 11);
    if (hasFocus()) {  // keyboard focus: a ring around the track
        boya.setPen(QPen(QColor(BRAND_BROWN), 2));
        boya.setBrush(Qt::NoBrush);
        // The ring lies half a pixel outside the track, so the 2 px pen straddles the track's
        // edge.
        boya.drawRoundedRect(iz.adjusted(-0.5, -0.5, 0.5, 0.5), 11.5, 11.5);
        boya.setPen(Qt::NoPen);
    }
    boya.setBrush(QColor(CARD_BG));
    // The 18 px knob sits 2 px inside the track: off at x 3, on at 45 − 20 = 25, ending 2 px
    // before the right edge.
    const qreal x = isChecked() ? iz.right() - 20 : iz.left() + 2;
    boya.drawEllipse(QRectF(x, iz.top() + 2, 18, 18));
    boya.setPen(QColor(BRAND_BROWN));  // switches sit on white cards in both appearances
    // The text starts at 58, the same 48 + 10 that sizeHint reserves.
    boya.drawText(QRect(58, 0, width() - 58, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

TiklanirCerceve::TiklanirCerceve(QWidget* parent, std::function<void()> tiklama)
    : QFrame(parent), tiklama_(std::move(tiklama)) {
    setCursor(Qt::PointingHandCursor);
}

void TiklanirCerceve::mouseReleaseEvent(QMouseEvent* olay) {
    // The release has to fall inside the frame, so pressing and dragging out cancels the click;
    // without a handler the event goes on to QFrame as usual.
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
    // TabFocus: the frame is reached with the Tab key but not focused by a click.
    setFocusPolicy(Qt::TabFocus);
    // The frame is always there, transparent until focused, so the focus moves nothing.
    setStyleSheet(QString("QFrame#%1 { background: transparent; border: 2px solid transparent; "
                          "border-radius: 10px; } QFrame#%1:focus { border-color: %2; }")
                      .arg(ad, renk(BRAND_ORANGE)));
}

void OdaklanirCerceve::keyPressEvent(QKeyEvent* olay) {
    const int tus = olay->key();
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Space) && tiklama_ &&
        !olay->isAutoRepeat()) {
        olay->accept();
        tiklama_();
        return;
    }
    TiklanirCerceve::keyPressEvent(olay);
}

SaatSecici::SaatSecici(QWidget* parent, const QString& deger) : QFrame(parent) {
    // Each picker lists two-digit entries from 00 to adet − 1: 00..23 for the hours, 00..59 for
    // the minutes.
    auto secici = [this](int adet) {
        auto* s = new TuruncuSecici(this);
        QStringList girdiler;
        for (int i = 0; i < adet; ++i) girdiler << QString("%1").arg(i, 2, 10, QChar('0'));
        s->girdileri_ayarla(girdiler);
        s->setFixedWidth(72);
        s->setFont(yazi(Aile::SegoeUI, 14));
        return s;
    };
    saat = secici(24);
    dakika = secici(60);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    auto* iki_nokta = new QLabel(":", this);
    iki_nokta->setFont(yazi(Aile::SegoeUISemibold, 18));
    iki_nokta->setContentsMargins(4, 0, 4, 0);
    satir->addWidget(saat);
    satir->addWidget(iki_nokta);
    satir->addWidget(dakika);
    set(deger);
}

// Joins the shown texts, so a value that is no entry, such as "7", comes back as it was set.
QString SaatSecici::get() const { return saat->gosterilen() + ":" + dakika->gosterilen(); }

// The parts are shown as they are, also when they are no entry of the pickers.
void SaatSecici::set(const QString& deger) {
    const QStringList parcalar = deger.split(':');
    saat->metni_ayarla(parcalar.value(0));
    // Example: "7:5" shows 7 and 5 unchanged; a text without a colon such as "08" gives the hour
    // "08" and the minutes "00"; an empty text leaves the hour picker showing nothing.
    dakika->metni_ayarla(parcalar.size() > 1 ? parcalar[1] : QString("00"));
}

SaatKutu::SaatKutu(QWidget* parent, const QString& deger) : QLineEdit(parent) {
    setFixedSize(68, 34);
    setAlignment(Qt::AlignCenter);
    setFont(yazi(Aile::SegoeUI, 15));
    setPlaceholderText("--:--");
    // The text is brown in both appearances: the dark appearance's light text would vanish on the
    // white box.
    setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                          "border-radius: 6px; }")
                      .arg(renk(CARD_BG), renk(BRAND_BROWN), renk(INPUT_BORDER)));
    // An empty value leaves the placeholder showing.
    if (!deger.isEmpty()) setText(deger);
}

// A box that holds only spaces counts as empty.
bool SaatKutu::bos_mu() const { return text().trimmed().isEmpty(); }

std::optional<QString> SaatKutu::saat_al() {
    // saat_coz decides what a time is; no value means the text is not a time.
    const auto sonuc = saat_coz(text().toStdString());
    if (!sonuc) return std::nullopt;
    // A blank result keeps the text as typed, while a time is written back in its normal form, the
    // same form the caller gets.
    if (!sonuc->empty()) setText(QString::fromStdString(*sonuc));
    return QString::fromStdString(*sonuc);
}

}  // namespace vz
