/*
 * The POSIX side of the platform functions: environment paths, the home directory, the running
 * program's path through /proc, copying a file's times, a stamp that tells whether a file changed,
 * the local calendar and lower-casing letters beyond ASCII. Each function stands alone and is
 * called directly. Only kucuk_harf keeps state: the UTF-8 locale that unicode_yerel makes once.
 * surecin_programi and calisan_program return an empty path where the program cannot be named, so
 * callers can tell this from an answer of nothing.
 */
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <locale.h>
#include <wctype.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "sistem/platform.h"

namespace vz::platform {

std::optional<std::filesystem::path> ortam_yolu(const char* ad) {
    const char* deger = std::getenv(ad);
    // An empty variable counts as unset, so callers fall back the same way for both.
    if (deger == nullptr || *deger == '\0') return std::nullopt;
    return std::filesystem::path(deger);
}

std::filesystem::path ev_dizini() {
    // The order is HOME, then the password database entry for the real user id, then the working
    // directory as a last resort.
    if (auto ev = ortam_yolu("HOME")) return *ev;
    if (const passwd* kullanici = getpwuid(getuid()); kullanici && kullanici->pw_dir)
        return kullanici->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path calisan_program() {
    std::error_code hata;
    // /proc/self/exe links to this process's executable. Where it cannot be read, an empty path
    // comes back instead of an exception.
    auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
    if (hata) return {};
    return yol;
}

void zamanlari_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef) {
    struct stat bilgi {};
    if (stat(kaynak.c_str(), &bilgi) != 0)
        throw std::filesystem::filesystem_error("stat", kaynak,
                                                std::error_code(errno, std::generic_category()));
    // utimensat takes the access time first and the modification time second. The change time
    // cannot be set this way. Flag 0 follows a symbolic link at hedef.
    const timespec zamanlar[2] = {bilgi.st_atim, bilgi.st_mtim};
    if (utimensat(AT_FDCWD, hedef.c_str(), zamanlar, 0) != 0)
        throw std::filesystem::filesystem_error("utimensat", hedef,
                                                std::error_code(errno, std::generic_category()));
}

std::optional<DosyaDamgasi> dosya_damgasi(const std::filesystem::path& yol) {
    struct stat bilgi {};
    if (stat(yol.c_str(), &bilgi) != 0) {
        // A missing file is no failure: it gives a default DosyaDamgasi, unlike the existing file
        // below. nullopt means stat failed for another reason.
        if (errno == ENOENT) return DosyaDamgasi{};
        return std::nullopt;
    }
    auto ns = [](const timespec& t) {
        // Nanoseconds since the epoch: tv_sec 1 and tv_nsec 500 give 1000000500.
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    // The inode is part of the stamp, so a file replaced by rename differs even where its size and
    // times match.
    return DosyaDamgasi{true, static_cast<std::uint64_t>(bilgi.st_ino),
                        static_cast<std::int64_t>(bilgi.st_size), ns(bilgi.st_mtim),
                        ns(bilgi.st_ctim)};
}

const char* satir_sonu() { return "\n"; }

std::tm yerel_takvim(std::time_t t) {
    std::tm parca{};
    localtime_r(&t, &parca);
    return parca;
}

namespace {

// A UTF-8 character type of its own, so the mapping does not hang on the process's locale (the
// "C" locale knows no letters beyond ASCII). Made once and kept for the life of the process.
locale_t unicode_yerel() {
    // A function-local static is set up once, even with several threads calling. The first name
    // newlocale accepts wins; a null locale_t means none was found.
    static const locale_t yerel = [] {
        for (const char* ad : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t bulunan = newlocale(LC_CTYPE_MASK, ad, locale_t{})) return bulunan;
        return locale_t{};
    }();
    return yerel;
}

}  // namespace

char32_t kucuk_harf(char32_t harf) {
    const locale_t yerel = unicode_yerel();
    // Without any UTF-8 locale on the system only ASCII letters can be folded.
    if (yerel == locale_t{}) return harf >= U'A' && harf <= U'Z' ? harf + 32 : harf;
    // Values beyond the Unicode range are returned untouched and never reach towlower_l.
    if (harf > 0x10FFFF) return harf;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(harf), yerel));
}

std::optional<std::filesystem::path> surecin_programi(std::int64_t pid) {
    if (pid <= 0) return std::nullopt;
    // EPERM: the process runs, as another user.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return std::nullopt;
    std::error_code hata;
    auto yol = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", hata);
    // The process runs but its link cannot be read, for example another user's process. The empty
    // path means "running, program unknown", which differs from nullopt, "not running".
    if (hata) return std::filesystem::path();
    return yol;
}

}  // namespace vz::platform
