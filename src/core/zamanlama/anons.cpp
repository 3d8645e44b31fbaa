/*
 * Runs the announcements. `_kontrol` maps the clock to a minute sequence and hands each unseen
 * minute range to `_dakikalari_isle`. That function either queues each due announcement or writes
 * it to the history as held or missed. `_oynat` then drains the queue one at a time: the chime
 * first, then `_konus` for the file itself, with `asama_` and `calan_` carrying the stage across
 * calls. `islenen_` keeps a clock set back from replaying anything. Holiday and day-plan answers
 * are cached to spare store reads.
 */
#include "zamanlama/anons.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "ortak/sayi.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;

namespace vz {

namespace {

// At most this far back are skipped minutes looked through: a week.
constexpr std::int64_t EN_COK_GERI_DK = 7 * 1440;

}  // namespace

fs::path anons_dizini() {
    const fs::path klasor = KULLANICI_SES_DIZINI() / "anonslar";
    std::error_code hata;
    // Errors are ignored and the path is returned anyway. A folder that cannot be made shows up
    // later as a missing file.
    fs::create_directories(klasor, hata);
    return klasor;
}

fs::path anons_yolu(const fs::path& klasor, const std::string& dosya) {
    // The stored bytes are taken as UTF-8 through `u8string`, so the active code page does not
    // change the name.
    return klasor / fs::path(std::u8string(dosya.begin(), dosya.end()));
}

std::string anons_etiketi(const std::string& ad) { return "Anons: " + ad; }

bool anons_zamani_mi(const Anons& a, const YerelAn& an, bool tatil) {
    if (!a.aktif || a.saat != an.saat_metni()) return false;
    // A dated announcement matches on its date alone, so the holiday flag has no effect on it.
    if (!a.haftalik()) return a.tarih == an.tarih_metni();
    // A weekly announcement needs a seven-entry day list. Only weekly ones are blocked by a
    // holiday.
    return a.gunler.size() == 7 && gunu_kapsar(a.gunler, an.haftanin_gunu) && !tatil;
}

AnonsMotoru::AnonsMotoru(Depo& depo, SesKatmani ses, std::function<YerelAn()> saat, fs::path klasor,
                         fs::path zil, Seslendirici seslendir)
    : depo_(depo),
      ses_(std::move(ses)),
      saat_(std::move(saat)),
      klasor_(std::move(klasor)),
      zil_(std::move(zil)),
      seslendir_(std::move(seslendir)) {}

std::optional<std::string> AnonsMotoru::calan() const {
    if (!calan_) return std::nullopt;
    return calan_->anons.ad;
}

bool AnonsMotoru::_tatil_mi(const std::string& tarih) {
    // Caches one date's answer, so the store is asked once per date, not on every tick.
    if (!tatil_ || tatil_->first != tarih) tatil_ = {tarih, depo_.tatil_mi(tarih)};
    return tatil_->second;
}

int AnonsMotoru::_seviye() const {
    // The program's general level; an unreadable one plays at the default rather than not at all.
    try {
        // Out-of-range values are clamped, e.g. "150" plays at 100.
        return std::clamp(tam_sayi(depo_.ayar("ses_seviyesi").value_or("90")), 0, 100);
    } catch (const std::exception&) {
        return 90;
    }
}

bool AnonsMotoru::_onceden_calindi(const Anons& a, const YerelAn& an) {
    // Built in the same "YYYY-MM-DD HH:MM" form and label that `_kaydet` writes, so an earlier row
    // can be recognised.
    const std::string zaman = an.tarih_metni() + " " + an.saat_metni();
    for (const CalmaKaydi& k : depo_.gecmis(an.tarih_metni()))
        if (k.zaman == zaman && k.etiket == anons_etiketi(a.ad) && k.durum == ZilDurumu::Calindi)
            return true;
    return false;
}

void AnonsMotoru::_kaydet(const Sirada& s, ZilDurumu durum, const std::string& neden) {
    const YerelAn an = dakika_sirasindan(s.dakika);
    try {
        // The row carries the minute the announcement was due, not the current time.
        depo_.gecmise_ekle({0, an.tarih_metni() + " " + an.saat_metni(), anons_etiketi(s.anons.ad),
                            s.anons.dosya, _seviye(), durum, neden});
    } catch (const std::exception& hata) {
        if (hata_) hata_(anons_etiketi(s.anons.ad) + " zil geçmişine yazılamadı: " + hata.what());
    }
}

void AnonsMotoru::_dakikalari_isle(std::int64_t ilk, std::int64_t son, bool baslangic) {
    const std::vector<Anons> liste = depo_.anonslar();
    if (liste.empty()) return;
    const bool aktif = depo_.ayar("sistem_aktif", "1") == "1";
    // However long the gap, only the last week of minutes is walked, e.g. starting at son − 10080.
    for (std::int64_t dk = std::max(ilk, son - EN_COK_GERI_DK); dk <= son; ++dk) {
        const YerelAn an = dakika_sirasindan(dk);
        for (const Anons& a : liste) {
            // The holiday is looked up only for weekly announcements, since the flag matters only
            // to them.
            if (!anons_zamani_mi(a, an, a.haftalik() && _tatil_mi(an.tarih_metni()))) continue;
            // Marked as handled before the pause check, so minutes passed while paused are not
            // played after resuming.
            if (!islenen_.insert({a.id, dk}).second) continue;
            if (!aktif) continue;  // paused: as the bells, nothing plays and nothing is written
            const Sirada s{a, dk};
            // Precedence: a hold is written first, then a past minute is written as missed. Only
            // the current minute is queued, and at start-up only if the history does not show it
            // already played (a restart within the same minute).
            if (tutuluyor_ && tutuluyor_())
                _kaydet(s, ZilDurumu::Calinamadi, TUTMA_NEDENI);
            else if (dk < son)
                _kaydet(s, ZilDurumu::Kacirildi, KACIRMA_NEDENI);
            else if (!(baslangic && _onceden_calindi(a, an)))
                kuyruk_.push_back(s);
        }
    }
    // Kept for two days: far enough for any clock set back.
    std::erase_if(islenen_, [son](const auto& k) { return k.second < son - 2 * 1440; });
}

void AnonsMotoru::_kontrol() {
    const YerelAn an = saat_();
    const std::int64_t dk = an.dakika_sirasi();
    // There are three cases. The first look handles only the current minute. Forward progress
    // handles every minute since the last one. A clock set back handles only the current minute
    // again.
    try {
        if (!son_dakika_)
            _dakikalari_isle(dk, dk, true);
        else if (dk > *son_dakika_)
            _dakikalari_isle(*son_dakika_ + 1, dk, false);
        // A clock set back plays what comes again only where it was not handled (islenen_).
        else if (dk < *son_dakika_)
            _dakikalari_isle(dk, dk, false);
        // Set only after a successful pass, so a failed store read retries the same range on the
        // next look.
        son_dakika_ = dk;
    } catch (const std::exception& hata) {
        // The store could not be read: the next look tries again.
        if (hata_) hata_(std::string("Anonslar okunamadı: ") + hata.what());
    }
    // Runs even when the store could not be read, so a sound already in progress or queued still
    // advances.
    _oynat(an);
}

bool AnonsMotoru::_zil_bekleniyor(const YerelAn& an) {
    const std::int64_t dk = an.dakika_sirasi();
    // Remembering the minute stops an announcement from waiting again for a bell in the same
    // minute once that bell has ended.
    if (_caliyor()) {
        zil_goruldu_ = dk;
        return true;
    }
    // Only the first seconds of a minute wait for a bell that has not started yet.
    if (zil_goruldu_ == dk || an.saniye >= ANONS_ZIL_BEKLEME_SN) return false;
    // The day plan is worked out again only when the date or the store's change counter differs.
    const std::pair<std::string, std::int64_t> anahtar{an.tarih_metni(), depo_.degisiklik_sayaci()};
    if (cevap_anahtari_ != anahtar) {
        cevap_ = gunu_coz(depo_.gun_plani_verisi(), an);
        cevap_anahtari_ = anahtar;
    }
    const int dakika = an.saat * 60 + an.dakika;
    for (const GunZili* z : cevap_.calanlar())
        if (z->dakika == dakika) return depo_.ayar("sistem_aktif", "1") == "1";
    return false;
}

void AnonsMotoru::_konus() {
    // If the speech cannot start, the announcement is written as silenced when a drill held it and
    // as failed otherwise. It is then dropped.
    const CalmaDenemesi deneme = ses_.cal(anons_yolu(klasor_, calan_->anons.dosya), _seviye());
    if (deneme) {
        asama_ = Asama::Konusma;
        _kaydet(*calan_, ZilDurumu::Calindi, "");
        return;
    }
    _kaydet(*calan_,
            deneme.neden == CalmaNedeni::Tatbikat ? ZilDurumu::Susturuldu : ZilDurumu::Calinamadi,
            neden_metni(deneme.neden));
    calan_.reset();
    asama_ = Asama::Yok;
}

void AnonsMotoru::_oynat(const YerelAn& an) {
    if (calan_) {
        // The chime, or whatever cut it (a bell), plays on: the announcement waits for its end.
        if (_caliyor()) return;
        // The chime has ended, so the speech starts now. When the speech itself has ended, the
        // slot is cleared below.
        if (asama_ == Asama::Zil) return _konus();
        calan_.reset();
        asama_ = Asama::Yok;
    }
    while (!kuyruk_.empty()) {
        const std::int64_t dk = an.dakika_sirasi();
        // E.g. due at minute 600 and now 606: 6 > 5, so it is given up.
        if (dk - kuyruk_.front().dakika > ANONS_EN_COK_BEKLEME_DK) {
            _kaydet(kuyruk_.front(), ZilDurumu::Calinamadi,
                    "önündeki ses uzun sürdüğü için vaktinde başlayamadı");
            kuyruk_.pop_front();
            continue;
        }
        // Stale entries are dropped first. Waiting for a bell or a playing sound then leaves the
        // queue intact for the next look.
        if (_zil_bekleniyor(an) || _caliyor()) return;
        Sirada s = std::move(kuyruk_.front());
        kuyruk_.pop_front();
        const fs::path yol = anons_yolu(klasor_, s.anons.dosya);
        std::error_code hata;
        if (!fs::exists(yol, hata) && !s.anons.metin.empty() && seslendir_) {
            // A restored backup brings the text, not its spoken file: speak it again now.
            try {
                seslendir_(s.anons.metin, yol);
            } catch (const std::exception& e) {
                _kaydet(s, ZilDurumu::Calinamadi,
                        std::string("metin seslendirilemedi: ") + e.what());
                // The failure is written, and the next queued announcement is tried in the same
                // call.
                continue;
            }
        }
        if (!fs::exists(yol, hata)) {
            _kaydet(s, ZilDurumu::Calinamadi, neden_metni(CalmaNedeni::DosyaYok));
            continue;
        }
        calan_ = std::move(s);
        // If the chime starts, the speech follows in a later call, after the chime has ended.
        const CalmaDenemesi zil = ses_.cal(zil_, _seviye());
        if (zil) {
            asama_ = Asama::Zil;
            return;
        }
        // No chime (a missing file): the announcement itself still tries, and says why not.
        _konus();
        // The speech started. If it did not, `_konus` already wrote why, and the loop moves on to
        // the next queued announcement.
        if (calan_) return;
    }
}

}  // namespace vz
