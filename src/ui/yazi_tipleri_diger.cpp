// Elsewhere "Segoe UI" is missing: Open Sans stands in for it (Semibold as its DemiBold weight),
// with DejaVu Sans for symbols such as ▶ and ■ and Noto Color Emoji for emoji inside ordinary text.
#include "widgets.h"

namespace vz {

QFont yazi(Aile aile, int piksel, bool kalin) {
    QFont f;
    switch (aile) {
        case Aile::SegoeUI:
            f.setFamilies({"Open Sans", "DejaVu Sans", "Noto Color Emoji"});
            break;
        case Aile::SegoeUISemibold:
            f.setFamilies({"Open Sans", "DejaVu Sans", "Noto Color Emoji"});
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
