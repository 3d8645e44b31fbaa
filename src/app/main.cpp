// Velmora Zil: rings a school's bell from the school's PC.

#include <QPointer>

#include "acilis.h"
#include "ceviri.h"
#include "kit/kit.h"
#include "komut_satiri.h"
#include "ortak/sabitler.h"
#include "saat_komutu.h"
#include "sinyaller.h"
#include "uygulama.h"

int main(int argc, char** argv) {
    // --help, --version and a wrong command line are answered before anything else starts.
    const vz::KomutSatiri komut = vz::komut_satirini_oku(argc, argv);
    if (komut.cikis) return vz::komut_satirini_yanitla(komut);
    // A clock check from the command line: no window, no second copy.
    if (komut.saat_denetle) return vz::saati_denetle_ve_yaz(argc, argv, *komut.saat_denetle);

    vz::Uygulama uygulama(argc, argv);
    QApplication::setApplicationName(vz::APP_NAME);
    QApplication::setApplicationVersion(vz::VERSION);
    // The desktop entry's name: Wayland matches the window to the menu entry and icon by it.
    QGuiApplication::setDesktopFileName("velmora-zil");
    vz::turkce_ceviri_yukle();
    vz::uygulama_yazisini_ayarla();
    // Hiding into the tray must not end the program; only destroying the window does.
    QApplication::setQuitOnLastWindowClosed(false);
    vz::sonlandirma_isteklerini_beklet();

    // The data directory and the store are tried before the window exists; a failed start has
    // shown its message and ends with a non-zero status.
    // A request to end takes the window's own quit; before there is a window (a failed start's
    // message box waiting) it ends the program with the failure's status.
    QPointer<vz::App> pencere;
    vz::sonlandirma_isteklerini_bagla(&uygulama, [&pencere] {
        if (pencere)
            pencere->_tamamen_cik();
        else
            QCoreApplication::exit(1);
    });
    // The installer's request: the running copy quits through its channel, so it stops its
    // sounds and lets go of its store as a user's quit does. 0: it ended; 3: none ran; 1: it
    // did not end.
    if (komut.kapat) return vz::calisani_kapat();
    // A drill alarm for the running copy: 0 when it took it, 3 when none runs.
    if (komut.tatbikat) return vz::calisana_tatbikat(*komut.tatbikat);
    vz::AppOrtami ortam;
    // The window starts hidden on "--minimized", in whichever spelling the parser took it.
    if (komut.tepside_basla) ortam.argumanlar = {"--minimized"};
    const std::shared_ptr<vz::Diyaloglar> diyalog = vz::qt_diyaloglari();
    if (!vz::veri_klasorunu_hazirla(ortam, *diyalog)) return 1;
    // Before the store is opened: a second copy only shows the first one's window.
    vz::TekKopya kopya(ortam.db_yolu.parent_path());
    if (const std::optional<int> durum = vz::baska_kopya(kopya, *diyalog)) return *durum;
    pencere = vz::pencereyi_ac(std::move(ortam));
    if (pencere == nullptr) return 1;
    QObject::connect(&kopya, &vz::TekKopya::goster_istendi, pencere, &vz::App::_goster_ic);
    QObject::connect(&kopya, &vz::TekKopya::kapatma_istendi, pencere, &vz::App::_tamamen_cik);
    QObject::connect(&kopya, &vz::TekKopya::tatbikat_istendi, pencere, &vz::App::_tatbikat_istendi);
    QObject::connect(pencere, &QObject::destroyed, &uygulama, &QApplication::quit);
    pencere->show();
    return QApplication::exec();
}
