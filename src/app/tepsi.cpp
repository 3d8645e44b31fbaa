/*
 * Builds and manages the notification-area icon. `basla` makes the menu and icon once, `durdur`
 * schedules both for deletion, and the drill line in `tatbikat_ozeti_` turns the icon red,
 * prefixes the tooltip and retitles the submenu through `_tatbikati_uygula`. Menu choices only
 * forward to the stored callbacks. The drill callbacks must be set before `basla`, because the
 * submenu is built only there. `bildir` puts the icon up on demand before it shows a message.
 */
#include "tepsi.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QSystemTrayIcon>

#include "kit/kilavuz.h"
#include "ortak/sabitler.h"
#include "sayfalar/muzik_anons.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

// Uses the icon file only when the reader can decode it and the resulting icon is not null; every
// other case falls through to a plain square.
QIcon tepsi_resmi() {
    const QString yol = QString::fromStdString(yol_metni(kaynak_yolu("assets/icon.ico")));
    QImageReader okuyucu(yol);
    if (okuyucu.canRead()) {
        QIcon icon(yol);
        if (!icon.isNull()) return icon;
    }
    // The orange square stands in for an unreadable icon file.
    QImage kare(64, 64, QImage::Format_RGBA8888);
    kare.fill(QColor(232, 161, 28, 255));
    return QIcon(QPixmap::fromImage(kare));
}

// The icon drawn over in red, made when an alarm starts rather than kept as a file of its own:
// the school's eye goes to the tray's one red icon.
QIcon alarm_resmi() {
    // Starts from the normal icon at 64×64, so the fallback square is tinted as well when the file
    // is unreadable.
    QPixmap resim = tepsi_resmi().pixmap(64, 64);
    QPainter boya(&resim);
    // SourceAtop paints red only over pixels the icon already has, which keeps its transparent
    // outline; SourceOver is restored so the dot covers the corner fully.
    boya.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    boya.fillRect(resim.rect(), QColor(217, 30, 24, 215));
    boya.setCompositionMode(QPainter::CompositionMode_SourceOver);
    boya.setRenderHint(QPainter::Antialiasing);
    // A white-rimmed red dot in the corner, for a tray that draws icons small or in grey.
    const QRectF nokta(resim.width() * 0.55, resim.height() * 0.55, resim.width() * 0.42,
                       resim.height() * 0.42);
    // On 64 px the dot starts at 35.2, 35.2 and is 26.88 wide, with a 4 px white rim.
    boya.setPen(QPen(Qt::white, resim.width() / 16.0));
    boya.setBrush(QColor(217, 30, 24));
    boya.drawEllipse(nokta);
    boya.end();
    return QIcon(resim);
}

}  // namespace

bool tepsi_mevcut() {
    // The function-local static runs the check on the first call only; later calls return the
    // stored answer.
    static const bool mevcut = [] {
        const auto bicimler = QImageReader::supportedImageFormats();
        // A tray alone is not enough: a PNG image reader must also be present.
        return QSystemTrayIcon::isSystemTrayAvailable() && bicimler.contains("png");
    }();
    return mevcut;
}

Tepsi::Tepsi(std::function<void()> goster, std::function<void()> cikis,
             std::optional<bool> mevcut_zorla, std::function<void()> kilavuz)
    : goster_geri(std::move(goster)),
      cikis_geri(std::move(cikis)),
      kilavuz_geri(std::move(kilavuz)),
      mevcut_zorla_(mevcut_zorla),
      ipucu_(APP_NAME) {}

Tepsi::~Tepsi() { durdur(); }

// The argument of `value_or` is always evaluated, so the process-wide check still runs once even
// when a forced value is given.
bool Tepsi::mevcut() const { return mevcut_zorla_.value_or(tepsi_mevcut()); }

void Tepsi::basla() {
    // A second call while an icon is up does nothing.
    if (!mevcut() || icon_) return;
    // The menu has no parent; it is kept through `menu_` and freed by `durdur`.
    auto* menu = new QMenu();
    QAction* ac = menu->addAction("Pencereyi Ac");
    QAction* kilavuz = menu->addAction(QString::fromUtf8(KILAVUZ_ADI));
    if (tatbikat_geri) {
        QMenu* alt = menu->addMenu("Tatbikat");
        alt->setObjectName("tatbikatMenusu");
        tatbikat_alt_ = alt;
        for (const TatbikatSinyali& sinyal : TATBIKAT_SINYALLERI) {
            QAction* eylem = alt->addAction(QString::fromUtf8(sinyal.ad.data(), sinyal.ad.size()));
            // Using the menu as the context ends these connections when the menu is deleted.
            QObject::connect(eylem, &QAction::triggered, menu,
                             [this, &sinyal] { tatbikat_geri(sinyal); });
        }
        alt->addSeparator();
        QAction* durdur = alt->addAction(SESSIZ_BITIR);
        QObject::connect(durdur, &QAction::triggered, menu, [this] {
            if (tatbikat_durdur_geri) tatbikat_durdur_geri();
        });
    }
    QAction* cik = menu->addAction("Cikis");
    menu->setDefaultAction(ac);
    QObject::connect(ac, &QAction::triggered, menu, [this] { _goster(); });
    QObject::connect(kilavuz, &QAction::triggered, menu, [this] {
        if (kilavuz_geri) kilavuz_geri();
    });
    QObject::connect(cik, &QAction::triggered, menu, [this] { _cikis(); });

    auto* icon = new QSystemTrayIcon(tepsi_resmi());
    icon->setContextMenu(menu);
    // A click on the icon does what the default item does.
    QObject::connect(
        icon, &QSystemTrayIcon::activated, icon, [this](QSystemTrayIcon::ActivationReason neden) {
            if (neden == QSystemTrayIcon::Trigger || neden == QSystemTrayIcon::DoubleClick)
                _goster();
        });
    // The QPointers become null by themselves if Qt deletes the objects.
    icon_ = icon;
    menu_ = menu;
    // Applies any drill line or tooltip set while no icon was up.
    _tatbikati_uygula();
    icon->show();
}

void Tepsi::durdur() {
    if (!icon_) return;
    // Deleted later: this may run inside one of the icon's own menu actions.
    icon_->hide();
    // Hiding first removes the icon at once, even though the deletion itself waits for the event
    // loop.
    icon_->deleteLater();
    if (menu_) menu_->deleteLater();
    icon_ = nullptr;
    menu_ = nullptr;
}

void Tepsi::tatbikat_menusu(std::function<void(const TatbikatSinyali&)> baslat,
                            std::function<void()> durdur) {
    tatbikat_geri = std::move(baslat);
    tatbikat_durdur_geri = std::move(durdur);
}

void Tepsi::ipucu_ayarla(const QString& metin) {
    ipucu_ = metin;
    if (icon_) icon_->setToolTip(gorunen_ipucu());
}

QString Tepsi::gorunen_ipucu() const {
    return tatbikat_ozeti_.isEmpty() ? ipucu_
                                     : "TATBİKAT SÜRÜYOR: " + tatbikat_ozeti_ + "\n" + ipucu_;
}

void Tepsi::tatbikat_goster(const QString& ozet) {
    // An unchanged line returns early, so repeated calls do not redraw the icon.
    if (ozet == tatbikat_ozeti_) return;
    tatbikat_ozeti_ = ozet;
    _tatbikati_uygula();
}

void Tepsi::_tatbikati_uygula() {
    if (!icon_) return;
    const bool suruyor = tatbikat_suruyor();
    icon_->setIcon(suruyor ? alarm_resmi() : tepsi_resmi());
    icon_->setToolTip(gorunen_ipucu());
    // The title is set only when a submenu was built, that is, when drill callbacks existed at
    // `basla`.
    if (tatbikat_alt_) tatbikat_alt_->setTitle(suruyor ? "Tatbikat — SÜRÜYOR" : "Tatbikat");
}

bool Tepsi::bildir(const QString& baslik, const QString& mesaj, bool uyari) {
    basla();
    // `basla` leaves `icon_` null where no tray is available, so the caller gets false.
    if (!icon_) return false;
    // A warning stays as long as the system lets it (0), a note for Qt's usual ten seconds.
    icon_->showMessage(baslik, mesaj,
                       uyari ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information,
                       uyari ? 0 : 10000);
    return true;
}

void Tepsi::_goster() {
    if (goster_geri) goster_geri();
}

void Tepsi::_cikis() {
    if (cikis_geri) cikis_geri();
}

}  // namespace vz
