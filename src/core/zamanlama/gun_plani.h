#pragma once
// Which bells ring on a date, and why each other bell of the plans concerned does not: the one
// answer the scheduler rings from and the dashboard, the preview and the command line show.
//
// The plans of a date, first match wins:
//   1. the plan chosen "for today" (bugun_plani) on that date;
//   2. every plan assigned to a period covering the date (several: a double shift);
//   3. the weekly default.
// The weekly default is the plans' day masks: a bell rings on a weekday its own mask names. The
// editor writes a plan's weekdays into each of its bells, so an upgraded database, whose bells
// keep their masks, rings exactly as before (a "Hafta İçi" table that includes Saturday rings on
// Saturday too). On a date given plans by 1 or 2, those plans' bells ring whatever their masks
// and no other plan's bells ring: the assignment replaces the week's rhythm for that day.
// Then, in this order: a holiday silences every bell; an exam window silences the bells of the
// kinds it does not allow; the skipped minute silences its bells. The pause is no matter of the
// date and stays with the scheduler.
// Bells of several plans in the same minute ring once. The plan that rings is the one with the
// dismissal bell if there is one, else the teacher's, else the students', else one without kind:
// a bell that sends the pupils home must never be lost to a lesson bell of the other shift. Ties
// go to the plan listed first. The other plans' bells of that minute are kept as merged, naming
// the bell that rang. Bells of one plan in one minute ring as they always did, in the store's
// order.

#include <optional>
#include <string>
#include <vector>

#include "depo/depo.h"
#include "zamanlama/zaman.h"

namespace vz {

enum class GunNedeni {
    Calar,     // rings
    Pasif,     // the bell is switched off
    GunDisi,   // the weekly default: its day mask leaves the weekday out
    PlanDisi,  // the date has other plans (assigned or for today)
    Tatil,     // the date is a holiday
    Sinav,     // an exam window allows no bell of its kind
    Atlandi,   // "Sonraki zili atla"
    Birlesti,  // another bell of the same minute rang in its place
};

struct GunZili {
    Zil zil;
    std::string plan_adi;
    int dakika = 0;  // of the day
    GunNedeni durum = GunNedeni::Calar;
    std::string neden;  // lower-case Turkish, empty when it rings
    bool calar() const { return durum == GunNedeni::Calar; }
};

// Where the date's plans came from.
enum class PlanKaynagi { Haftalik, Atama, BugunIcin };

struct GunCevabi {
    std::string tarih;
    PlanKaynagi kaynak = PlanKaynagi::Haftalik;
    std::vector<std::string> planlar;  // keys of the plans whose bells ring on the date
    std::optional<Tatil> tatil;
    // Every bell of the date's plans and, when plans were assigned, of the weekly default, by
    // minute and then in the store's order.
    std::vector<GunZili> ziller;

    // The bells that ring, by minute. Pointers into this answer, so never asked of a temporary.
    std::vector<const GunZili*> calanlar() const&;
    std::vector<const GunZili*> calanlar() const&& = delete;
    // Why no bell rings, in Turkish for the user; empty when one does.
    std::string neden_calmaz() const;
};

// The answer for the date (YYYY-MM-DD) from what the store holds.
GunCevabi gunu_coz(const GunPlaniVerisi& veri, const YerelAn& gun);

// A minute of a date where bells of several plans meet: one rings, the others merge into it.
struct Cakisma {
    std::string tarih;
    int haftanin_gunu = 0;
    PlanKaynagi kaynak = PlanKaynagi::Haftalik;
    GunZili calan;
    std::vector<GunZili> birlesenler;
};

// The clashes on the `gun_sayisi` dates from `ilk` on, by date and minute; with `yalniz_atanan`
// only on dates whose plans were assigned or chosen for the day.
std::vector<Cakisma> cakismalar(const GunPlaniVerisi& veri, const YerelAn& ilk, int gun_sayisi,
                                bool yalniz_atanan = false);

// The plan's name by key; the key itself when no such plan.
std::string plan_adi(const GunPlaniVerisi& veri, const std::string& anahtar);

// The midnight of the date plus `ileri` days.
YerelAn gun_ekle(const YerelAn& gun, int ileri);

// The command line's lines for the date: "HH:MM<TAB>label<TAB>kind<TAB>plan" for each bell that
// rings, or one line saying why none ring.
std::string gun_ciktisi(const GunCevabi& cevap);

// The midnight of a real date written YYYY-MM-DD (from 1970 on), or nothing.
std::optional<YerelAn> tarihin_gunu(const std::string& metin);

}  // namespace vz
