#pragma once
// Starting the program with the user's session. Each system keeps the registration in its own
// place: the current user's Run key in the Windows registry (autostart_windows.cpp), the
// freedesktop autostart entry elsewhere (autostart_xdg.cpp).

#include <optional>
#include <string>

namespace vz::baslangic {

// true writes the registration with the command of the running program, replacing an older one;
// false removes it. Failures are swallowed: the setting simply stays as it was.
void ayarla(bool aktif) noexcept;

// The settings page's name for the switch, in the words of the system it runs on.
extern const char* const ANAHTAR_METNI;

// Whether a registration exists, whatever its command; false when it cannot be read.
bool aktif_mi() noexcept;

// What a start at login found about the registration: none, one for this program, or one that
// named another path (the program was moved, or an update installed it elsewhere) and was
// written again for this one, or could not be.
enum class KayitDurumu { Yok, Dogru, Onarildi, Onarilamadi };
struct KayitOnarimi {
    KayitDurumu durum = KayitDurumu::Yok;
    std::string eski;  // the command the registration held, when it was another
};

// When a registration exists and starts anything but the running program the way ayarla(true)
// would write it, writes it again. Nothing when there is none: the user switched it off.
KayitOnarimi onar() noexcept;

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
// The registration's command as stored (the entry's Exec value, the Run value), or nothing.
std::optional<std::string> oku();
// Whether a registration holding `kayitli` starts what yaz(program_yolu, komut) would register.
bool ayni_mi(const std::string& kayitli, const std::string& program_yolu, const std::string& komut);
}  // namespace katman

}  // namespace vz::baslangic
