// The command service on Windows: winmm's Media Control Interface. Commands travel as UTF-16 so
// that paths with letters outside the ANSI code page (C:\Users\Öğretmen, İstiklal Marşı.mp3) open.

// windows.h first: mmsystem.h builds on its types.
#include <windows.h>

#include <mmsystem.h>

#include <array>

#include "audio.h"
#include "metin_windows.h"

namespace vz {

namespace {

class WinmmMci final : public MciServisi {
  public:
    MciYanit gonder(const std::string& komut) override {
        std::array<wchar_t, 255> yanit{};
        const std::wstring genis = genis_metin(komut);
        const MCIERROR kod = mciSendStringW(genis.c_str(), yanit.data(),
                                            static_cast<UINT>(yanit.size() - 1), nullptr);
        return {static_cast<int>(kod), dar_metin(yanit.data())};
    }

    // The waveaudio device has no volume control (setaudio answers "unrecognised command"), so
    // every WAV bell would ring at full volume. The mpegvideo device plays WAV files as well and
    // honours setaudio, so WAV files open there.
    std::string aygit_tipi(const std::string& tip) const override {
        return tip == "waveaudio" ? "mpegvideo" : tip;
    }
};

}  // namespace

MciServisi& platform_mci_servisi() {
    static WinmmMci servis;
    return servis;
}

}  // namespace vz
