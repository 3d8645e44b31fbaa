#pragma once
// The command service off Windows: an interpreter of exactly the playback commands
// (open with and without type, setaudio ... volume to, play, stop, close) over SDL2_mixer.

#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <string>

#include "audio.h"

namespace vz {

// Return codes; callers only tell 0 from the rest.
enum SdlMciKod : int {
    MCI_TAMAM = 0,
    MCI_KOMUT_TANINMADI = 261,  // malformed or unknown command
    MCI_TAKMA_AD_YOK = 263,     // the alias is not open
    MCI_AYGIT_YOK = 266,        // no audio device could be opened, or an unknown device type
    MCI_DOSYA_ACILAMADI = 275,  // missing, unreadable, or content the device does not play
    MCI_TAKMA_AD_KULLANIMDA = 289,
};

class SdlMci final : public MciServisi {
  public:
    SdlMci() = default;
    ~SdlMci() override;
    SdlMci(const SdlMci&) = delete;
    SdlMci& operator=(const SdlMci&) = delete;

    MciYanit gonder(const std::string& komut) override;
    CalmaNedeni hata_nedeni(int kod) const override;
    // Open already, or opened and closed again at once.
    bool aygit_acilabilir() override;

  private:
    struct Aygit {
        Mix_Music* muzik = nullptr;
        int hacim = 1000;  // 0..1000
    };

    int ac(const std::string& komut);
    int hacim_ayarla(const std::string& ad, const std::string& deger);
    int oynat(const std::string& ad);
    int durdur(const std::string& ad);
    int kapat(const std::string& ad);
    MciYanit durum(const std::string& ad);
    bool ses_aygitini_ac();
    void ses_aygitini_kapat();

    std::mutex kilit_;
    bool aygit_acik_ = false;
    std::map<std::string, Aygit> aygitlar_;
    std::string calan_;  // the alias whose sound the mixer plays now
};

}  // namespace vz
