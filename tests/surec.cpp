/*
 * Starts the built program with posix_spawn in an environment that sends its data and home folders
 * under `dizin`, Qt to the offscreen platform and SDL sound into a file, and optionally its
 * standard error into `hata_cikisi`. bitti_mi collects the exit status once, and the destructor
 * kills and reaps a program that is still running.
 */
#include "surec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "yardimci.h"

extern char** environ;

namespace fs = std::filesystem;

namespace vz::test {

Program::Program(const fs::path& dizin, const fs::path& ses_cikisi, const fs::path& hata_cikisi) {
    std::vector<std::string> ortam;
    const std::vector<std::pair<std::string, std::string>> degisen = {
        {"APPDATA", utf8(dizin)},
        {"HOME", utf8(dizin / "ev")},
        {"XDG_CONFIG_HOME", utf8(dizin / "ev" / "config")},
        {"XDG_DATA_HOME", utf8(dizin / "ev" / "data")},
        {"XDG_CACHE_HOME", utf8(dizin / "ev" / "cache")},
        {"XDG_STATE_HOME", utf8(dizin / "ev" / "state")},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"SDL_AUDIODRIVER", "disk"},
        {"SDL_DISKAUDIOFILE", utf8(ses_cikisi)},
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string satir = *e;
        bool ezilir = false;
        // Matching "NAME=" as a prefix drops only that exact variable, so HOME does not also drop
        // HOMEPATH.
        for (const auto& [ad, deger] : degisen) ezilir |= satir.starts_with(ad + "=");
        if (!ezilir) ortam.push_back(satir);
    }
    // The replacements go after the inherited lines, so each changed name appears exactly once.
    for (const auto& [ad, deger] : degisen) ortam.push_back(ad + "=" + deger);

    std::vector<char*> ortam_p;
    for (std::string& satir : ortam) ortam_p.push_back(satir.data());
    ortam_p.push_back(nullptr);
    std::string yol = VZ_PROGRAM;
    // The program gets no arguments beyond its own path.
    char* argv[] = {yol.data(), nullptr};
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    // With an empty path, standard error stays the test's own, as input and output always do here.
    if (!hata_cikisi.empty())
        posix_spawn_file_actions_addopen(&eylemler, 2, hata_cikisi.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    hata_ = posix_spawn(&pid_, yol.c_str(), &eylemler, nullptr, argv, ortam_p.data());
    posix_spawn_file_actions_destroy(&eylemler);
}

Program::~Program() {
    if (pid_ > 0 && !bitti_) {
        kill(pid_, SIGKILL);
        // Reaping after SIGKILL leaves no zombie.
        waitpid(pid_, nullptr, 0);
    }
}

void Program::sinyal(int s) const { kill(pid_, s); }

bool Program::bitti_mi() {
    // Once true it stays true, since waitpid hands out the status only once.
    if (!bitti_) bitti_ = waitpid(pid_, &durum, WNOHANG) == pid_;
    return bitti_;
}

bool ses_duyuldu(const fs::path& cikis) {
    std::ifstream akis(cikis, std::ios::binary);
    for (char c; akis.get(c);)
        if (c != 0) return true;
    return false;
}

}  // namespace vz::test
