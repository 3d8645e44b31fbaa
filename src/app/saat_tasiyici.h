#pragma once
// The SNTP requests' way over the network: Qt's UDP socket, connected to the server (so only its
// answers arrive) on a port the system picks. It blocks, so it runs off the UI thread.

#include "zamanlama/saat_denetimi.h"

namespace vz {

SntpAktarimi udp_ile_sor(const SaatSunucusu& sunucu, const std::vector<std::uint8_t>& istek,
                         std::chrono::milliseconds sure);

}  // namespace vz
