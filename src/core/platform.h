#pragma once
// What the core needs of the operating system. Each platform implements these in its own file
// (platform_posix.cpp, platform_windows.cpp); nothing else in the core asks which system it is on.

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

// The line ending of the platform's text files.
const char* satir_sonu();

// Breaks a moment down in the local time zone.
std::tm yerel_takvim(std::time_t t);

// The small letter of a character by Unicode's case mapping, one character for one, whatever the
// process's locale; a character without a small form is returned as it is.
char32_t kucuk_harf(char32_t harf);

}  // namespace vz::platform
