#pragma once
// The break music's own channel beside the bells: its own alias family (vmmuzik<N>) on the
// platform's command service, its own level, and a fade-out. The bells' player never closes
// these aliases and these never touch the bells', so a bell and a track can sound at once and
// neither cuts the other; the music engine keeps them apart in time.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ses/oynatici.h"
#include "zamanlama/calma.h"

namespace vz {

// What the music engine plays through; a recorder in the tests.
class MuzikCalar {
  public:
    virtual ~MuzikCalar() = default;
    // Loads and starts one track at a level 0..100; may take a while (a track is decoded whole on
    // some platforms), so it is not called on the window's thread.
    virtual CalmaDenemesi cal(const std::filesystem::path& yol, int seviye) = 0;
    // Whether the track still plays: false once it ended, was stopped, or its device went away.
    virtual bool caliyor() = 0;
    virtual void seviye_ayarla(int seviye) = 0;
    // Fades the track out over `sure`, then stops it; returns at once.
    virtual void sondur(std::chrono::milliseconds sure) = 0;
    // Silences it at once, within one audio buffer. Any thread, also while `cal` decodes.
    virtual void sustur() = 0;
};

// The music channel over a command service: the platform's in the program, SDL's disk driver in
// the tests.
class MciMuzikCalar final : public MuzikCalar {
  public:
    explicit MciMuzikCalar(MciServisi& servis) : servis_(servis) {}
    ~MciMuzikCalar() override;
    MciMuzikCalar(const MciMuzikCalar&) = delete;
    MciMuzikCalar& operator=(const MciMuzikCalar&) = delete;

    CalmaDenemesi cal(const std::filesystem::path& yol, int seviye) override;
    bool caliyor() override;
    void seviye_ayarla(int seviye) override;
    void sondur(std::chrono::milliseconds sure) override;
    void sustur() override;

    // The alias family's prefix; the SDL service plays these on its mixing channel.
    static constexpr const char* ON_EK = "vmmuzik";

  private:
    // Stops and closes the alias that plays; with kilit_ held.
    void _kapat();
    void _adimli_sondurmeyi_bitir();

    MciServisi& servis_;
    std::mutex kilit_;
    std::uint64_t sayac_ = 0;
    std::string calan_;  // the open alias, empty when none
    int seviye_ = 100;
    // Where the service has no fade of its own: the level lowered step by step on this thread.
    std::jthread adimli_;
};

// The file extensions (lower case, with the dot) the platform's music channel plays.
std::vector<std::string> muzik_uzantilari();
// The same for the page: "MP3, WAV, OGG, FLAC, OPUS".
std::string muzik_bicimleri_metni();

// The process's music channel on the platform's service.
MuzikCalar& platform_muzik_calari();

}  // namespace vz
