// Elsewhere "Segoe UI" is missing: Open Sans stands in for it (Semibold as its DemiBold weight),
// with DejaVu Sans for symbols such as ▶ and ■. No text asks for an emoji font: the pages' marks
// are pictures.
#include "kit/kit.h"

namespace vz {

// The desktop's own font (fontconfig's sans-serif) serves the message boxes and menus as it is.
void uygulama_yazisini_ayarla() {}

QFont yazi(Aile aile, int piksel, bool kalin) {
    QFont f;
    switch (aile) {
        case Aile::SegoeUI:
            f.setFamilies({"Open Sans", "DejaVu Sans"});
            break;
        case Aile::SegoeUISemibold:
            f.setFamilies({"Open Sans", "DejaVu Sans"});
            f.setWeight(QFont::DemiBold);
            break;
    }
    f.setPixelSize(piksel);
    if (kalin) f.setWeight(QFont::Bold);
    return f;
}

}  // namespace vz
