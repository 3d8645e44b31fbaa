#pragma once
// Drill and emergency alarms: four built-in signals, played at full level through the program's
// player and written to the ring history by name. An alarm repeats its pattern until it is ended
// ("Tehlike Geçti", or ended without it) and is kept in the store meanwhile, so a restart of the
// program or the computer picks it up again. While one runs, the player that everything else goes
// through (the bells, ring-now, the pages' previews) starts no sound: an alarm is an emergency,
// and a bell due meanwhile is held and recorded, not rung late over it.

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "ses/ses_katmani.h"
#include "zamanlama/calma.h"
#include "zamanlama/zaman.h"

namespace vz {

class Depo;

struct TatbikatSinyali {
    std::string_view kod;    // its name on the command line
    std::string_view ad;     // shown and recorded
    std::string_view dosya;  // the built-in sound
    int sure_sn;             // the length of one pass of its pattern
    bool surekli;            // repeats until ended; the all-clear plays once
};

inline constexpr std::array<TatbikatSinyali, 4> TATBIKAT_SINYALLERI{{
    {"deprem", "Deprem Tatbikatı", "deprem_tatbikati.wav", 24, true},
    {"yangin", "Yangın Alarmı", "yangin_alarmi.wav", 24, true},
    {"tahliye", "Tahliye", "tahliye.wav", 24, true},
    {"bitti", "Tehlike Geçti", "tehlike_gecti.wav", 15, false},
}};

// An alarm plays at full level whatever the bells' levels are.
inline constexpr int TATBIKAT_SEVIYESI = 100;

// The setting that holds the running alarm until it is ended: this computer's state, left out of
// backups.
inline constexpr const char* TATBIKAT_AYARI = "tatbikat_suren";

// The signal of a command-line name, or nothing.
const TatbikatSinyali* tatbikat_sinyali(std::string_view kod);

// A running alarm as the store keeps it: "<code> YYYY-MM-DD HH:MM:SS".
struct SurenTatbikat {
    const TatbikatSinyali* sinyal = nullptr;
    std::string baslangic;  // "YYYY-MM-DD HH:MM:SS", the program's local clock
    bool sesli = true;      // its sound plays; not stored: false while the player is tried again
};
std::string tatbikat_kaydi(const SurenTatbikat& t);
// Nothing for an empty, damaged or unknown value, and for a signal that does not repeat.
std::optional<SurenTatbikat> tatbikat_kaydini_coz(const std::string& metin);

class Tatbikat {
  public:
    // `oynatici`: the player itself, which only this object uses directly. `yoklama`: how often
    // a running alarm looks whether its pattern has ended, to start it again (so the gap between
    // two passes is at most that); zero starts no thread, and the owner calls _yokla().
    Tatbikat(Depo& depo, SesKatmani oynatici, std::function<YerelAn()> saat,
             std::chrono::milliseconds yoklama = std::chrono::milliseconds(100));
    ~Tatbikat();
    Tatbikat(const Tatbikat&) = delete;
    Tatbikat& operator=(const Tatbikat&) = delete;

    // Called at the start of every alarm, before its sound starts, on the starting thread (the
    // break music is silenced there).
    void baslarken(std::function<void()> geri);
    // Called, on any thread, after an alarm started or ended, or the all-clear ended by itself.
    void degisince(std::function<void()> geri);

    // Starts the signal now, cutting any sound. An alarm ends the one under way and takes its
    // place; the all-clear ends it and plays once. A signal that cannot start ends the one under
    // way too and runs nothing. Writes the history and the store; a failed write raises after the
    // sound has started.
    CalmaDenemesi baslat(const TatbikatSinyali& sinyal);
    // Ends the alarm under way without the all-clear, and records its end.
    void durdur();
    // At the program's end: silences the alarm but keeps it stored, so the next start resumes it.
    void kapat();
    // At the program's start: starts again an alarm the store holds from before, records that,
    // and gives it; nothing when none was stored. It runs, held in the store, even when its sound
    // cannot start now: the player is tried again on every poll.
    std::optional<SurenTatbikat> surdur();

    // The signal that runs now: an alarm until it is ended, the all-clear while it plays. Any
    // thread.
    const TatbikatSinyali* suren();
    // The running signal with its start; nothing when none runs.
    std::optional<SurenTatbikat> durum();

    // The player as the bells and the pages reach it: while a signal runs a sound does not start
    // (CalmaNedeni::Tatbikat) and a stop leaves the signal playing.
    SesKatmani korumali_katman();

    // One look: starts the pattern again when it has ended, ends the all-clear once it has.
    void _yokla();
    // Where the signals' files are; the program's own folder unless a test gives another.
    void _sinyal_dizini(std::filesystem::path dizin) { sinyal_dizini_ = std::move(dizin); }

  private:
    CalmaDenemesi _cal(const TatbikatSinyali& sinyal);
    std::string _simdi_metni();
    void _gecmise(const std::string& zaman, const TatbikatSinyali& s, ZilDurumu durum,
                  const std::string& neden);
    void _haber_ver();
    void _dongu();

    Depo& depo_;
    SesKatmani oynatici_;
    std::function<YerelAn()> saat_;
    std::filesystem::path sinyal_dizini_;
    std::chrono::milliseconds yoklama_;
    std::mutex kilit_;  // one sound starts at a time, so a bell never slips in over an alarm
    std::condition_variable uyandir_;
    std::function<void()> baslarken_;
    std::function<void()> degisince_;
    const TatbikatSinyali* suren_ = nullptr;
    std::string baslangic_;
    bool sesli_ = false;  // its sound started; when not, the poll tries again
    // Where the player cannot tell whether it still plays: the end of the pass that plays; also
    // the next retry of a sound that did not start.
    std::chrono::steady_clock::time_point bitis_;
    bool bitir_ = false;
    std::thread is_;
};

}  // namespace vz
