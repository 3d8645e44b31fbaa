#pragma once
// Drill and emergency alarms: four built-in signals, played at once at full level through the
// program's player and written to the ring history by name. While one plays, the player that
// everything else goes through (the bells, ring-now, the pages' previews) starts no sound: an
// alarm is an emergency, and a bell due meanwhile is held and recorded, not rung late over it.

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <string_view>

#include "ses/ses_katmani.h"
#include "zamanlama/calma.h"
#include "zamanlama/zaman.h"

namespace vz {

class Depo;

struct TatbikatSinyali {
    std::string_view kod;    // its name on the command line
    std::string_view ad;     // shown and recorded
    std::string_view dosya;  // the built-in sound
    int sure_sn;             // the sound's length
};

inline constexpr std::array<TatbikatSinyali, 4> TATBIKAT_SINYALLERI{{
    {"deprem", "Deprem Tatbikatı", "deprem_tatbikati.wav", 24},
    {"yangin", "Yangın Alarmı", "yangin_alarmi.wav", 24},
    {"tahliye", "Tahliye", "tahliye.wav", 24},
    {"bitti", "Tehlike Geçti", "tehlike_gecti.wav", 15},
}};

// An alarm plays at full level whatever the bells' levels are.
inline constexpr int TATBIKAT_SEVIYESI = 100;

// The signal of a command-line name, or nothing.
const TatbikatSinyali* tatbikat_sinyali(std::string_view kod);

class Tatbikat {
  public:
    // `oynatici`: the player itself, which only this object uses directly.
    Tatbikat(Depo& depo, SesKatmani oynatici, std::function<YerelAn()> saat);

    // Plays the signal now, cutting any sound and an alarm under way, and writes it to the
    // history. A failed history write raises after the sound has started.
    CalmaDenemesi baslat(const TatbikatSinyali& sinyal);
    // Stops the alarm that plays; nothing else.
    void durdur();
    // The signal that plays now; nothing once it has ended or was stopped. Any thread.
    const TatbikatSinyali* suren();

    // The player as the bells and the pages reach it: while an alarm plays a sound does not start
    // (CalmaNedeni::Tatbikat) and a stop leaves the alarm playing.
    SesKatmani korumali_katman();

  private:
    const TatbikatSinyali* _suren();

    Depo& depo_;
    SesKatmani oynatici_;
    std::function<YerelAn()> saat_;
    std::mutex kilit_;  // one sound starts at a time, so a bell never slips in over an alarm
    const TatbikatSinyali* suren_ = nullptr;
    // Where the player cannot tell whether it still plays: the alarm's own end.
    std::chrono::steady_clock::time_point bitis_;
};

}  // namespace vz
