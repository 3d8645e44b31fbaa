#pragma once
// Helpers of the benchmarks: a throwaway data folder and percentiles.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

inline double yuzdelik(std::vector<double> degerler, double oran) {
    if (degerler.empty()) return 0;
    std::sort(degerler.begin(), degerler.end());
    const auto i = static_cast<size_t>(oran * static_cast<double>(degerler.size() - 1) + 0.5);
    return degerler[std::min(i, degerler.size() - 1)];
}

}  // namespace vz::bench
