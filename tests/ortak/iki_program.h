#pragma once
// Two full timetables that differ in every table: the crash test's saver writes them in turn and
// the test expects to find exactly one of them in the store after each kill.

#include <string>
#include <vector>

#include "depo/depo.h"
#include "zamanlama/zil_turleri.h"

namespace vz::test {

// 0: 8 lessons in each table; 1: 16 lessons (the most the editor offers), other days and times.
inline std::vector<ProgramTablosu> iki_programdan(int hangisi) {
    struct Ayar {
        const char* kapsam;
        const char* gunler;
        const char* on_ek;
        int ders, ilk_dakika, ders_araligi;
    };
    const Ayar tablolar[2][2] = {
        {{"ici", "1111100", "", 8, 8 * 60, 50},
         {"sonu", "0000011", "(Hafta Sonu) ", 8, 9 * 60, 45}},
        {{"ici", "1111110", "", 16, 7 * 60 + 30, 45},
         {"sonu", "0000001", "(Hafta Sonu) ", 16, 8 * 60, 40}},
    };
    const auto saat = [](int dakika) {
        const auto iki = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        return iki(dakika / 60) + ":" + iki(dakika % 60);
    };
    // Minutes after the lesson's start at which each type rings.
    const int kayma[3] = {0, 2, 40};
    std::vector<ProgramTablosu> program;
    for (const Ayar& a : tablolar[hangisi]) {
        ProgramTablosu tablo{a.kapsam, a.gunler, a.ders, {}};
        for (int ders = 1; ders <= a.ders; ++ders)
            for (size_t t = 0; t < ZIL_TURLERI.size(); ++t)
                tablo.ziller.push_back(
                    {saat(a.ilk_dakika + (ders - 1) * a.ders_araligi + kayma[t]),
                     a.on_ek + std::to_string(ders) + ". Ders — " + ZIL_TURLERI[t].etiket,
                     ZIL_TURLERI[t].anahtar, ders});
        program.push_back(std::move(tablo));
    }
    return program;
}

}  // namespace vz::test
