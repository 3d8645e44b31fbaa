#pragma once
// The program's fonts, its light and dark appearance, colours as style sheet text, and the
// keyboard focus and mouse wheel rules every widget of the kit follows.

#include <QAbstractButton>
#include <QFont>
#include <QString>
#include <QWidget>

namespace vz {

// The three font families of the program. Where the system lacks them they map to installed
// families (yazi_tipleri_*.cpp); sizes are in pixels.
enum class Aile { SegoeUI, SegoeUISemibold };
QFont yazi(Aile aile, int piksel, bool kalin = false);
// Gives the application's own font (message boxes, lists, menus) the families of `yazi`, where
// the system's default is not a face that the program can rely on.
void uygulama_yazisini_ayarla();

// Every picker and slider of the kit: the mouse wheel changes it only after the user has clicked
// into it; otherwise the wheel scrolls the page under it.
void tekerlek_odakta(QWidget* w);

// Fusion with a light or a dark palette for the whole running program; open widgets repaint.
void gorunum_uygula(bool koyu);

// Buttons take the keyboard focus only from the Tab key, not from a click, and show it as a
// frame inside their own rounded shape: `odak_kenari` is the style sheet rule of that frame.
QString odak_kenari(const char* renk);
void klavye_odagi(QAbstractButton* b);

// "#RRGGBB" as a style sheet colour.
inline QString renk(const char* deger) { return QString::fromLatin1(deger); }

}  // namespace vz
