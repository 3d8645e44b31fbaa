#pragma once
// Where the user's guide is: a folder of HTML pages delivered with the program, beside its
// `assets` in the resource folder (see kaynak_dizini).

#include <filesystem>
#include <optional>

namespace vz {

struct KilavuzYeri {
    std::filesystem::path aranan;                // the folder the guide was looked for in
    std::optional<std::filesystem::path> sayfa;  // the guide's index.html, when it exists
};

// The guide under the resource folder `kaynak`: "Kılavuz/index.html" (the Windows install, where
// the school sees the folder beside the program) or else "kilavuz/index.html" (the build tree and
// the Linux install).
KilavuzYeri kilavuz_ara(const std::filesystem::path& kaynak);

// The guide of the running program, looked for anew at each call: in $VELMORA_ZIL_KILAVUZ (the
// folder holding index.html) when that is set, else beside the delivered assets.
KilavuzYeri kilavuz_yeri();

}  // namespace vz
