#include "zamanlama/tatbikat.h"

#include <string>

#include "depo/depo.h"
#include "ses/ses_dosyalari.h"

namespace vz {

const TatbikatSinyali* tatbikat_sinyali(std::string_view kod) {
    for (const TatbikatSinyali& s : TATBIKAT_SINYALLERI)
        if (s.kod == kod) return &s;
    return nullptr;
}

Tatbikat::Tatbikat(Depo& depo, SesKatmani oynatici, std::function<YerelAn()> saat)
    : depo_(depo), oynatici_(std::move(oynatici)), saat_(std::move(saat)) {}

const TatbikatSinyali* Tatbikat::_suren() {
    if (!suren_) return nullptr;
    const bool bitti =
        oynatici_.caliyor ? !oynatici_.caliyor() : std::chrono::steady_clock::now() >= bitis_;
    if (bitti) suren_ = nullptr;
    return suren_;
}

const TatbikatSinyali* Tatbikat::suren() {
    std::lock_guard kilit(kilit_);
    return _suren();
}

CalmaDenemesi Tatbikat::baslat(const TatbikatSinyali& sinyal) {
    const std::filesystem::path yol = paketli_dizin() / std::string(sinyal.dosya);
    CalmaDenemesi deneme;
    {
        std::lock_guard kilit(kilit_);
        // The player's own cut is not left to: a layer in the tests may not cut.
        if (_suren()) oynatici_.dur();
        deneme = oynatici_.cal(yol, TATBIKAT_SEVIYESI);
        suren_ = deneme ? &sinyal : nullptr;
        bitis_ = std::chrono::steady_clock::now() + std::chrono::seconds(sinyal.sure_sn);
    }
    const YerelAn an = saat_();
    const std::string neden = neden_metni(deneme.neden);
    depo_.gecmise_ekle({0, an.tarih_metni() + " " + an.saat_metni(), std::string(sinyal.ad),
                        std::string(sinyal.dosya), TATBIKAT_SEVIYESI,
                        deneme ? ZilDurumu::Calindi : ZilDurumu::Calinamadi, neden});
    return deneme;
}

void Tatbikat::durdur() {
    std::lock_guard kilit(kilit_);
    if (!_suren()) return;
    oynatici_.dur();
    suren_ = nullptr;
}

SesKatmani Tatbikat::korumali_katman() {
    SesKatmani katman = oynatici_;
    katman.cal = [this](const std::filesystem::path& yol, int seviye) {
        std::lock_guard kilit(kilit_);
        if (_suren()) return CalmaDenemesi::basarisiz(CalmaNedeni::Tatbikat);
        return oynatici_.cal(yol, seviye);
    };
    katman.dur = [this] {
        std::lock_guard kilit(kilit_);
        if (!_suren()) oynatici_.dur();
    };
    katman.caliyor = oynatici_.caliyor ? std::function<bool()>([this] {
        std::lock_guard kilit(kilit_);
        return !_suren() && oynatici_.caliyor();
    })
                                       : std::function<bool()>();
    return katman;
}

}  // namespace vz
