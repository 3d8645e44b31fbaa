#pragma once
// Playback of sound files through string commands in the style of the Windows Media Control
// Interface: each sound is opened as a device under an alias vmzil<N>, its volume set, and played.
// Each new sound closes the aliases before it, so only the newest is heard.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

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
};

// The platform's own service, made on first use: winmm on Windows, SDL2_mixer elsewhere.
MciServisi& platform_mci_servisi();

// The alias counter and the commands it sends; one per process in the program, one per test in
// the tests, each on its own command service.
class Oynatici {
  public:
    explicit Oynatici(MciServisi& servis) : servis_(servis) {}

    // Opens and starts the file; true when the sound started. Does not wait for its end.
    bool cal(const std::filesystem::path& yol, int ses_seviyesi = 90);
    // Stops and closes the newest alias and the four before it.
    void dur();
    // Whether the newest sound is still playing: false once it has ended by itself or was stopped.
    bool caliyor();

  private:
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
bool cal(const std::filesystem::path& yol, int ses_seviyesi = 90);
void dur();
bool caliyor();
void onizle(const std::filesystem::path& yol, int ses_seviyesi = 90);

}  // namespace vz
