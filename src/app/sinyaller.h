#pragma once
// The system's requests to end the program (logout, shutdown, `kill`, Ctrl+C) taken to its own
// quit path. Each platform has its own file: POSIX signals elsewhere, nothing on Windows, which
// sends a windowed program no such signals.

#include <QObject>
#include <functional>

namespace vz {

// Takes SIGTERM, SIGINT and SIGHUP over, early in start-up: from then on they no longer end the
// process at once but wait for sonlandirma_isteklerini_bagla. When this cannot be set up, the
// signals keep their default action and still end the program.
void sonlandirma_isteklerini_beklet();

// Runs `cik` on the UI thread for every request, those that came since the call above included,
// while `baglam` lives.
void sonlandirma_isteklerini_bagla(QObject* baglam, std::function<void()> cik);

}  // namespace vz
