/*
 * Sends one SNTP request over UDP and waits for one datagram back, all within the single deadline
 * `sure`. A name that is not an address is looked up first in a local event loop. Then the socket
 * is connected, the request written, and the first datagram read is returned as the answer. A
 * failing step sets hata to a Turkish reason instead.
 */
#include "saat_tasiyici.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <QUdpSocket>

namespace vz {

SntpAktarimi udp_ile_sor(const SaatSunucusu& sunucu, const std::vector<std::uint8_t>& istek,
                         std::chrono::milliseconds sure) {
    SntpAktarimi sonuc;
    const QDeadlineTimer son(sure);
    const QString ad = QString::fromStdString(sunucu.ad);
    QHostAddress adres;
    // setAddress fails for a host name, which is then looked up; a literal address skips the
    // lookup.
    if (!adres.setAddress(ad)) {
        // Looked up within the request's time: a name server that does not answer must not
        // hold the check, nor the program's end that waits for it.
        QEventLoop dongu;
        QHostInfo bilgi;
        bool bulundu = false;
        const int kimlik = QHostInfo::lookupHost(ad, &dongu, [&](const QHostInfo& b) {
            bilgi = b;
            bulundu = true;
            dongu.quit();
        });
        // At least 1 ms, so a deadline that has already passed still gets a timer that ends the
        // loop.
        QTimer::singleShot(static_cast<int>(std::max<qint64>(1, son.remainingTime())), &dongu,
                           &QEventLoop::quit);
        // Entered only while no answer has come; the lookup callback or the timer quits it.
        if (!bulundu) dongu.exec();
        // On timeout the lookup is cancelled, so its callback, which captures these locals, is not
        // called later.
        if (!bulundu) QHostInfo::abortHostLookup(kimlik);
        if (!bulundu || bilgi.error() != QHostInfo::NoError || bilgi.addresses().isEmpty()) {
            sonuc.hata = "sunucu bulunamadı (ağ bağlantısı yok ya da ad yanlış)";
            return sonuc;
        }
        adres = bilgi.addresses().first();
    }
    QUdpSocket soket;
    // Connected: the system gives a free port and lets only this server's datagrams through.
    soket.connectToHost(adres, sunucu.port);
    if (!soket.waitForConnected(static_cast<int>(son.remainingTime()))) {
        sonuc.hata = "sunucuya ulaşılamadı";
        return sonuc;
    }
    const auto yazilan =
        soket.write(reinterpret_cast<const char*>(istek.data()), static_cast<qint64>(istek.size()));
    if (yazilan != static_cast<qint64>(istek.size())) {
        sonuc.hata = "istek gönderilemedi (ağ bağlantısı yok)";
        return sonuc;
    }
    while (!son.hasExpired()) {
        if (!soket.hasPendingDatagrams() &&
            !soket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, son.remainingTime()))))
            break;
        while (soket.hasPendingDatagrams()) {
            // Sized to the pending datagram; a negative size becomes an empty buffer.
            QByteArray veri(static_cast<int>(std::max<qint64>(soket.pendingDatagramSize(), 0)),
                            Qt::Uninitialized);
            const qint64 okunan = soket.readDatagram(veri.data(), veri.size());
            // A failed read moves on to the next datagram.
            if (okunan < 0) continue;
            sonuc.yanit.emplace(veri.begin(), veri.begin() + okunan);
            return sonuc;
        }
    }
    // A refusal the socket reports gets its own message; every other end, the deadline included,
    // counts as no answer.
    sonuc.hata = soket.error() == QAbstractSocket::ConnectionRefusedError
                     ? "sunucu isteği kabul etmedi (bağlantı reddedildi)"
                     : "sunucu yanıt vermedi";
    return sonuc;
}

}  // namespace vz
