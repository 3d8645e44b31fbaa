/*
 * Sends each bell to an MciServisi as open, setaudio and play under alias vmzil<N>, numbered from
 * a counter taken under a lock. Starting a sound closes the three aliases before it, dur stops the
 * newest and the four before it, and caliyor asks only the newest alias's mode. Failures are
 * sorted into missing file, no device and unreadable file, and every answer of cal gets a note
 * when the chosen output is missing. The free functions route to one process-wide Oynatici on the
 * platform service and are bundled into a SesKatmani.
 */
#include "ses/oynatici.h"

#include <algorithm>
#include <cctype>

#include "ses/ses_katmani.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

// For example 12 gives "vmzil12".
std::string takma_ad(std::uint64_t n) { return "vmzil" + std::to_string(n); }

std::string kucuk_harf(std::string metin) {
    std::transform(metin.begin(), metin.end(), metin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return metin;
}

// A text shorter than the suffix never ends with it, so the compare is never given a negative
// offset.
bool biter(const std::string& metin, const std::string& son) {
    return metin.size() >= son.size() &&
           metin.compare(metin.size() - son.size(), son.size(), son) == 0;
}

}  // namespace

// Lower-cased first, so "ZIL.MP3" matches ".mp3" too.
std::string _tip(const std::filesystem::path& yol) {
    const std::string ad = kucuk_harf(yol_metni(yol));
    if (biter(ad, ".mp3")) return "mpegvideo";
    if (biter(ad, ".wav")) return "waveaudio";
    return "";
}

CalmaDenemesi Oynatici::cal(const std::filesystem::path& yol, int ses_seviyesi) {
    // A missing file sends nothing, so whatever plays goes on.
    std::error_code hata;
    if (!std::filesystem::exists(yol, hata)) return CalmaDenemesi::basarisiz(CalmaNedeni::DosyaYok);

    std::lock_guard kilit(_kilit);
    const std::uint64_t n = ++_sayac;
    const std::string ad = takma_ad(n);
    // n = 5 closes vmzil2..4, n = 2 closes vmzil1, n = 1 closes none; this runs before the open,
    // so the previous sound is cut even when the new one fails to open.
    for (std::uint64_t k = (n > 3 ? n - 3 : 1); k < n; ++k) servis_.gonder("close " + takma_ad(k));

    const std::string yol_yazisi = yol_metni(yol);
    const std::string tip = servis_.aygit_tipi(_tip(yol));
    int tipli_kod = 0;
    // Nonzero so a file with no known type goes straight to the plain open.
    int kod = 1;
    if (!tip.empty()) {
        kod = servis_.gonder("open \"" + yol_yazisi + "\" type " + tip + " alias " + ad).kod;
        tipli_kod = kod;
    }
    if (kod != 0) kod = servis_.gonder("open \"" + yol_yazisi + "\" alias " + ad).kod;
    // The typed open may have named the device where the plain one only saw an unknown file.
    if (kod != 0)
        return cikis_notuyla(_basarisiz(yol, tipli_kod != 0 ? tipli_kod : kod, kod), false);

    // 90 gives 900; anything below 0 gives 0 and above 100 gives 1000.
    const int hacim = std::clamp(ses_seviyesi, 0, 100) * 10;
    servis_.gonder("setaudio " + ad + " volume to " + std::to_string(hacim));
    kod = servis_.gonder("play " + ad).kod;
    // The alias stays open here; the next cal's sweep includes it and closes it.
    if (kod != 0) return cikis_notuyla(_basarisiz(yol, kod, kod), false);
    // Wine's MCI answers "playing" with no output device at all: a sound counts as started only
    // where the device check finds one too, so a bell nobody hears is never recorded as rung.
    // The sound is left alone, in case the check is the one that is wrong.
    if (!servis_.aygit_acilabilir())
        return cikis_notuyla(CalmaDenemesi::basarisiz(CalmaNedeni::AygitYok), false);
    return cikis_notuyla(true, true);
}

CalmaDenemesi Oynatici::cikis_notuyla(CalmaDenemesi deneme, bool basladi) {
    // Asked after the open, so it reflects what this sound's open found.
    const std::string eksik = servis_.eksik_cikis();
    if (eksik.empty()) return deneme;
    deneme.cikis_notu = "seçilen ses çıkışı «" + eksik + "» yoktu" +
                        (basladi ? ", sistemin varsayılan çıkışında çalındı" : "");
    return deneme;
}

CalmaDenemesi Oynatici::_basarisiz(const std::filesystem::path& yol, int kod1, int kod2) {
    // Either code meaning no device, or a failing device check, reports AygitYok.
    if (servis_.hata_nedeni(kod1) == CalmaNedeni::AygitYok ||
        servis_.hata_nedeni(kod2) == CalmaNedeni::AygitYok || !servis_.aygit_acilabilir())
        return CalmaDenemesi::basarisiz(CalmaNedeni::AygitYok);
    // Gone between the first look and the open.
    std::error_code hata;
    if (!std::filesystem::exists(yol, hata)) return CalmaDenemesi::basarisiz(CalmaNedeni::DosyaYok);
    return CalmaDenemesi::basarisiz(CalmaNedeni::DosyaOkunamadi);
}

void Oynatici::dur() {
    std::lock_guard kilit(_kilit);
    // n = 0 sends nothing; n = 2 stops vmzil1..2; n = 10 stops vmzil6..10.
    const std::uint64_t n = _sayac;
    for (std::uint64_t k = (n > 4 ? n - 4 : 1); k <= n && n > 0; ++k) {
        servis_.gonder("stop " + takma_ad(k));
        servis_.gonder("close " + takma_ad(k));
    }
}

bool Oynatici::caliyor() {
    std::lock_guard kilit(_kilit);
    if (_sayac == 0) return false;
    // Only the newest alias counts; an older one still sounding reports false.
    const MciYanit yanit = servis_.gonder("status " + takma_ad(_sayac) + " mode");
    return yanit.kod == 0 && yanit.metin == "playing";
}

MciYanit _mci(const std::string& komut) { return platform_mci_servisi().gonder(komut); }

Oynatici& oynatici() {
    static Oynatici tek(platform_mci_servisi());
    return tek;
}

CalmaDenemesi cal(const std::filesystem::path& yol, int ses_seviyesi) {
    return oynatici().cal(yol, ses_seviyesi);
}

void dur() { oynatici().dur(); }

bool caliyor() { return oynatici().caliyor(); }

// The result is dropped: a preview that does not start reports nothing.
void onizle(const std::filesystem::path& yol, int ses_seviyesi) {
    oynatici().cal(yol, ses_seviyesi);
}

bool ses_aygiti_acilabilir() { return platform_mci_servisi().aygit_acilabilir(); }

std::vector<std::string> ses_cikislari() { return platform_mci_servisi().cikislar(); }

void ses_cikisini_sec(const std::string& ad) { platform_mci_servisi().cikis_sec(ad); }

std::string eksik_ses_cikisi() { return platform_mci_servisi().eksik_cikis(); }

// Each entry forwards to the free functions, so the layer always drives the process-wide player
// and the platform service.
SesKatmani oynatici_katmani() {
    return {[](const std::filesystem::path& yol, int seviye) { return cal(yol, seviye); },
            [] { dur(); },
            [] { return caliyor(); },
            [] { return ses_aygiti_acilabilir(); },
            [] { return ses_cikislari(); },
            [](const std::string& ad) { ses_cikisini_sec(ad); },
            [] { return eksik_ses_cikisi(); }};
}

}  // namespace vz
