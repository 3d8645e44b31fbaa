#pragma once
// Helpers of the benchmarks: a throwaway data folder, a full timetable, percentiles, and a clock
// shifted so that a minute boundary comes every few seconds, with a bell at each.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "depo/depo.h"
#include "takvim/tatil_takvimi.h"
#include "zamanlama/zaman.h"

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

// Real time mapped to a shifted local time on 2026-12-14: segment k of the real time lasts `dilim`
// and runs at the real rate from `sinira_kadar` before boundary k, which reads 08:01 + k minutes;
// then the clock jumps ahead to the next segment. So the scheduler sleeps, wakes and checks as it
// does on a real clock, with no minute skipped.
class KaydirilmisSaat {
  public:
    KaydirilmisSaat(std::chrono::milliseconds dilim, std::chrono::milliseconds sinira_kadar)
        : dilim_(dilim),
          sinira_kadar_(sinira_kadar),
          baslangic_(std::chrono::steady_clock::now()) {}

    YerelAn simdi() const {
        using namespace std::chrono;
        const auto gecen = duration_cast<milliseconds>(steady_clock::now() - baslangic_);
        const long long k = gecen / dilim_;
        const long long sahte_ms = 8 * 3600000LL + 60000LL - sinira_kadar_.count() +
                                   (gecen - k * dilim_).count() + k * 60000LL;
        YerelAn sonuc = yerel_an_olustur(2026, 12, 14, 0, 0);
        sonuc.saat = static_cast<int>(sahte_ms / 3600000);
        sonuc.dakika = static_cast<int>(sahte_ms / 60000 % 60);
        sonuc.saniye = static_cast<int>(sahte_ms / 1000 % 60);
        sonuc.milisaniye = static_cast<int>(sahte_ms % 1000);
        return sonuc;
    }

    // The real instant of boundary k.
    std::chrono::steady_clock::time_point sinir(int k) const {
        return baslangic_ + k * dilim_ + sinira_kadar_;
    }

  private:
    std::chrono::milliseconds dilim_, sinira_kadar_;
    std::chrono::steady_clock::time_point baslangic_;
};

// Replaces the store's bells with one student bell at each of the first `sayi` + 1 boundaries of
// KaydirilmisSaat, every day.
inline void her_sinira_zil(Depo& depo, int sayi) {
    depo.tum_zilleri_sil();
    for (int k = 0; k <= sayi; ++k) {
        const int dakika = 8 * 60 + 1 + k;
        const std::string saat =
            yerel_an_olustur(2026, 12, 14, dakika / 60, dakika % 60).saat_metni();
        depo.zil_ekle(saat, "Zil " + std::to_string(k), "1111111", "", 1, "ogrenci");
    }
}

}  // namespace vz::bench
