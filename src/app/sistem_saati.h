#pragma once
// The system's own time sync: whether it is on and synced, and a request to sync now. Linux asks
// systemd's timedated over D-Bus (posix/sistem_saati_timedate.cpp); Windows reads the time
// service's registry and state and asks it to resync (windows/sistem_saati_w32time.cpp).

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vz {

struct SistemSaatBilgisi {
    std::optional<bool> esitleme_acik;  // the system syncs its clock from the network
    std::optional<bool> esitlendi;      // and has synced it
    QString kaynak;                     // where from, when known ("time.windows.com")
    QString hata;                       // why nothing could be read, in Turkish
};

// "Sistem saati ağdan eşitleniyor (eşitlendi)" and the like, for a tooltip or the settings.
QString sistem_saati_metni(const SistemSaatBilgisi& bilgi);

class SistemSaati {
  public:
    virtual ~SistemSaati() = default;
    // Blocks briefly; called off the UI thread.
    virtual SistemSaatBilgisi oku() = 0;
    // Asks the system to sync now; `bitti` gets whether it was done and, either way, a sentence
    // in Turkish for the user. Called and answered on the UI thread.
    virtual void esitle(std::function<void(bool, const QString&)> bitti) = 0;
};

// This system's own.
std::unique_ptr<SistemSaati> sistem_saati();

}  // namespace vz
