// The crash test's child: opens the store at argv[1] and saves the two timetables in turn,
// starting with the one argv[2] names, until it is killed. It writes "h" to its output just before
// the first save and "k" after each save has returned, so the test knows that it has started and
// how many saves were complete.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "depo/depo.h"
#include "ortak/iki_program.h"

namespace {

void yaz(const char* isaret) {
    if (::write(STDOUT_FILENO, isaret, 1) != 1) std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "kullanım: program_kaydedici <veritabanı> <0|1>\n");
        return 2;
    }
    const std::array programlar{vz::test::iki_programdan(0), vz::test::iki_programdan(1)};
    int hangisi = std::stoi(argv[2]) == 0 ? 0 : 1;
    try {
        vz::Depo depo(argv[1]);
        yaz("h");
        for (;;) {
            depo.program_kaydet(programlar[static_cast<size_t>(hangisi)]);
            yaz("k");
            hangisi = 1 - hangisi;
        }
    } catch (const std::exception& hata) {
        std::fprintf(stderr, "program_kaydedici: %s\n", hata.what());
        return 1;
    }
}
