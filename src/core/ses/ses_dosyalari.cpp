#include "ses/ses_dosyalari.h"

#include "sistem/yollar.h"

namespace fs = std::filesystem;

namespace vz {

bool yalin_ad_mi(const std::string& ad) {
    if (ad.empty() || ad == "." || ad == ".." || ad.find_first_of("/\\") != std::string::npos)
        return false;
    const fs::path yol = fs::path(std::u8string(ad.begin(), ad.end()));
    return !yol.has_root_path() && yol.filename() == yol;
}

fs::path paketli_dizin() { return kaynak_yolu("assets/sounds"); }

fs::path ses_yolu(const std::string& ad) {
    if (ad.empty()) return paketli_dizin() / "elektronik_zil.wav";
    // A name that is not a bare file name (a folder, "..", a drive) exists nowhere: whatever a
    // setting holds, nothing outside the sound folders is played. '<' and '>' cannot stand in a
    // Windows file name, and no delivered file has them.
    if (!yalin_ad_mi(ad)) return paketli_dizin() / "<geçersiz ses adı>";
    const fs::path ad_yolu(std::u8string(ad.begin(), ad.end()));
    const fs::path kullanici = KULLANICI_SES_DIZINI() / ad_yolu;
    std::error_code hata;
    if (fs::exists(kullanici, hata)) return kullanici;
    return paketli_dizin() / ad_yolu;
}

}  // namespace vz
