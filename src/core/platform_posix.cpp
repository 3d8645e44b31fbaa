#include <pwd.h>
#include <unistd.h>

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
    if (auto ev = ortam_yolu("HOME")) return *ev;
    if (const passwd* kullanici = getpwuid(getuid()); kullanici && kullanici->pw_dir)
        return kullanici->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path calisan_program() {
    std::error_code hata;
    auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
    if (hata) return {};
    return yol;
}

std::tm yerel_takvim(std::time_t t) {
    std::tm parca{};
    localtime_r(&t, &parca);
    return parca;
}

}  // namespace vz::platform
