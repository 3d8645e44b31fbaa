#pragma once
// What the bell engine and the pages play sounds through: the process's player in the program,
// a recorder in the tests.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "zamanlama/calma.h"

namespace vz {

struct SesKatmani {
    CalmaIslevi cal;
    std::function<void()> dur;
    // Whether the newest sound still plays; empty where the layer cannot tell.
    std::function<bool()> caliyor;
    // Whether a sound device can be opened now; empty where the layer cannot tell, so a layer
    // may leave it out.
    std::function<bool()> aygit_var = {};
    // The output devices to choose from, the choice (empty: the system's default) and the chosen
    // one's name while it is missing; empty where the layer has no choice of output.
    std::function<std::vector<std::string>()> cikislar = {};
    std::function<void(const std::string&)> cikis_sec = {};
    std::function<std::string()> eksik_cikis = {};
};

// The playback module's cal, dur, caliyor and ses_aygiti_acilabilir.
SesKatmani oynatici_katmani();

}  // namespace vz
