#pragma once
// The settings of the clock check, their keys, defaults and valid values, and the list of time
// servers one of them holds. Here rather than with the check so that the store and its backups
// can validate them too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vz {

// The settings of the clock check, their keys and defaults.
inline constexpr const char* AYAR_SAAT_SUNUCULARI = "saat_sunuculari";
inline constexpr const char* AYAR_SAAT_DENETIMI = "saat_denetimi";                // "1" on
inline constexpr const char* AYAR_DOGRU_SAATLE_CAL = "dogru_saatle_cal";          // "0" off
inline constexpr const char* AYAR_ZIL_SAATI_DUZELTMESI = "zil_saati_duzeltmesi";  // seconds
inline constexpr const char* AYAR_SON_CALISMA = "son_calisma_tarihi";             // YYYY-MM-DD
inline constexpr const char* VARSAYILAN_SAAT_SUNUCULARI =
    "0.pool.ntp.org 1.pool.ntp.org 2.pool.ntp.org";

// The furthest the bells follow the measured time away from the system clock, and the largest
// correction the school may set by hand.
constexpr double EN_BUYUK_DUZELTME_SN = 15 * 60;

struct SaatSunucusu {
    std::string ad;
    std::uint16_t port = 123;
    bool operator==(const SaatSunucusu&) const = default;
};

// "ad[:port]" words separated by spaces or commas; nothing when a word is no host name or
// address, its port is not 1..65535, or there is no word at all.
std::optional<std::vector<SaatSunucusu>> saat_sunuculari_coz(const std::string& metin);
// "ad" or "ad:port" (the port only when not 123).
std::string sunucu_metni(const SaatSunucusu& sunucu);

// Whether `deger` is a valid value of one of the settings above; nothing for other keys.
std::optional<bool> saat_ayari_gecerli(const std::string& anahtar, const std::string& deger);

}  // namespace vz
