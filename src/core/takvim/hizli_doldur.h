#pragma once
// A timetable in a minute: the rows of one table computed from the first lesson's start, the
// lengths of lessons and breaks, the number of lessons and an optional lunch break; and one
// table's times copied into the other.

#include <map>
#include <string>
#include <utility>

namespace vz {

// A table's rows as the editor holds them: the row count and the text of each filled cell, under
// (lesson number from 1, index of the bell type in ZIL_TURLERI).
struct TabloSaatleri {
    int sayi = 8;
    std::map<std::pair<int, int>, std::string> saatler;
    bool operator==(const TabloSaatleri&) const = default;
};

// The editor offers 2 to 16 rows.
inline constexpr int EN_AZ_SATIR = 2;
inline constexpr int EN_COK_SATIR = 16;

struct HizliDoldurGirdisi {
    int baslangic = 8 * 60 + 30;  // first lesson's start, minutes after midnight
    int ders_suresi = 40;
    int teneffus = 10;
    int ders_sayisi = 8;
    int ogle_sonrasi = 0;   // the lunch break follows this lesson; 0 for no lunch break
    int ogle_suresi = 0;    // the lunch break replaces the usual break after that lesson
    int ogretmen_once = 1;  // the teacher bell rings this many minutes before the lesson starts
};

struct HizliDoldurSonucu {
    TabloSaatleri tablo;
    std::string hata;  // why the input was refused, in Turkish; empty when it was not
};

// Each lesson gets the student bell at its start, the teacher bell `ogretmen_once` minutes
// earlier and the dismissal bell at its end; the next lesson starts one break (or the lunch break)
// later. Input that makes no timetable, or a bell before 00:00 or after 23:59, is refused whole.
HizliDoldurSonucu hizli_doldur(const HizliDoldurGirdisi& girdi);

// What the other table becomes when it takes this one's times: the same row count and cells.
TabloSaatleri tablodan_kopyala(const TabloSaatleri& kaynak);

// "HH:MM" of minutes after midnight (0 to 1439).
std::string dakika_metni(int dakika);

}  // namespace vz
