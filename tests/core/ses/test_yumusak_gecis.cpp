// The fades on the mixed output, buffer by buffer as the audio thread hands them over.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <vector>

#include "ses/yumusak_gecis.h"

using namespace vz;
using namespace std::chrono_literals;

namespace {

constexpr int KANAL = 2;
constexpr int UZUNLUK = 10;  // frames per fade

// Runs `kare` frames of a steady level through the fades in buffers of `tampon` frames and
// returns the left channel.
std::vector<int> isle(YumusakGecis& gecis, int kare, int tampon, std::int16_t duzey) {
    std::vector<int> sol;
    for (int bas = 0; bas < kare; bas += tampon) {
        std::vector<std::int16_t> ornek(static_cast<size_t>(tampon) * KANAL, duzey);
        gecis.isle(ornek.data(), tampon, KANAL);
        for (int i = 0; i < tampon; ++i) sol.push_back(ornek[static_cast<size_t>(i) * KANAL]);
    }
    return sol;
}

bool artan(const std::vector<int>& v, size_t bas, size_t son) {
    for (size_t i = bas + 1; i < son; ++i)
        if (v[i] <= v[i - 1]) return false;
    return true;
}

}  // namespace

// Buffers shorter than a fade, as long and longer: the ramp runs across them all the same.
TEST(YumusakGecis, GirisIlkDuyulanKaredenCikisBirakaKadarSessiz) {
    for (int tampon : {3, UZUNLUK, 64}) {
        YumusakGecis gecis;
        gecis.uzunluk_ayarla(UZUNLUK);
        gecis.girisi_bekle();
        EXPECT_EQ(isle(gecis, 2 * tampon, tampon, 0), std::vector<int>(2 * tampon, 0))
            << "silence before the sound leaves the fade-in armed; buffer " << tampon;
        auto giris = isle(gecis, 64, tampon, 11000);
        EXPECT_EQ(giris.front(), 1000) << "buffer " << tampon;
        EXPECT_TRUE(artan(giris, 0, UZUNLUK)) << "buffer " << tampon;
        EXPECT_EQ(giris[UZUNLUK], 11000) << "full level after the fade; buffer " << tampon;

        // The fade-out is mixed while the cut waits for it.
        auto sondu = std::async(std::launch::async, [&] { return gecis.sondur(30s); });
        std::vector<int> cikis;
        while (sondu.wait_for(0ms) != std::future_status::ready) {
            const auto parca = isle(gecis, tampon, tampon, 11000);
            cikis.insert(cikis.end(), parca.begin(), parca.end());
        }
        EXPECT_TRUE(sondu.get()) << "buffer " << tampon;
        const auto ilk = std::find(cikis.begin(), cikis.end(), 10000);
        ASSERT_NE(ilk, cikis.end()) << "buffer " << tampon;
        const std::vector<int> rampa(ilk, std::min(ilk + UZUNLUK, cikis.end()));
        EXPECT_EQ(rampa.back(), 1000) << "buffer " << tampon;
        EXPECT_TRUE(std::all_of(std::min(ilk + UZUNLUK, cikis.end()), cikis.end(),
                                [](int o) { return o == 0; }))
            << "silent once faded; buffer " << tampon;
        EXPECT_EQ(isle(gecis, tampon, tampon, 11000), std::vector<int>(tampon, 0))
            << "still silent until birak; buffer " << tampon;
        gecis.birak();
        EXPECT_EQ(isle(gecis, tampon, tampon, 11000), std::vector<int>(tampon, 11000))
            << "buffer " << tampon;
    }
}

// A device that mixes nothing does not hold the cut: the wait ends at its bound, and what comes
// after birak is not faded by a ramp that was never mixed.
TEST(YumusakGecis, KaristirilmayanCikisSinirdaBirakilir) {
    YumusakGecis gecis;
    gecis.uzunluk_ayarla(UZUNLUK);
    EXPECT_FALSE(gecis.sondur(20ms));
    gecis.birak();
    EXPECT_EQ(isle(gecis, 16, 16, 5000), std::vector<int>(16, 5000));
}
