#include "zil_kilidi.h"

namespace vz {

// One user at a time: there is nothing computer-wide to hold.
ZilKilidi::ZilKilidi() = default;
ZilKilidi::~ZilKilidi() = default;

}  // namespace vz
