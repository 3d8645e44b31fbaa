// Starting with the session beyond Windows: the freedesktop autostart entry
// $XDG_CONFIG_HOME/autostart/velmora-zil.desktop, which the desktop sessions start at login.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "ortak/sabitler.h"
#include "sistem/otomatik_baslatma.h"
#include "sistem/platform.h"

namespace fs = std::filesystem;

namespace vz::baslangic {

const char* const ANAHTAR_METNI = "Bilgisayar açılışında otomatik başlat";

namespace {

constexpr const char* GIRDI_ADI = "velmora-zil.desktop";

[[noreturn]] void sistem_hatasi(const char* islem) {
    throw std::system_error(errno, std::generic_category(), islem);
}

// $XDG_CONFIG_HOME/autostart; the base directory rules ignore a relative value, as they do an
// unset or empty one, and fall back to $HOME/.config.
fs::path autostart_dizini() {
    const auto xdg = platform::ortam_yolu("XDG_CONFIG_HOME");
    const fs::path yapilandirma =
        xdg && xdg->is_absolute() ? *xdg : platform::ev_dizini() / ".config";
    return yapilandirma / "autostart";
}

fs::path girdi_yolu() { return autostart_dizini() / GIRDI_ADI; }

std::string girdi_metni(const std::string& program_yolu) {
    std::string metin = "[Desktop Entry]\n";
    metin += "Type=Application\n";
    // The same name, description and icon as the menu entry (velmora-zil.desktop), so the
    // session's list of start-up programs shows the program as the menu does.
    metin += std::string("Name=") + APP_NAME + "\n";
    metin += "Comment=Rings the school bell from the school's PC on a weekly timetable\n";
    metin += "Comment[tr]=Okulun zilini haftalık programa göre okulun bilgisayarından çalar\n";
    metin += "Icon=velmora-zil\n";
    metin += "Exec=" + _desktop_exec(program_yolu) + "\n";
    metin += "Terminal=false\n";
    metin += "X-GNOME-Autostart-enabled=true\n";
    return metin;
}

// Writes a temporary file beside the entry, then renames it over the entry, so a session reading
// the folder at login sees either the old entry or the whole new one. The temporary name does not
// end in ".desktop", so nobody takes it for an entry.
void atomik_yaz(const fs::path& hedef, const std::string& icerik) {
    std::string gecici =
        (hedef.parent_path() / ("." + hedef.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(gecici.data());
    if (fd < 0) sistem_hatasi("mkstemp");
    // From here on a failure takes the temporary file away again.
    auto vazgec = [&](const char* islem) {
        const int hata = errno;
        if (fd >= 0) close(fd);
        unlink(gecici.c_str());
        errno = hata;
        sistem_hatasi(islem);
    };
    if (fchmod(fd, 0644) != 0) vazgec("fchmod");  // mkstemp makes it private to the owner
    for (size_t yazilan = 0; yazilan < icerik.size();) {
        const ssize_t n = write(fd, icerik.data() + yazilan, icerik.size() - yazilan);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) vazgec("write");
        yazilan += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) vazgec("fsync");
    const int kapanacak = std::exchange(fd, -1);
    if (close(kapanacak) != 0) vazgec("close");
    if (rename(gecici.c_str(), hedef.c_str()) != 0) vazgec("rename");
}

}  // namespace

// The Exec value is read twice: first as a string value, whose escapes (\\, \n, \t, \r) are
// undone, then as a command line, in which a double-quoted argument has ", `, $ and \ escaped
// with a backslash and %% stands for a literal %.
std::string _desktop_exec(const std::string& program_yolu) {
    std::string arguman = "\"";
    for (const char c : program_yolu) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') arguman += '\\';
        arguman += c;
    }
    arguman += '"';

    std::string deger;
    for (const char c : arguman) {
        switch (c) {
            case '\\':
                deger += "\\\\";
                break;
            case '\n':
                deger += "\\n";
                break;
            case '\t':
                deger += "\\t";
                break;
            case '\r':
                deger += "\\r";
                break;
            case '%':
                deger += "%%";
                break;
            default:
                deger += c;
        }
    }
    return deger + " --minimized";
}

namespace katman {

void yaz(const std::string& program_yolu, const std::string& /*komut*/) {
    const fs::path hedef = girdi_yolu();
    fs::create_directories(hedef.parent_path());
    atomik_yaz(hedef, girdi_metni(program_yolu));
}

void sil() {
    // No entry is no failure; fs::remove says so by returning false.
    fs::remove(girdi_yolu());
}

bool var_mi() {
    std::error_code hata;
    return fs::is_regular_file(girdi_yolu(), hata);
}

std::optional<std::string> oku() {
    if (!var_mi()) return std::nullopt;
    std::ifstream akis(girdi_yolu(), std::ios::binary);
    if (!akis) throw std::system_error(errno, std::generic_category(), "autostart entry");
    // The Exec key of the [Desktop Entry] group; an entry without one starts nothing of ours.
    std::string satir, grup;
    while (std::getline(akis, satir)) {
        if (!satir.empty() && satir.back() == '\r') satir.pop_back();
        if (satir.starts_with('[')) grup = satir;
        if (grup == "[Desktop Entry]" && satir.starts_with("Exec=")) return satir.substr(5);
    }
    return std::string();
}

bool ayni_mi(const std::string& kayitli, const std::string& program_yolu,
             const std::string& /*komut*/) {
    return kayitli == _desktop_exec(program_yolu);
}

}  // namespace katman

}  // namespace vz::baslangic
