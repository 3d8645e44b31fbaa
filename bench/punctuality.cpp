// How late a bell starts after its minute boundary, on the real scheduler thread and the real
// clock. The clock is shifted so that a minute boundary comes about every two seconds: each segment
// runs from 1 s before a boundary to a little after it, then the clock jumps ahead to the next one.
// A bell sits at every boundary and the sound layer notes when `play` is reached.
//
// Printed: lateness of play after the boundary (p50, p99, max) for the scheduler's own loop,
// which wakes just after each minute boundary, and for a plain loop that checks every 0.5 s.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "ortak.h"
#include "zamanlama/zamanlayici.h"

using namespace std::chrono;
using namespace vz;

namespace {

constexpr int SINIR_SAYISI = 20;
// Not a multiple of 0.5 s, so the plain loop meets the boundaries at every phase, as it does on a
// real clock.
constexpr milliseconds DILIM{2130};
constexpr milliseconds SINIRA_KADAR{1000};

struct Olcum {
    std::vector<double> gecikme_ms;
};

Olcum olc(Depo& depo, bool hizali) {
    bench::her_sinira_zil(depo, SINIR_SAYISI);
    const bench::KaydirilmisSaat saat(DILIM, SINIRA_KADAR);
    std::mutex kilit;
    std::vector<steady_clock::time_point> caldi;
    Zamanlayici zamanlayici(
        depo, nullptr, [&] { return saat.simdi(); },
        [&](const std::filesystem::path&, int) {
            const auto an = steady_clock::now();
            std::lock_guard k(kilit);
            caldi.push_back(an);
            return true;
        });

    const auto bitis = saat.sinir(SINIR_SAYISI - 1) + milliseconds(900);
    if (hizali) {
        zamanlayici.basla();
        std::this_thread::sleep_until(bitis);
        zamanlayici.durdur();
    } else {
        // The plain cadence: the same check, then a fixed half-second sleep.
        while (steady_clock::now() < bitis) {
            zamanlayici._kontrol();
            std::this_thread::sleep_for(milliseconds(500));
        }
    }

    Olcum olcum;
    std::lock_guard k(kilit);
    for (size_t i = 0; i < caldi.size(); ++i) {
        const auto gecikme = caldi[i] - saat.sinir(static_cast<int>(i));
        olcum.gecikme_ms.push_back(duration<double, std::milli>(gecikme).count());
    }
    return olcum;
}

void yaz(const char* ad, const Olcum& olcum) {
    std::printf("%-9s bells=%zu  p50=%7.2f ms  p99=%7.2f ms  max=%7.2f ms\n", ad,
                olcum.gecikme_ms.size(), bench::yuzdelik(olcum.gecikme_ms, 0.5),
                bench::yuzdelik(olcum.gecikme_ms, 0.99), bench::yuzdelik(olcum.gecikme_ms, 1.0));
}

}  // namespace

int main() {
    const auto dizin = bench::gecici_dizin("velmora-bench-punctuality");
    Depo depo(dizin / "bench.db");
    std::printf("lateness of play after the minute boundary, %d boundaries each\n", SINIR_SAYISI);
    const Olcum hizali = olc(depo, true);
    yaz("aligned", hizali);
    const Olcum taban = olc(depo, false);
    yaz("baseline", taban);
    std::printf("lateness_ms aligned_p99=%.2f baseline_p99=%.2f\n",
                bench::yuzdelik(hizali.gecikme_ms, 0.99), bench::yuzdelik(taban.gecikme_ms, 0.99));
    std::filesystem::remove_all(dizin);
    return hizali.gecikme_ms.size() == static_cast<size_t>(SINIR_SAYISI) ? 0 : 1;
}
