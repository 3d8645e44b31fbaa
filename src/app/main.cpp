// Velmora Zil: rings a school's bell from the school's PC.

#include "config.h"
#include "mainwindow.h"
#include "sinyaller.h"
#include "uygulama.h"

int main(int argc, char** argv) {
    vz::Uygulama uygulama(argc, argv);
    QApplication::setApplicationName(vz::APP_NAME);
    QApplication::setApplicationVersion(vz::VERSION);
    // Hiding into the tray must not end the program; only destroying the window does.
    QApplication::setQuitOnLastWindowClosed(false);
    vz::sonlandirma_isteklerini_beklet();

    // The data directory and its paths are fixed before the window exists.
    vz::DB_YOLU();

    vz::AppOrtami ortam;
    ortam.argumanlar = QApplication::arguments().mid(1);
    auto* pencere = new vz::App(std::move(ortam));
    QObject::connect(pencere, &QObject::destroyed, &uygulama, &QApplication::quit);
    vz::sonlandirma_isteklerini_bagla(pencere, [pencere] { pencere->_tamamen_cik(); });
    pencere->show();
    return QApplication::exec();
}
