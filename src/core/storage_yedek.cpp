// The store's side of backups: everything the user set, read and replaced as one.

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "storage.h"

namespace vz {

// ziller and tatiller lock kilit_ themselves and finish before the lock here is taken, so the
// three reads are separate and a write can come between them.
DepoIcerigi Depo::icerik() const {
    DepoIcerigi sonuc;
    sonuc.ziller = ziller();
    sonuc.tatiller = tatiller();
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "SELECT anahtar, deger FROM ayarlar ORDER BY anahtar");
    while (sorgu.executeStep())
        sonuc.ayarlar.emplace_back(sorgu.getColumn(0).getString(), sorgu.getColumn(1).getString());
    return sonuc;
}

// Bells and holidays are emptied, but settings are upserted, so a key missing from yeni keeps its
// current value. degisti runs only after the commit, and a holiday with an empty bitis becomes a
// one-day period from tarih to tarih.
void Depo::icerigi_degistir(const DepoIcerigi& yeni) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    baglanti.exec("DELETE FROM ziller");
    baglanti.exec("DELETE FROM tatiller");
    for (const auto& [anahtar, deger] : yeni.ayarlar) ayar_yaz(anahtar, deger);
    for (const Zil& z : yeni.ziller)
        zil_yaz(z.saat, z.etiket, z.gunler, z.ses, z.aktif, z.tur, z.sira, z.kapsam);
    for (const Tatil& t : yeni.tatiller)
        donem_yaz({t.tarih, t.bitis.empty() ? t.tarih : t.bitis, t.aciklama});
    islem.commit();
    degisti();
}

}  // namespace vz
