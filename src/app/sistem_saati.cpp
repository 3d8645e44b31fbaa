/*
 * Turns a SistemSaatBilgisi into one Turkish sentence. An unknown sync state shows the read error
 * or nothing, and an unknown sync result ends with a plain full stop.
 */
#include "sistem_saati.h"

namespace vz {

QString sistem_saati_metni(const SistemSaatBilgisi& b) {
    if (!b.esitleme_acik) return b.hata.isEmpty() ? QString() : "Sistem saati: " + b.hata;
    if (!*b.esitleme_acik)
        return "Bilgisayarın saati ağdan eşitlenmiyor (otomatik eşitleme kapalı).";
    QString metin = "Bilgisayarın saati ağdan eşitleniyor";
    if (!b.kaynak.isEmpty()) metin += " (" + b.kaynak + ")";
    if (b.esitlendi)
        metin += *b.esitlendi ? "; son eşitleme başarılı." : "; henüz eşitlenmedi.";
    else
        metin += ".";
    return metin;
}

}  // namespace vz
