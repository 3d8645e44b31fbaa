// Windows has the program's own font families.
#include "widgets.h"

namespace vz {

QFont yazi(Aile aile, int piksel, bool kalin) {
    QFont f;
    switch (aile) {
        case Aile::SegoeUI:
            f.setFamilies({"Segoe UI", "Segoe UI Emoji"});
            break;
        case Aile::SegoeUISemibold:
            f.setFamilies({"Segoe UI Semibold", "Segoe UI Emoji"});
            break;
        case Aile::SegoeUIEmoji:
            f.setFamilies({"Segoe UI Emoji"});
            break;
    }
    f.setPixelSize(piksel);
    if (kalin) f.setWeight(QFont::Bold);
    return f;
}

}  // namespace vz
