#pragma once
// Keeping the computer awake for the bells: whether the operating system's sleep must be held off
// now, and for which moment a sleeping computer is woken. The decision is made from what the store
// holds; the operating system's side sits behind UyanikTutucu, one implementation per system.

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "depo/depo.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zaman.h"

namespace vz {

// The hold lasts this long past the day's last bell, so its sound is played out before the
// computer may sleep.
inline constexpr std::chrono::minutes SON_ZIL_PAYI{5};
// A sleeping computer is woken this long before the next bell.
inline constexpr std::chrono::minutes UYANMA_PAYI{2};
// How many days ahead the next bell is looked for: a weekly timetable repeats within them.
inline constexpr int ILERI_GUN = 7;

// What the decision reads of the store.
struct UyaniklikGirdisi {
    bool ayar_acik = true;     // uyanik_tut
    bool sistem_aktif = true;  // false while the bells are paused
    GunPlaniVerisi veri;       // the day plans decide which bells ring on each date
};

struct UyaniklikKarari {
    bool tut = false;                    // hold the operating system's sleep off now
    std::optional<YerelAn> sonraki_zil;  // the next bell that rings, within ILERI_GUN days
    bool operator==(const UyaniklikKarari& o) const;
};

UyaniklikGirdisi uyaniklik_girdisi(const Depo& depo);

// Holds while the setting is on, the bells are not paused, today is no holiday and an active bell
// of today is still ahead (or rang less than SON_ZIL_PAYI ago). The bells of a date are those the
// day plans let ring (gunu_coz): holidays, other plans, exam windows and the skipped bell count
// for nothing. With the setting off or the bells paused there is none to wake for.
UyaniklikKarari uyaniklik_karari(const UyaniklikGirdisi& girdi, const YerelAn& an);

// The moment to wake a sleeping computer for the decision's next bell.
std::optional<std::chrono::system_clock::time_point> uyandirma_ani(const UyaniklikKarari& karar);

// The operating system's sleep inhibitor and wake-up timer.
class UyanikTutucu {
  public:
    // The failure in Turkish for the user, and the system's own words (often English) for the log.
    using HataGeri = std::function<void(const std::string& metin, const std::string& ayrinti)>;

    virtual ~UyanikTutucu() = default;
    // Holds the system's sleep off (true) or lets the system sleep again (false). The display may
    // still turn off.
    virtual void tut(bool tut) = 0;
    // Arms the system's wake-up for `an`, or disarms it for nothing. A system without such a
    // timer does nothing.
    virtual void uyandir(std::optional<std::chrono::system_clock::time_point> an) = 0;

    // Receives each failure, on the thread that called tut or uyandir (or, for
    // an answer that comes later, the UI thread).
    void hata_geri(HataGeri geri) { hata_geri_ = std::move(geri); }

  protected:
    void hata(const std::string& metin, const std::string& ayrinti = {}) const {
        if (hata_geri_) hata_geri_(metin, ayrinti);
    }

  private:
    HataGeri hata_geri_;
};

}  // namespace vz
