#pragma once
// The program's command line, read before anything else starts: --help and --version are
// answered on the console, and so is a wrong command line, with status 2; --minimized goes on
// to the window. The options Qt itself reads (-platform, -session and the like) pass through.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

namespace vz {

struct KomutSatiri {
    // Set when the program ends at once with this status, after `cikti` went to standard output
    // and `hata` to standard error.
    std::optional<int> cikis;
    QString cikti;
    QString hata;
    // --minimized: start hidden in the tray.
    bool tepside_basla = false;
    // --kapat: ask the running copy to quit and wait for it (the installer's way), then end.
    bool kapat = false;
    // --tatbikat deprem|yangin|tahliye|bitti: ask the running copy to play that alarm, then end.
    std::optional<std::string> tatbikat;
    // --gun YYYY-MM-DD: print that date's bells from the store (read only) and end.
    std::optional<std::string> gun;
    // --saat-denetle [sunucu[:port] …]: one clock check, its line on the console, then the end.
    // Empty: the servers of the setting.
    std::optional<QStringList> saat_denetle;
};

// `argumanlar` as the system gives them, the program's name first.
KomutSatiri komut_satirini_coz(const QStringList& argumanlar);

// The command line of main's argc and argv, read as the system's text.
KomutSatiri komut_satirini_oku(int argc, char** argv);

// Writes the answer of a command line that ends the program and returns its status. The answer
// of --gun reads the database at `vt` without changing it, so a running copy is not disturbed.
int komut_satirini_yanitla(const KomutSatiri& komut, const std::filesystem::path& vt);
int komut_satirini_yanitla(const KomutSatiri& komut);

}  // namespace vz
