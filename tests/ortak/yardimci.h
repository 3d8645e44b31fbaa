#pragma once
// Shared by the tests: a private temporary folder for the whole run, in which APPDATA, HOME and
// the XDG folders point, so no test touches the real home folder; waiting for an event; tones.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace vz::test {

// The run's temporary root (made by the test main, removed at exit).
const std::filesystem::path& gecici_kok();

// Points APPDATA, HOME, USERPROFILE and the XDG folders into the root, and the system bus nowhere.
void ortami_hazirla();
// Removes the root and everything in it.
void kok_sil();

// A new empty folder below the root.
std::filesystem::path yeni_dizin(const std::string& ad);

// Writes bytes to a file, creating its folder.
void dosya_yaz(const std::filesystem::path& yol, const std::string& icerik);

// Writes a 16-bit mono WAV at 44100 Hz: a steady tone (440 Hz unless told) of that peak, starting
// at `faz` radians (pi/2 starts at the peak, as a recording that begins abruptly does).
void ton_yaz(const std::filesystem::path& yol, double saniye, int genlik, double faz = 0,
             double frekans = 440);

// How long a test waits for an event it expects. The machine may be busy with other work, so it is
// far beyond what the event needs; a test that passes never waits that long.
inline constexpr std::chrono::seconds BEKLEME_SURESI{30};

// Looks at `kosul` every 10 ms until it holds (true) or `sure` has passed (false).
bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure = BEKLEME_SURESI);

// A path as UTF-8 text.
std::string utf8(const std::filesystem::path& yol);

// Sets an environment variable (value in UTF-8) for the life of the object, then puts the old value
// back.
class OrtamDegiskeni {
  public:
    OrtamDegiskeni(std::string ad, const std::string& deger);
    ~OrtamDegiskeni();
    OrtamDegiskeni(const OrtamDegiskeni&) = delete;
    OrtamDegiskeni& operator=(const OrtamDegiskeni&) = delete;

  private:
    std::string ad_;
    bool vardi_ = false;
    std::string eski_;
};

}  // namespace vz::test
