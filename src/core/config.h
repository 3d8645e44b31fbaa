#pragma once
// Program identity and the file locations: the per-user data directory with its database and
// user sound folder, and the resource directory that holds the delivered `assets`.

#include <filesystem>
#include <string>

namespace vz {

inline constexpr const char* APP_NAME = "Velmora Zil";
inline constexpr const char* VERSION = "1.0.0";

// The data directory: $APPDATA/VelmoraZil, or <home>/VelmoraZil when APPDATA is unset or empty.
// Every call creates it and its "sesler" subfolder when missing; a folder that cannot be made
// raises std::filesystem::filesystem_error.
std::filesystem::path veri_dizini();

// Fixed at their first use (the program touches them at start, before the window), then kept for
// the life of the process.
const std::filesystem::path& DB_YOLU();               // <data directory>/velmora_zil.db
const std::filesystem::path& KULLANICI_SES_DIZINI();  // <data directory>/sesler

// The folder holding the delivered `assets`: the nearest folder, starting at the executable's own
// and going up, that has an `assets` subfolder (the build tree keeps the program and the tests
// below it); the executable's folder when none has.
const std::filesystem::path& kaynak_dizini();

// resource directory / rel, where rel is written with forward slashes ("assets/icon.ico").
std::filesystem::path kaynak_yolu(const std::string& rel);

// A path as the UTF-8 text used in command strings, with separators in the platform's form.
std::string yol_metni(const std::filesystem::path& yol);

}  // namespace vz
