// Real-time priority on Linux. RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus) hands
// SCHED_RR to ordinary users' threads; it only does so for a process whose RLIMIT_RTTIME is set no
// higher than its RTTimeUSecMax, so that a runaway real-time thread is stopped by the kernel.
// Where RealtimeKit is missing or refuses, a process that may set the policy itself (root,
// RLIMIT_RTPRIO) does so; otherwise the thread keeps its ordinary priority, quietly.

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "sistem/ses_onceligi.h"

namespace vz {

namespace {

constexpr const char* RTKIT = "org.freedesktop.RealtimeKit1";
constexpr const char* RTKIT_YOLU = "/org/freedesktop/RealtimeKit1";
// What RealtimeKit grants by default, used where its properties cannot be read.
constexpr int VARSAYILAN_EN_YUKSEK_ONCELIK = 20;
constexpr std::int64_t VARSAYILAN_RTTIME_US = 200000;
constexpr int VARSAYILAN_EN_DUSUK_NICE = -15;
// A nice level well above the busy programs beside it, not the lowest there is.
constexpr int ZAMANLAYICI_NICE = -10;

std::uint64_t is_parcacigi_no() { return static_cast<std::uint64_t>(syscall(SYS_gettid)); }

class Rtkit {
  public:
    Rtkit() {
        if (sd_bus_open_system(&veri_yolu_) < 0) {
            veri_yolu_ = nullptr;
            return;
        }
        // Asked from the audio thread: a daemon that hangs must not hold the sound for long.
        sd_bus_set_method_call_timeout(veri_yolu_, 500000);
    }
    ~Rtkit() { sd_bus_flush_close_unref(veri_yolu_); }
    Rtkit(const Rtkit&) = delete;
    Rtkit& operator=(const Rtkit&) = delete;

    explicit operator bool() const { return veri_yolu_ != nullptr; }

    template <typename T>
    T ozellik(const char* ad, char tip, T varsayilan) {
        sd_bus_error hata = SD_BUS_ERROR_NULL;
        T deger{};
        const int r = sd_bus_get_property_trivial(veri_yolu_, RTKIT, RTKIT_YOLU, RTKIT, ad, &hata,
                                                  tip, &deger);
        sd_bus_error_free(&hata);
        return r < 0 ? varsayilan : deger;
    }

    bool gercek_zamanli_yap(std::uint64_t is, std::uint32_t oncelik) {
        return cagir("MakeThreadRealtime", "tu", is, oncelik);
    }

    bool yuksek_oncelik_ver(std::uint64_t is, std::int32_t nice) {
        return cagir("MakeThreadHighPriority", "ti", is, nice);
    }

  private:
    template <typename... A>
    bool cagir(const char* yontem, const char* imza, A... degerler) {
        sd_bus_error hata = SD_BUS_ERROR_NULL;
        sd_bus_message* yanit = nullptr;
        const int r = sd_bus_call_method(veri_yolu_, RTKIT, RTKIT_YOLU, RTKIT, yontem, &hata,
                                         &yanit, imza, degerler...);
        sd_bus_error_free(&hata);
        sd_bus_message_unref(yanit);
        return r >= 0;
    }

    sd_bus* veri_yolu_ = nullptr;
};

// RealtimeKit refuses a process whose RLIMIT_RTTIME is unlimited or above its maximum.
bool rttime_sinirla(std::int64_t en_cok_us) {
    rlimit sinir{};
    if (getrlimit(RLIMIT_RTTIME, &sinir) != 0) return false;
    const auto en_cok = static_cast<rlim_t>(std::max<std::int64_t>(en_cok_us, 1));
    if (sinir.rlim_max != RLIM_INFINITY && sinir.rlim_max <= en_cok &&
        sinir.rlim_cur <= sinir.rlim_max)
        return true;
    sinir.rlim_max = en_cok;
    sinir.rlim_cur = en_cok;
    return setrlimit(RLIMIT_RTTIME, &sinir) == 0;
}

}  // namespace

OncelikSonucu ses_is_parcacigina_oncelik_iste() {
    if (ses_onceligi_kapali()) return OncelikSonucu::Kapali;
    int oncelik = VARSAYILAN_EN_YUKSEK_ONCELIK;
    if (Rtkit rtkit; rtkit) {
        oncelik = std::clamp(
            rtkit.ozellik<std::int32_t>("MaxRealtimePriority", 'i', VARSAYILAN_EN_YUKSEK_ONCELIK),
            1, VARSAYILAN_EN_YUKSEK_ONCELIK);
        const auto rttime = rtkit.ozellik<std::int64_t>("RTTimeUSecMax", 'x', VARSAYILAN_RTTIME_US);
        if (rttime_sinirla(rttime) &&
            rtkit.gercek_zamanli_yap(is_parcacigi_no(), static_cast<std::uint32_t>(oncelik)))
            return OncelikSonucu::Verildi;
    }
    // SCHED_RESET_ON_FORK: a child started from this thread does not inherit the policy.
    sched_param parametre{};
    parametre.sched_priority = oncelik;
    if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &parametre) == 0)
        return OncelikSonucu::Verildi;
    return OncelikSonucu::Verilmedi;
}

OncelikSonucu zamanlayici_onceligini_yukselt() {
    if (ses_onceligi_kapali()) return OncelikSonucu::Kapali;
    const auto is = is_parcacigi_no();
    int nice = ZAMANLAYICI_NICE;
    if (Rtkit rtkit; rtkit) {
        nice = std::max(nice,
                        rtkit.ozellik<std::int32_t>("MinNiceLevel", 'i', VARSAYILAN_EN_DUSUK_NICE));
        if (rtkit.yuksek_oncelik_ver(is, nice)) return OncelikSonucu::Verildi;
    }
    // On Linux a thread's nice level is its own: PRIO_PROCESS with a thread id sets only it.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(is), nice) == 0) return OncelikSonucu::Verildi;
    return OncelikSonucu::Verilmedi;
}

}  // namespace vz
