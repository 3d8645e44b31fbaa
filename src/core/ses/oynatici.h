#pragma once
// Playback of sound files through string commands in the style of the Windows Media Control
// Interface: each sound is opened as a device under an alias vmzil<N>, its volume set, and played.
// Each new sound closes the aliases before it, so only the newest is heard.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "zamanlama/calma.h"

namespace vz {

struct MciYanit {
    int kod = 0;  // 0: success
    std::string metin;
};

// A service that carries out one command string and answers with its return code.
class MciServisi {
  public:
    virtual ~MciServisi() = default;
    virtual MciYanit gonder(const std::string& komut) = 0;
    // The device that plays files of the type `_tip` names; a service whose device of that name
    // lacks something playback needs names another one that plays the same files.
    virtual std::string aygit_tipi(const std::string& tip) const { return tip; }
    // What a nonzero code of an open or a play means for the user: no sound device, or a file
    // that does not play. The platform's service knows its codes; others blame the file.
    virtual CalmaNedeni hata_nedeni(int /*kod*/) const { return CalmaNedeni::DosyaOkunamadi; }
    // Whether a sound device can be opened now, cheaply enough to ask every few minutes. A
    // service that cannot tell answers yes, so only a real "no" reports a missing device.
    virtual bool aygit_acilabilir() { return true; }
    // The output devices by name, for the user to choose from; empty where sounds can only go to
    // the system's default output.
    virtual std::vector<std::string> cikislar() { return {}; }
    // Plays from the next sound on through the output of this name; empty: the system's default.
    virtual void cikis_sec(const std::string& /*ad*/) {}
    // The chosen output's name while it is missing (sounds go to the system's default then), as
    // the last sound's open or the last device check found it; else empty.
    virtual std::string eksik_cikis() { return {}; }
    // Fades the alias's sound out over `sure` and lets it stop by itself, where the service can;
    // false where it cannot, and the caller lowers the level in steps.
    virtual bool sondur(const std::string& /*ad*/, std::chrono::milliseconds /*sure*/) {
        return false;
    }
};

// The platform's own service, made on first use: winmm on Windows, SDL2_mixer elsewhere.
MciServisi& platform_mci_servisi();

// The alias counter and the commands it sends; one per process in the program, one per test in
// the tests, each on its own command service.
class Oynatici {
  public:
    explicit Oynatici(MciServisi& servis) : servis_(servis) {}

    // Opens and starts the file and says whether it started, and if not, why: DosyaYok for a
    // missing file, AygitYok when no sound device could be opened, else DosyaOkunamadi. Does not
    // wait for the sound's end.
    CalmaDenemesi cal(const std::filesystem::path& yol, int ses_seviyesi = 90);
    // Stops and closes the newest alias and the four before it.
    void dur();
    // Whether the newest sound is still playing: false once it has ended by itself or was stopped.
    bool caliyor();

  private:
    // The answer for a failed open or play whose codes were kod1 and kod2.
    CalmaDenemesi _basarisiz(const std::filesystem::path& yol, int kod1, int kod2);
    // Notes on the answer that the chosen output was missing, and where the sound went instead.
    CalmaDenemesi cikis_notuyla(CalmaDenemesi deneme, bool basladi);

    MciServisi& servis_;
    std::mutex _kilit;
    std::uint64_t _sayac = 0;
};

// The device type for a file by its extension in any letter case: "mpegvideo" for .mp3,
// "waveaudio" for .wav, otherwise empty.
std::string _tip(const std::filesystem::path& yol);

// Sends one command to the platform's service.
MciYanit _mci(const std::string& komut);

// The process's player on the platform's service.
Oynatici& oynatici();
CalmaDenemesi cal(const std::filesystem::path& yol, int ses_seviyesi = 90);
void dur();
bool caliyor();
void onizle(const std::filesystem::path& yol, int ses_seviyesi = 90);
// Whether the platform's sound device can be opened now.
bool ses_aygiti_acilabilir();
// The platform's output devices, the choice among them, and the chosen one while it is missing.
std::vector<std::string> ses_cikislari();
void ses_cikisini_sec(const std::string& ad);
std::string eksik_ses_cikisi();

}  // namespace vz
