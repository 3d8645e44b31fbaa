#pragma once
// Qt's own Turkish translation, so the standard buttons and dialogs ("Tamam", "İptal", the file
// dialog) speak the language of the rest of the program.

#include <QString>

namespace vz {

// Installs qtbase_tr.qm from the folder beside the program ("translations", as the Windows build
// ships it) or from Qt's own translation folder. Returns the file loaded, or the empty text when
// none was found; the standard texts then stay English.
QString turkce_ceviri_yukle();

}  // namespace vz
