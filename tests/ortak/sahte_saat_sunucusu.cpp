/*
 * Runs a UDP responder on the loopback interface whose worker thread answers each SNTP request
 * with a 48-byte reply, then bends that reply according to the chosen behaviour. The constructor
 * blocks until the thread has bound its socket, so port() is valid as soon as the object exists.
 * The destructor raises a flag that the thread checks every 20 ms, then joins it.
 */
#include "ortak/sahte_saat_sunucusu.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <chrono>
#include <cmath>
#include <future>
#include <stdexcept>

#include "zamanlama/sntp.h"

namespace vz::test {

namespace {

// Writes `d` big-endian, the byte order of NTP timestamps: 0x0102030405060708 puts 0x01 at p[i]
// and 0x08 at p[i+7].
void yaz64(QByteArray& p, int i, std::uint64_t d) {
    for (int k = 0; k < 8; ++k) p[i + k] = static_cast<char>(d >> (56 - 8 * k));
}

std::uint64_t simdi_ntp(double fark_sn) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return ntp_zamani(ns + std::llround(fark_sn * 1e9));
}

}  // namespace

SahteSaatSunucusu::SahteSaatSunucusu(SunucuDavranisi davranis, double fark_sn)
    : davranis_(davranis), fark_sn_(fark_sn) {
    // The promise carries either readiness or the bind failure. `hazir` may be captured by
    // reference because the constructor does not return before the thread has settled it.
    std::promise<void> hazir;
    std::future<void> hazir_mi = hazir.get_future();
    thread_ = std::thread([this, &hazir] {
        QUdpSocket soket;
        if (!soket.bind(QHostAddress::LocalHost, 0)) {
            hazir.set_exception(std::make_exception_ptr(std::runtime_error("bağlanamadı")));
            return;
        }
        port_ = soket.localPort();
        hazir.set_value();
        while (!dur_) {
            // The loop's own pace: it only bounds how late the destructor is heard.
            if (!soket.waitForReadyRead(20)) continue;
            while (soket.hasPendingDatagrams()) {
                QHostAddress kimden;
                quint16 port = 0;
                QByteArray istek(static_cast<int>(soket.pendingDatagramSize()), '\0');
                soket.readDatagram(istek.data(), istek.size(), &kimden, &port);
                // Counted before any filtering, so requests shorter than 48 bytes and requests to
                // a Sessiz server still show in istek_sayisi.
                ++istekler_;
                if (davranis_ == SunucuDavranisi::Sessiz || istek.size() < 48) continue;
                QByteArray y(48, '\0');
                const std::uint64_t t2 = simdi_ntp(fark_sn_);
                // Leap indicator 0, version 4, mode 4 (server); the next byte sets stratum 2.
                y[0] = static_cast<char>((0 << 6) | (4 << 3) | 4);
                y[1] = 2;
                y.replace(12, 4, "GPS\0", 4);
                for (int k = 0; k < 8; ++k) y[24 + k] = istek[40 + k];  // origin = their T1
                yaz64(y, 32, t2);
                switch (davranis_) {
                    case SunucuDavranisi::YanlisKaynak:
                        // Byte 31 is the last byte of the origin field, so flipping its low bit
                        // makes the origin differ from the request's T1.
                        y[31] = static_cast<char>(y[31] ^ 1);
                        break;
                    case SunucuDavranisi::OlumOpucugu:
                        y[1] = 0;
                        y.replace(12, 4, "RATE", 4);
                        break;
                    case SunucuDavranisi::Stratum0:
                        y[1] = 0;
                        y.replace(12, 4, QByteArray(4, '\0'));
                        break;
                    case SunucuDavranisi::Esitlenmemis:
                        y[0] = static_cast<char>((3 << 6) | (4 << 3) | 4);
                        break;
                    case SunucuDavranisi::Eksik:
                        y.truncate(30);
                        break;
                    case SunucuDavranisi::Cop:
                        y = QByteArray(48, 'x');
                        break;
                    default:
                        break;
                }
                // The transmit timestamp is read after the receive one, so it is never earlier.
                // Eksik replies are too short for it, and Cop replies keep their text.
                if (y.size() >= 48 && davranis_ != SunucuDavranisi::Cop)
                    yaz64(y, 40, simdi_ntp(fark_sn_));
                soket.writeDatagram(y, kimden, port);
            }
        }
    });
    try {
        hazir_mi.get();
    } catch (...) {
        thread_.join();
        throw;
    }
}

SahteSaatSunucusu::~SahteSaatSunucusu() {
    dur_ = true;
    thread_.join();
}

}  // namespace vz::test
