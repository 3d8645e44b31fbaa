/*
 * Reads the environment switch that turns both priority requests off.
 */
#include "sistem/ses_onceligi.h"

#include <cstdlib>
#include <cstring>

namespace vz {

bool ses_onceligi_kapali() {
    const char* deger = std::getenv("VZ_SES_ONCELIGI");
    return deger != nullptr && std::strcmp(deger, "0") == 0;
}

}  // namespace vz
