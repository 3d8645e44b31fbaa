/*
 * Turns the store's settings and day plans into a decision: whether to hold sleep off now, and the
 * next bell to wake for. uyaniklik_girdisi reads the store, and uyaniklik_karari walks today and
 * up to ILERI_GUN days ahead. uyandirma_ani turns the next bell into a wake-up moment UYANMA_PAYI
 * earlier.
 */
#include "sistem/uyaniklik.h"

#include <algorithm>

#include "zamanlama/zaman.h"

namespace vz {

namespace {

// The minutes of the date's bells that ring, earliest first.
std::vector<int> gunun_zilleri(const GunPlaniVerisi& veri, const YerelAn& gun) {
    std::vector<int> dakikalar;
    const GunCevabi cevap = gunu_coz(veri, gun);
    for (const GunZili* g : cevap.calanlar()) dakikalar.push_back(g->dakika);
    return dakikalar;
}

}  // namespace

bool UyaniklikKarari::operator==(const UyaniklikKarari& o) const {
    auto ayni_an = [](const std::optional<YerelAn>& a, const std::optional<YerelAn>& b) {
        if (a.has_value() != b.has_value()) return false;
        // Two empty moments are equal. Filled ones are compared by their date and time text.
        return !a || (a->tarih_metni() == b->tarih_metni() && a->saat_metni() == b->saat_metni());
    };
    return tut == o.tut && ayni_an(sonraki_zil, o.sonraki_zil);
}

UyaniklikGirdisi uyaniklik_girdisi(const Depo& depo) {
    UyaniklikGirdisi girdi;
    girdi.ayar_acik = depo.ayar("uyanik_tut", "1") == "1";
    girdi.sistem_aktif = depo.ayar("sistem_aktif", "1") == "1";
    // With the setting off or the bells paused, the day plans are never loaded, and the decision
    // returns at once.
    if (!girdi.ayar_acik || !girdi.sistem_aktif) return girdi;
    girdi.veri = depo.gun_plani_verisi();
    return girdi;
}

UyaniklikKarari uyaniklik_karari(const UyaniklikGirdisi& girdi, const YerelAn& an) {
    UyaniklikKarari karar;
    if (!girdi.ayar_acik || !girdi.sistem_aktif) return karar;

    const int simdi_sn = (an.saat * 60 + an.dakika) * 60 + an.saniye;
    const int pay_sn = static_cast<int>(std::chrono::seconds(SON_ZIL_PAYI).count());
    for (int ileri = 0; ileri <= ILERI_GUN; ++ileri) {
        const YerelAn gun = gun_ekle(an, ileri);
        const std::vector<int> dakikalar = gunun_zilleri(girdi.veri, gun);
        // A last bell at 15:40 is minute 940. With 300 s of margin it holds while now is below
        // 56700 s, that is, until 15:45:00.
        if (ileri == 0 && !dakikalar.empty()) karar.tut = dakikalar.back() * 60 + pay_sn > simdi_sn;
        // Today a bell of the minute under way rings already; the next one comes after it.
        const int sinir = ileri == 0 ? an.saat * 60 + an.dakika : -1;
        const auto sonraki = std::upper_bound(dakikalar.begin(), dakikalar.end(), sinir);
        if (sonraki != dakikalar.end()) {
            karar.sonraki_zil =
                yerel_an_olustur(gun.yil, gun.ay, gun.gun, *sonraki / 60, *sonraki % 60);
            // The first day with a later bell ends the search. With none in ILERI_GUN+1 days,
            // sonraki_zil stays empty.
            break;
        }
    }
    return karar;
}

std::optional<std::chrono::system_clock::time_point> uyandirma_ani(const UyaniklikKarari& karar) {
    if (!karar.sonraki_zil) return std::nullopt;
    return sistem_ani(*karar.sonraki_zil) - UYANMA_PAYI;
}

}  // namespace vz
