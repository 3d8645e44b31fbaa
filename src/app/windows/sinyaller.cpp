#include "sinyaller.h"

namespace vz {

// Windows ends a windowed program through its session messages, which Qt answers; there are no
// termination signals to take over.
void sonlandirma_isteklerini_beklet() {}
void sonlandirma_isteklerini_bagla(QObject*, std::function<void()>) {}

}  // namespace vz
