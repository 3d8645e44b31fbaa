/*
 * Scales interleaved 16-bit frames by linear gains under one mutex shared by the audio thread and
 * the control threads. The control calls only set counters, and isle uses them up frame by frame.
 * When a fade-out reaches zero, isle latches silence and wakes sondur, and the output stays silent
 * until birak.
 */
#include "ses/yumusak_gecis.h"

#include <algorithm>
#include <cmath>

namespace vz {

namespace {

bool sessiz_kare(const std::int16_t* kare, int kanal) {
    return std::all_of(kare, kare + kanal, [](std::int16_t o) { return o == 0; });
}

void olcekle(std::int16_t* kare, int kanal, double kazanc) {
    for (int k = 0; k < kanal; ++k)
        kare[k] = static_cast<std::int16_t>(std::lround(kare[k] * kazanc));
}

}  // namespace

void YumusakGecis::uzunluk_ayarla(int kare) {
    std::lock_guard kilit(kilit_);
    uzunluk_ = std::max(1, kare);
}

void YumusakGecis::girisi_bekle() {
    std::lock_guard kilit(kilit_);
    giris_bekliyor_ = true;
    giris_kalan_ = 0;
}

bool YumusakGecis::sondur(std::chrono::milliseconds sinir) {
    std::unique_lock kilit(kilit_);
    // A fade starts only when none is running and the output is not yet silent, so a second call
    // waits on the same fade rather than restarting it.
    if (!sessiz_ && cikis_kalan_ == 0) cikis_kalan_ = uzunluk_;
    return sondu_.wait_for(kilit, sinir, [this] { return sessiz_; });
}

void YumusakGecis::birak() {
    std::lock_guard kilit(kilit_);
    sessiz_ = false;
    cikis_kalan_ = 0;
}

void YumusakGecis::isle(std::int16_t* ornekler, int kare, int kanal) {
    bool sondu = false;
    {
        std::lock_guard kilit(kilit_);
        for (int i = 0; i < kare; ++i) {
            std::int16_t* bu = ornekler + static_cast<std::ptrdiff_t>(i) * kanal;
            if (sessiz_) {
                std::fill(bu, bu + kanal, std::int16_t{0});
                continue;
            }
            if (giris_bekliyor_ && !sessiz_kare(bu, kanal)) {
                giris_bekliyor_ = false;
                giris_kalan_ = uzunluk_;
            }
            // Both ramps run from just above 0 to just below 1, so neither ends on a step.
            double kazanc = 1;
            // With uzunluk_ 4, the fade-in gains run 1/5, 2/5, 3/5, 4/5 and the fade-out gains 4/5
            // down to 1/5; when both overlap, their gains multiply.
            if (giris_kalan_ > 0)
                kazanc *= static_cast<double>(uzunluk_ - --giris_kalan_) / (uzunluk_ + 1);
            if (cikis_kalan_ > 0) {
                kazanc *= static_cast<double>(cikis_kalan_--) / (uzunluk_ + 1);
                if (cikis_kalan_ == 0) sessiz_ = sondu = true;
            }
            if (kazanc < 1) olcekle(bu, kanal, kazanc);
        }
    }
    // The notify comes after the lock is released, so the woken sondur can take the mutex at once.
    if (sondu) sondu_.notify_all();
}

}  // namespace vz
