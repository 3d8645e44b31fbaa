/*
 * Table-driven check of saat_coz: each typed text must become a time "HH:MM", the empty text for
 * blank input, or no result, which sonuc shows as GECERSIZ, and a missing value must read as
 * empty.
 */
#include <gtest/gtest.h>

#include "zamanlama/saat_coz.h"

using vz::saat_coz;

namespace {

constexpr const char* GECERSIZ = "<geçersiz>";

// Turning no result into the marker lets one string comparison cover all three outcomes.
std::string sonuc(const std::optional<std::string>& s) { return s ? *s : GECERSIZ; }

}  // namespace

TEST(SaatCoz, Ornekler) {
    // Digits alone are padded on the left to four, so "123" becomes "0123" and reads as 01:23,
    // while "2400" has hour 24 and is rejected.
    const std::pair<const char*, const char*> durumlar[] = {
        {"830", "08:30"},
        {"0830", "08:30"},
        {"1200", "12:00"},
        {"123", "01:23"},
        {"8", "00:08"},
        {"45", "00:45"},
        {"2400", GECERSIZ},
        {"12345", GECERSIZ},
        {"8.5", "08:05"},
        {"8:5", "08:05"},
        {"08.30", "08:30"},
        {"08 30", "08:30"},
        {" 7:45 ", "07:45"},
        {"7:045", "07:45"},
        {"24:00", GECERSIZ},
        {"12:60", GECERSIZ},
        {"1:2:3", GECERSIZ},
        {"8:", GECERSIZ},
        {":30", GECERSIZ},
        {"-1:00", GECERSIZ},
        {"8,30", GECERSIZ},
        {"abc", GECERSIZ},
        {".", GECERSIZ},
        {"", ""},
        {"   ", ""},
        // Signs, leading zeros, long digit runs, blanks inside.
        {"+8:+30", "08:30"},
        {"-0:00", "00:00"},
        {"+:30", GECERSIZ},
        {"8:3-0", GECERSIZ},
        {"0008:0030", "08:30"},
        {"000830", GECERSIZ},
        {"99999999999999999999:00", GECERSIZ},
        {"0", "00:00"},
        {"2359", "23:59"},
        {"1 2 3 0", "12:30"},
        {"\t9.15\n", "09:15"},
        {"8\t30", GECERSIZ},
        {"8..30", GECERSIZ},
        {"٨:٣٠", GECERSIZ},
    };
    for (const auto& [yazilan, beklenen] : durumlar)
        EXPECT_EQ(sonuc(saat_coz(std::string(yazilan))), beklenen) << "'" << yazilan << "'";
    // The message is printed only when the check fails.
    EXPECT_EQ(sonuc(saat_coz(std::nullopt)), "") << "no value reads as empty";
}
