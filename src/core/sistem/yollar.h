#pragma once
// The file locations: the per-user data directory with its database and user sound folder, and
// the resource directory that holds the delivered `assets`.

#include <filesystem>
#include <string>

namespace vz {

// The data directory: $APPDATA/VelmoraZil, or <home>/VelmoraZil when APPDATA is unset or empty.
// Every call creates it and its "sesler" subfolder when missing; a folder that cannot be made
// raises std::filesystem::filesystem_error.
std::filesystem::path veri_dizini();
// Where the data directory is, without making it: for a reader that must leave no trace.
std::filesystem::path veri_dizini_yeri();

// Fixed at their first use (the program touches them at start, before the window), then kept for
// the life of the process.
const std::filesystem::path& DB_YOLU();               // <data directory>/velmora_zil.db
const std::filesystem::path& KULLANICI_SES_DIZINI();  // <data directory>/sesler
const std::filesystem::path& TOREN_KAYIT_YOLU();      // <data directory>/toren_kullanici.json

// The folder holding the delivered `assets`, found once from the running executable (see
// _kaynak_dizini_ara).
const std::filesystem::path& kaynak_dizini();

// The resource folder for the executable at `program`: $VELMORA_ZIL_KAYNAK when set; else the
// first of these that has an `assets` subfolder: the executable's own folder (the Windows install
// and the build tree), <prefix>/share/velmora-zil beside <prefix>/bin (the Linux install), and
// the folders above the executable's (the tests' binaries below the build tree); else the
// executable's folder.
std::filesystem::path _kaynak_dizini_ara(const std::filesystem::path& program);

// resource directory / rel, where rel is written with forward slashes ("assets/icon.ico").
std::filesystem::path kaynak_yolu(const std::string& rel);

// A path as the UTF-8 text used in command strings, with separators in the platform's form.
std::string yol_metni(const std::filesystem::path& yol);

}  // namespace vz
