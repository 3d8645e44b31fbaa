/*
 * Runs the drill signals around one mutex that guards the running signal, its start text, whether
 * its sound started and the deadline for the next look. baslat, durdur, surdur and kapat change
 * that state under the lock; outside it they write the store setting and the history and call the
 * change callback. The thread in _dongu sleeps until a signal runs, then calls _yokla each poll to
 * replay the pattern, retry a failed start or end the all-clear. korumali_katman hands out a
 * player whose calls take the same lock and refuse to start while a signal runs.
 */
#include "zamanlama/tatbikat.h"

#include <cstdio>

#include "depo/depo.h"
#include "ses/ses_dosyalari.h"

namespace vz {

namespace {

using Saat = std::chrono::steady_clock;

// How soon a sound that did not start is tried again: often enough for a device plugged back in,
// rarely enough not to open a missing one ten times a second.
constexpr auto YENIDEN_DENEME = std::chrono::seconds(1);

// "YYYY-MM-DD HH:MM" of a stored start, for the history's reasons.
std::string dakikasi(const std::string& baslangic) { return baslangic.substr(0, 16); }

}  // namespace

// Linear search of the built-in array; the pointer it gives refers to static storage and stays
// valid for the program's life.
const TatbikatSinyali* tatbikat_sinyali(std::string_view kod) {
    for (const TatbikatSinyali& s : TATBIKAT_SINYALLERI)
        if (s.kod == kod) return &s;
    return nullptr;
}

std::string tatbikat_kaydi(const SurenTatbikat& t) {
    return std::string(t.sinyal->kod) + " " + t.baslangic;
}

std::optional<SurenTatbikat> tatbikat_kaydini_coz(const std::string& metin) {
    const size_t bosluk = metin.find(' ');
    if (bosluk == std::string::npos) return std::nullopt;
    const TatbikatSinyali* sinyal = tatbikat_sinyali(std::string_view(metin).substr(0, bosluk));
    if (!sinyal || !sinyal->surekli) return std::nullopt;
    const std::string an = metin.substr(bosluk + 1);
    int yil, ay, gun, saat, dakika, saniye;
    char fazla;
    // The trailing %c makes any text after the seconds give a count of 7, which is refused. The
    // 19-character length and the fixed separator positions below keep each field at its full
    // width.
    if (an.size() != 19 || std::sscanf(an.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &yil, &ay, &gun,
                                       &saat, &dakika, &saniye, &fazla) != 6)
        return std::nullopt;
    // Seconds up to 60 let a leap second through.
    if (ay < 1 || ay > 12 || gun < 1 || gun > 31 || saat > 23 || dakika > 59 || saniye > 60 ||
        an[4] != '-' || an[7] != '-' || an[13] != ':' || an[16] != ':')
        return std::nullopt;
    return SurenTatbikat{sinyal, an};
}

Tatbikat::Tatbikat(Depo& depo, SesKatmani oynatici, std::function<YerelAn()> saat,
                   std::chrono::milliseconds yoklama)
    : depo_(depo),
      oynatici_(std::move(oynatici)),
      saat_(std::move(saat)),
      sinyal_dizini_(paketli_dizin()),
      yoklama_(yoklama) {
    // The thread captures this, so the destructor and kapat join it before the members go. With a
    // zero poll the owner drives _yokla.
    if (yoklama_.count() > 0) is_ = std::thread([this] { _dongu(); });
}

Tatbikat::~Tatbikat() {
    {
        std::lock_guard kilit(kilit_);
        // Set under the lock so the predicate in _dongu cannot miss it between its check and its
        // wait.
        bitir_ = true;
    }
    uyandir_.notify_all();
    // kapat may already have joined; joinable() then skips the join.
    if (is_.joinable()) is_.join();
}

void Tatbikat::baslarken(std::function<void()> geri) {
    std::lock_guard kilit(kilit_);
    baslarken_ = std::move(geri);
}

void Tatbikat::degisince(std::function<void()> geri) {
    std::lock_guard kilit(kilit_);
    degisince_ = std::move(geri);
}

// Copied under the lock and called outside it, so the callback can call suren() or durum() without
// deadlocking.
void Tatbikat::_haber_ver() {
    std::function<void()> geri;
    {
        std::lock_guard kilit(kilit_);
        geri = degisince_;
    }
    if (geri) geri();
}

std::string Tatbikat::_simdi_metni() {
    const YerelAn an = saat_();
    char saniye[8];
    // A leap second of 60 prints as :00 through the % 60, so the field stays two digits.
    std::snprintf(saniye, sizeof saniye, ":%02d", an.saniye % 60);
    return an.tarih_metni() + " " + an.saat_metni() + saniye;
}

void Tatbikat::_gecmise(const std::string& zaman, const TatbikatSinyali& s, ZilDurumu durum,
                        const std::string& neden) {
    depo_.gecmise_ekle({0, dakikasi(zaman), std::string(s.ad), std::string(s.dosya),
                        TATBIKAT_SEVIYESI, durum, neden});
}

CalmaDenemesi Tatbikat::_cal(const TatbikatSinyali& sinyal) {
    const CalmaDenemesi deneme =
        oynatici_.cal(sinyal_dizini_ / std::string(sinyal.dosya), TATBIKAT_SEVIYESI);
    sesli_ = deneme;
    // On success, bitis_ is the pass's end (24 s on for deprem), read only when the player cannot
    // say whether it plays. On failure it is one second on, the next retry.
    bitis_ = Saat::now() + (deneme ? std::chrono::seconds(sinyal.sure_sn) : YENIDEN_DENEME);
    return deneme;
}

CalmaDenemesi Tatbikat::baslat(const TatbikatSinyali& sinyal) {
    std::function<void()> once;
    {
        std::lock_guard kilit(kilit_);
        once = baslarken_;
    }
    // Outside the lock: what it silences may ask meanwhile whether an alarm runs.
    if (once) once();
    const std::string simdi = _simdi_metni();
    CalmaDenemesi deneme;
    std::optional<SurenTatbikat> onceki;
    {
        std::lock_guard kilit(kilit_);
        // Only a repeating alarm counts as ended and is recorded; an all-clear cut short is simply
        // replaced.
        if (suren_ && suren_->surekli) onceki = SurenTatbikat{suren_, baslangic_};
        // The player's own cut is not left to: a layer in the tests may not cut.
        if (suren_) oynatici_.dur();
        deneme = _cal(sinyal);
        // A failed start leaves nothing running, so the poll does not retry it, unlike surdur.
        suren_ = deneme ? &sinyal : nullptr;
        baslangic_ = simdi;
    }
    // Wakes _dongu from its untimed wait now that suren_ may be set.
    uyandir_.notify_all();
    // Stored before the history is written, so a restart finds the alarm whatever fails next.
    if (deneme && sinyal.surekli)
        depo_.ayar_kaydet(TATBIKAT_AYARI, tatbikat_kaydi({&sinyal, simdi}));
    else if (onceki)
        depo_.ayar_kaydet(TATBIKAT_AYARI, "");
    _haber_ver();
    if (onceki) {
        // Ending deprem with the all-clear records on the alarm "alarm bitti (başlangıç: …);
        // Tehlike Geçti çalındı".
        const char* nasil = sinyal.surekli ? (deneme ? " başlatıldı" : " başlatılamadı")
                                           : (deneme ? " çalındı" : " çalınamadı");
        _gecmise(simdi, *onceki->sinyal, ZilDurumu::Susturuldu,
                 "alarm bitti (başlangıç: " + dakikasi(onceki->baslangic) + "); " +
                     std::string(sinyal.ad) + nasil);
    }
    _gecmise(simdi, sinyal, deneme ? ZilDurumu::Calindi : ZilDurumu::Calinamadi,
             neden_metni(deneme.neden));
    return deneme;
}

void Tatbikat::durdur() {
    std::optional<SurenTatbikat> onceki;
    {
        std::lock_guard kilit(kilit_);
        if (!suren_) return;
        if (suren_->surekli) onceki = SurenTatbikat{suren_, baslangic_};
        // While a failed start is being retried nothing plays, so the player is left alone.
        if (sesli_) oynatici_.dur();
        suren_ = nullptr;
        sesli_ = false;
    }
    // The setting is cleared only when a repeating alarm ended; an all-clear stopped early was
    // never stored.
    if (onceki) depo_.ayar_kaydet(TATBIKAT_AYARI, "");
    _haber_ver();
    if (onceki)
        _gecmise(_simdi_metni(), *onceki->sinyal, ZilDurumu::Susturuldu,
                 "alarm bitti (başlangıç: " + dakikasi(onceki->baslangic) +
                     "); Tehlike Geçti çalınmadan");
}

// Leaves the store setting as it is, which is what lets surdur resume the alarm. bitir_ also ends
// the thread, so no retry plays afterwards.
void Tatbikat::kapat() {
    {
        std::lock_guard kilit(kilit_);
        if (suren_ && sesli_) oynatici_.dur();
        suren_ = nullptr;
        sesli_ = false;
        bitir_ = true;
    }
    uyandir_.notify_all();
    if (is_.joinable()) is_.join();
}

std::optional<SurenTatbikat> Tatbikat::surdur() {
    const std::string kayit = depo_.ayar(TATBIKAT_AYARI, "").value_or("");
    if (kayit.empty()) return std::nullopt;
    const std::optional<SurenTatbikat> t = tatbikat_kaydini_coz(kayit);
    if (!t) {
        // Nothing that could be an alarm: dropped, so it is not read again at every start.
        depo_.ayar_kaydet(TATBIKAT_AYARI, "");
        return std::nullopt;
    }
    std::function<void()> once;
    {
        std::lock_guard kilit(kilit_);
        once = baslarken_;
    }
    if (once) once();
    CalmaDenemesi deneme;
    {
        std::lock_guard kilit(kilit_);
        if (suren_) oynatici_.dur();
        deneme = _cal(*t->sinyal);
        // Set even when the start fails, with sesli_ false, so _yokla keeps retrying every second
        // through bitis_.
        suren_ = t->sinyal;
        // The stored start is kept, so the history still shows when the alarm first began.
        baslangic_ = t->baslangic;
    }
    uyandir_.notify_all();
    _haber_ver();
    std::string neden =
        "program yeniden açılınca sürdürüldü (başlangıç: " + dakikasi(t->baslangic) + ")";
    if (!deneme) neden = neden_metni(deneme.neden) + "; alarm sürüyor, yeniden denenecek";
    _gecmise(_simdi_metni(), *t->sinyal, deneme ? ZilDurumu::Calindi : ZilDurumu::Calinamadi,
             neden);
    return t;
}

const TatbikatSinyali* Tatbikat::suren() {
    std::lock_guard kilit(kilit_);
    return suren_;
}

std::optional<SurenTatbikat> Tatbikat::durum() {
    std::lock_guard kilit(kilit_);
    if (!suren_) return std::nullopt;
    return SurenTatbikat{suren_, baslangic_, sesli_};
}

void Tatbikat::_yokla() {
    bool degisti = false;
    {
        std::lock_guard kilit(kilit_);
        if (!suren_) return;
        const auto simdi = Saat::now();
        if (!sesli_) {
            // During a retry wait nothing happens before bitis_; afterwards a successful start
            // counts as a change.
            if (simdi < bitis_) return;
            degisti = _cal(*suren_);
        } else {
            // A player that can report its state is believed; without it the pass is taken to be
            // over at bitis_.
            const bool bitti = oynatici_.caliyor ? !oynatici_.caliyor() : simdi >= bitis_;
            if (!bitti) return;
            if (suren_->surekli) {
                // The pattern again, from its start; the gap is at most one poll.
                degisti = !_cal(*suren_);
            } else {
                // The all-clear ends by itself after one pass.
                suren_ = nullptr;
                sesli_ = false;
                degisti = true;
            }
        }
    }
    if (degisti) _haber_ver();
}

void Tatbikat::_dongu() {
    std::unique_lock kilit(kilit_);
    while (!bitir_) {
        // While a signal runs the thread wakes every yoklama_ or on a notify; otherwise it waits
        // untimed for a start or for bitir_.
        if (suren_)
            uyandir_.wait_for(kilit, yoklama_);
        else
            uyandir_.wait(kilit, [this] { return bitir_ || suren_ != nullptr; });
        if (bitir_) break;
        // _yokla takes the lock itself, so it is dropped around the call.
        kilit.unlock();
        _yokla();
        kilit.lock();
    }
}

SesKatmani Tatbikat::korumali_katman() {
    SesKatmani katman = oynatici_;
    // The check and the player call happen under one lock hold, so a bell cannot start between an
    // alarm's start and its setting of suren_.
    katman.cal = [this](const std::filesystem::path& yol, int seviye) {
        std::lock_guard kilit(kilit_);
        if (suren_) return CalmaDenemesi::basarisiz(CalmaNedeni::Tatbikat);
        return oynatici_.cal(yol, seviye);
    };
    katman.dur = [this] {
        std::lock_guard kilit(kilit_);
        // A stop from a bell or a page leaves a running signal playing.
        if (!suren_) oynatici_.dur();
    };
    // Left empty when the real player has no caliyor, so callers see the same ability the player
    // offers.
    katman.caliyor = oynatici_.caliyor ? std::function<bool()>([this] {
        std::lock_guard kilit(kilit_);
        return !suren_ && oynatici_.caliyor();
    })
                                       : std::function<bool()>();
    return katman;
}

}  // namespace vz
