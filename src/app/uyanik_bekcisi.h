#pragma once
// Keeps the computer awake while the day's bells are still ahead: it asks the store at least
// every 30 s, and at once after any write (the pause, the setting, a new timetable or holiday),
// whether to hold the operating system's sleep off, and arms the wake-up for the next bell.

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "sistem/uyaniklik.h"

namespace vz {

// The operating system's inhibitor: logind over the system bus, or Windows' execution state.
std::shared_ptr<UyanikTutucu> sistem_uyanik_tutucusu();

class UyanikBekcisi : public QObject {
    Q_OBJECT
  public:
    static constexpr int ARALIK_MS = 30000;

    // `bildir` shows a Turkish text in the window; each failure is said there (and, with the
    // system's own words, on the error output) once, however often a later look meets it again.
    UyanikBekcisi(Depo& depo, std::function<YerelAn()> saat, std::shared_ptr<UyanikTutucu> tutucu,
                  std::function<void(const QString&)> bildir);
    // Stops listening to the store; the inhibitor, when this held the last reference, lets go.
    ~UyanikBekcisi() override;

    // One look at the store and the clock.
    void degerlendir();

    // The last decision, for the tests.
    const std::optional<UyaniklikKarari>& karar() const { return karar_; }

  private:
    void hata_bildir(const std::string& metin, const std::string& ayrinti);

    Depo& depo_;
    std::function<YerelAn()> saat_;
    std::shared_ptr<UyanikTutucu> tutucu_;
    std::function<void(const QString&)> bildir_;
    QTimer aralik_;
    std::atomic<bool> bekleyen_{false};
    std::optional<UyaniklikKarari> karar_;
    std::optional<std::optional<std::chrono::system_clock::time_point>> uyandirma_;
    std::set<std::string> soylenenler_;
    bool okuma_hatasi_soylendi_ = false;
};

}  // namespace vz
