/*
 * Finds a bell type's row by its key, and reads from the store the sound and level that type rings
 * with, falling back to the type's own defaults.
 */
#include "zamanlama/zil_turleri.h"

#include "depo/depo.h"
#include "ortak/sayi.h"
#include "ses/ses_dosyalari.h"

namespace vz {

const ZilTuru* zil_turu(const std::string& anahtar) {
    for (const auto& tur : ZIL_TURLERI)
        if (anahtar == tur.anahtar) return &tur;
    return nullptr;
}

CalinacakSes tur_sesi(const Depo& depo, const ZilTuru& tur) {
    const std::string ses =
        depo.ayar(tur.ses_ayari, tur.varsayilan_ses).value_or(tur.varsayilan_ses);
    // Both the default argument and value_or fall back to 90.
    const int seviye = tam_sayi(depo.ayar(tur.seviye_ayari, "90").value_or("90"));
    return {ses_yolu(ses), seviye};
}

}  // namespace vz
