#include "kit/seciciler.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>

#include "ortak/sabitler.h"
#include "zamanlama/saat_coz.h"

#include "ortak/sabitler.h"
#include "zamanlama/saat_coz.h"

namespace vz {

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
    connect(this, &QComboBox::activated, this, [this](int sira) {
        gosterilen_ = itemText(sira);
        emit secildi(sira);
    });
}

void TuruncuSecici::girdileri_ayarla(const QStringList& girdiler) {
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
    // A text longer than the box (a plan's long name) ends in "…" instead of being cut off.
    const QRect alan =
        style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxEditField, this);
    secenek.currentText = fontMetrics().elidedText(gosterilen_, Qt::ElideRight, alan.width());
    boya.drawComplexControl(QStyle::CC_ComboBox, secenek);
    boya.drawControl(QStyle::CE_ComboBoxLabel, secenek);

    // The arrow, drawn here in the text colour: the style sheet's drop-down part has none.
    const QRect ok =
        style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxArrow, this);
    const QPointF orta = QRectF(ok).center();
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
        auto* b = new QPushButton(QString::fromUtf8(GUN_KISA[static_cast<size_t>(i)]), this);
        b->setFixedSize(44, 32);
        klavye_odagi(b);
        b->setFont(yazi(Aile::SegoeUI, 12));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { _degistir(i); });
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
    for (bool acik : degerler) maske += acik ? '1' : '0';
    return maske;
}

void GunSecici::set(const QString& maske) {
    degerler = maske_coz(maske);
    _renklendir();
}

void GunSecici::_degistir(int gun) {
    degerler[static_cast<size_t>(gun)] = !degerler[static_cast<size_t>(gun)];
    _renklendir();
}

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
        connect(b, &QPushButton::clicked, this, [this, etiket_metni] {
            sec(etiket_metni);
            emit secildi(etiket_metni);
        });
        satir->addWidget(b);
        butonlar.push_back(b);
    }
    if (!etiketler.isEmpty()) sec(etiketler.first());
}

void SegmentDugmesi::sec(const QString& etiket_metni) {
    secili_ = etiket_metni;
    for (QPushButton* b : butonlar) {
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

QSlider* seviye_kaydirici(QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    tekerlek_odakta(s);
    s->setRange(0, 100);
    s->setValue(90);
    s->setStyleSheet(
        QString("QSlider::groove:horizontal { height: 6px; background: %1; border-radius: 3px; }"
                "QSlider::sub-page:horizontal { background: %2; border-radius: 3px; }"
                "QSlider::handle:horizontal { background: %2; width: 18px; margin: -6px 0; "
                "border-radius: 9px; }"
                "QSlider::handle:horizontal:hover { background: %3; }")
            .arg(renk(PALE_FILL), renk(BRAND_ORANGE), renk(BRAND_ORANGE_DARK)));
    return s;
}

SaatSecici::SaatSecici(QWidget* parent, const QString& deger) : QFrame(parent) {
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

QString SaatSecici::get() const { return saat->gosterilen() + ":" + dakika->gosterilen(); }

// The parts are shown as they are, also when they are no entry of the pickers.
void SaatSecici::set(const QString& deger) {
    const QStringList parcalar = deger.split(':');
    saat->metni_ayarla(parcalar.value(0));
    dakika->metni_ayarla(parcalar.size() > 1 ? parcalar[1] : QString("00"));
}

void girdi_yuksekligi(QLineEdit* girdi, int en_az) {
    girdi->ensurePolished();
    girdi->setFixedHeight(std::max(en_az, girdi->sizeHint().height()));
}

SaatKutu::SaatKutu(QWidget* parent, const QString& deger) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    setFont(yazi(Aile::SegoeUI, 15));
    setPlaceholderText("--:--");
    // The text is brown in both appearances: the dark appearance's light text would vanish on the
    // white box.
    setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                          "border-radius: 6px; }")
                      .arg(renk(CARD_BG), renk(BRAND_BROWN), renk(INPUT_BORDER)));
    // "00:00" whole in whatever face the system gave, with room for the frame.
    setFixedWidth(std::max(68, fontMetrics().horizontalAdvance("00:00") + 20));
    girdi_yuksekligi(this, 34);
    if (!deger.isEmpty()) setText(deger);
}

bool SaatKutu::bos_mu() const { return text().trimmed().isEmpty(); }

std::optional<QString> SaatKutu::saat_al() {
    const auto sonuc = saat_coz(text().toStdString());
    if (!sonuc) return std::nullopt;
    if (!sonuc->empty()) setText(QString::fromStdString(*sonuc));
    return QString::fromStdString(*sonuc);
}

}  // namespace vz
