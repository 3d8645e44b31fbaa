#pragma once
// What the bell engine and the pages play sounds through: the process's player in the program,
// a recorder in the tests.

#include <filesystem>
#include <functional>

namespace vz {

struct SesKatmani {
    std::function<bool(const std::filesystem::path&, int)> cal;
    std::function<void()> dur;
    // Whether the newest sound still plays; empty where the layer cannot tell.
    std::function<bool()> caliyor;
};

// The playback module's cal and dur.
SesKatmani oynatici_katmani();

}  // namespace vz
