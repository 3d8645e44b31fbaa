/*
 * Plays one break-music track at a time under a fresh alias vmmuzik<N>, opening it without the
 * lock and then checking the counter to see whether a sustur or a later cal replaced it meanwhile.
 * Each call that starts, silences or replaces a track first ends any stepped fade and closes the
 * playing alias under kilit_. A fade goes to the service's own sondur where it has one; otherwise
 * a jthread lowers the level every 50 ms, giving up the lock between steps, and closes the alias
 * at the end.
 */
#include "ses/muzik_calar.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>

#include "sistem/yollar.h"

namespace vz {

// The join here happens under the lock; the fade thread only try-locks, so it cannot block this
// destructor.
MciMuzikCalar::~MciMuzikCalar() {
    std::lock_guard kilit(kilit_);
    _adimli_sondurmeyi_bitir();
    _kapat();
}

CalmaDenemesi MciMuzikCalar::cal(const std::filesystem::path& yol, int seviye) {
    std::error_code hata;
    if (!std::filesystem::exists(yol, hata)) return CalmaDenemesi::basarisiz(CalmaNedeni::DosyaYok);
    std::string ad;
    std::uint64_t sira = 0;
    {
        std::lock_guard kilit(kilit_);
        _adimli_sondurmeyi_bitir();
        _kapat();
        // Each cal takes a new number; a later cal or sustur raises sayac_ and so marks this open
        // stale. Example: this cal gets 7, sustur during decoding makes sayac_ 8, and the check
        // below sees 8 ≠ 7 and closes vmmuzik7.
        sira = ++sayac_;
        ad = ON_EK + std::to_string(sira);
        seviye_ = std::clamp(seviye, 0, 100);
    }
    // Opened without the lock: decoding a track may take a second, and sustur must not wait.
    const std::string yol_yazisi = yol_metni(yol);
    const std::string tip = servis_.aygit_tipi(_tip(yol));
    // Starts nonzero so a file with no known type goes straight to the plain open; ilk_kod keeps
    // the typed open's code, which may name the device where the plain open only saw an unknown
    // file.
    int kod = 1;
    int ilk_kod = 0;
    if (!tip.empty())
        ilk_kod = kod =
            servis_.gonder("open \"" + yol_yazisi + "\" type " + tip + " alias " + ad).kod;
    if (kod != 0) kod = servis_.gonder("open \"" + yol_yazisi + "\" alias " + ad).kod;
    if (kod != 0) {
        const int neden_kodu = ilk_kod != 0 ? ilk_kod : kod;
        // A device-class code or a failing device check means no device; anything else blames the
        // file.
        if (servis_.hata_nedeni(neden_kodu) == CalmaNedeni::AygitYok || !servis_.aygit_acilabilir())
            return CalmaDenemesi::basarisiz(CalmaNedeni::AygitYok);
        return CalmaDenemesi::basarisiz(CalmaNedeni::DosyaOkunamadi);
    }

    std::lock_guard kilit(kilit_);
    if (sayac_ != sira) {
        // Silenced (or replaced) while it was being opened: it never sounds.
        servis_.gonder("close " + ad);
        return CalmaDenemesi::basarisiz(CalmaNedeni::Yok);
    }
    // Levels 0..100 become the command's 0..1000, so 80 is sent as 800.
    servis_.gonder("setaudio " + ad + " volume to " + std::to_string(seviye_ * 10));
    kod = servis_.gonder("play " + ad).kod;
    // A failed play closes the alias so no unplayed track stays open.
    if (kod != 0) {
        servis_.gonder("close " + ad);
        return CalmaDenemesi::basarisiz(servis_.hata_nedeni(kod));
    }
    calan_ = ad;
    return true;
}

bool MciMuzikCalar::caliyor() {
    std::lock_guard kilit(kilit_);
    if (calan_.empty()) return false;
    const MciYanit yanit = servis_.gonder("status " + calan_ + " mode");
    return yanit.kod == 0 && yanit.metin == "playing";
}

void MciMuzikCalar::seviye_ayarla(int seviye) {
    std::lock_guard kilit(kilit_);
    seviye_ = std::clamp(seviye, 0, 100);
    // During a stepped fade the thread sets the level each step from its own start value, so a new
    // level is only stored.
    if (!calan_.empty() && !adimli_.joinable())
        servis_.gonder("setaudio " + calan_ + " volume to " + std::to_string(seviye_ * 10));
}

void MciMuzikCalar::sondur(std::chrono::milliseconds sure) {
    std::lock_guard kilit(kilit_);
    // A fade asked for while one runs is ignored; a zero or negative duration closes at once.
    if (calan_.empty() || adimli_.joinable()) return;
    if (sure.count() <= 0) {
        _kapat();
        return;
    }
    // The service fades and stops the channel itself; calan_ stays set and caliyor then follows
    // the channel's status.
    if (servis_.sondur(calan_, sure)) return;
    // winmm has no fade: the level goes down every 50 ms, and the alias closes at the end.
    const std::string ad = calan_;
    const std::uint64_t sira = sayac_;
    const int bas = seviye_ * 10;
    adimli_ = std::jthread([this, ad, sira, bas, sure](std::stop_token dur) {
        constexpr std::chrono::milliseconds ADIM{50};
        const auto baslangic = std::chrono::steady_clock::now();
        for (;;) {
            const auto gecen = std::chrono::steady_clock::now() - baslangic;
            // Fraction of the fade still to go: with sure 1000 ms and 250 ms gone, 0.75, so a
            // start value of 800 becomes 600.
            const double kalan = 1.0 - std::chrono::duration<double>(gecen) / sure;
            if (dur.stop_requested()) return;
            std::unique_lock tut(kilit_, std::try_to_lock);
            if (!tut.owns_lock()) {
                // The owner may be joining this thread; it ends the fade itself.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            // Replaced or silenced since the fade began: the alias is no longer this fade's to
            // touch.
            if (sayac_ != sira || calan_ != ad) return;
            if (kalan <= 0) {
                servis_.gonder("stop " + ad);
                servis_.gonder("close " + ad);
                calan_.clear();
                return;
            }
            servis_.gonder("setaudio " + ad + " volume to " +
                           std::to_string(static_cast<int>(bas * kalan)));
            // Released before the wait so other calls are not held up for 50 ms.
            tut.unlock();
            // A stop request (sustur) ends the wait at once.
            std::mutex bekleme;
            std::condition_variable_any uyan;
            std::unique_lock bekle(bekleme);
            // The predicate never holds, so this sleeps the full step unless a stop request wakes
            // it.
            uyan.wait_for(bekle, dur, ADIM, [] { return false; });
        }
    });
}

void MciMuzikCalar::sustur() {
    std::lock_guard kilit(kilit_);
    // Raised first so a cal still decoding without the lock finds its number stale and never
    // plays.
    ++sayac_;
    _adimli_sondurmeyi_bitir();
    _kapat();
}

void MciMuzikCalar::_kapat() {
    if (calan_.empty()) return;
    servis_.gonder("stop " + calan_);
    servis_.gonder("close " + calan_);
    calan_.clear();
}

// With kilit_ held: the stepping thread never waits for the lock, so joining here is safe.
void MciMuzikCalar::_adimli_sondurmeyi_bitir() {
    // A fade thread that already returned is still joinable; the join then returns at once.
    if (!adimli_.joinable()) return;
    adimli_.request_stop();
    adimli_.join();
}

// Drops each extension's dot and upper-cases it, joined with commas: {".mp3", ".wav", ".wma"}
// gives "MP3, WAV, WMA".
std::string muzik_bicimleri_metni() {
    std::string metin;
    for (const std::string& u : muzik_uzantilari()) {
        if (u == ".oga") continue;  // the same as .ogg
        if (!metin.empty()) metin += ", ";
        for (char c : u.substr(1))
            metin += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return metin;
}

MuzikCalar& platform_muzik_calari() {
    static MciMuzikCalar calar(platform_mci_servisi());
    return calar;
}

}  // namespace vz
