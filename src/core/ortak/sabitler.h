#pragma once
// The program's identity, palette and day names: constants every layer shares.

#include <array>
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

}  // namespace vz
