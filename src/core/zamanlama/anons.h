#pragma once
// The announcements' engine: at an announcement's minute it plays a short chime and then the
// announcement's file through the program's guarded player, so a drill alarm holds it and a newer
// bell cuts it as any sound. It never cuts a sound itself: in a bell's minute it waits until the
// bell has ended, and announcements due together play one after the other. Every announcement due
// is written to the ring history as "Anons: <name>", heard or why not.
//
// When: one with a date plays on that date, holiday or not (it was set for that day); a weekly one
// plays on its weekdays except on holidays, as the school days go. Nothing plays while the bells
// are paused. Minutes the computer slept through while the program ran are written as missed,
// never played late (the time before a start is not looked at, as with the bells); an
// announcement that could not start within a few minutes of its time (a long sound before it) is
// given up and written so.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "depo/depo.h"
#include "ses/ses_katmani.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zaman.h"

namespace vz {

// The built-in chime before every announcement.
inline constexpr const char* ANONS_ZILI = "anons_zili.wav";
// How long a due announcement may wait for the sound before it, in minutes, before it is given
// up: later it would be stale.
inline constexpr int ANONS_EN_COK_BEKLEME_DK = 5;
// How long into a bell's minute an announcement waits for the bell to start.
inline constexpr int ANONS_ZIL_BEKLEME_SN = 10;

// The announcements' files: the user's sound folder / "anonslar", made when missing.
std::filesystem::path anons_dizini();
// The file of a stored name (UTF-8) in the folder, whatever the system's code page.
std::filesystem::path anons_yolu(const std::filesystem::path& klasor, const std::string& dosya);
// "Anons: <ad>", the history's label.
std::string anons_etiketi(const std::string& ad);
// Whether the announcement is due at the minute of `an`; `tatil`: the date is a holiday.
bool anons_zamani_mi(const Anons& anons, const YerelAn& an, bool tatil);

class AnonsMotoru {
  public:
    using Seslendirici =
        std::function<void(const std::string& metin, const std::filesystem::path& hedef)>;

    // `ses`: the guarded player; `klasor`: where the files are; `zil`: the chime; `seslendir`
    // speaks a text announcement whose file is missing (a restored backup) before it plays.
    AnonsMotoru(Depo& depo, SesKatmani ses, std::function<YerelAn()> saat,
                std::filesystem::path klasor, std::filesystem::path zil, Seslendirici seslendir);

    // One look at the clock and the player; called a few times a second, always on one thread.
    void _kontrol();

    // The announcement that plays now (chime or speech), its name.
    std::optional<std::string> calan() const;
    std::size_t bekleyen() const { return kuyruk_.size(); }
    // Told of a history row that could not be written.
    void hata_olunca(std::function<void(const std::string&)> geri) { hata_ = std::move(geri); }
    // While this says so (the computer's date cannot be right), an announcement due is written
    // to the history as held instead of played, like the bells.
    void tutulurken(std::function<bool()> tutuluyor) { tutuluyor_ = std::move(tutuluyor); }

  private:
    struct Sirada {
        Anons anons;
        std::int64_t dakika = 0;
    };
    enum class Asama { Yok, Zil, Konusma };

    void _dakikalari_isle(std::int64_t ilk, std::int64_t son, bool baslangic);
    void _oynat(const YerelAn& an);
    // Starts the announcement's own file after its chime.
    void _konus();
    bool _zil_bekleniyor(const YerelAn& an);
    bool _caliyor() const { return ses_.caliyor && ses_.caliyor(); }
    bool _tatil_mi(const std::string& tarih);
    bool _onceden_calindi(const Anons& anons, const YerelAn& an);
    void _kaydet(const Sirada& s, ZilDurumu durum, const std::string& neden);
    int _seviye() const;

    Depo& depo_;
    SesKatmani ses_;
    std::function<YerelAn()> saat_;
    std::filesystem::path klasor_;
    std::filesystem::path zil_;
    Seslendirici seslendir_;
    std::function<void(const std::string&)> hata_;
    std::function<bool()> tutuluyor_;

    std::optional<std::int64_t> son_dakika_;
    // (announcement, minute) already queued or written: a clock set back plays none twice.
    std::set<std::pair<std::int64_t, std::int64_t>> islenen_;
    std::deque<Sirada> kuyruk_;
    std::optional<Sirada> calan_;
    Asama asama_ = Asama::Yok;
    // The minute in which a bell was seen playing.
    std::optional<std::int64_t> zil_goruldu_;
    // The day plans' answer, kept until the date or the store changes.
    std::optional<std::pair<std::string, std::int64_t>> cevap_anahtari_;
    GunCevabi cevap_;
    std::optional<std::pair<std::string, bool>> tatil_;
};

}  // namespace vz
