#pragma once
// JSON from outside input (a backup, the ceremony registry, the sound catalog) parsed in time
// linear in its length, object members kept in their order: nlohmann's own ordered parse looks
// up every key among those before it and, with a callback, scans a container at each end of a
// child, so a crafted file of a few megabytes costs minutes.

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace vz {

struct JsonSinirlari {
    int derinlik;     // most levels of nested containers
    std::size_t oge;  // most members of an object or elements of an array
    // Asked at every token; when it turns true the parse stops and raises IptalEdildi.
    const std::atomic<bool>* iptal = nullptr;
};

// The document, or nothing when the text is not valid JSON or goes beyond the limits. A member
// given twice keeps its first place and its last value.
std::optional<nlohmann::ordered_json> sinirli_ayristir(const std::string& metin,
                                                       const JsonSinirlari& sinirlar);

}  // namespace vz
