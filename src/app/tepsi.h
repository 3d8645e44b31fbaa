#pragma once
// The notification-area icon with its menu. Qt delivers the icon's clicks and menu choices on the
// UI thread; the callbacks post the show, open the user's guide or run the quit sequence.

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

#include "zamanlama/tatbikat.h"

namespace vz {

class Tepsi {
  public:
    // `mevcut_zorla` replaces the detection (tests without a tray host); `kilavuz_geri` opens
    // the user's guide.
    Tepsi(std::function<void()> goster_geri, std::function<void()> cikis_geri,
          std::optional<bool> mevcut_zorla = std::nullopt, std::function<void()> kilavuz_geri = {});
    ~Tepsi();
    Tepsi(const Tepsi&) = delete;
    Tepsi& operator=(const Tepsi&) = delete;

    // Whether a notification area and an image reader exist; decided once for the process.
    bool mevcut() const;
    // Puts the icon up unless there is none to show or one is up already.
    void basla();
    // Takes the icon down, if one is up.
    void durdur();
    // The menu's "Tatbikat" submenu: one entry per signal, which calls `baslat` (it asks first),
    // and one that calls `durdur`. Set before the icon is put up.
    void tatbikat_menusu(std::function<void(const TatbikatSinyali&)> baslat,
                         std::function<void()> durdur);
    // The icon's tooltip, now and for an icon put up later; APP_NAME until set.
    void ipucu_ayarla(const QString& metin);
    QString ipucu() const { return ipucu_; }
    // An alarm under way, in a line (`ozet`), or none (empty): while one runs the icon turns red,
    // the tooltip starts with it and the "Tatbikat" submenu says so.
    void tatbikat_goster(const QString& ozet);
    // The tooltip as shown, the alarm's line first.
    QString gorunen_ipucu() const;
    bool tatbikat_suruyor() const { return !tatbikat_ozeti_.isEmpty(); }
    // Shows a notification from the icon, putting the icon up first if needed: a bell that failed
    // must reach a user who works in another window. False where there is no notification area.
    bool bildir(const QString& baslik, const QString& mesaj, bool uyari);

    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* menu() const { return menu_; }

    void _goster();
    void _cikis();

  private:
    void _tatbikati_uygula();

    std::function<void()> goster_geri;
    std::function<void()> cikis_geri;
    std::function<void()> kilavuz_geri;
    std::function<void(const TatbikatSinyali&)> tatbikat_geri;
    std::function<void()> tatbikat_durdur_geri;
    std::optional<bool> mevcut_zorla_;
    QString ipucu_;
    QString tatbikat_ozeti_;
    QPointer<QMenu> tatbikat_alt_;
    QPointer<QSystemTrayIcon> icon_;
    QPointer<QMenu> menu_;
};

// The process-wide availability, decided at its first call.
bool tepsi_mevcut();

}  // namespace vz
