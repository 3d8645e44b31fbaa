// How long starting a long ceremony MP3 keeps the calling (UI) thread busy: `cal` of a 3-minute
// MP3 through SDL2_mixer on SDL's dummy audio driver, against a 5-second WAV bell. The MP3 is
// encoded on the fly with lame when it is installed; without lame the MP3 line is skipped.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ortak.h"
#include "ses/mci_sdl.h"
#include "ses/oynatici.h"
#include "sistem/yollar.h"

using namespace std::chrono;
using namespace vz;
namespace fs = std::filesystem;

namespace {

std::vector<double> olc(Oynatici& o, const fs::path& yol, int tekrar) {
    std::vector<double> ms;
    for (int i = 0; i < tekrar; ++i) {
        const auto bas = steady_clock::now();
        o.cal(yol, 50);
        ms.push_back(duration<double, std::milli>(steady_clock::now() - bas).count());
    }
    return ms;
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dizin = bench::gecici_dizin("velmora-bench-mp3");
    const fs::path wav = kaynak_yolu("assets/sounds/klasik_zil.wav");
    const fs::path uzun_wav = dizin / "uzun.wav";
    const fs::path mp3 = dizin / "uc_dakika.mp3";
    // 3 minutes of a tone, encoded the way a user's recording would be (128 kbit/s).
    const std::string komut = "sox -n -r 44100 -c 2 " + uzun_wav.string() +
                              " synth 180 sine 440 vol 0.5 2>/dev/null && lame --quiet -b 128 " +
                              uzun_wav.string() + " " + mp3.string() + " 2>/dev/null";
    const bool mp3_var = std::system(komut.c_str()) == 0 && fs::exists(mp3);

    SdlMci servis;
    Oynatici oynatici(servis);
    olc(oynatici, wav, 1);  // the first call opens the audio device
    const auto zil = olc(oynatici, wav, 20);
    std::printf("cal() on the calling thread, SDL dummy driver, 20 runs each\n");
    std::printf("5 s WAV bell       p50=%7.2f ms  max=%7.2f ms\n", bench::yuzdelik(zil, 0.5),
                bench::yuzdelik(zil, 1.0));
    if (mp3_var) {
        const auto uzun = olc(oynatici, mp3, 20);
        std::printf("3 min MP3 (%4.1f MB) p50=%7.2f ms  max=%7.2f ms\n",
                    static_cast<double>(fs::file_size(mp3)) / 1e6, bench::yuzdelik(uzun, 0.5),
                    bench::yuzdelik(uzun, 1.0));
        std::printf("mp3_open_ms p50=%.2f max=%.2f wav_p50=%.2f\n", bench::yuzdelik(uzun, 0.5),
                    bench::yuzdelik(uzun, 1.0), bench::yuzdelik(zil, 0.5));
    } else {
        std::printf("3 min MP3: skipped (needs sox and lame)\n");
    }
    oynatici.dur();
    fs::remove_all(dizin);
    return 0;
}
