#pragma once
// Starting the program: the data folder, the store and the window. When any of them fails the
// start ends with a "Hata" box that names the file and says what to do; no file is changed.

#include <QString>
#include <exception>
#include <filesystem>
#include <optional>

#include "ana_pencere.h"
#include "tek_kopya.h"

namespace vz {

// Makes the data folder and puts its database's path into `ortam`; false once the failure has been
// shown through `diyalog`.
bool veri_klasorunu_hazirla(AppOrtami& ortam, Diyaloglar& diyalog);

// Looks for another copy of the program (TekKopya). Nothing when this copy goes on to ring;
// otherwise the status the program ends with, after the message, if any, has been shown: 0 when
// the bell rings from the other copy, non-zero when no copy can be sure to ring it.
std::optional<int> baska_kopya(TekKopya& kopya, Diyaloglar& diyalog);

// --kapat: asks the copy running on the user's data folder to quit and waits up to `sure` for
// it. Shows nothing (the installer runs it, also silently). 0 when a copy ended, 3 when none
// ran, 1 when one runs that did not end.
int calisani_kapat(std::chrono::milliseconds sure = std::chrono::seconds(20));

// --tatbikat: hands the alarm `kod` to the copy running on the user's data folder and says on the
// console what became of it. 0 when the running copy took it, 3 when none runs, 1 when one runs
// that did not take it.
int calisana_tatbikat(const std::string& kod,
                      std::chrono::milliseconds sure = std::chrono::seconds(20));

// The window on a store that opens and takes writes, its first page shown; nullptr once the
// failure has been shown through `ortam.diyalog` (Qt's boxes when empty). The caller owns the
// window; the program then exits with a non-zero status.
App* pencereyi_ac(AppOrtami ortam);

// The Turkish text for a start that failed on the database at `db`.
QString acilis_hatasi(const std::exception& hata, const std::filesystem::path& db);

}  // namespace vz
