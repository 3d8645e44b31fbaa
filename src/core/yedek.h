#pragma once
// The user's backup file: everything the user set (the settings, both timetables, the holidays,
// the names of the own sounds and the ceremony registry) as one JSON document that names its
// format and version. Reading one is outside input: it is checked whole before anything changes.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage.h"

namespace vz {

class SesKatalogu;

inline constexpr const char* YEDEK_BICIMI = "velmora-zil-yedek";
inline constexpr int YEDEK_SURUMU = 1;
inline constexpr const char* YEDEK_UZANTISI = ".vzyedek";

struct Yedek {
    int surum = YEDEK_SURUMU;
    std::string tarih;  // when it was made, "YYYY-MM-DD HH:MM"
    DepoIcerigi depo;
    std::vector<std::string> kendi_sesler;  // file names of the own sounds
    nlohmann::ordered_json toren_kaydi = nlohmann::ordered_json::object();
};

// Why a file cannot be restored, in Turkish, for the user.
class YedekHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string yedek_metni(const Yedek& yedek);
// A backup from its text; raises YedekHatasi for a file that is not a backup, one from a newer
// version, and a damaged one.
Yedek yedek_coz(const std::string& metin);

// Written beside the target and renamed over it, so a failed write leaves no half file; failures
// raise std::filesystem::filesystem_error.
void yedek_dosyasi_yaz(const std::filesystem::path& yol, const Yedek& yedek);
// Raises YedekHatasi also for a file that cannot be read or is far beyond any backup's size.
Yedek yedek_dosyasi_oku(const std::filesystem::path& yol);

// What the program holds now. `otomatik_baslat` stays out: it belongs to this computer.
Yedek yedek_topla(const Depo& depo, SesKatalogu& katalog, const std::string& tarih);

// Sound names the backup uses (own sounds and the bell types' sounds) that this computer lacks.
std::vector<std::string> bulunmayan_sesler(const Yedek& yedek);

// Replaces the store's data by the backup's in one transaction and adds the backup's ceremony
// registry entries. A bell type whose sound file is missing here gets its default sound, so no
// bell rings unheard; the store then holds the rest exactly. A failure changes nothing and raises.
void yedegi_uygula(Depo& depo, SesKatalogu& katalog, const Yedek& yedek);

}  // namespace vz
