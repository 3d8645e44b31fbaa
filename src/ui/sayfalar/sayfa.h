#pragma once
// The page protocol: a transparent frame built with the content area as parent and the page
// context, through which it reaches the store, the scheduler, the sounds, the dialogs, the web
// browser and the status line. The main window fills the context in; tests may fill their own.

#include <QFrame>
#include <QString>
#include <functional>
#include <memory>

#include "depo/depo.h"
#include "kit/diyalog.h"
#include "sayfalar/saat_gozcusu.h"
#include "ses/ses_katmani.h"
#include "zamanlama/zaman.h"
#include "zamanlama/zamanlayici.h"

namespace vz {

class Tatbikat;
class TeneffusMuzigi;

struct SayfaBaglami {
    Depo& depo;
    Zamanlayici& zamanlayici;
    SesKatmani& ses;
    std::shared_ptr<Diyaloglar>& diyalog;
    // Asks the default web browser to open an address; false when it could not be started.
    std::function<bool(const QString&)>& adres_ac;
    std::function<void(const QString&)> durum_bildir;
    // The clock the scheduler rings by, so pages and bells agree on "now".
    std::function<YerelAn()> simdi;
    // The clock check; nothing where no one checks (most tests).
    SaatGozcusu* saat = nullptr;
    // The drill alarms; nothing where no page starts one (most tests).
    Tatbikat* tatbikat = nullptr;
    // The break music; nothing where no page shows it (most tests).
    TeneffusMuzigi* muzik = nullptr;
};

class Sayfa : public QFrame {
    Q_OBJECT
  public:
    Sayfa(QWidget* parent, SayfaBaglami& baglam) : QFrame(parent), app(baglam) {}
    // Brings the page up to date from the store; called whenever the page is shown.
    virtual void yenile() {}

  protected:
    SayfaBaglami& app;
};

}  // namespace vz
