// A clock time takes the ending of the number it is read with.

#include <gtest/gtest.h>

#include "ortak/saat_ekleri.h"

using namespace vz;

// Each case pairs a clock time with the forms it takes with the dative and locative endings,
// checked through saate and saatte.
TEST(SaatEkleri, OkunduguSayininEkiniAlir) {
    struct Durum {
        const char *saat, *yonelme, *bulunma;
    };
    // The ending follows how the time is read aloud: the minutes, or the hour when the minutes are
    // zero. 10:40 ends in "kırk", so 'a and 'ta; 12:00 ends in "iki", so 'ye and 'de; 00:00 is
    // "sıfır", so 'a and 'da.
    const Durum durumlar[] = {
        {"10:40", "10:40'a", "10:40'ta"},  {"09:50", "09:50'ye", "09:50'de"},
        {"12:00", "12:00'ye", "12:00'de"}, {"10:30", "10:30'a", "10:30'da"},
        {"13:06", "13:06'ya", "13:06'da"}, {"08:00", "08:00'e", "08:00'de"},
        {"09:00", "09:00'a", "09:00'da"},  {"10:00", "10:00'a", "10:00'da"},
        {"11:00", "11:00'e", "11:00'de"},  {"15:27", "15:27'ye", "15:27'de"},
        {"14:45", "14:45'e", "14:45'te"},  {"16:09", "16:09'a", "16:09'da"},
        {"10:43", "10:43'e", "10:43'te"},  {"10:32", "10:32'ye", "10:32'de"},
        {"00:00", "00:00'a", "00:00'da"},  {"20:00", "20:00'ye", "20:00'de"},
        {"17:14", "17:14'e", "17:14'te"},  {"08:18", "08:18'e", "08:18'de"},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(saate(d.saat), d.yonelme) << d.saat;
        EXPECT_EQ(saatte(d.saat), d.bulunma) << d.saat;
    }
    // Text that is no clock time still comes back with an ending appended.
    EXPECT_EQ(saate("bozuk"), "bozuk'e") << "never a crash on a text that is not a time";
}
