#pragma once
// Break music: the school's own tracks from a folder, in order or shuffled, on the music channel
// beside the bells, during the breaks of a school day. A break begins at a dismissal bell
// ("Çıkış Zili", the kind that ends a lesson) and lasts until the next bell of the day, whatever
// its kind; after the day's last bell nothing plays. The bells are the day plans' answer for the
// date (gunu_coz), so plans, assignments, holidays and exam windows count as they do for the
// bells. The music is silent from five seconds before every bell, after a fade of 2.5 s; it never
// plays in a lesson, on a holiday, in an exam window, while the bells are paused or a ceremony
// counts down, and it yields whenever the bells' player plays (a bell, an announcement, a
// ceremony recording) or an alarm runs.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "depo/depo.h"
#include "ortak/muzik_ayarlari.h"
#include "ses/muzik_calar.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zaman.h"

namespace vz {

// A break: the minute of the day of its dismissal bell and of the next bell.
struct Teneffus {
    int baslangic = 0;
    int bitis = 0;
    bool operator==(const Teneffus&) const = default;
};

// The break the minute `dakika` of the answer's date falls in, or nothing (a lesson, before the
// first bell or after the last, a day without bells). Bells that the day's plans hold count as
// bounds even when silenced (skipped, merged, held by an exam window): the lesson starts all the
// same.
std::optional<Teneffus> teneffus_bul(const GunCevabi& cevap, int dakika);

// What the dashboard shows.
struct MuzikDurumu {
    bool caliyor = false;
    std::string dosya;  // the track's file name
    std::string bitis;  // HH:MM of the bell that ends the break
};

class TeneffusMuzigi {
  public:
    using SaatKaynagi = std::function<YerelAn()>;

    // The music is silent at least this long before every bell, after a fade this long.
    static constexpr std::chrono::milliseconds SESSIZ_PAY{5000};
    static constexpr std::chrono::milliseconds SONDURME{2500};
    // A fade starts this much earlier still, so a check that comes late keeps the pay.
    static constexpr std::chrono::milliseconds GECIKME_PAYI{500};
    // The first track waits this long after the dismissal bell's minute begins, so the bell has
    // started and the music yields to it rather than starting under it.
    static constexpr std::chrono::milliseconds BASLAMA_GECIKMESI{3000};
    // How fast the music gives way to a sound of the bells' player.
    static constexpr std::chrono::milliseconds YOL_VERME{250};
    // How often its own loop checks.
    static constexpr std::chrono::milliseconds KONTROL_ARALIGI{100};

    // `oncelikli_ses_caliyor`: the bells' player plays or an alarm runs. `engel`: something else
    // that holds the music (the ceremony countdown); both may be empty.
    TeneffusMuzigi(Depo& depo, MuzikCalar& calar, SaatKaynagi saat,
                   std::function<bool()> oncelikli_ses_caliyor, std::function<bool()> engel = {});
    ~TeneffusMuzigi();
    TeneffusMuzigi(const TeneffusMuzigi&) = delete;
    TeneffusMuzigi& operator=(const TeneffusMuzigi&) = delete;

    // One look at the clock: starts, fades, stops or moves to the next track. The loop runs it;
    // tests call it with their clock.
    void kontrol();
    // Silences the music at once (an alarm starts). Any thread, never waits for a check.
    void sustur();
    // "Durdur": stops the music until the next break.
    void durdur();
    MuzikDurumu durum() const;
    // Told once for each file that could not play (it is skipped), and once for a missing device
    // or an empty folder, in Turkish. On the checking thread: it must only note or post.
    void bildirim_olunca(std::function<void(const std::string&)> geri);
    // The shuffle's seed, for tests.
    void tohum(std::uint32_t tohum);

    // A thread of its own that checks every KONTROL_ARALIGI; bitir stops and waits for it.
    void basla();
    void bitir();

  private:
    // With kilit_ held.
    void _yol_ver(std::chrono::milliseconds sure);
    void _sonraki_parca(int seviye);
    void _listeyi_kur(const std::filesystem::path& klasor, bool karisik);
    void _bildir(const std::string& metin);
    void _yayinla(bool caliyor, const std::string& bitis);
    const GunCevabi& _cevap(const YerelAn& an);

    Depo& depo_;
    MuzikCalar& calar_;
    SaatKaynagi saat_;
    std::function<bool()> oncelikli_;
    std::function<bool()> engel_;

    std::mutex kilit_;  // one check at a time
    std::atomic<std::uint64_t> susturma_{0};
    GunPlaniVerisi veri_;
    std::optional<std::int64_t> veri_sayaci_;
    GunCevabi cevap_;
    std::optional<std::int64_t> cevap_sayaci_;
    std::vector<std::filesystem::path> liste_;
    std::size_t sira_ = 0;
    std::filesystem::path liste_klasoru_;
    bool liste_karisik_ = false;
    std::set<std::filesystem::path> bozuklar_;  // said once, skipped since
    std::optional<std::filesystem::path> calan_;
    int calan_seviye_ = -1;
    bool sonduruluyor_ = false;
    std::string teneffus_anahtari_;      // date and minute of the break under way
    std::string durdurulan_;             // the break "Durdur" was pressed in
    std::set<std::string> soylenenler_;  // the notices given, each said once
    std::mt19937 rastgele_{std::random_device{}()};

    std::mutex bildirim_kilidi_;
    std::function<void(const std::string&)> bildirim_;
    mutable std::mutex yayin_kilidi_;
    MuzikDurumu durum_;

    std::mutex dongu_kilidi_;
    std::condition_variable uyandir_;
    bool dongu_bitsin_ = false;
    std::thread dongu_;
};

}  // namespace vz
