#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "sistem/platform.h"

using namespace vz;

TEST(KucukHarf, UnicodeEslemesiYerelAyardanBagimsiz) {
    // The "C" locale knows no letters beyond ASCII; the mapping must not depend on it.
    std::setlocale(LC_ALL, "C");
    const std::u32string harfler = U"AzI1ıÇĞÖŞÜşŁłŃŽžſΆΩБЯя\U0001F514\U00010400";
    const std::u32string kucukler = U"azi1ıçğöşüşłłńžžſάωбяя\U0001F514\U00010428";
    ASSERT_EQ(harfler.size(), kucukler.size());
    for (size_t i = 0; i < harfler.size(); ++i)
        EXPECT_EQ(platform::kucuk_harf(harfler[i]), kucukler[i])
            << "U+" << std::hex << std::uppercase << static_cast<unsigned>(harfler[i]);
    EXPECT_EQ(platform::kucuk_harf(0x110000), char32_t{0x110000}) << "beyond Unicode";
}
