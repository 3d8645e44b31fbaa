#pragma once
// The clock check as the pages see it: its last result, whether the bells are held for a date
// that cannot be right, and the requests a user can make. The window's keeper (src/app) does
// the work off the UI thread; tests give their own.

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "zamanlama/saat_denetimi.h"

namespace vz {

class SaatGozcusu : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    struct Durum {
        std::optional<SaatSonucu> son;  // the last check; nothing before the first
        bool denetleniyor = false;      // a check is under way
        bool denetim_acik = true;
        bool dogru_saatle_cal = false;
        // The bells' clock minus the system clock, in ms (measured offset and the school's own
        // correction); 0 when the bells ring by the system clock.
        std::int64_t duzeltme_ms = 0;
        // While set the bells are held: why the date cannot be right.
        std::optional<std::string> imkansiz_tarih;
        // The system's own time sync, in Turkish; empty when it cannot be told.
        QString sistem;
    };

    virtual Durum durum() const = 0;
    // A check now, unless one runs; `degisti` tells when it ended.
    virtual void simdi_denetle() = 0;
    // Asks the system to sync its clock; `esitleme_bitti` tells how it went.
    virtual void saati_esitle() = 0;
    // The user says the date is right: the bells ring again.
    virtual void tarihi_onayla() = 0;
    // The settings were saved: read them again.
    virtual void ayarlari_oku() = 0;

  signals:
    void degisti();
    void esitleme_bitti(bool basarili, const QString& ileti);
};

}  // namespace vz
