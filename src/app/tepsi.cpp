#include "tepsi.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QSystemTrayIcon>

#include "kit/kilavuz.h"
#include "ortak/sabitler.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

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

}  // namespace

bool tepsi_mevcut() {
    static const bool mevcut = [] {
        const auto bicimler = QImageReader::supportedImageFormats();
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

bool Tepsi::mevcut() const { return mevcut_zorla_.value_or(tepsi_mevcut()); }

void Tepsi::basla() {
    if (!mevcut() || icon_) return;
    auto* menu = new QMenu();
    QAction* ac = menu->addAction("Pencereyi Ac");
    QAction* kilavuz = menu->addAction(QString::fromUtf8(KILAVUZ_ADI));
    if (tatbikat_geri) {
        QMenu* alt = menu->addMenu("Tatbikat");
        alt->setObjectName("tatbikatMenusu");
        for (const TatbikatSinyali& sinyal : TATBIKAT_SINYALLERI) {
            QAction* eylem = alt->addAction(QString::fromUtf8(sinyal.ad.data(), sinyal.ad.size()));
            QObject::connect(eylem, &QAction::triggered, menu,
                             [this, &sinyal] { tatbikat_geri(sinyal); });
        }
        alt->addSeparator();
        QAction* durdur = alt->addAction("Tatbikatı Durdur");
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
    icon->setToolTip(ipucu_);
    icon->setContextMenu(menu);
    // A click on the icon does what the default item does.
    QObject::connect(
        icon, &QSystemTrayIcon::activated, icon, [this](QSystemTrayIcon::ActivationReason neden) {
            if (neden == QSystemTrayIcon::Trigger || neden == QSystemTrayIcon::DoubleClick)
                _goster();
        });
    icon_ = icon;
    menu_ = menu;
    icon->show();
}

void Tepsi::durdur() {
    if (!icon_) return;
    // Deleted later: this may run inside one of the icon's own menu actions.
    icon_->hide();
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
    if (icon_) icon_->setToolTip(metin);
}

bool Tepsi::bildir(const QString& baslik, const QString& mesaj, bool uyari) {
    basla();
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
