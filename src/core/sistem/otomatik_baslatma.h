#pragma once
// Starting the program with the user's session. Each system keeps the registration in its own
// place: the current user's Run key in the Windows registry (autostart_windows.cpp), the
// freedesktop autostart entry elsewhere (autostart_xdg.cpp).

#include <string>

namespace vz::baslangic {

// true writes the registration with the command of the running program, replacing an older one;
// false removes it. Failures are swallowed: the setting simply stays as it was.
void ayarla(bool aktif) noexcept;

// The settings page's name for the switch, in the words of the system it runs on.
extern const char* const ANAHTAR_METNI;

// Whether a registration exists, whatever its command; false when it cannot be read.
bool aktif_mi() noexcept;

// The registered command: the full path of the running executable, as the operating system reports
// it, in double quotes, then " --minimized". UTF-8.
std::string _komut();

// The Exec value of the freedesktop entry for a program path (UTF-8): the path as one quoted
// argument, escaped for the entry file, then " --minimized". Only built beyond Windows.
std::string _desktop_exec(const std::string& program_yolu);

// Implemented by each system's file; these may throw, ayarla and aktif_mi catch everything.
namespace katman {
// program_yolu is the running executable's path and komut is _komut(), both UTF-8.
void yaz(const std::string& program_yolu, const std::string& komut);
void sil();
bool var_mi();
}  // namespace katman

}  // namespace vz::baslangic
