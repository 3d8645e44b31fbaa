#pragma once
// A reading of the local clock and the texts the program compares it with.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vz {

struct YerelAn {
    int yil = 1970;
    int ay = 1;   // 1..12
    int gun = 1;  // 1..31
    int saat = 0;
    int dakika = 0;
    int saniye = 0;  // 0..60 (a leap second reads 60)
    int milisaniye = 0;
    int haftanin_gunu = 3;  // 0 Monday .. 6 Sunday

    // "HH:MM", 24-hour, both fields two digits.
    std::string saat_metni() const;
    // "YYYY-MM-DD".
    std::string tarih_metni() const;
    // Milliseconds until the next minute boundary (at least 1).
    int dakikaya_kalan_ms() const;
    // The minute of the local calendar counted from 1970-01-01 00:00: it rises by one with every
    // minute the wall clock shows, so the distance between two readings tells how far the clock
    // moved, across midnight too.
    std::int64_t dakika_sirasi() const;
};

// The reading at the start of the minute that dakika_sirasi numbers.
YerelAn dakika_sirasindan(std::int64_t sira);

// The minute of the day, 0..1439, of a time text in the exact HH:MM form; nothing for any other
// text.
std::optional<int> gunun_dakikasi(const std::string& saat);

// Builds a reading from a calendar date and time; the weekday follows from the date.
YerelAn yerel_an_olustur(int yil, int ay, int gun, int saat, int dakika, int saniye = 0,
                         int milisaniye = 0);

// Reads a moment of the system clock in the local time zone.
YerelAn yerel_an(std::chrono::system_clock::time_point an);

// The moment of the system clock at which the local clock reads `an` (its seconds and milliseconds
// included). A time skipped by a daylight-saving change is taken as the zone's library places it.
std::chrono::system_clock::time_point sistem_ani(const YerelAn& an);

}  // namespace vz
