/*
 * Finds the guide's index.html. A folder named by an environment variable overrides the search;
 * otherwise the resource folder is tried under two folder names, in order. Both ways report the
 * folder searched, even when no page is found.
 */
#include "sistem/kilavuz_yolu.h"

#include "sistem/platform.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;

namespace vz {

namespace {

std::optional<fs::path> ilk_sayfa(const fs::path& klasor) {
    std::error_code hata;
    fs::path sayfa = klasor / "index.html";
    // make_preferred turns the separators into the platform's native ones.
    if (fs::is_regular_file(sayfa, hata)) return sayfa.make_preferred();
    return std::nullopt;
}

}  // namespace

KilavuzYeri kilavuz_ara(const fs::path& kaynak) {
    for (const fs::path& ad : {fs::path(u8"Kılavuz"), fs::path("kilavuz")})
        if (auto sayfa = ilk_sayfa(kaynak / ad)) return {kaynak, std::move(sayfa)};
    return {kaynak, std::nullopt};
}

KilavuzYeri kilavuz_yeri() {
    if (auto klasor = platform::ortam_yolu("VELMORA_ZIL_KILAVUZ"))
        return {*klasor, ilk_sayfa(*klasor)};
    return kilavuz_ara(kaynak_dizini());
}

}  // namespace vz
