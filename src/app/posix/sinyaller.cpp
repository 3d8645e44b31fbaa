#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "sinyaller.h"

namespace vz {

namespace {

// A signal handler may do hardly more than write a byte: it writes one into a socket pair, and the
// event loop, woken by the other end, runs the quit. The pair stays open for the life of the
// process, so a late signal never writes into a closed or reused descriptor.
int yazma_ucu = -1;
int okuma_ucu = -1;

void isleyici(int) {
    const int eski_hata = errno;
    const char bayt = 1;
    [[maybe_unused]] const ssize_t yazilan = write(yazma_ucu, &bayt, 1);
    errno = eski_hata;
}

// Reads every byte waiting, so signals that came together quit once.
void bosalt(int uc) {
    char tampon[64];
    while (read(uc, tampon, sizeof tampon) > 0) continue;
}

}  // namespace

void sonlandirma_isteklerini_beklet() {
    int uclar[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, uclar) != 0) return;
    yazma_ucu = uclar[0];
    okuma_ucu = uclar[1];

    struct sigaction eylem {};
    eylem.sa_handler = isleyici;
    sigemptyset(&eylem.sa_mask);
    eylem.sa_flags = SA_RESTART;
    for (int sinyal : {SIGTERM, SIGINT, SIGHUP}) sigaction(sinyal, &eylem, nullptr);
}

void sonlandirma_isteklerini_bagla(QObject* baglam, std::function<void()> cik) {
    if (okuma_ucu < 0) return;
    const int uc = okuma_ucu;
    auto* bildirici = new QSocketNotifier(uc, QSocketNotifier::Read, baglam);
    QObject::connect(bildirici, &QSocketNotifier::activated, baglam, [uc, cik = std::move(cik)] {
        bosalt(uc);
        cik();
    });
}

}  // namespace vz
