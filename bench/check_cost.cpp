// Cost of one scheduler check with a full timetable (2 tables x 16 lessons x 3 bells = 96 bells)
// and twenty years of holidays (national days and two periods a year), of reading the bells and
// of the holiday test, against the same on an empty store.

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "ortak.h"
#include "zamanlama/zamanlayici.h"

using namespace std::chrono;
using namespace vz;

namespace {

constexpr int TEKRAR = 2000;

template <typename F>
std::vector<double> sure_olc(F&& is) {
    std::vector<double> sureler;
    for (int i = 0; i < TEKRAR; ++i) {
        const auto bas = steady_clock::now();
        is(i);
        sureler.push_back(duration<double, std::micro>(steady_clock::now() - bas).count());
    }
    return sureler;
}

void yaz(const char* ad, const std::vector<double>& us) {
    std::printf("%-34s p50=%8.1f us  p99=%8.1f us\n", ad, bench::yuzdelik(us, 0.5),
                bench::yuzdelik(us, 0.99));
}

}  // namespace

int main() {
    const auto dizin = bench::gecici_dizin("velmora-bench-check");
    Depo bos(dizin / "bos.db");
    Depo dolu(dizin / "dolu.db");
    bench::tam_program_ve_tatiller(dolu);

    for (Depo* depo : {&bos, &dolu}) {
        YerelAn an = yerel_an_olustur(2026, 12, 14, 6, 0);
        Zamanlayici z(
            *depo, nullptr, [&] { return an; },
            [](const std::filesystem::path&, int) { return true; });
        const bool tam = depo == &dolu;
        std::printf("%s store (%zu bells)\n", tam ? "full" : "empty (baseline)",
                    depo->ziller().size());
        // A new minute every time: the full check with settings, holiday and both bell reads.
        yaz("  check at a new minute", sure_olc([&](int i) {
                an.dakika = i % 60;
                an.saat = 6 + i / 60 % 2;
                z._kontrol();
            }));
        yaz("  check within a handled minute", sure_olc([&](int) { z._kontrol(); }));
        yaz("  ziller()", sure_olc([&](int) { (void)depo->ziller(); }));
        std::printf("  (%zu holidays)\n", depo->tatiller().size());
        yaz("  tatil_mi() on a school day",
            sure_olc([&](int) { (void)depo->tatil_mi("2026-12-14"); }));
        yaz("  tatil_mi() in a period", sure_olc([&](int) { (void)depo->tatil_mi("2026-07-14"); }));
    }
    std::filesystem::remove_all(dizin);
    return 0;
}
