#pragma once
// Helpers of the benchmarks: a throwaway data folder and percentiles.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "storage.h"
#include "tatil_takvimi.h"

namespace vz::bench {

// A fresh folder under the system's temporary folder; APPDATA points into it so nothing touches
// the user's own data.
inline std::filesystem::path gecici_dizin(const std::string& ad) {
    std::random_device rastgele;
    const auto dizin =
        std::filesystem::temp_directory_path() / (ad + "-" + std::to_string(rastgele()));
    std::filesystem::create_directories(dizin);
    setenv("APPDATA", dizin.c_str(), 1);
    return dizin;
}

// A full timetable (2 tables x 16 lessons x 3 bells = 96 bells) and twenty years of national
// holidays with a semester and a summer break each.
inline void tam_program_ve_tatiller(Depo& depo) {
    const char* turler[] = {"ogrenci", "ogretmen", "cikis"};
    for (const char* kapsam : {"ici", "sonu"})
        for (int ders = 1; ders <= 16; ++ders)
            for (int t = 0; t < 3; ++t) {
                char saat[8];
                std::snprintf(saat, sizeof saat, "%02d:%02d", 7 + ders, t * 15);
                depo.zil_ekle(saat, std::to_string(ders) + ". Ders",
                              kapsam[0] == 'i' ? "1111100" : "0000011", "", 1, turler[t], ders,
                              kapsam);
            }
    for (int yil = 2010; yil < 2030; ++yil) {
        const std::string y = std::to_string(yil);
        depo.tatilleri_ekle(resmi_tatiller(yil));
        depo.donem_ekle(y + "-01-19", y + "-01-30", "Yarıyıl Tatili");
        depo.donem_ekle(y + "-06-20", y + "-09-10", "Yaz Tatili");
    }
}

inline double yuzdelik(std::vector<double> degerler, double oran) {
    if (degerler.empty()) return 0;
    std::sort(degerler.begin(), degerler.end());
    const auto i = static_cast<size_t>(oran * static_cast<double>(degerler.size() - 1) + 0.5);
    return degerler[std::min(i, degerler.size() - 1)];
}

}  // namespace vz::bench
