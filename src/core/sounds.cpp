/*
 * Maps a bell's sound name to a file: an empty name gives the bundled default, and a file in the
 * user's sound folder wins over a bundled one of the same name. A failed existence check counts as
 * absent.
 */
#include "sounds.h"

#include "config.h"

namespace fs = std::filesystem;

namespace vz {

fs::path paketli_dizin() { return kaynak_yolu("assets/sounds"); }

fs::path ses_yolu(const std::string& ad) {
    if (ad.empty()) return paketli_dizin() / "elektronik_zil.wav";
    const fs::path ad_yolu = fs::u8path(ad);
    const fs::path kullanici = KULLANICI_SES_DIZINI() / ad_yolu;
    std::error_code hata;
    if (fs::exists(kullanici, hata)) return kullanici;
    return paketli_dizin() / ad_yolu;
}

}  // namespace vz
