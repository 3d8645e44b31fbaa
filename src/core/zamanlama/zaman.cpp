/*
 * Converts between readings of the local clock, moments of the system clock and a running count of
 * minutes, and formats readings as text. yerel_an and sistem_ani cross to and from system time
 * through the C calendar functions. dakika_sirasi and dakika_sirasindan turn a reading into a
 * minute count and back by integer arithmetic.
 */
#include "zamanlama/zaman.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "sistem/platform.h"

namespace vz {

std::string YerelAn::saat_metni() const {
    char metin[16];
    std::snprintf(metin, sizeof metin, "%02d:%02d", saat, dakika);
    return metin;
}

std::string YerelAn::tarih_metni() const {
    char metin[32];
    std::snprintf(metin, sizeof metin, "%04d-%02d-%02d", yil, ay, gun);
    return metin;
}

int YerelAn::dakikaya_kalan_ms() const {
    const int gecen = saniye * 1000 + milisaniye;
    // A leap second, saniye 60, gives 1 ms. Otherwise the result is the rest of the minute: 59 s
    // and 400 ms give 600.
    return gecen >= 60000 ? 1 : 60000 - gecen;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, by the well-known
// era-of-400-years arithmetic: the scheduler asks twice a second, and plain integer arithmetic
// costs nothing.
std::int64_t YerelAn::dakika_sirasi() const {
    // The year is counted from March, so a leap day falls last. Example, 2024-03-01: y 2024, devir
    // 5, devir_yili 24, yilin_gunu 0, devrin_gunu 8766, and 730485 + 8766 − 719468 = 19783 days.
    const std::int64_t y = yil - (ay <= 2 ? 1 : 0);
    // Subtracting 399 first makes the division floor for years before 0.
    const std::int64_t devir = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t devir_yili = y - devir * 400;
    const std::int64_t yilin_gunu = (153 * (ay + (ay > 2 ? -3 : 9)) + 2) / 5 + gun - 1;
    const std::int64_t devrin_gunu =
        devir_yili * 365 + devir_yili / 4 - devir_yili / 100 + yilin_gunu;
    const std::int64_t gunler = devir * 146097 + devrin_gunu - 719468;
    return gunler * 1440 + saat * 60 + dakika;
}

YerelAn dakika_sirasindan(std::int64_t sira) {
    using namespace std::chrono;
    // Floor division, so minutes before 1970 fall on the day before.
    const std::int64_t gun_sayisi = (sira >= 0 ? sira : sira - 1439) / 1440;
    // Floor division leaves 0..1439 here. Example: sira −1 gives gun_sayisi −1 and gunde 1439,
    // that is 1969-12-31 23:59.
    const int gunde = static_cast<int>(sira - gun_sayisi * 1440);
    const year_month_day tarih{sys_days{days{gun_sayisi}}};
    return yerel_an_olustur(static_cast<int>(tarih.year()),
                            static_cast<int>(unsigned{tarih.month()}),
                            static_cast<int>(unsigned{tarih.day()}), gunde / 60, gunde % 60);
}

std::optional<int> gunun_dakikasi(const std::string& saat) {
    auto rakam = [](char c) { return c >= '0' && c <= '9'; };
    if (saat.size() != 5 || saat[2] != ':' || !rakam(saat[0]) || !rakam(saat[1]) ||
        !rakam(saat[3]) || !rakam(saat[4]))
        return std::nullopt;
    const int s = (saat[0] - '0') * 10 + (saat[1] - '0');
    const int d = (saat[3] - '0') * 10 + (saat[4] - '0');
    if (s > 23 || d > 59) return std::nullopt;
    return s * 60 + d;
}

YerelAn yerel_an_olustur(int yil, int ay, int gun, int saat, int dakika, int saniye,
                         int milisaniye) {
    using namespace std::chrono;
    const year_month_day tarih{year{yil}, month{static_cast<unsigned>(ay)},
                               day{static_cast<unsigned>(gun)}};
    const weekday hg{sys_days{tarih}};
    YerelAn an;
    an.yil = yil;
    an.ay = ay;
    an.gun = gun;
    an.saat = saat;
    an.dakika = dakika;
    an.saniye = saniye;
    an.milisaniye = milisaniye;
    // iso_encoding runs 1 for Monday to 7 for Sunday, so subtracting one gives 0..6.
    an.haftanin_gunu = static_cast<int>(hg.iso_encoding()) - 1;
    return an;
}

YerelAn yerel_an(std::chrono::system_clock::time_point an) {
    using namespace std::chrono;
    const auto saniyeler = floor<seconds>(an);
    const std::tm parca = platform::yerel_takvim(system_clock::to_time_t(saniyeler));
    YerelAn sonuc;
    sonuc.yil = parca.tm_year + 1900;
    sonuc.ay = parca.tm_mon + 1;
    sonuc.gun = parca.tm_mday;
    sonuc.saat = parca.tm_hour;
    sonuc.dakika = parca.tm_min;
    sonuc.saniye = parca.tm_sec;
    // Because of the floor, the milliseconds lie in 0..999 even before 1970.
    sonuc.milisaniye = static_cast<int>(duration_cast<milliseconds>(an - saniyeler).count());
    // tm_wday counts from Sunday as 0; adding 6 modulo 7 makes Sunday 6 and Monday 0.
    sonuc.haftanin_gunu = (parca.tm_wday + 6) % 7;
    return sonuc;
}

std::chrono::system_clock::time_point sistem_ani(const YerelAn& an) {
    std::tm parca{};
    parca.tm_year = an.yil - 1900;
    parca.tm_mon = an.ay - 1;
    parca.tm_mday = an.gun;
    parca.tm_hour = an.saat;
    parca.tm_min = an.dakika;
    parca.tm_sec = an.saniye;
    parca.tm_isdst = -1;  // the zone's rules decide whether summer time applies
    return std::chrono::system_clock::from_time_t(std::mktime(&parca)) +
           std::chrono::milliseconds(an.milisaniye);
}

}  // namespace vz
