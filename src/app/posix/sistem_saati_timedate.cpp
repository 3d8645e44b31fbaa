/*
 * Reads and switches the system's network time sync through timedated on the system bus. oku makes
 * a blocking Properties.GetAll call with a three-second limit and copies NTP and NTPSynchronized
 * into the result. esitle sends SetNTP without waiting and reports through its callback when the
 * watcher finishes. Both turn D-Bus errors into Turkish sentences through hata_metni.
 */
#include "posix/sistem_saati_timedate.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace vz {

namespace {

constexpr const char* HIZMET = "org.freedesktop.timedate1";
constexpr const char* NESNE = "/org/freedesktop/timedate1";
constexpr int SURE_MS = 3000;

// Maps D-Bus error names to sentences for the user: polkit refusals, a missing service and a
// timeout each get their own, and any other error carries its own message.
QString hata_metni(const QDBusError& hata) {
    const QString ad = hata.name();
    if (ad == "org.freedesktop.DBus.Error.AccessDenied" ||
        ad == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired" ||
        ad.startsWith("org.freedesktop.PolicyKit"))
        return "Saati eşitleme izni verilmedi: bunun için bir yöneticinin onayı (parolası) "
               "gerekir.";
    if (ad == "org.freedesktop.DBus.Error.ServiceUnknown" ||
        ad == "org.freedesktop.DBus.Error.NameHasNoOwner")
        return "Sistemin saat hizmeti (timedated) bulunamadı.";
    if (ad == "org.freedesktop.DBus.Error.NoReply" || ad == "org.freedesktop.DBus.Error.Timeout")
        return "Sistemin saat hizmeti yanıt vermedi.";
    return "Saat eşitlenemedi: " + hata.message();
}

}  // namespace

TimedateSistemSaati::TimedateSistemSaati(QDBusConnection baglanti)
    : baglanti_(std::move(baglanti)) {}

SistemSaatBilgisi TimedateSistemSaati::oku() {
    SistemSaatBilgisi bilgi;
    QDBusMessage istek =
        QDBusMessage::createMethodCall(HIZMET, NESNE, "org.freedesktop.DBus.Properties", "GetAll");
    istek << QString(HIZMET);
    const QDBusMessage cevap = baglanti_.call(istek, QDBus::Block, SURE_MS);
    // An error reply, or a reply with no arguments, sets only hata, so esitleme_acik stays empty
    // and sistem_saati_metni shows the reason.
    if (cevap.type() != QDBusMessage::ReplyMessage || cevap.arguments().isEmpty()) {
        bilgi.hata = "eşitleme durumu okunamadı (" + hata_metni(QDBusError(cevap)) + ")";
        return bilgi;
    }
    const QVariantMap ozellikler = qdbus_cast<QVariantMap>(cevap.arguments().at(0));
    // A property missing from the map leaves its optional empty rather than false.
    if (ozellikler.contains("NTP")) bilgi.esitleme_acik = ozellikler.value("NTP").toBool();
    if (ozellikler.contains("NTPSynchronized"))
        bilgi.esitlendi = ozellikler.value("NTPSynchronized").toBool();
    return bilgi;
}

void TimedateSistemSaati::esitle(std::function<void(bool, const QString&)> bitti) {
    // SetNTP takes two booleans: turn network sync on, and allow interactive authorization.
    QDBusMessage istek = QDBusMessage::createMethodCall(HIZMET, NESNE, HIZMET, "SetNTP");
    // Interactive: polkit may ask the user for an administrator's password.
    istek << true << true;
    istek.setInteractiveAuthorizationAllowed(true);
    // Two minutes rather than three seconds, since the call waits while the user types a password.
    // The watcher has no parent and deletes itself once finished.
    auto* izleyici = new QDBusPendingCallWatcher(baglanti_.asyncCall(istek, 120'000));
    QObject::connect(izleyici, &QDBusPendingCallWatcher::finished, izleyici,
                     [bitti = std::move(bitti)](QDBusPendingCallWatcher* w) {
                         // deleteLater rather than delete, because the watcher is still inside its
                         // own signal.
                         w->deleteLater();
                         const QDBusPendingReply<> cevap = *w;
                         if (cevap.isError())
                             bitti(false, hata_metni(cevap.error()));
                         else
                             bitti(true,
                                   "Bilgisayarın saati ağdan eşitlenecek (otomatik "
                                   "eşitleme açıldı).");
                     });
}

// The default constructor argument connects to the system bus.
std::unique_ptr<SistemSaati> sistem_saati() { return std::make_unique<TimedateSistemSaati>(); }

}  // namespace vz
