// Velmora Zil: rings a school's bell from the school's PC.

#include "acilis.h"
#include "ceviri.h"
#include "config.h"
#include "sinyaller.h"
#include "uygulama.h"

int main(int argc, char** argv) {
    vz::Uygulama uygulama(argc, argv);
    QApplication::setApplicationName(vz::APP_NAME);
    QApplication::setApplicationVersion(vz::VERSION);
    vz::turkce_ceviri_yukle();
    // Hiding into the tray must not end the program; only destroying the window does.
    QApplication::setQuitOnLastWindowClosed(false);
    vz::sonlandirma_isteklerini_beklet();

    // The data directory and the store are tried before the window exists; a failed start has
    // shown its message and ends with a non-zero status.
    vz::AppOrtami ortam;
    ortam.argumanlar = QApplication::arguments().mid(1);
    vz::App* pencere = vz::pencereyi_ac(std::move(ortam));
    if (pencere == nullptr) return 1;
    QObject::connect(pencere, &QObject::destroyed, &uygulama, &QApplication::quit);
    vz::sonlandirma_isteklerini_bagla(pencere, [pencere] { pencere->_tamamen_cik(); });
    pencere->show();
    return QApplication::exec();
}
