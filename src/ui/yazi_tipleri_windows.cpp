// Windows has the program's own font families, but not every installation does (Wine, trimmed
// images): a missing family would fall back to a serif face, so each is checked once and replaced
// by the first installed sans-serif family.
#include <QFontDatabase>

#include "widgets.h"

namespace vz {

namespace {

bool var(const QString& aile) { return QFontDatabase::hasFamily(aile); }

// The first installed of the usual Windows sans-serif families, else the system's own.
QString yedek_aile() {
    for (const char* aday : {"Segoe UI", "Tahoma", "Arial", "Microsoft Sans Serif", "DejaVu Sans"})
        if (var(aday)) return aday;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

struct Aileler {
    QString duz;
    QString yari_kalin;  // empty when the regular family's DemiBold weight stands in
    QString emoji;
};

const Aileler& aileler() {
    static const Aileler sabit = [] {
        Aileler a;
        a.duz = var("Segoe UI") ? QString("Segoe UI") : yedek_aile();
        if (var("Segoe UI Semibold")) a.yari_kalin = "Segoe UI Semibold";
        a.emoji = var("Segoe UI Emoji") ? QString("Segoe UI Emoji") : a.duz;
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
            f.setFamilies({a.duz, a.emoji});
            break;
        case Aile::SegoeUISemibold:
            if (a.yari_kalin.isEmpty()) {
                f.setFamilies({a.duz, a.emoji});
                f.setWeight(QFont::DemiBold);
            } else {
                f.setFamilies({a.yari_kalin, a.emoji});
            }
            break;
        case Aile::SegoeUIEmoji:
            f.setFamilies({a.emoji});
            break;
    }
    f.setPixelSize(piksel);
    if (kalin) f.setWeight(QFont::Bold);
    return f;
}

}  // namespace vz
