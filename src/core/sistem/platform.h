#pragma once
// What the core needs of the operating system. Each platform implements these in its own file
// (platform_posix.cpp, platform_windows.cpp); nothing else in the core asks which system it is on.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

namespace vz::platform {

// The value of an environment variable as a path, or nothing when it is unset or empty.
// On Windows it is read as UTF-16 so that a user name such as "Öğretmen" survives intact.
std::optional<std::filesystem::path> ortam_yolu(const char* ad);

// The current user's home folder.
std::filesystem::path ev_dizini();

// The full path of the running executable, as the operating system reports it.
std::filesystem::path calisan_program();

// Gives `hedef` the access and modification times of `kaynak`; failures raise
// std::filesystem::filesystem_error.
void zamanlari_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);

// What a file's metadata says of its content. A write moves the modification time to the file
// system clock's present tick, so two writes within one tick that leave the size alone give equal
// stamps: a reader must look closer while the stamp's time is that recent.
struct DosyaDamgasi {
    bool var = false;  // false when there is no such file; the rest is then zero
    std::uint64_t kimlik = 0;
    std::int64_t boyut = 0;
    std::int64_t degisme_ns = 0;  // the content's last change, nanoseconds since 1970 UTC
    std::int64_t durum_ns = 0;    // the metadata's last change, likewise
    bool operator==(const DosyaDamgasi&) const = default;
};

// The stamp of a file, or nothing when it cannot be told: a failure other than a missing file,
// or a system that keeps a file's times current only once its writer closes it (Windows).
std::optional<DosyaDamgasi> dosya_damgasi(const std::filesystem::path& yol);

// The line ending of the platform's text files.
const char* satir_sonu();

// Breaks a moment down in the local time zone.
std::tm yerel_takvim(std::time_t t);

// The small letter of a character by Unicode's case mapping, one character for one, whatever the
// process's locale; a character without a small form is returned as it is.
char32_t kucuk_harf(char32_t harf);

// What runs as process `pid`: nothing when no such process runs, an empty path when one runs but
// its program file cannot be read (another user's, say), else the path of its program file.
std::optional<std::filesystem::path> surecin_programi(std::int64_t pid);

}  // namespace vz::platform
