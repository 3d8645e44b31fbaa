#pragma once
// The user's backup file: everything the user set (the settings, the day plans with their bells,
// assignments and exam windows, the holidays, the announcements, the names of the own sounds and
// the ceremony registry) as one JSON document that names its format and version. Reading one is outside input: it is checked whole before anything changes.

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "depo/depo.h"

namespace vz {

class SesKatalogu;

inline constexpr const char* YEDEK_BICIMI = "velmora-zil-yedek";
// 2 added "saglama", the CRC-32 of the content; files of 1 have none and are still read. 3 added
// the day plans ("planlar", "plan_atamalari", "sinav_pencereleri"); files of 1 and 2 restore
// into the two built-in plans. 4 added the announcements ("anonslar"); older files leave the
// stored ones as they are.
inline constexpr int YEDEK_SURUMU = 4;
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

// A restore whose store committed but whose ceremony registry file could not be written: the
// names stay in the store and the next start writes them.
class TorenKaydiYazilamadi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string yedek_metni(const Yedek& yedek);
// A backup from its text; raises YedekHatasi for a file that is not a backup, one from a newer
// version, and a damaged one: beyond the limits, failing its checksum, or holding a value the
// program never writes. Reading takes time linear in the text; `iptal` turning true stops it
// with IptalEdildi.
Yedek yedek_coz(const std::string& metin, const std::atomic<bool>* iptal = nullptr);

// Whether the settings page (or the page that owns the setting) could have stored this value.
bool ayar_gecerli(const std::string& anahtar, const std::string& deger);

// Written beside the target and renamed over it, so a failed write leaves no half file; failures
// raise std::filesystem::filesystem_error.
void yedek_dosyasi_yaz(const std::filesystem::path& yol, const Yedek& yedek);
// Raises YedekHatasi also for a file that cannot be read or is far beyond any backup's size.
Yedek yedek_dosyasi_oku(const std::filesystem::path& yol, const std::atomic<bool>* iptal = nullptr);

// What the program holds now. `otomatik_baslat` and `sistem_aktif` stay out: the start with the
// system belongs to this computer, and a pause is for its moment, not for the day of a restore.
Yedek yedek_topla(const Depo& depo, SesKatalogu& katalog, const std::string& tarih);

// Sound names the backup uses (own sounds and the bell types' sounds) that this computer lacks.
std::vector<std::string> bulunmayan_sesler(const Yedek& yedek);

// Replaces the store's data by the backup's in one transaction, and the ceremony registry gains
// the backup's names: the merged registry is committed with the store (the store holds it until
// the file is written, see toren_kaydini_tamamla), so a process killed half way leaves the old
// data and names or the new ones. A bell type whose sound file is missing here gets its default
// sound, so no bell rings unheard; the store then holds the rest exactly. A failure of the store
// changes nothing and raises; `iptal` answering true rolls back with IptalEdildi. A failure to
// write the registry file after the commit raises TorenKaydiYazilamadi.
void yedegi_uygula(Depo& depo, SesKatalogu& katalog, const Yedek& yedek,
                   const std::function<bool()>& iptal = {});

// Writes the ceremony registry a restore committed, if the store holds one, then forgets it; the
// program calls it at start for a restore that ended before. True when one was written.
bool toren_kaydini_tamamla(Depo& depo, SesKatalogu& katalog);

}  // namespace vz
