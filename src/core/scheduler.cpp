#include "scheduler.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "calma.h"
#include "sayi.h"
#include "ses_katmani.h"
#include "sounds.h"
#include "zil_turleri.h"

namespace vz {

namespace {

constexpr int EN_UZUN_UYKU_MS = 500;
// Waking a hair after the boundary makes sure the clock already reads the new minute.
constexpr int SINIR_PAYI_MS = 1;

// A mask of any length other than seven lets the bell ring every day.
bool gune_uyar(const std::string& gunler, int haftanin_gunu) {
    return gunler.size() != 7 || gunler[static_cast<size_t>(haftanin_gunu)] == '1';
}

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

std::optional<ZilSonucu> Zamanlayici::son_sonuc() const {
    std::lock_guard kilit(yayin_kilidi_);
    return _son_sonuc;
}

std::vector<ZilSonucu> Zamanlayici::son_sonuclar() const {
    std::lock_guard kilit(yayin_kilidi_);
    return {_son_sonuclar.begin(), _son_sonuclar.end()};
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
        if (!gune_uyar(zil.gunler, an.haftanin_gunu)) continue;
        _cal(zil);
    }
}

void Zamanlayici::_cal(const Zil& zil) {
    ZilCalmasi calma;
    if (const ZilTuru* tur = zil_turu(zil.tur)) {
        calma = tur_zilini_cal(depo, *tur, calici_);
    } else {
        // Bells of databases written before the bell type: their own sound, the general level,
        // and the built-in sound of a bell without type as the fallback.
        const int seviye = tam_sayi(depo.ayar("ses_seviyesi", "90").value_or("90"));
        const std::string ses =
            !zil.ses.empty()
                ? zil.ses
                : depo.ayar("varsayilan_ses", "elektronik_zil.wav").value_or("elektronik_zil.wav");
        calma = yedekli_cal(calici_, ses_yolu(ses), ses_yolu(""), seviye);
    }

    const std::string etiket = etiket_ya_da_zil(zil);
    const bool duyuldu = calma.durum != ZilDurumu::Calinamadi;
    {
        std::lock_guard kilit(yayin_kilidi_);
        if (duyuldu) _son_calan = zil.saat + " — " + etiket;
        _son_sonuc = ZilSonucu{zil.saat,    etiket,       calma.durum,    calma.neden,
                               calma.ses(), calma.seviye, ++_sonuc_sirasi};
        _son_sonuclar.push_back(*_son_sonuc);
        if (_son_sonuclar.size() > SAKLANAN_SONUC) _son_sonuclar.pop_front();
    }
    if (log_geri) {
        std::string satir =
            saat_().saat_metni() + (duyuldu ? " calindi: " : " calinamadi: ") + etiket;
        if (calma.neden != CalmaNedeni::Yok) satir += " (" + neden_metni(calma.neden) + ")";
        log_geri(satir);
    }
}

void Zamanlayici::_sonraki_hesapla(const YerelAn& an) {
    const std::string simdi = an.saat_metni();
    std::vector<SonrakiZil> adaylar;
    for (const Zil& zil : depo.ziller()) {
        if (zil.aktif == 0 || !gune_uyar(zil.gunler, an.haftanin_gunu)) continue;
        if (zil.saat > simdi) adaylar.emplace_back(zil.saat, etiket_ya_da_zil(zil));
    }
    std::optional<SonrakiZil> ilk;
    if (!adaylar.empty()) ilk = *std::min_element(adaylar.begin(), adaylar.end());
    std::lock_guard kilit(yayin_kilidi_);
    _sonraki = std::move(ilk);
}

}  // namespace vz
