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
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calma.h"
#include "storage.h"
#include "zaman.h"

namespace vz {

class Zamanlayici {
  public:
    using LogGeri = std::function<void(const std::string&)>;
    using SaatKaynagi = std::function<YerelAn()>;
    using Calici = CalmaIslevi;
    using SonrakiZil = std::pair<std::string, std::string>;  // (HH:MM, label)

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

    // The last bell that was heard (its own or the built-in sound): "HH:MM — label".
    std::optional<std::string> son_calan() const;
    // The outcome of the last bell the scheduler rang or tried to ring, heard or not.
    std::optional<ZilSonucu> son_sonuc() const;
    // The latest outcomes, oldest first, at most SAKLANAN_SONUC of them, so a reader that looks
    // less often than bells ring (two bells in one minute) still sees each one by its `sira`.
    std::vector<ZilSonucu> son_sonuclar() const;
    static constexpr std::size_t SAKLANAN_SONUC = 16;
    std::optional<SonrakiZil> sonraki() const;

    // One check of the clock; the loop runs it, and tests drive it directly with their clock.
    void _kontrol();

  private:
    void _dongu();
    void _cal(const Zil& zil);
    void _sonraki_hesapla(const YerelAn& an);
    // Until just after the next minute boundary, at most 0.5 s, or until durdur.
    void _bekle();

    Depo& depo;
    LogGeri log_geri;
    SaatKaynagi saat_;
    Calici calici_;

    std::atomic<bool> _calisiyor{false};
    std::mutex yasam_kilidi_;  // one basla or destruction at a time; durdur needs none
    std::thread _thread;
    std::mutex uyku_kilidi_;
    std::condition_variable uyandir_;

    std::optional<std::string> _son_dakika;  // only the scheduler thread touches it
    mutable std::mutex yayin_kilidi_;        // guards the two published values
    std::optional<std::string> _son_calan;
    std::optional<ZilSonucu> _son_sonuc;
    std::deque<ZilSonucu> _son_sonuclar;
    std::uint64_t _sonuc_sirasi = 0;
    std::optional<SonrakiZil> _sonraki;
};

}  // namespace vz
