/*
 * Supplies the Windows execution-state inhibitor as the system's sleep holder.
 */
#include "uyanik_bekcisi.h"
#include "uyanik_windows.h"

namespace vz {

std::shared_ptr<UyanikTutucu> sistem_uyanik_tutucusu() {
    return std::make_shared<WindowsUyanikTutucu>();
}

}  // namespace vz
