#pragma once
// Linux's side of keeping the computer awake: a "sleep" inhibitor of logind, taken over the
// system bus. logind keeps it while the program holds the file descriptor it returned.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

#include "sistem/uyaniklik.h"

namespace vz {

class LogindUyanikTutucu final : public QObject, public UyanikTutucu {
    Q_OBJECT
  public:
    explicit LogindUyanikTutucu(QDBusConnection baglanti = QDBusConnection::systemBus());

    // Asks without waiting: logind's answer comes on the UI thread later.
    void tut(bool tut) override;
    // logind offers a program no wake-up timer of its own.
    void uyandir(std::optional<std::chrono::system_clock::time_point>) override {}

    bool tutuyor() const { return fd_.isValid(); }

  private:
    QDBusConnection baglanti_;
    QDBusUnixFileDescriptor fd_;
    bool isteniyor_ = false;
    bool soruldu_ = false;
};

}  // namespace vz
