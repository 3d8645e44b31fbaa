// The system's time sync on Linux against python-dbusmock's timedated on a private bus: the state
// read, "Saati eşitle" through SetNTP, a refusal and a missing service, each told in Turkish.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>

#include "ortak/arayuz_yardimci.h"
#include "posix/sistem_saati_timedate.h"

using namespace vz;
using test::BEKLEME_MS;

namespace {

// Bus name of timedated, used to see the mock register and to address its methods.
constexpr const char* TIMEDATE = "org.freedesktop.timedate1";

// basarili stays empty until the sync callback arrives.
struct Esitleme {
    std::optional<bool> basarili;
    QString ileti;
};

// Starts an asynchronous sync and waits for its callback. The result lives in a shared_ptr held by
// the callback, so a late callback after a timed-out wait still writes to live memory.
Esitleme esitle(SistemSaati& saat) {
    auto sonuc = std::make_shared<Esitleme>();
    saat.esitle([sonuc](bool b, const QString& ileti) {
        sonuc->basarili = b;
        sonuc->ileti = ileti;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return sonuc->basarili.has_value(); }, BEKLEME_MS));
    return *sonuc;
}

}  // namespace

// A private session bus is started, and its address, the first line it prints, is used both for
// the client's connection and as the system bus of the mock, so the two meet there.
TEST(SistemSaatiTimedate, DurumEsitlemeVeRet) {
    test::qt();
    QProcess veri_yolu;
    veri_yolu.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(veri_yolu.waitForStarted(BEKLEME_MS)) << "dbus-daemon (package dbus)";
    ASSERT_TRUE(QTest::qWaitFor([&] { return veri_yolu.canReadLine(); }, BEKLEME_MS));
    const QString adres = QString::fromUtf8(veri_yolu.readLine()).trimmed();
    {
        // A named connection, closed by that name once the client and b are gone.
        QDBusConnection b = QDBusConnection::connectToBus(adres, "timedate-deneme");
        ASSERT_TRUE(b.isConnected());
        TimedateSistemSaati saat(b);

        // Nobody on the bus answers for timedated.
        const SistemSaatBilgisi yok = saat.oku();
        EXPECT_FALSE(yok.esitleme_acik);
        EXPECT_EQ(yok.hata,
                  "eşitleme durumu okunamadı (Sistemin saat hizmeti (timedated) "
                  "bulunamadı.)");
        EXPECT_EQ(sistem_saati_metni(yok), "Sistem saati: " + yok.hata);
        const Esitleme bulunamadi = esitle(saat);
        EXPECT_EQ(bulunamadi.basarili, false);
        EXPECT_EQ(bulunamadi.ileti, "Sistemin saat hizmeti (timedated) bulunamadı.");

        QProcess sahte;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // dbusmock with --system connects to DBUS_SYSTEM_BUS_ADDRESS, which here points at the
        // private bus.
        ortam.insert("DBUS_SYSTEM_BUS_ADDRESS", adres);
        sahte.setProcessEnvironment(ortam);
        sahte.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sahte.start("/usr/bin/python3", {"-m", "dbusmock", "--system", "--template", "timedated",
                                         "-p", R"({"NTP": false})"});
        ASSERT_TRUE(sahte.waitForStarted(BEKLEME_MS));
        // The mock is ready only once its name is registered on the bus.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return b.interface()->isServiceRegistered(TIMEDATE).value(); }, BEKLEME_MS))
            << "the timedated mock did not come up (package python3-dbusmock)";

        const SistemSaatBilgisi kapali = saat.oku();
        EXPECT_EQ(kapali.esitleme_acik, false);
        EXPECT_EQ(kapali.esitlendi, false);
        EXPECT_EQ(sistem_saati_metni(kapali),
                  "Bilgisayarın saati ağdan eşitlenmiyor (otomatik eşitleme kapalı).");

        // The template's SetNTP turns sync on, so the next read shows it on and synchronised.
        const Esitleme tamam = esitle(saat);
        EXPECT_EQ(tamam.basarili, true) << tamam.ileti.toStdString();
        const SistemSaatBilgisi acik = saat.oku();
        EXPECT_EQ(acik.esitleme_acik, true);
        EXPECT_EQ(acik.esitlendi, true);
        EXPECT_EQ(sistem_saati_metni(acik),
                  "Bilgisayarın saati ağdan eşitleniyor; son eşitleme başarılı.");

        // polkit says no: SetNTP now fails as timedated fails for a user without the right.
        QDBusMessage degistir = QDBusMessage::createMethodCall(
            TIMEDATE, "/org/freedesktop/timedate1", "org.freedesktop.DBus.Mock", "AddMethod");
        // AddMethod takes the interface, the method name, the input signature "bb", an empty
        // output signature and the Python code to run, replacing SetNTP with one that raises
        // AccessDenied.
        degistir << QString(TIMEDATE) << QString("SetNTP") << QString("bb") << QString("")
                 << QString(
                        "raise dbus.exceptions.DBusException('Access denied', "
                        "name='org.freedesktop.DBus.Error.AccessDenied')");
        const QDBusMessage cevap = b.call(degistir);
        // Waits for the reply so the replacement is in place before the next sync.
        ASSERT_EQ(cevap.type(), QDBusMessage::ReplyMessage) << cevap.errorMessage().toStdString();
        const Esitleme ret = esitle(saat);
        EXPECT_EQ(ret.basarili, false);
        EXPECT_EQ(ret.ileti,
                  "Saati eşitleme izni verilmedi: bunun için bir yöneticinin onayı "
                  "(parolası) gerekir.");
        sahte.kill();
        sahte.waitForFinished(BEKLEME_MS);
    }
    // Done after the inner scope ends, once no object still uses the connection.
    QDBusConnection::disconnectFromBus("timedate-deneme");
    veri_yolu.kill();
    veri_yolu.waitForFinished(BEKLEME_MS);
}
