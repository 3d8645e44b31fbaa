#include "scheduler.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "sayi.h"
#include "ses_katmani.h"
#include "sounds.h"
#include "zil_turleri.h"

namespace vz {

namespace {

constexpr int EN_UZUN_UYKU_MS = 500;
// Waking a hair after the boundary makes sure the clock already reads the new minute.
constexpr int SINIR_PAYI_MS = 1;

std::string etiket_ya_da_zil(const Zil& zil) { return zil.etiket.empty() ? "Zil" : zil.etiket; }

}  // namespace

Zamanlayici::Zamanlayici(Depo& depo_, LogGeri log_geri_, SaatKaynagi saat, Calici calici)
    : depo(depo_),
      log_geri(std::move(log_geri_)),
      saat_(saat ? std::move(saat)
                 : SaatKaynagi([] { return yerel_an(std::chrono::system_clock::now()); })),
      calici_(calici ? std::move(calici) : oynatici_katmani().cal) {}

Zamanlayici::~Zamanlayici() {
    std::lock_guard kilit(yasam_kilidi_);
    durdur();
    if (_thread.joinable()) _thread.join();
}

void Zamanlayici::basla() {
    std::lock_guard kilit(yasam_kilidi_);
    if (_calisiyor) return;
    // A thread that was stopped is let finish before the flag is set again: set earlier, the old
    // loop could miss its stop and never end, and two loops would ring together.
    if (_thread.joinable()) _thread.join();
    _calisiyor = true;
    _thread = std::thread([this] { _dongu(); });
}

void Zamanlayici::durdur() {
    {
        std::lock_guard kilit(uyku_kilidi_);
        _calisiyor = false;
    }
    uyandir_.notify_all();
}

std::optional<std::string> Zamanlayici::son_calan() const {
    std::lock_guard kilit(yayin_kilidi_);
    return _son_calan;
}

std::optional<Zamanlayici::SonrakiZil> Zamanlayici::sonraki() const {
    std::lock_guard kilit(yayin_kilidi_);
    return _sonraki;
}

void Zamanlayici::_dongu() {
    while (_calisiyor) {
        try {
            _kontrol();
        } catch (const std::exception& hata) {
            if (log_geri) log_geri(std::string("Hata: ") + hata.what());
        }
        _bekle();
    }
}

void Zamanlayici::_bekle() {
    const int kalan = saat_().dakikaya_kalan_ms() + SINIR_PAYI_MS;
    const auto sure = std::chrono::milliseconds(std::min(EN_UZUN_UYKU_MS, kalan));
    std::unique_lock kilit(uyku_kilidi_);
    uyandir_.wait_for(kilit, sure, [this] { return !_calisiyor; });
}

void Zamanlayici::_kontrol() {
    const YerelAn an = saat_();
    const std::string dakika = an.saat_metni();

    _sonraki_hesapla(an);

    if (_son_dakika == dakika) return;
    // From here on the minute counts as handled, also when paused, on a holiday or on failure.
    _son_dakika = dakika;

    if (depo.ayar("sistem_aktif", "1") != "1") return;
    if (depo.tatil_mi(an.tarih_metni())) return;

    for (const Zil& zil : depo.ziller()) {
        if (zil.aktif == 0) continue;
        if (zil.saat != dakika) continue;
        if (!gunu_kapsar(zil.gunler, an.haftanin_gunu)) continue;
        _cal(zil);
    }
}

void Zamanlayici::_cal(const Zil& zil) {
    CalinacakSes ses;
    if (const ZilTuru* tur = zil_turu(zil.tur)) {
        ses = tur_sesi(depo, *tur);
    } else {
        // Bells of databases written before the bell type: their own sound, the general level.
        ses.seviye = tam_sayi(depo.ayar("ses_seviyesi", "90").value_or("90"));
        ses.yol = ses_yolu(
            !zil.ses.empty()
                ? zil.ses
                : depo.ayar("varsayilan_ses", "elektronik_zil.wav").value_or("elektronik_zil.wav"));
    }

    // Whether the sound started does not matter here: a missing file still counts as rung.
    calici_(ses.yol, ses.seviye);

    const std::string etiket = etiket_ya_da_zil(zil);
    {
        std::lock_guard kilit(yayin_kilidi_);
        _son_calan = zil.saat + " — " + etiket;
    }
    if (log_geri) log_geri(saat_().saat_metni() + " calindi: " + etiket);
}

void Zamanlayici::_sonraki_hesapla(const YerelAn& an) {
    const std::string simdi = an.saat_metni();
    std::vector<SonrakiZil> adaylar;
    for (const Zil& zil : depo.ziller()) {
        if (zil.aktif == 0 || !gunu_kapsar(zil.gunler, an.haftanin_gunu)) continue;
        if (zil.saat > simdi) adaylar.emplace_back(zil.saat, etiket_ya_da_zil(zil));
    }
    std::optional<SonrakiZil> ilk;
    if (!adaylar.empty()) ilk = *std::min_element(adaylar.begin(), adaylar.end());
    std::lock_guard kilit(yayin_kilidi_);
    _sonraki = std::move(ilk);
}

}  // namespace vz
