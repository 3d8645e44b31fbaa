/*
 * Decides on each check whether break music should sound now, and drives the music player to
 * match. kontrol reads the clock, the settings and the cached day answer from _cevap, and finds
 * the break with teneffus_bul. It then takes the first case that applies: blocked or too near the
 * bell, so stop; inside the fade window, so fade once; a priority sound, so yield; too soon after
 * the dismissal bell, so wait; otherwise keep the current track or start the next one from the
 * list that _listeyi_kur builds. kilit_ guards this state, while sustur only bumps an atomic
 * counter and the published status has its own lock.
 */
#include "zamanlama/teneffus_muzigi.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "ortak/sayi.h"
#include "zamanlama/zil_turleri.h"

namespace fs = std::filesystem;

namespace vz {

namespace {

// Copying the bytes into a u8string makes the path read them as UTF-8 rather than in the narrow
// native encoding, so folder names stored with Turkish letters keep their meaning.
fs::path u8_yol(const std::string& metin) {
    return fs::path(std::u8string(metin.begin(), metin.end()));
}

// Gives back the path's UTF-8 bytes as a plain string for notices and the published status.
std::string u8_metin(const fs::path& yol) {
    const std::u8string m = yol.u8string();
    return std::string(m.begin(), m.end());
}

std::string kucuk(std::string metin) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127; extensions are
    // compared in lower case, so ".MP3" and ".mp3" match alike.
    std::transform(metin.begin(), metin.end(), metin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return metin;
}

std::string saat_metni(int dakika) {
    // Pads each part to two digits: 545 gives 545/60 = 9 and 545%60 = 5, so "09:05".
    const auto iki = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return iki(dakika / 60) + ":" + iki(dakika % 60);
}

// A bell of the day's plans that marks the day's rhythm, rung or not.
bool gunun_zili(const GunZili& z) {
    // Any other status, Tatil among them, does not bound a break.
    return z.durum == GunNedeni::Calar || z.durum == GunNedeni::Atlandi ||
           z.durum == GunNedeni::Sinav || z.durum == GunNedeni::Birlesti;
}

bool sinav_penceresinde(const std::vector<SinavPenceresi>& pencereler, const YerelAn& an) {
    // The window test compares text, which orders like time only while both sides use this
    // fixed-width "YYYY-MM-DD HH:MM" form; the start is inclusive and the end exclusive.
    const std::string simdi = an.tarih_metni() + " " + an.saat_metni();
    return std::any_of(pencereler.begin(), pencereler.end(), [&](const SinavPenceresi& p) {
        return p.baslangic <= simdi && simdi < p.bitis;
    });
}

}  // namespace

std::optional<Teneffus> teneffus_bul(const GunCevabi& cevap, int dakika) {
    if (cevap.tatil) return std::nullopt;
    std::optional<int> son;  // the last bell's minute at or before `dakika`
    bool cikis = false;
    std::optional<int> sonraki;
    // Example: a dismissal bell at 600 and an entry bell at 610. At dakika 605, son is 600, cikis
    // is true and sonraki is 610, giving {600, 610}. At 610 the entry bell becomes son and cikis
    // turns false, so there is no break.
    for (const GunZili& z : cevap.ziller) {
        if (!gunun_zili(z)) continue;
        if (z.dakika <= dakika) {
            // Several bells can share a minute; reaching a new minute forgets the earlier minute's
            // dismissal, so only the bells of the latest minute decide.
            if (son != z.dakika) cikis = false;
            son = z.dakika;
            // One dismissal bell among the bells of that minute is enough to start a break.
            cikis = cikis || z.zil.tur == "cikis";
        } else if (!sonraki || z.dakika < *sonraki) {
            sonraki = z.dakika;
        }
    }
    // After the day's last bell there is no sonraki, so no break.
    if (!son || !cikis || !sonraki) return std::nullopt;
    return Teneffus{*son, *sonraki};
}

TeneffusMuzigi::TeneffusMuzigi(Depo& depo, MuzikCalar& calar, SaatKaynagi saat,
                               std::function<bool()> oncelikli_ses_caliyor,
                               std::function<bool()> engel)
    : depo_(depo),
      calar_(calar),
      saat_(std::move(saat)),
      oncelikli_(std::move(oncelikli_ses_caliyor)),
      engel_(std::move(engel)) {
    // An empty clock source falls back to the system clock read in local time.
    if (!saat_) saat_ = [] { return yerel_an(std::chrono::system_clock::now()); };
}

// The loop thread calls kontrol on this object, so it is stopped and joined before the members go.
TeneffusMuzigi::~TeneffusMuzigi() { bitir(); }

// Plan data is reloaded only when the store's change counter moves. Resetting cevap_sayaci_ then
// forces the day to be solved again, as does a new date. The returned reference lives until the
// next call.
const GunCevabi& TeneffusMuzigi::_cevap(const YerelAn& an) {
    const std::int64_t sayac = depo_.degisiklik_sayaci();
    if (veri_sayaci_ != sayac) {
        veri_ = depo_.gun_plani_verisi();
        veri_sayaci_ = sayac;
        cevap_sayaci_.reset();
    }
    if (!cevap_sayaci_ || cevap_.tarih != an.tarih_metni()) {
        cevap_ = gunu_coz(veri_, gun_ekle(an, 0));
        cevap_sayaci_ = veri_sayaci_;
    }
    return cevap_;
}

void TeneffusMuzigi::kontrol() {
    std::lock_guard kilit(kilit_);
    // Taken before any track is opened: if sustur runs while _sonraki_parca opens a file, the
    // counter differs afterwards and the fresh track is stopped.
    const std::uint64_t susturma = susturma_;
    const YerelAn an = saat_();
    const double saniye = an.saat * 3600.0 + an.dakika * 60 + an.saniye + an.milisaniye / 1000.0;

    // Music plays only when its setting reads exactly "1"; the system counts as active unless its
    // setting reads something other than "1".
    const bool acik = depo_.ayar(MUZIK_ACIK_AYARI, "0") == "1";
    const fs::path klasor = u8_yol(depo_.ayar(MUZIK_KLASORU_AYARI, "").value_or(""));
    const bool aktif = depo_.ayar("sistem_aktif", "1") == "1";
    const GunCevabi& cevap = _cevap(an);
    const std::optional<Teneffus> teneffus = teneffus_bul(cevap, an.saat * 60 + an.dakika);

    std::string anahtar;
    double bitis_sn = 0;
    if (teneffus) {
        // The key, date plus break start, names this break so that "Durdur" holds only it; the
        // next break gets a new key.
        anahtar = an.tarih_metni() + " " + saat_metni(teneffus->baslangic);
        bitis_sn = teneffus->bitis * 60.0;
    }
    teneffus_anahtari_ = anahtar;
    // With 5 s + 2.5 s + 0.5 s: a break ending at 10:10 gives bitis_sn 36600, a fade start at
    // 36592 s and silence from 36594.5 s. Without a break both bounds are negative, but engelli is
    // already true.
    const double sondurme_basi =
        bitis_sn - std::chrono::duration<double>(SESSIZ_PAY + SONDURME + GECIKME_PAYI).count();
    const double sessizlik_basi =
        bitis_sn - std::chrono::duration<double>(SESSIZ_PAY + GECIKME_PAYI).count();

    const bool engelli = !acik || klasor.empty() || !aktif || !teneffus ||
                         sinav_penceresinde(veri_.pencereler, an) || (engel_ && engel_()) ||
                         durdurulan_ == anahtar;
    if (engelli || saniye >= sessizlik_basi) {
        // A fade under way already ends in time. Past its start a late check cuts at once;
        // anything else that holds the music fades it over a second.
        if (calan_ && !sonduruluyor_) {
            if (engelli)
                _yol_ver(std::chrono::milliseconds(1000));
            else
                calar_.sustur();
        }
        // A blocked break thus starts afresh when it is unblocked, with the next track of the
        // list.
        calan_.reset();
        sonduruluyor_ = false;
        _yayinla(false, {});
        return;
    }
    const std::string bitis = saat_metni(teneffus->bitis);
    if (saniye >= sondurme_basi) {
        if (calan_ && !sonduruluyor_) {
            // The fade lasts until silence, plus the lateness pay. Example: at 36593 s this is
            // 1500 + 500 = 2000 ms, under the 2500 ms cap, so the fade ends at 36595, five seconds
            // before the bell.
            const auto kalan = std::chrono::milliseconds(static_cast<long long>(
                (sessizlik_basi - saniye) * 1000 +
                std::chrono::duration<double, std::milli>(GECIKME_PAYI).count()));
            calar_.sondur(std::min(kalan, SONDURME));
            // Marked so that later checks in the window start no second fade, and the blocked
            // branch leaves this one running.
            sonduruluyor_ = true;
        }
        _yayinla(false, bitis);
        return;
    }
    // Yields with a short fade and forgets the track, so the music resumes with the next track
    // once the priority sound ends.
    if (oncelikli_ && oncelikli_()) {
        if (calan_) _yol_ver(YOL_VERME);
        calan_.reset();
        _yayinla(false, bitis);
        return;
    }
    // Nothing starts in the first three seconds of the dismissal bell's minute.
    if (saniye <
        teneffus->baslangic * 60.0 + std::chrono::duration<double>(BASLAMA_GECIKMESI).count()) {
        _yayinla(false, bitis);
        return;
    }

    int seviye = MUZIK_VARSAYILAN_SEVIYE;
    // A level that is no whole number leaves the default; a number outside the range is clamped to
    // 0..100.
    try {
        seviye = std::clamp(tam_sayi(depo_.ayar(MUZIK_SEVIYESI_AYARI, "")
                                         .value_or(std::to_string(MUZIK_VARSAYILAN_SEVIYE))),
                            0, 100);
    } catch (const std::exception&) {
    }
    const bool karisik = depo_.ayar(MUZIK_KARISIK_AYARI, "0") == "1";
    // When only the shuffle changes the files stay the same, so the broken set is kept. tohum
    // clears liste_klasoru_ so that this comparison rebuilds the list.
    if (klasor != liste_klasoru_ || karisik != liste_karisik_) {
        if (klasor != liste_klasoru_) bozuklar_.clear();
        _listeyi_kur(klasor, karisik);
    }

    // A level change reaches the playing track without restarting it.
    if (calan_ && calar_.caliyor()) {
        if (seviye != calan_seviye_) {
            calar_.seviye_ayarla(seviye);
            calan_seviye_ = seviye;
        }
    } else {
        // Ended, never started, or lost with its device: the next track.
        calan_.reset();
        _sonraki_parca(seviye);
        if (calan_ && susturma != susturma_) {
            calar_.sustur();
            calan_.reset();
        }
    }
    // Published as playing only if a track is held after all the steps above.
    _yayinla(calan_.has_value(), bitis);
}

void TeneffusMuzigi::_sonraki_parca(int seviye) {
    // Capping the tries at the list size plus one lets a folder of only broken files end the loop;
    // the extra try covers a rebuild when sira_ starts at the end.
    for (std::size_t deneme = 0; deneme < liste_.size() + 1; ++deneme) {
        // At the end of the list it is rebuilt from the same folder, and reshuffled when shuffle
        // is on.
        if (sira_ >= liste_.size()) _listeyi_kur(liste_klasoru_, liste_karisik_);
        if (liste_.empty()) {
            std::error_code hata;
            if (!fs::is_directory(liste_klasoru_, hata))
                _bildir("Müzik klasörü bulunamadı: " + u8_metin(liste_klasoru_));
            else
                _bildir("Müzik klasöründe çalınacak dosya yok: " + u8_metin(liste_klasoru_));
            return;
        }
        // Advanced before playing, so a failing file is not the first one tried next time.
        const fs::path yol = liste_[sira_++];
        if (bozuklar_.contains(yol)) continue;
        const CalmaDenemesi sonuc = calar_.cal(yol, seviye);
        if (sonuc) {
            calan_ = yol;
            calan_seviye_ = seviye;
            sonduruluyor_ = false;
            return;
        }
        if (sonuc.neden == CalmaNedeni::Yok) return;  // silenced while it was being opened
        if (sonuc.neden == CalmaNedeni::AygitYok) {
            // The next check tries again; the file is not to blame.
            --sira_;
            _bildir("Teneffüs müziği çalınamadı: ses aygıtı bulunamadı.");
            return;
        }
        // Marked broken for this folder; the set is cleared only when the folder changes.
        bozuklar_.insert(yol);
        _bildir("Müzik dosyası çalınamadı, atlandı: " + u8_metin(yol.filename()) + " (" +
                neden_metni(sonuc.neden) + ")");
    }
}

void TeneffusMuzigi::_listeyi_kur(const fs::path& klasor, bool karisik) {
    liste_klasoru_ = klasor;
    liste_karisik_ = karisik;
    liste_.clear();
    sira_ = 0;
    const std::vector<std::string> uzantilar = muzik_uzantilari();
    std::error_code hata;
    // The error_code forms never throw: a missing or unreadable folder leaves the list empty, and
    // iteration stops at the first error. _sonraki_parca then reports this.
    for (fs::directory_iterator it(klasor, hata), son; !hata && it != son; it.increment(hata)) {
        std::error_code h;
        if (!it->is_regular_file(h)) continue;
        const std::string uzanti = kucuk(u8_metin(it->path().extension()));
        if (std::find(uzantilar.begin(), uzantilar.end(), uzanti) != uzantilar.end())
            liste_.push_back(it->path());
    }
    // Sorting first makes a given seed give the same order whatever order the directory lists its
    // files in.
    std::sort(liste_.begin(), liste_.end());
    if (karisik) std::shuffle(liste_.begin(), liste_.end(), rastgele_);
}

void TeneffusMuzigi::_yol_ver(std::chrono::milliseconds sure) {
    calar_.sondur(sure);
    sonduruluyor_ = false;
}

void TeneffusMuzigi::_bildir(const std::string& metin) {
    // Each distinct text is told only once while this object lives; runs under kilit_.
    if (!soylenenler_.insert(metin).second) return;
    std::lock_guard kilit(bildirim_kilidi_);
    if (bildirim_) bildirim_(metin);
}

void TeneffusMuzigi::_yayinla(bool caliyor, const std::string& bitis) {
    std::lock_guard kilit(yayin_kilidi_);
    durum_.caliyor = caliyor;
    // The file name is shown only while playing.
    durum_.dosya = caliyor && calan_ ? u8_metin(calan_->filename()) : std::string();
    durum_.bitis = bitis;
}

void TeneffusMuzigi::sustur() {
    // Takes no kilit_, so it never waits behind a check; the counter tells a check in progress
    // that it was silenced.
    ++susturma_;
    calar_.sustur();
}

void TeneffusMuzigi::durdur() {
    std::lock_guard kilit(kilit_);
    // If the last check saw no break, there is nothing to hold.
    if (teneffus_anahtari_.empty()) return;
    durdurulan_ = teneffus_anahtari_;
    if (calan_) _yol_ver(std::chrono::milliseconds(1000));
    calan_.reset();
    // Keeps the end time already shown; durum() takes the status lock and releases it before
    // _yayinla takes it again.
    _yayinla(false, durum().bitis);
}

MuzikDurumu TeneffusMuzigi::durum() const {
    std::lock_guard kilit(yayin_kilidi_);
    return durum_;
}

void TeneffusMuzigi::bildirim_olunca(std::function<void(const std::string&)> geri) {
    std::lock_guard kilit(bildirim_kilidi_);
    bildirim_ = std::move(geri);
}

void TeneffusMuzigi::tohum(std::uint32_t tohum) {
    std::lock_guard kilit(kilit_);
    rastgele_.seed(tohum);
    liste_klasoru_.clear();  // the next check shuffles anew
}

void TeneffusMuzigi::basla() {
    std::lock_guard kilit(dongu_kilidi_);
    // bitir moves the thread out, so after bitir basla can start a new loop.
    if (dongu_.joinable()) return;
    dongu_bitsin_ = false;
    dongu_ = std::thread([this] {
        std::string son_hata;
        for (;;) {
            try {
                kontrol();
                son_hata.clear();
            } catch (const std::exception& e) {
                // A store that cannot be read now: said once, tried again at the next check.
                if (son_hata != e.what()) {
                    son_hata = e.what();
                    std::lock_guard k(bildirim_kilidi_);
                    if (bildirim_) bildirim_(std::string("Teneffüs müziği: ") + e.what());
                }
            }
            std::unique_lock bekle(dongu_kilidi_);
            // Returns true only once bitir has set the flag; until then it waits KONTROL_ARALIGI
            // between checks.
            if (uyandir_.wait_for(bekle, KONTROL_ARALIGI, [this] { return dongu_bitsin_; })) break;
        }
    });
}

void TeneffusMuzigi::bitir() {
    std::thread is;
    {
        std::lock_guard kilit(dongu_kilidi_);
        dongu_bitsin_ = true;
        is = std::move(dongu_);
    }
    uyandir_.notify_all();
    // The join happens outside dongu_kilidi_, because the loop takes that lock to wait and must
    // see the flag to end.
    if (is.joinable()) is.join();
}

}  // namespace vz
