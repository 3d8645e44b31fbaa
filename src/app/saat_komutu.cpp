#include "saat_komutu.h"

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>

#include "depo/depo.h"
#include "konsol.h"
#include "saat_tasiyici.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

// The servers of the setting when a store exists; a missing or unreadable store is no reason to
// refuse the check, the defaults are asked instead.
std::string ayardaki_sunucular() {
    try {
        std::error_code hata;
        if (std::filesystem::exists(DB_YOLU(), hata)) {
            const Depo depo(DB_YOLU());
            if (const auto metin = depo.ayar(AYAR_SAAT_SUNUCULARI))
                if (saat_sunuculari_coz(*metin)) return *metin;
        }
    } catch (const std::exception&) {
    }
    return VARSAYILAN_SAAT_SUNUCULARI;
}

std::string sayi(double d, int basamak) {
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.*f", basamak, d);
    return tampon;
}

}  // namespace

int saati_denetle_ve_yaz(int argc, char** argv, const QStringList& sunucular) {
    // Looking names up needs Qt's application object; no window is made.
    const QCoreApplication uygulama(argc, argv);
    const std::string metin =
        sunucular.isEmpty() ? ayardaki_sunucular() : sunucular.join(' ').toStdString();
    const std::vector<SaatSunucusu> liste =
        saat_sunuculari_coz(metin).value_or(std::vector<SaatSunucusu>{});
    SaatDenetcisi denetci(udp_ile_sor);
    const SaatSonucu s = denetci.denetle(liste);
    const bool yanit = s.yanit_alindi();
    konsola_yaz("saat_farki_sn=" + (yanit ? sayi(s.fark_sn, 3) : "-") +
                    " gidis_donus_ms=" + (yanit ? sayi(s.gidis_donus_ms, 1) : "-") +
                    " sunucu=" + (yanit ? s.sunucu : "-") + " durum=" + durum_kodu(s.durum) + "\n",
                false);
    if (!yanit) {
        konsola_yaz("Saat denetlenemedi: " + s.neden + "\n", true);
        return 3;
    }
    return 0;
}

}  // namespace vz
