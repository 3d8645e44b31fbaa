#pragma once
// Starting the program: the data folder, the store and the window. When any of them fails the
// start ends with a "Hata" box that names the file and says what to do; no file is changed.

#include <QString>
#include <exception>
#include <filesystem>

#include "mainwindow.h"

namespace vz {

// The window on a store that opens and takes writes, its first page shown; nullptr once the
// failure has been shown through `ortam.diyalog` (Qt's boxes when empty). The caller owns the
// window; the program then exits with a non-zero status.
App* pencereyi_ac(AppOrtami ortam);

// The Turkish text for a start that failed on the database at `db`.
QString acilis_hatasi(const std::exception& hata, const std::filesystem::path& db);

}  // namespace vz
