#pragma once
// Short linear fades on the mixed output, so a sound neither starts nor is cut with a click: a
// fade-in from the first audible frame after a start, and a fade-out that a cut waits for before
// it halts the old sound. The audio thread runs every buffer through `isle`; the threads that
// start and stop sounds arm the fades.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vz {

class YumusakGecis {
  public:
    // The length of each fade in frames (at least 1).
    void uzunluk_ayarla(int kare);

    // The next audible frame starts a fade-in. Armed before the sound is started, it waits through
    // the silent buffers the audio thread may mix in between.
    void girisi_bekle();
    // Fades the output out and waits, at most `sinir`, until the audio thread has mixed the fade;
    // from then on the output stays silent until `birak`. False when the fade was not mixed in
    // time (a stalled device): the caller halts the sound all the same.
    bool sondur(std::chrono::milliseconds sinir);
    // Lets the output through again, once the faded sound was halted.
    void birak();

    // Applies the fades to one buffer of interleaved 16-bit frames; on the audio thread.
    void isle(std::int16_t* ornekler, int kare, int kanal);

  private:
    std::mutex kilit_;
    std::condition_variable sondu_;
    int uzunluk_ = 1;
    bool giris_bekliyor_ = false;
    int giris_kalan_ = 0;  // frames of the fade-in still to scale
    int cikis_kalan_ = 0;  // frames of the fade-out still to scale
    bool sessiz_ = false;  // the fade-out is done: silence until birak
};

}  // namespace vz
