/*
 * Converts between system time points and the local broken-down time `YerelAn`, and formats its
 * date and clock texts. `yerel_an` reads the zone through the platform's local calendar, and
 * `sistem_ani` goes back through `mktime`. `yerel_an_olustur` builds a moment from given parts
 * without any zone. All three number the weekday Monday 0 to Sunday 6.
 */
#include "zaman.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform.h"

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
    // Gives the milliseconds to the next whole minute, e.g. 59 s 500 ms gives 500. A leap second
    // (saniye 60) gives 1, so the result is never zero or negative.
    return gecen >= 60000 ? 1 : 60000 - gecen;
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
    // ISO numbers Monday 1 to Sunday 7, so subtracting 1 gives Monday 0 to Sunday 6.
    an.haftanin_gunu = static_cast<int>(hg.iso_encoding()) - 1;
    return an;
}

YerelAn yerel_an(std::chrono::system_clock::time_point an) {
    using namespace std::chrono;
    // Flooring keeps the millisecond remainder in 0..999, even for times before the epoch.
    const auto saniyeler = floor<seconds>(an);
    const std::tm parca = platform::yerel_takvim(system_clock::to_time_t(saniyeler));
    YerelAn sonuc;
    sonuc.yil = parca.tm_year + 1900;
    sonuc.ay = parca.tm_mon + 1;
    sonuc.gun = parca.tm_mday;
    sonuc.saat = parca.tm_hour;
    sonuc.dakika = parca.tm_min;
    sonuc.saniye = parca.tm_sec;
    sonuc.milisaniye = static_cast<int>(duration_cast<milliseconds>(an - saniyeler).count());
    // `tm_wday` counts Sunday as 0, so Sunday (0+6)%7 gives 6 and Monday gives 0, the same
    // numbering as `yerel_an_olustur`.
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
    // `std::tm` holds whole seconds only, so the milliseconds are added back after the conversion.
    return std::chrono::system_clock::from_time_t(std::mktime(&parca)) +
           std::chrono::milliseconds(an.milisaniye);
}

}  // namespace vz
