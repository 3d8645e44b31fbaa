#pragma once
// The break music's settings, which the backup carries: their keys and what a stored value may
// be, as the "Müzik ve Anons" page writes them.

#include <optional>
#include <string>

namespace vz {

inline constexpr const char* MUZIK_ACIK_AYARI = "muzik_acik";          // "1" or "0" (default)
inline constexpr const char* MUZIK_KLASORU_AYARI = "muzik_klasoru";    // UTF-8 path
inline constexpr const char* MUZIK_KARISIK_AYARI = "muzik_karisik";    // "1" or "0" (default)
inline constexpr const char* MUZIK_SEVIYESI_AYARI = "muzik_seviyesi";  // 0..100
inline constexpr int MUZIK_VARSAYILAN_SEVIYE = 60;

// Whether `deger` is a value the page could have written for the music setting `anahtar`;
// nothing when `anahtar` is no music setting.
std::optional<bool> muzik_ayari_gecerli(const std::string& anahtar, const std::string& deger);

}  // namespace vz
