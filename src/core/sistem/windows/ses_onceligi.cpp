// Priority on Windows. The Multimedia Class Scheduler Service raises a thread registered for a
// task ("Pro Audio", "Audio") above ordinary programs without administrator rights; the thread
// that sends the MCI commands registers, since winmm's own mixing thread cannot be reached. The
// scheduler's thread gets a raised ordinary priority.

// windows.h first: avrt.h builds on its types.
#include <windows.h>

#include <avrt.h>

#include "sistem/ses_onceligi.h"

namespace vz {

OncelikSonucu ses_is_parcacigina_oncelik_iste() {
    if (ses_onceligi_kapali()) return OncelikSonucu::Kapali;
    // The registration lasts as long as the thread; the handle is not reverted before it ends.
    DWORD gorev = 0;
    if (AvSetMmThreadCharacteristicsW(L"Pro Audio", &gorev) != nullptr ||
        AvSetMmThreadCharacteristicsW(L"Audio", &gorev) != nullptr)
        return OncelikSonucu::Verildi;
    // The service is off (some stripped-down systems): the highest ordinary priority instead.
    if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST))
        return OncelikSonucu::Verildi;
    return OncelikSonucu::Verilmedi;
}

OncelikSonucu zamanlayici_onceligini_yukselt() {
    if (ses_onceligi_kapali()) return OncelikSonucu::Kapali;
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST)
               ? OncelikSonucu::Verildi
               : OncelikSonucu::Verilmedi;
}

}  // namespace vz
