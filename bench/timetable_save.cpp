// Time to save a full timetable (2 tables x 16 lessons x 3 bells = 96 bells and 4 settings) on a
// real database file: as one transaction, and beside it as separately committed statements.

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "depo/depo.h"
#include "ortak.h"

using namespace std::chrono;
using namespace vz;

namespace {

constexpr int TEKRAR = 30;

std::vector<ProgramTablosu> tam_program() {
    const char* turler[] = {"ogrenci", "ogretmen", "cikis"};
    std::vector<ProgramTablosu> tablolar;
    for (const char* kapsam : {"ici", "sonu"}) {
        ProgramTablosu tablo{kapsam, kapsam[0] == 'i' ? "1111100" : "0000011", 16, {}};
        for (int ders = 1; ders <= 16; ++ders)
            for (int t = 0; t < 3; ++t) {
                char saat[8];
                std::snprintf(saat, sizeof saat, "%02d:%02d", 7 + ders, t * 15);
                tablo.ziller.push_back({saat, std::to_string(ders) + ". Ders", turler[t], ders});
            }
        tablolar.push_back(std::move(tablo));
    }
    return tablolar;
}

// The same writes, each statement committed on its own.
void ayri_ayri(Depo& depo, const std::vector<ProgramTablosu>& tablolar) {
    depo.tum_zilleri_sil();
    for (const ProgramTablosu& t : tablolar) {
        depo.ayar_kaydet("program_gunler_" + t.kapsam, t.gunler);
        depo.ayar_kaydet("ders_sayisi_" + t.kapsam, t.ders_sayisi);
        for (const auto& z : t.ziller)
            depo.zil_ekle(z.saat, z.etiket, t.gunler, "", 1, z.tur, z.sira, t.kapsam);
    }
}

template <typename F>
std::vector<double> olc(F&& is) {
    std::vector<double> ms;
    for (int i = 0; i < TEKRAR; ++i) {
        const auto bas = steady_clock::now();
        is();
        ms.push_back(duration<double, std::milli>(steady_clock::now() - bas).count());
    }
    return ms;
}

}  // namespace

int main() {
    // On disk under the system's temporary folder, as the program's own file is on the user's.
    const auto dizin = bench::gecici_dizin("velmora-bench-save");
    Depo depo(dizin / "velmora_zil.db");
    const auto tablolar = tam_program();
    const auto tek = olc([&] { depo.program_kaydet(tablolar); });
    const auto ayri = olc([&] { ayri_ayri(depo, tablolar); });
    std::printf("96 bells, %d saves each, file in %s\n", TEKRAR, dizin.c_str());
    std::printf("one transaction   p50=%8.2f ms  max=%8.2f ms\n", bench::yuzdelik(tek, 0.5),
                bench::yuzdelik(tek, 1.0));
    std::printf("separate commits  p50=%8.2f ms  max=%8.2f ms\n", bench::yuzdelik(ayri, 0.5),
                bench::yuzdelik(ayri, 1.0));
    std::printf("save_ms transaction=%.2f separate=%.2f\n", bench::yuzdelik(tek, 0.5),
                bench::yuzdelik(ayri, 0.5));
    std::filesystem::remove_all(dizin);
    return 0;
}
