#pragma once
// The bell scheduler: on a thread of its own it looks at the local clock at least twice a second,
// rings every bell of the store whose minute has come, and keeps the next bell of the day and
// the last bell rung for the dashboard. It keeps no timetable of its own: bells, holidays and
// settings are read from the store at every check, so edits take effect without any signal.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "depo/depo.h"
#include "zamanlama/calma.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zaman.h"

namespace vz {

// A fault that silenced no bell but that the user must hear of, told as it happens.
struct Aksaklik {
    enum class Tur {
        GecmisYazilamadi,  // a bell's history row was lost (`hata` says why)
        AyarOkunamadi,     // a bell rang at the fallback level (`metin` says which setting)
    };
    Tur tur;
    std::string metin;        // in Turkish: the bell, or the setting and its text
    std::exception_ptr hata;  // the store's failure, for GecmisYazilamadi
};

// The next bell that will really ring: its time, its label ("Zil" when empty) and its date.
struct SonrakiZil {
    std::string saat;  // HH:MM
    std::string etiket;
    std::string tarih;  // YYYY-MM-DD
    bool operator==(const SonrakiZil&) const = default;
};

// The first bell after the minute of `an`, today or on a later day, that the day plans let ring
// (gunu_coz): no inactive bell, none of another plan, none on a holiday, in an exam window or
// skipped. The search covers the longest holiday period and a week past it; nothing when no bell
// rings within that.
std::optional<SonrakiZil> sonraki_calacak_zil(const GunPlaniVerisi& veri, const YerelAn& an);
// The same over bells and holidays alone, with no plans assigned.
std::optional<SonrakiZil> sonraki_calacak_zil(const std::vector<Zil>& ziller,
                                              const std::vector<Tatil>& tatiller,
                                              const YerelAn& an);

// The history's reason for a bell silenced while the bells were paused.
inline constexpr const char* DURAKLATMA_NEDENI = "ziller duraklatılmıştı";

class Zamanlayici {
  public:
    using LogGeri = std::function<void(const std::string&)>;
    using SaatKaynagi = std::function<YerelAn()>;
    using Calici = CalmaIslevi;
    using SonrakiZil = vz::SonrakiZil;

    // The local clock and the process's player unless tests give their own.
    explicit Zamanlayici(Depo& depo, LogGeri log_geri = {}, SaatKaynagi saat = {},
                         Calici calici = {});
    // Stops the loop and waits for the thread, which never outlives the store it reads.
    ~Zamanlayici();

    Zamanlayici(const Zamanlayici&) = delete;
    Zamanlayici& operator=(const Zamanlayici&) = delete;

    // Starts the loop unless it runs. After durdur it first waits for the stopped thread to end
    // its check, so a restart works at once and only one loop ever rings.
    void basla();
    // Clears the running flag and returns at once; the thread leaves after its current check.
    void durdur();
    // Stops the loop and waits for the thread to leave: the caller then checks on its own.
    void durdur_ve_bekle();

    // The last bell that was heard (its own or the built-in sound): "HH:MM — label".
    std::optional<std::string> son_calan() const;
    // The outcome of the last bell the scheduler rang or tried to ring, heard or not.
    std::optional<ZilSonucu> son_sonuc() const;
    // The latest outcomes, oldest first, at most SAKLANAN_SONUC of them, so a reader that looks
    // less often than bells ring (two bells in one minute) still sees each one by its `sira`.
    std::vector<ZilSonucu> son_sonuclar() const;
    static constexpr std::size_t SAKLANAN_SONUC = 16;
    std::optional<SonrakiZil> sonraki() const;
    // Called on the scheduler thread after each new outcome is published, so a reader need not
    // poll: it must not block, only note or post. An empty function stops the calls; once the
    // setter returns, no call of the old function is still running.
    void sonuc_olunca(std::function<void()> geri);
    // Called on the scheduler thread with each fault, under the same rules as sonuc_olunca.
    void aksaklik_olunca(std::function<void(const Aksaklik&)> geri);

    // While held the clock is not trusted (its date cannot be right): the bells of each minute
    // are not rung but written to the history as not rung, with TUTMA_NEDENI. Any thread.
    void zilleri_tut(bool tut) { _tutuluyor = tut; }
    bool ziller_tutuluyor() const { return _tutuluyor; }

    // One check of the clock; the loop runs it, and tests drive it directly with their clock.
    void _kontrol();

  private:
    void _dongu();
    // Rings the bells of the reading's minute unless paused or on a holiday; each outcome is
    // published and added to `kayitlar` for the history.
    void _dakikayi_cal(const YerelAn& an, std::vector<CalmaKaydi>& kayitlar);
    CalmaKaydi _cal(const Zil& zil, const YerelAn& an);
    // Adds a Kacirildi record for every bell that would have rung in the minutes [ilk, son) that
    // no check handled.
    void _kacirilanlari_ekle(std::int64_t ilk, std::int64_t son, std::vector<CalmaKaydi>& kayitlar);
    // Writes the records; a failure goes to the log and to the user, and the next record is still
    // tried.
    void _gecmise_yaz(const std::vector<CalmaKaydi>& kayitlar, bool kacirilanin_yerine);
    void _hata_bildir(const std::string& ileti);
    void _aksaklik_bildir(const Aksaklik& aksaklik);
    // Whether an earlier run of the program rang this minute: its history holds a bell heard.
    bool _onceden_calindi(const YerelAn& an);
    void _sonraki_hesapla(const YerelAn& an);
    // What decides the day's bells, read again whenever the store has changed since the last
    // reading.
    const GunPlaniVerisi& _gun_verisi();
    // The day plans' answer for the date of `gun`, kept until the date or the store changes.
    const GunCevabi& _gun_cevabi(const YerelAn& gun);
    // Until just after the next minute boundary, at most 0.5 s, or until durdur.
    void _bekle();

    Depo& depo;
    LogGeri log_geri;
    SaatKaynagi saat_;
    Calici calici_;

    std::atomic<bool> _calisiyor{false};
    std::atomic<bool> _tutuluyor{false};
    std::mutex yasam_kilidi_;  // one basla or destruction at a time; durdur needs none
    std::thread _thread;
    std::mutex uyku_kilidi_;
    std::condition_variable uyandir_;

    // Only the scheduler thread touches these two: the minute (dakika_sirasi) of the last check,
    // and the minutes that checks have handled, kept for a while so that a clock set back does
    // not ring a bell twice.
    std::optional<std::int64_t> _son_dakika;
    std::set<std::int64_t> _islenen_dakikalar;
    // Minutes recorded Kacirildi: not recorded twice, and rewritten when the clock comes back and
    // rings them after all.
    std::set<std::int64_t> _kacirilan_dakikalar;
    GunPlaniVerisi _veri;                      // likewise
    std::optional<std::int64_t> _veri_sayaci;  // the store's change count it was read at
    GunCevabi _cevap;                          // likewise
    std::optional<std::int64_t> _cevap_sayaci;

    std::mutex dinleyici_kilidi_;  // guards sonuc_olunca_ and is held while it runs
    std::function<void()> sonuc_olunca_;
    std::function<void(const Aksaklik&)> aksaklik_olunca_;

    mutable std::mutex yayin_kilidi_;  // guards the published values
    std::optional<std::string> _son_calan;
    std::optional<ZilSonucu> _son_sonuc;
    std::deque<ZilSonucu> _son_sonuclar;
    std::uint64_t _sonuc_sirasi = 0;
    std::optional<SonrakiZil> _sonraki;
    // The minute and the store's change count _sonraki was computed for.
    std::optional<std::pair<std::int64_t, std::int64_t>> _sonraki_anahtari;
};

}  // namespace vz
