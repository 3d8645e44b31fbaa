#include "zamanlama/zamanlayici.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "ortak/sayi.h"
#include "ses/ses_dosyalari.h"
#include "ses/ses_katmani.h"
#include "sistem/ses_onceligi.h"
#include "zamanlama/calma.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

constexpr int EN_UZUN_UYKU_MS = 500;
// Waking a hair after the boundary makes sure the clock already reads the new minute.
constexpr int SINIR_PAYI_MS = 1;

constexpr std::int64_t GUN = 24 * 60;
// How far back a check looks for bells skipped by a sleep or a clock set forward.
constexpr std::int64_t KACIRMA_BAKISI = GUN;
// A set-back larger than any daylight saving shift or time sync, in minutes.
constexpr std::int64_t GERI_ALMA_SINIRI = 3 * 60;
// How long handled minutes are remembered on either side of the clock's minute.
constexpr std::int64_t HATIRLAMA = 2 * GUN;

std::string etiket_ya_da_zil(const Zil& zil) { return zil.etiket.empty() ? "Zil" : zil.etiket; }

constexpr int VARSAYILAN_SEVIYE = 90;

struct OkunanSeviye {
    int deger = VARSAYILAN_SEVIYE;
    std::string sorun;  // empty when the setting was read
};

// A level setting that is no whole number from 0 to 100 (a store edited by hand) must not silence
// the bell: it rings at the fallback level, and the problem is named for the history and the user.
OkunanSeviye seviye_oku(const Depo& depo, const std::string& anahtar, const std::string& ad) {
    const std::string metin = depo.ayar(anahtar, std::to_string(VARSAYILAN_SEVIYE))
                                  .value_or(std::to_string(VARSAYILAN_SEVIYE));
    try {
        const int seviye = tam_sayi(metin);
        if (seviye >= 0 && seviye <= 100) return {seviye, {}};
    } catch (const std::logic_error&) {
    }
    return {VARSAYILAN_SEVIYE, ad + " ayarı okunamadı (\"" + metin + "\"); varsayılan %" +
                                   std::to_string(VARSAYILAN_SEVIYE) + " ile çalındı"};
}

bool duyuldu_mu(ZilDurumu durum) {
    return durum == ZilDurumu::Calindi || durum == ZilDurumu::Yedekle;
}

}  // namespace

std::optional<SonrakiZil> sonraki_calacak_zil(const GunPlaniVerisi& veri, const YerelAn& an) {
    if (veri.ziller.empty()) return std::nullopt;
    const std::string simdi = an.saat_metni();
    for (int ileri = 0; ileri <= EN_UZUN_DONEM_GUN + 7; ++ileri) {
        const GunCevabi cevap = gunu_coz(veri, gun_ekle(an, ileri));
        // The first pair by time, then label, among the day's bells still to come.
        const GunZili* ilk = nullptr;
        for (const GunZili* g : cevap.calanlar()) {
            if (ileri == 0 && g->zil.saat <= simdi) continue;
            if (ilk && ilk->dakika < g->dakika) break;
            if (!ilk || etiket_ya_da_zil(g->zil) < etiket_ya_da_zil(ilk->zil)) ilk = g;
        }
        if (ilk) return SonrakiZil{ilk->zil.saat, etiket_ya_da_zil(ilk->zil), cevap.tarih};
    }
    return std::nullopt;
}

std::optional<SonrakiZil> sonraki_calacak_zil(const std::vector<Zil>& ziller,
                                              const std::vector<Tatil>& tatiller,
                                              const YerelAn& an) {
    GunPlaniVerisi veri;
    veri.ziller = ziller;
    veri.tatiller = tatiller;
    return sonraki_calacak_zil(veri, an);
}

Zamanlayici::Zamanlayici(Depo& depo_, LogGeri log_geri_, SaatKaynagi saat, Calici calici)
    : depo(depo_),
      log_geri(std::move(log_geri_)),
      saat_(saat ? std::move(saat)
                 : SaatKaynagi([] { return yerel_an(std::chrono::system_clock::now()); })),
      calici_(calici ? std::move(calici) : oynatici_katmani().cal) {}

Zamanlayici::~Zamanlayici() { durdur_ve_bekle(); }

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

void Zamanlayici::durdur_ve_bekle() {
    std::lock_guard kilit(yasam_kilidi_);
    durdur();
    if (_thread.joinable()) _thread.join();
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

void Zamanlayici::sonuc_olunca(std::function<void()> geri) {
    std::lock_guard kilit(dinleyici_kilidi_);
    sonuc_olunca_ = std::move(geri);
}

void Zamanlayici::aksaklik_olunca(std::function<void(const Aksaklik&)> geri) {
    std::lock_guard kilit(dinleyici_kilidi_);
    aksaklik_olunca_ = std::move(geri);
}

std::optional<Zamanlayici::SonrakiZil> Zamanlayici::sonraki() const {
    std::lock_guard kilit(yayin_kilidi_);
    return _sonraki;
}

void Zamanlayici::_dongu() {
    // This thread opens and starts every bell's sound; refused, it rings at the ordinary priority.
    zamanlayici_onceligini_yukselt();
    while (_calisiyor) {
        try {
            _kontrol();
        } catch (const std::exception& hata) {
            _hata_bildir(hata.what());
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
    const std::int64_t dakika = an.dakika_sirasi();

    if (_son_dakika == dakika) {
        _sonraki_hesapla(an);
        return;
    }
    const std::optional<std::int64_t> onceki = std::exchange(_son_dakika, dakika);

    // The clock set back. A minute of a date that a check has already handled is not handled
    // again: a time sync that moves 08:31 back to 08:30, or the hour repeated when daylight
    // saving time ends, would otherwise ring the bells of those minutes a second time, and a bell
    // that rings twice is as wrong as one that stays silent. A set-back beyond GERI_ALMA_SINIRI
    // is no such correction but a wrong date or time put right: what was handled after the new
    // time was handled by the wrong clock, so it is forgotten and rings when its real time comes.
    if (onceki && *onceki - dakika > GERI_ALMA_SINIRI)
        _islenen_dakikalar.erase(_islenen_dakikalar.lower_bound(dakika), _islenen_dakikalar.end());
    // From here on the minute counts as handled, also when paused, on a holiday or on failure.
    const bool islenmisti = !_islenen_dakikalar.insert(dakika).second;
    _islenen_dakikalar.erase(_islenen_dakikalar.begin(),
                             _islenen_dakikalar.lower_bound(dakika - HATIRLAMA));
    _islenen_dakikalar.erase(_islenen_dakikalar.upper_bound(dakika + HATIRLAMA),
                             _islenen_dakikalar.end());

    // The bells of this minute ring first; the history is written after them, so writing it
    // never delays a bell, and a failure of either leaves the other done.
    std::vector<CalmaKaydi> calinanlar;
    std::vector<CalmaKaydi> kacirilanlar;
    std::exception_ptr hata;
    // Recorded missed when the clock ran ahead, and rung now that it is back: no longer missed.
    const bool kacirilmisti = _kacirilan_dakikalar.erase(dakika) > 0;
    if (!islenmisti) {
        try {
            // A start within a minute that the run before (quit or killed) has rung already.
            if (!onceki && _onceden_calindi(an)) return;
            _dakikayi_cal(an, calinanlar);
        } catch (...) {
            hata = std::current_exception();
        }
    }
    // After the bells: looking ahead over holidays and days reads the store and never delays one.
    try {
        _sonraki_hesapla(an);
    } catch (...) {
        if (!hata) hata = std::current_exception();
    }
    // The clock moved forward past whole minutes: the computer slept or the clock was set
    // forward. Their bells are not rung late, only recorded; the first check after the start has
    // nothing before it to compare with.
    if (onceki && dakika - *onceki > 1) {
        try {
            _kacirilanlari_ekle(std::max(*onceki + 1, dakika - KACIRMA_BAKISI), dakika,
                                kacirilanlar);
        } catch (const std::exception& h) {
            _hata_bildir(h.what());
        }
    }
    _gecmise_yaz(calinanlar, kacirilmisti);
    _gecmise_yaz(kacirilanlar, false);
    if (hata) std::rethrow_exception(hata);
}

bool Zamanlayici::_onceden_calindi(const YerelAn& an) {
    const std::string zaman = an.tarih_metni() + " " + an.saat_metni();
    for (const CalmaKaydi& kayit : depo.gecmis(an.tarih_metni()))
        if (kayit.zaman == zaman && duyuldu_mu(kayit.durum)) return true;
    return false;
}

void Zamanlayici::_dakikayi_cal(const YerelAn& an, std::vector<CalmaKaydi>& kayitlar) {
    const bool duraklatildi = depo.ayar("sistem_aktif", "1") != "1";

    // Copied: ringing reads the store, and what it reads must not move under the loop.
    const std::string dakika = an.saat_metni();
    const bool tutuluyor = _tutuluyor;
    std::vector<GunZili> dakikanin;
    for (const GunZili& g : _gun_cevabi(an).ziller)
        if (g.zil.saat == dakika) dakikanin.push_back(g);
    for (const GunZili& g : dakikanin) {
        if (g.calar() && duraklatildi) {
            // A bell the pause silenced is written down, so the history explains the silence.
            kayitlar.push_back({0, an.tarih_metni() + " " + g.zil.saat, etiket_ya_da_zil(g.zil), "",
                                0, ZilDurumu::Susturuldu, DURAKLATMA_NEDENI});
        } else if (g.calar() && tutuluyor) {
            kayitlar.push_back({0, an.tarih_metni() + " " + g.zil.saat, etiket_ya_da_zil(g.zil), "",
                                0, ZilDurumu::Calinamadi, TUTMA_NEDENI});
        } else if (g.calar()) {
            kayitlar.push_back(_cal(g.zil, an));
        } else if (g.durum == GunNedeni::Sinav || g.durum == GunNedeni::Atlandi ||
                   g.durum == GunNedeni::Birlesti || g.durum == GunNedeni::Tatil) {
            // Silent on purpose: recorded with its reason, and not told as a failure.
            kayitlar.push_back(
                {0, an.tarih_metni() + " " + g.zil.saat, etiket_ya_da_zil(g.zil), "", 0,
                 g.durum == GunNedeni::Birlesti ? ZilDurumu::Birlesti : ZilDurumu::Susturuldu,
                 g.neden});
        }
    }
}

CalmaKaydi Zamanlayici::_cal(const Zil& zil, const YerelAn& an) {
    ZilCalmasi calma;
    OkunanSeviye seviye;
    if (const ZilTuru* tur = zil_turu(zil.tur)) {
        seviye = seviye_oku(depo, tur->seviye_ayari, std::string(tur->ad) + " ses seviyesi");
        const std::string ses =
            depo.ayar(tur->ses_ayari, tur->varsayilan_ses).value_or(tur->varsayilan_ses);
        calma = yedekli_cal(calici_, ses_yolu(ses), paketli_dizin() / tur->varsayilan_ses,
                            seviye.deger);
    } else {
        // Bells of databases written before the bell type: their own sound, the general level,
        // and the built-in sound of a bell without type as the fallback.
        seviye = seviye_oku(depo, "ses_seviyesi", "Genel ses seviyesi");
        const std::string ses =
            !zil.ses.empty()
                ? zil.ses
                : depo.ayar("varsayilan_ses", "elektronik_zil.wav").value_or("elektronik_zil.wav");
        calma = yedekli_cal(calici_, ses_yolu(ses), ses_yolu(""), seviye.deger);
    }

    const std::string etiket = etiket_ya_da_zil(zil);
    const bool duyuldu = duyuldu_mu(calma.durum);
    {
        std::lock_guard kilit(yayin_kilidi_);
        if (duyuldu) _son_calan = zil.saat + " — " + etiket;
        _son_sonuc = ZilSonucu{zil.saat,    etiket,       calma.durum,    calma.neden,
                               calma.ses(), calma.seviye, ++_sonuc_sirasi};
        _son_sonuclar.push_back(*_son_sonuc);
        if (_son_sonuclar.size() > SAKLANAN_SONUC) _son_sonuclar.pop_front();
    }
    {
        std::lock_guard kilit(dinleyici_kilidi_);
        if (sonuc_olunca_) sonuc_olunca_();
    }
    if (log_geri) {
        std::string satir = saat_().saat_metni() +
                            (duyuldu                                ? " calindi: "
                             : calma.durum == ZilDurumu::Susturuldu ? " tutuldu: "
                                                                    : " calinamadi: ") +
                            etiket;
        if (calma.neden != CalmaNedeni::Yok) satir += " (" + neden_metni(calma.neden) + ")";
        log_geri(satir);
    }
    std::string neden = neden_metni(calma.neden);
    if (!calma.cikis_notu.empty()) neden += (neden.empty() ? "" : "; ") + calma.cikis_notu;
    if (!seviye.sorun.empty()) {
        neden += (neden.empty() ? "" : "; ") + seviye.sorun;
        _aksaklik_bildir({Aksaklik::Tur::AyarOkunamadi, seviye.sorun, nullptr});
    }
    return {0,    an.tarih_metni() + " " + zil.saat, etiket, calma.ses(), calma.seviye, calma.durum,
            neden};
}

void Zamanlayici::_kacirilanlari_ekle(std::int64_t ilk, std::int64_t son,
                                      std::vector<CalmaKaydi>& kayitlar) {
    if (ilk >= son) return;
    if (depo.ayar("sistem_aktif", "1") != "1") return;
    // Day by day over the skipped stretch (at most two days with a one-day look-back); only the
    // bells the day plans would have rung count as missed.
    const std::int64_t ilk_gun = ilk >= 0 ? ilk / GUN : (ilk - GUN + 1) / GUN;
    for (std::int64_t gun_basi = ilk_gun * GUN; gun_basi < son; gun_basi += GUN) {
        const YerelAn gun = dakika_sirasindan(gun_basi);
        std::vector<Zil> calacaklar;
        for (const GunZili* g : _gun_cevabi(gun).calanlar()) calacaklar.push_back(g->zil);
        for (const Zil& zil : calacaklar) {
            const std::int64_t dakika = gun_basi + *gunun_dakikasi(zil.saat);
            if (dakika < ilk || dakika >= son || _islenen_dakikalar.contains(dakika)) continue;
            if (!_kacirilan_dakikalar.insert(dakika).second) continue;
            kayitlar.push_back({0, gun.tarih_metni() + " " + zil.saat, etiket_ya_da_zil(zil), "", 0,
                                ZilDurumu::Kacirildi, KACIRMA_NEDENI});
        }
    }
}

void Zamanlayici::_gecmise_yaz(const std::vector<CalmaKaydi>& kayitlar, bool kacirilanin_yerine) {
    for (const CalmaKaydi& kayit : kayitlar) {
        try {
            depo.gecmise_ekle(kayit, kacirilanin_yerine);
        } catch (const std::exception& h) {
            _hata_bildir(std::string("geçmiş yazılamadı: ") + h.what());
            _aksaklik_bildir(
                {Aksaklik::Tur::GecmisYazilamadi,
                 kayit.zaman + " " + kayit.etiket + " (" + durum_metni(kayit.durum) + ")",
                 std::current_exception()});
        }
    }
}

void Zamanlayici::_hata_bildir(const std::string& ileti) {
    if (log_geri) log_geri("Hata: " + ileti);
}

void Zamanlayici::_aksaklik_bildir(const Aksaklik& aksaklik) {
    std::lock_guard kilit(dinleyici_kilidi_);
    if (aksaklik_olunca_) aksaklik_olunca_(aksaklik);
}

// The bells are checked twice a second but change only when the store is written, by the program
// or by another program on the same file: the store's change count tells when what was read last
// is no longer what the file holds, so an edit is seen at the very next check.
const GunPlaniVerisi& Zamanlayici::_gun_verisi() {
    const std::int64_t sayac = depo.degisiklik_sayaci();
    if (_veri_sayaci != sayac) {
        _veri = depo.gun_plani_verisi();
        _veri_sayaci = sayac;
        _cevap_sayaci.reset();
    }
    return _veri;
}

const GunCevabi& Zamanlayici::_gun_cevabi(const YerelAn& gun) {
    const GunPlaniVerisi& veri = _gun_verisi();
    const std::string tarih = gun.tarih_metni();
    if (!_cevap_sayaci || _cevap.tarih != tarih) {
        _cevap = gunu_coz(veri, gun_ekle(gun, 0));
        _cevap_sayaci = _veri_sayaci;
    }
    return _cevap;
}

void Zamanlayici::_sonraki_hesapla(const YerelAn& an) {
    // The next bell changes only with the minute or with the store.
    const std::pair anahtar{an.dakika_sirasi(), depo.degisiklik_sayaci()};
    if (_sonraki_anahtari == anahtar) return;

    std::optional<SonrakiZil> ilk = sonraki_calacak_zil(_gun_verisi(), an);
    {
        std::lock_guard kilit(yayin_kilidi_);
        _sonraki = std::move(ilk);
    }
    _sonraki_anahtari = anahtar;
}

}  // namespace vz
