/*
 * Gives the program a shared WindowsUyanikTutucu wherever it asks for its UyanikTutucu.
 */
#include "sistem/windows/uyanik_tutucu.h"
#include "uyanik_bekcisi.h"

namespace vz {

std::shared_ptr<UyanikTutucu> sistem_uyanik_tutucusu() {
    return std::make_shared<WindowsUyanikTutucu>();
}

}  // namespace vz
