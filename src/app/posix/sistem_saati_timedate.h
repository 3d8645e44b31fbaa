#pragma once
// The system's time sync on Linux: systemd's timedated over D-Bus (NTP, NTPSynchronized, and
// SetNTP through polkit).

#include <QDBusConnection>

#include "sistem_saati.h"

namespace vz {

class TimedateSistemSaati : public SistemSaati {
  public:
    explicit TimedateSistemSaati(QDBusConnection baglanti = QDBusConnection::systemBus());
    SistemSaatBilgisi oku() override;
    void esitle(std::function<void(bool, const QString&)> bitti) override;

  private:
    QDBusConnection baglanti_;
};

}  // namespace vz
