#pragma once
// The three kinds of bell, always listed and laid out in this order.

#include <array>
#include <filesystem>
#include <string>

namespace vz {

class Depo;

struct ZilTuru {
    const char* anahtar;         // value of the `tur` column
    const char* etiket;          // timetable column and bell label
    const char* ad;              // name on the dashboard and the sounds page
    const char* ses_ayari;       // setting holding the sound name
    const char* seviye_ayari;    // setting holding the level 0..100
    const char* varsayilan_ses;  // sound when the setting is missing
};

inline constexpr std::array<ZilTuru, 3> ZIL_TURLERI{{
    {"ogrenci", "Öğrenci", "Öğrenci Zili", "ses_ogrenci", "sev_ogrenci", "melodik_carpan.wav"},
    {"ogretmen", "Öğretmen", "Öğretmen Zili", "ses_ogretmen", "sev_ogretmen", "klasik_zil.wav"},
    {"cikis", "Çıkış", "Çıkış Zili", "ses_cikis", "sev_cikis", "elektronik_zil.wav"},
}};

// The row of a type key, or nullptr for an empty or unknown key.
const ZilTuru* zil_turu(const std::string& anahtar);

struct CalinacakSes {
    std::filesystem::path yol;
    int seviye;
};

// The file and level a bell of this type rings with now, from its two settings. A level that is
// not a whole number raises std::invalid_argument.
CalinacakSes tur_sesi(const Depo& depo, const ZilTuru& tur);

}  // namespace vz
