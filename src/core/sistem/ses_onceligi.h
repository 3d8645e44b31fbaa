#pragma once
// Priority for the threads a bell's sound depends on, asked the way desktop audio clients ask it:
// nothing needs root, nothing is asked of the user, and a refusal is quiet (the sound plays at the
// ordinary priority, as it always could).

namespace vz {

enum class OncelikSonucu {
    Verildi,    // the thread runs raised: real-time or multimedia class for sound, a higher
                // priority for the scheduler
    Verilmedi,  // refused or nobody to ask: the ordinary priority stays
    Kapali,     // not asked: VZ_SES_ONCELIGI=0
};

// For the thread that feeds the sound device, called on that thread. Linux: RealtimeKit over the
// system bus (with RLIMIT_RTTIME set as it requires), else SCHED_RR where the process may set it
// itself. Windows: MMCSS's "Pro Audio" task, else "Audio".
OncelikSonucu ses_is_parcacigina_oncelik_iste();

// For the scheduler's thread, called on it: raised above the ordinary programs beside it, since
// it opens and starts each bell's sound. Linux: RealtimeKit's high priority (a lower nice level),
// else the nice level set directly where allowed; Windows: SetThreadPriority.
OncelikSonucu zamanlayici_onceligini_yukselt();

// Whether the environment turns both requests off (VZ_SES_ONCELIGI=0), so the same binary can be
// measured with and without them.
bool ses_onceligi_kapali();

}  // namespace vz
