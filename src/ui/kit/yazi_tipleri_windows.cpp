// Windows has the program's own font families, but not every installation does (Wine, trimmed
// images): there Qt fell back to a serif face, and Wine's stand-in for Tahoma drops the dot of a
// small "İ". The program ships Open Sans (the face used elsewhere) and DejaVu Sans (for symbols
// such as ▶ and ■) and uses them wherever Segoe UI is missing.
#include <QApplication>
#include <QFontDatabase>

#include "kit/kit.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

bool var(const QString& aile) { return QFontDatabase::hasFamily(aile); }

// The shipped fonts, registered for this process only.
void paketli_yazilari_yukle() {
    for (const char* dosya : {"OpenSans-Regular.ttf", "OpenSans-Semibold.ttf", "OpenSans-Bold.ttf",
                              "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(
            QString::fromStdString(yol_metni(kaynak_yolu(std::string("assets/yazi/") + dosya))));
}

// The first installed sans-serif family, when even the shipped ones could not be read.
QString yedek_aile() {
    for (const char* aday : {"Open Sans", "DejaVu Sans", "Arial", "Tahoma"})
        if (var(aday)) return aday;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

struct Aileler {
    QString duz;
    QString yari_kalin;  // empty when the regular family's DemiBold weight stands in
    QString sembol;      // symbols the UI face lacks
};

const Aileler& aileler() {
    static const Aileler sabit = [] {
        paketli_yazilari_yukle();
        Aileler a;
        a.duz = var("Segoe UI") ? QString("Segoe UI") : yedek_aile();
        if (var("Segoe UI Semibold"))
            a.yari_kalin = "Segoe UI Semibold";
        else if (a.duz == "Open Sans" && var("Open Sans Semibold"))
            a.yari_kalin = "Open Sans Semibold";
        a.sembol = var("DejaVu Sans") ? QString("DejaVu Sans") : a.duz;
        return a;
    }();
    return sabit;
}

}  // namespace

QFont yazi(Aile aile, int piksel, bool kalin) {
    const Aileler& a = aileler();
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    switch (aile) {
        case Aile::SegoeUI:
            f.setFamilies({a.duz, a.sembol});
            break;
        case Aile::SegoeUISemibold:
            if (a.yari_kalin.isEmpty()) {
                f.setFamilies({a.duz, a.sembol});
                f.setWeight(QFont::DemiBold);
            } else {
                f.setFamilies({a.yari_kalin, a.sembol});
            }
            break;
    }
    f.setPixelSize(piksel);
    if (kalin) f.setWeight(QFont::Bold);
    return f;
}

void uygulama_yazisini_ayarla() {
    // Message boxes, pickers' lists and the tray menu take the application's font.
    QFont f = QApplication::font();
    f.setFamilies(yazi(Aile::SegoeUI, 12).families());
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

}  // namespace vz
