#pragma once
// The parser of typed times: "830", "8.30", "08 30" and "8:30" all mean 08:30.

#include <optional>
#include <string>

namespace vz {

// "HH:MM" for a time, "" when nothing was typed, nothing when the text is not a time.
std::optional<std::string> saat_coz(const std::optional<std::string>& ham);

}  // namespace vz
