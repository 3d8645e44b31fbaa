/*
 * The POSIX side of the platform functions: the environment and the home folder, the running
 * program's path, copying file times with nanosecond precision, and local time broken down by
 * localtime_r, which writes into the caller's struct rather than a shared one.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform.h"

namespace vz::platform {

std::optional<std::filesystem::path> ortam_yolu(const char* ad) {
    const char* deger = std::getenv(ad);
    if (deger == nullptr || *deger == '\0') return std::nullopt;
    return std::filesystem::path(deger);
}

std::filesystem::path ev_dizini() {
    // HOME comes first, then the user's password entry, then the current folder.
    if (auto ev = ortam_yolu("HOME")) return *ev;
    if (const passwd* kullanici = getpwuid(getuid()); kullanici && kullanici->pw_dir)
        return kullanici->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path calisan_program() {
    std::error_code hata;
    auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
    // An unreadable link gives an empty path instead of an exception.
    if (hata) return {};
    return yol;
}

void zamanlari_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef) {
    struct stat bilgi {};
    if (stat(kaynak.c_str(), &bilgi) != 0)
        throw std::filesystem::filesystem_error("stat", kaynak,
                                                std::error_code(errno, std::generic_category()));
    const timespec zamanlar[2] = {bilgi.st_atim, bilgi.st_mtim};
    // Flags 0 follow a symbolic link at hedef.
    if (utimensat(AT_FDCWD, hedef.c_str(), zamanlar, 0) != 0)
        throw std::filesystem::filesystem_error("utimensat", hedef,
                                                std::error_code(errno, std::generic_category()));
}

const char* satir_sonu() { return "\n"; }

std::tm yerel_takvim(std::time_t t) {
    std::tm parca{};
    localtime_r(&t, &parca);
    return parca;
}

}  // namespace vz::platform
