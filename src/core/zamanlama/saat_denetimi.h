#pragma once
// How right the computer's clock is: one check asks a few SNTP servers, keeps the best sample,
// and sorts the offset into what the user is told. Also the clock the bells ring by (the system
// clock, or corrected by the measured offset and the school's own correction) and the dates no
// working clock can show. The bytes travel through a carrier the program gives (the network
// layer lives with Qt), so everything here is tested without a network.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ortak/saat_ayarlari.h"
#include "zamanlama/sntp.h"
#include "zamanlama/zaman.h"

namespace vz {

// Beyond these the clock is worth a note, and then wrong enough that bells ring at wrong times.
constexpr double UYARI_FARKI_SN = 5;
constexpr double YANLIS_FARK_SN = 30;
constexpr int SAAT_DENETIM_ARALIGI_SA = 6;

enum class SaatDurumu { Dogru, Uyari, Yanlis, Denetlenemedi };
// "dogru", "uyari", "yanlis", "denetlenemedi".
std::string durum_kodu(SaatDurumu durum);
SaatDurumu saat_durumu(double fark_sn);

struct SaatSonucu {
    SaatDurumu durum = SaatDurumu::Denetlenemedi;
    double fark_sn = 0;  // the server's time minus the computer's: negative when ours is ahead
    double gidis_donus_ms = 0;
    std::string sunucu;  // the server that gave the best sample
    std::string neden;  // for Denetlenemedi, in Turkish, a sentence's end ("sunucu yanıt vermedi")
    std::chrono::system_clock::time_point zaman;  // when the check ended
    bool yanit_alindi() const { return durum != SaatDurumu::Denetlenemedi; }
};

// What the carrier did with one request: the answer's bytes, or why there were none.
struct SntpAktarimi {
    std::optional<std::vector<std::uint8_t>> yanit;
    std::string hata;  // in Turkish ("sunucu bulunamadı", "yanıt gelmedi")
};
// Sends one request to a server and waits at most `sure` for one answer from that server. It
// never listens on a fixed port.
using SntpTasiyici = std::function<SntpAktarimi(
    const SaatSunucusu&, const std::vector<std::uint8_t>&, std::chrono::milliseconds sure)>;

class SaatDenetcisi {
  public:
    explicit SaatDenetcisi(SntpTasiyici tasiyici, int ornek_sayisi = 3,
                           std::chrono::milliseconds sure = std::chrono::milliseconds(1500));
    // Asks the servers in turn until one gives a valid sample, keeps that server's sample with
    // the smallest round trip. A server that sent kiss-o'-death RATE, DENY or RSTR is not asked
    // again by this checker. Thread-safe; blocks for the network's time.
    SaatSonucu denetle(const std::vector<SaatSunucusu>& sunucular);

  private:
    SntpTasiyici tasiyici_;
    int ornek_sayisi_;
    std::chrono::milliseconds sure_;
    std::mutex kilit_;
    std::set<std::string> birakilanlar_;
};

// "0,4 sn", "47 sn", "12 dk", "2 sa 5 dk": an amount of seconds, its sign dropped.
std::string sure_metni(double saniye);
// The dashboard's line: "Saat doğru (fark 0,4 sn · 10:32'de denetlendi)" and its kin.
std::string saat_satiri(const SaatSonucu& sonuc, const YerelAn& denetlenme);
// For Yanlis: "Bilgisayarın saati 47 sn ileri — ziller yanlış zamanda çalar".
std::string saat_uyarisi(const SaatSonucu& sonuc);
// What to do about a wrong clock, depending on whether the bells follow the measured time.
std::string saat_oneri(const SaatSonucu& sonuc, bool dogru_saatle_caliyor);

// The offset the bells follow: the measured one within ±EN_BUYUK_DUZELTME_SN, else nothing (the
// system clock stays, and the banner says why).
std::optional<double> sinirli_fark(double fark_sn);

// Whether an answer settles a doubtful date: a server answered and the computer's clock is within
// the bound of it. An answer far off proves the date wrong, and the bells stay held.
bool tarihi_dogrular(const SaatSonucu& sonuc);

// A measured offset stops being followed once the system clock has been set by more than this
// since the measurement (compared with a clock nobody sets).
constexpr std::int64_t SAAT_ATLAMASI_MS = 2000;

// The clock the scheduler reads: the system clock, plus the measured offset when the school
// asked the bells to ring by the true time, plus its own correction. Set from the UI thread,
// read on the scheduler's: every value is atomic.
class DuzeltilmisSaat {
  public:
    using Simdi = std::function<std::chrono::system_clock::time_point()>;
    using Sabit = std::function<std::chrono::steady_clock::time_point()>;
    // Without `simdi`, the system clock and the steady clock. A given `simdi` comes with its own
    // `sabit`, or the system clock's steps are not looked for.
    explicit DuzeltilmisSaat(Simdi simdi = {}, Sabit sabit = {});
    void dogru_saatle_cal(bool acik) { acik_ = acik; }
    // The measured offset, or nothing when no server answered or it is out of bounds.
    void olculen_fark(std::optional<double> fark_sn);
    void elle_duzeltme(int saniye) { elle_sn_ = saniye; }
    // Whether the system clock was set since the offset was measured (by "Saati eşitle", the
    // system's own sync or a person): the offset then says nothing of the clock as it is now,
    // and following it would put the bells off by the very amount just corrected.
    bool olcum_eskidi() const;
    // The correction in force, in milliseconds; a stale measurement is left out.
    std::int64_t duzeltme_ms() const;
    std::chrono::system_clock::time_point an() const;
    // The uncorrected reading it starts from.
    std::chrono::system_clock::time_point sistem_ani() const { return simdi_(); }
    YerelAn oku() const { return yerel_an(an()); }

  private:
    // The system clock minus the steady one, in ns; nothing without a steady clock.
    std::optional<std::int64_t> taban_ns() const;

    Simdi simdi_;
    Sabit sabit_;
    std::atomic<bool> acik_{false};
    std::atomic<bool> olcum_var_{false};
    std::atomic<std::int64_t> olculen_ms_{0};
    std::atomic<std::int64_t> olcum_tabani_ns_{0};  // taban_ns() when measured
    std::atomic<int> elle_sn_{0};
};

// Why the date `an` cannot be right, in Turkish, or nothing: before `yapim_tarihi` (the
// program's build, YYYY-MM-DD) or more than a year after `son_calisma` (the last run's date).
std::optional<std::string> imkansiz_tarih_nedeni(const YerelAn& an, const std::string& yapim_tarihi,
                                                 const std::optional<std::string>& son_calisma);

// The date the program was built, YYYY-MM-DD.
std::string program_yapim_tarihi();

}  // namespace vz
