#pragma once
// The "Yedekleme" card of the settings page: "Yedekle" writes everything the user set into one
// file, "Geri Yükle" shows what a backup holds and replaces the current data with it only after
// "Evet", reading and writing on a thread of its own behind a progress window with "İptal"; a
// line names the folder of the daily automatic copies.

#include <QLabel>
#include <QProgressDialog>
#include <QWidget>
#include <atomic>
#include <functional>

#include "sayfalar/sayfa.h"

namespace vz {

class YedekBolumu : public QWidget {
    Q_OBJECT
  public:
    // `geri_yuklendi` runs after a restore, so the page shows the restored settings.
    YedekBolumu(QWidget* parent, SayfaBaglami& app, std::function<void()> geri_yuklendi);

    void _yedekle();
    void _geri_yukle();

    QLabel* otomatik_etiket = nullptr;
    // The progress window with "İptal" while a restore reads or writes, else null.
    QProgressDialog* ilerleme = nullptr;

  private:
    // Runs `is` on a thread of its own behind the progress window, the window answering all the
    // while; returns when it ended and raises what it raised. `iptal` turns true on "İptal".
    void arka_planda(const QString& metin, const std::function<void(std::atomic<bool>& iptal)>& is);

    SayfaBaglami& app;
    std::function<void()> geri_yuklendi_;
};

}  // namespace vz
