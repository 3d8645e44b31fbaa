#pragma once
// Program identity and the file locations: the per-user data directory with its database and
// user sound folder, and the resource directory that holds the delivered `assets`.

#include <array>
#include <filesystem>
#include <string>

namespace vz {

inline constexpr const char* APP_NAME = "Velmora Zil";
// The version comes from the build (the project's version in CMakeLists.txt).
inline constexpr const char* VERSION = VZ_SURUM;

// The palette: the same values in the light and the dark appearance.
inline constexpr const char* BRAND_ORANGE = "#E8A11C";
inline constexpr const char* BRAND_ORANGE_DARK = "#C6850F";
inline constexpr const char* BRAND_BROWN = "#3A2417";
inline constexpr const char* SIDEBAR_BG = "#2E1B10";
inline constexpr const char* SIDEBAR_HOVER = "#43291A";
inline constexpr const char* CARD_BG = "#FFFFFF";
inline constexpr const char* PAGE_BG = "#F4F1EC";
inline constexpr const char* TEXT_MUTED = "#8A7B6C";
inline constexpr const char* OK_GREEN = "#2FA36B";
inline constexpr const char* WARN_RED = "#D9534F";

// Colours several pages share.
inline constexpr const char* TEXT_ON_ORANGE = BRAND_BROWN;
inline constexpr const char* CARD_BORDER = "#EAE0D2";
inline constexpr const char* PALE_FILL = "#EDE4D8";
inline constexpr const char* INPUT_BORDER = "#D8CBBB";
inline constexpr const char* DELETE_FILL = "#FBE7E7";
inline constexpr const char* DELETE_HOVER = "#F5D0D0";
inline constexpr const char* NOTICE_BG = "#FDF4E3";
inline constexpr const char* NOTICE_BORDER = "#F0DCB4";
inline constexpr const char* TEXT_MUTED_ON_DARK = "#B99B7A";

// Day names, Monday first, indexed by the weekday number.
inline constexpr std::array<const char*, 7> GUN_ADLARI{
    "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
inline constexpr std::array<const char*, 7> GUN_KISA{"Pzt", "Sal", "Çar", "Per",
                                                     "Cum", "Cmt", "Paz"};

// The data directory: $APPDATA/VelmoraZil, or <home>/VelmoraZil when APPDATA is unset or empty.
// Every call creates it and its "sesler" subfolder when missing; a folder that cannot be made
// raises std::filesystem::filesystem_error.
std::filesystem::path veri_dizini();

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
