/*
 * Starts child processes with posix_spawn and keeps each one's pid until it is reaped. Surec
 * builds an environment and argument vector, sends standard input from /dev/null and output and
 * error into files, and records either the pid or the spawn error. bitti_mi collects the exit
 * status once, and the destructor kills and reaps a process nobody saw end. Program fills in the
 * environment that sends the app's folders into the test's directory and its sound into a file.
 */
#include "ortak/surec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "ortak/yardimci.h"

extern char** environ;

namespace fs = std::filesystem;

namespace vz::test {

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives the empty text.
std::string oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    return {std::istreambuf_iterator<char>(akis), {}};
}

}  // namespace

Surec::Surec(const fs::path& program, const std::vector<std::string>& argumanlar,
             const std::map<std::string, std::optional<std::string>>& ortam,
             const fs::path& cikti_dizini)
    : cikti_dizini_(cikti_dizini) {
    std::vector<std::string> satirlar;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string satir = *e;
        // An inherited variable named in `ortam` is dropped here whatever its new value, so a
        // nullopt entry removes it and a set one is not duplicated. A line without '=' is compared
        // by its whole text.
        if (!ortam.contains(satir.substr(0, satir.find('=')))) satirlar.push_back(satir);
    }
    for (const auto& [ad, deger] : ortam)
        if (deger) satirlar.push_back(ad + "=" + *deger);
    std::vector<char*> ortam_p;
    // These pointers point into `satirlar` and, below, `argv_metni`, which both stay alive until
    // posix_spawn has returned.
    for (std::string& satir : satirlar) ortam_p.push_back(satir.data());
    ortam_p.push_back(nullptr);

    std::string yol = program.string();
    std::vector<std::string> argv_metni{yol};
    argv_metni.insert(argv_metni.end(), argumanlar.begin(), argumanlar.end());
    std::vector<char*> argv_p;
    for (std::string& a : argv_metni) argv_p.push_back(a.data());
    argv_p.push_back(nullptr);

    fs::create_directories(cikti_dizini);
    const std::string cikti = (cikti_dizini / "cikti.txt").string();
    const std::string hata = (cikti_dizini / "hata.txt").string();
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    // Descriptor 0 reads from /dev/null, so a child that reads standard input gets end-of-file
    // instead of waiting on the test's terminal.
    posix_spawn_file_actions_addopen(&eylemler, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&eylemler, 1, cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&eylemler, 2, hata.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    hata_ = posix_spawn(&pid_, yol.c_str(), &eylemler, nullptr, argv_p.data(), ortam_p.data());
    posix_spawn_file_actions_destroy(&eylemler);
    // With pid_ at -1, the destructor, sinyal and bitti_mi leave every process alone.
    if (hata_ != 0) pid_ = -1;
}

Surec::~Surec() {
    if (pid_ > 0 && !bitti_) {
        kill(pid_, SIGKILL);
        // Reaping after the kill leaves no zombie behind.
        waitpid(pid_, nullptr, 0);
    }
}

void Surec::sinyal(int s) const {
    if (pid_ > 0) kill(pid_, s);
}

bool Surec::bitti_mi() {
    // waitpid hands out the status only once, so bitti_ latches and later calls return without
    // asking again.
    if (!bitti_ && pid_ > 0) bitti_ = waitpid(pid_, &durum, WNOHANG) == pid_;
    return bitti_;
}

bool Surec::bitmesini_bekle(std::chrono::milliseconds sure) {
    // Polls bitti_mi every 10 ms through bekle, so the end is noticed at most about 10 ms late.
    return bekle([this] { return bitti_mi(); }, sure);
}

std::string Surec::cikti() const { return oku(cikti_dizini_ / "cikti.txt"); }

std::string Surec::hata() const { return oku(cikti_dizini_ / "hata.txt"); }

namespace {

std::map<std::string, std::optional<std::string>> program_ortami(const fs::path& dizin,
                                                                 const fs::path& ses_cikisi) {
    return {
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
}

}  // namespace

Program::Program(const fs::path& dizin, const fs::path& ses_cikisi,
                 const std::vector<std::string>& argumanlar)
    : Surec(VZ_PROGRAM, argumanlar, program_ortami(dizin, ses_cikisi),
            fs::path(ses_cikisi).concat(".cikti")) {}

bool ses_duyuldu(const fs::path& cikis) {
    std::ifstream akis(cikis, std::ios::binary);
    // Any non-zero byte counts as sound; a missing or empty file gives false.
    for (char c; akis.get(c);)
        if (c != 0) return true;
    return false;
}

}  // namespace vz::test
