// Writes the store that bench/idle_cpu.sh measures the program on: idle_store <database file>.

#include <cstdio>
#include <exception>

#include "ortak.h"

// Fills the store at the one given path with the full timetable and twenty years of holidays,
// creating its folders first, then prints the bell and holiday counts; it exits 2 on a wrong
// argument count and 1 on any thrown std::exception.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: idle_store <database file>\n");
        return 2;
    }
    try {
        const std::filesystem::path yol(argv[1]);
        std::filesystem::create_directories(yol.parent_path());
        vz::Depo depo(yol);
        vz::bench::tam_program_ve_tatiller(depo);
        std::printf("%zu bells, %zu holidays\n", depo.ziller().size(), depo.tatiller().size());
    } catch (const std::exception& hata) {
        std::fprintf(stderr, "idle_store: %s\n", hata.what());
        return 1;
    }
    return 0;
}
