#pragma once
// The sound catalog: the built-in sounds named in assets/sounds/manifest.json and the sounds the
// user added, with their display names; adding and removing the user's bell and ceremony sounds.
// Display names of added ceremony sounds live in the ceremony registry, toren_kullanici.json.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ses/ses_dosyalari.h"

namespace vz {

// The most names the ceremony registry holds, and the largest registry file: a backup's registry
// is held to the same, so a restored one can always be read back.
inline constexpr std::size_t EN_COK_TOREN_KAYDI = 5000;
inline constexpr std::size_t TOREN_KAYDI_EN_BUYUK_BOYUT = 2u << 20;

// Whether the registry, once written, is within the bounds its reader keeps.
bool toren_kaydi_sigar(const nlohmann::ordered_json& kayit);

struct SesGirdisi {
    std::string dosya;  // sound name: a bare file name
    std::string ad;     // display name
    bool kullanici = false;
    bool operator==(const SesGirdisi&) const = default;
};

// "klasik_zil.wav" -> ("klasik_zil", ".wav"); dots at the start of a name do not begin an
// extension.
std::pair<std::string, std::string> kok_ve_uzanti(const std::string& ad);

class SesKatalogu {
  public:
    SesKatalogu(std::filesystem::path paketli, std::filesystem::path kullanici,
                std::filesystem::path toren_kaydi);

    std::vector<SesGirdisi> tum_sesler(bool toren_dahil = false);
    std::vector<SesGirdisi> toren_sesler();
    std::string ses_ice_aktar(const std::filesystem::path& kaynak);
    std::string toren_ses_ekle(const std::filesystem::path& kaynak);
    bool ses_sil(const std::string& ad);
    bool toren_ses_sil(const std::string& dosya);
    std::string gorunen_ad(const std::string& ad);

    // Read once, then served from memory; the three default bells when unreadable.
    const nlohmann::ordered_json& _manifest();
    nlohmann::ordered_json _toren_kullanici() const;
    void _toren_kullanici_yaz(const nlohmann::ordered_json& kayit) const;

  private:
    std::string kopyala(const std::filesystem::path& kaynak);

    std::filesystem::path paketli_;
    std::filesystem::path kullanici_;
    std::filesystem::path toren_kaydi_;
    std::optional<nlohmann::ordered_json> _manifest_cache;
};

// The process's catalog on the program's own folders.
SesKatalogu& katalog();

}  // namespace vz
