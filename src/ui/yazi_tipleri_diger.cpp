// Elsewhere "Segoe UI" is missing: Open Sans stands in for it (Semibold as its DemiBold weight),
// with Noto Color Emoji after it so emoji inside ordinary text render too.
#include "widgets.h"

namespace vz {

QFont yazi(Aile aile, int piksel, bool kalin) {
    QFont f;
    switch (aile) {
        case Aile::SegoeUI:
            f.setFamilies({"Open Sans", "Noto Color Emoji"});
            break;
        case Aile::SegoeUISemibold:
            f.setFamilies({"Open Sans", "Noto Color Emoji"});
            f.setWeight(QFont::DemiBold);
            break;
        case Aile::SegoeUIEmoji:
            f.setFamilies({"Noto Color Emoji"});
            break;
    }
    f.setPixelSize(piksel);
    if (kalin) f.setWeight(QFont::Bold);
    return f;
}

}  // namespace vz
