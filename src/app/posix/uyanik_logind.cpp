/*
 * Keeps the computer from sleeping by asking logind's Inhibit for a "sleep" block. tut(true) sends
 * the request once, without waiting; the answer's descriptor is kept in fd_, and tut(false) drops
 * it. isteniyor_ holds the latest wish, so an answer that arrives after a release is thrown away.
 * soruldu_ stops a second request while one is pending.
 */
#include "posix/uyanik_logind.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "uyanik_bekcisi.h"

namespace vz {

namespace {

// What `systemd-inhibit --list` shows as the reason.
constexpr const char* NEDEN = "Ders saatlerinde okul zillerinin zamanında çalması için";

}  // namespace

std::shared_ptr<UyanikTutucu> sistem_uyanik_tutucusu() {
    return std::make_shared<LogindUyanikTutucu>();
}

LogindUyanikTutucu::LogindUyanikTutucu(QDBusConnection baglanti) : baglanti_(std::move(baglanti)) {}

void LogindUyanikTutucu::tut(bool tut) {
    isteniyor_ = tut;
    if (!tut) {
        // Closing the descriptor is the release.
        fd_ = QDBusUnixFileDescriptor();
        return;
    }
    // Already held, or a request is already on its way: nothing more is sent.
    if (fd_.isValid() || soruldu_) return;
    if (!baglanti_.isConnected()) {
        hata(
            "Bilgisayarın uykuya geçmesi engellenemedi: sistem veri yoluna (D-Bus) "
            "bağlanılamadı.",
            baglanti_.lastError().message().toStdString());
        return;
    }
    QDBusMessage istek =
        QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", "Inhibit");
    istek << QString("sleep") << QString("Velmora Zil") << QString::fromUtf8(NEDEN)
          << QString("block");
    // Set before the call, so a second tut(true) before the answer arrives sends nothing.
    soruldu_ = true;
    auto* bekleyen = new QDBusPendingCallWatcher(baglanti_.asyncCall(istek), this);
    connect(bekleyen, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* cagri) {
                cagri->deleteLater();
                // Cleared on error too, so the next tut(true) can ask again.
                soruldu_ = false;
                const QDBusPendingReply<QDBusUnixFileDescriptor> cevap = *cagri;
                if (cevap.isError()) {
                    hata(
                        "Bilgisayarın uykuya geçmesi engellenemedi: oturum yöneticisi "
                        "(logind) izin vermedi.",
                        (cevap.error().name() + ": " + cevap.error().message()).toStdString());
                    return;
                }
                // Released meanwhile: the descriptor is dropped, which lets go at once.
                if (isteniyor_) fd_ = cevap.value();
            });
}

}  // namespace vz
