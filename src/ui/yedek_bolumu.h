#pragma once
// The "Yedekleme" card of the settings page: "Yedekle" writes everything the user set into one
// file, "Geri Yükle" shows what a backup holds and replaces the current data with it only after
// "Evet"; a line names the folder of the daily automatic copies.

#include <QLabel>
#include <QWidget>
#include <functional>

#include "sayfa.h"

namespace vz {

class YedekBolumu : public QWidget {
    Q_OBJECT
  public:
    // `geri_yuklendi` runs after a restore, so the page shows the restored settings.
    YedekBolumu(QWidget* parent, SayfaBaglami& app, std::function<void()> geri_yuklendi);

    void _yedekle();
    void _geri_yukle();

    QLabel* otomatik_etiket = nullptr;

  private:
    SayfaBaglami& app;
    std::function<void()> geri_yuklendi_;
};

}  // namespace vz
