#pragma once
// Turkish text turned into speech offline, into a WAV file: the announcements' voice. Each system
// speaks with its own engine behind this one call: espeak-ng's Turkish voice on Linux
// (konusma_espeak.cpp), Windows' speech API with an installed Turkish voice (konusma_sapi.cpp).

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vz {

// The longest text spoken, in bytes of UTF-8: a few minutes of speech, no more.
inline constexpr std::size_t EN_UZUN_KONUSMA_METNI = 2000;

// Why a text was not spoken, with the whole sentence for the user in Turkish.
class KonusmaHatasi : public std::runtime_error {
  public:
    enum class Tur {
        SesYok,     // no Turkish voice on this computer
        Metin,      // empty, too long, or not UTF-8
        Motor,      // the speech engine failed
        Yazilamadi  // the file could not be written (a full disk, no rights)
    };
    KonusmaHatasi(Tur tur_, const std::string& metin) : std::runtime_error(metin), tur(tur_) {}
    Tur tur;
};

// Speaks `metin` with a Turkish voice into a 16-bit mono WAV at `hedef`, written beside it and
// renamed over it, so a failure leaves no half file. The text goes to the engine as text, never
// through a shell. Raises KonusmaHatasi.
void turkce_seslendir(const std::string& metin, const std::filesystem::path& hedef);

// Whether this computer has a Turkish voice to speak with.
bool turkce_ses_var();

// Shared by the platforms' files.
namespace konusma {
// Raises KonusmaHatasi::Metin for a text that is empty, too long or not UTF-8.
void metni_denetle(const std::string& metin);
// Writes the samples as a WAV beside `hedef` and renames it over; raises Yazilamadi.
void wav_yaz(const std::filesystem::path& hedef, const short* ornekler, std::size_t sayi, int hiz);
}  // namespace konusma

}  // namespace vz
