// The store's side of backups: everything the user set, read and replaced as one.

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "depo/depo.h"

namespace vz {

DepoIcerigi Depo::icerik() const {
    DepoIcerigi sonuc;
    sonuc.ziller = ziller();
    sonuc.tatiller = tatiller();
    sonuc.planlar = planlar();
    sonuc.atamalar = plan_atamalari();
    sonuc.pencereler = sinav_pencereleri();
    sonuc.anonslar = anonslar();
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "SELECT anahtar, deger FROM ayarlar ORDER BY anahtar");
    while (sorgu.executeStep())
        sonuc.ayarlar.emplace_back(sorgu.getColumn(0).getString(), sorgu.getColumn(1).getString());
    return sonuc;
}

void Depo::icerigi_degistir(const DepoIcerigi& yeni, const std::optional<std::string>& toren_kaydi,
                            const std::function<bool()>& iptal) {
    const auto sor = [&] {
        if (iptal && iptal()) throw IptalEdildi();
    };
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    baglanti.exec("DELETE FROM ziller");
    baglanti.exec("DELETE FROM tatiller");
    for (const auto& [anahtar, deger] : yeni.ayarlar) ayar_yaz(anahtar, deger);
    for (const Zil& z : yeni.ziller) {
        sor();
        zil_yaz(z.saat, z.etiket, z.gunler, z.ses, z.aktif, z.tur, z.sira, z.kapsam);
    }
    // Written as they are: a day inside a period is the user's own row (deleting the period must
    // leave that day silent), so the covered-day check of adding holidays does not apply.
    SQLite::Statement tatil(baglanti,
                            "INSERT INTO tatiller (tarih, bitis, aciklama) VALUES (?, ?, ?)");
    for (const Tatil& t : yeni.tatiller) {
        sor();
        tatil.bind(1, t.tarih);
        tatil.bind(2, t.bitis.empty() ? t.tarih : t.bitis);
        tatil.bind(3, t.aciklama);
        tatil.exec();
        tatil.reset();
    }
    // A backup from before the day plans holds only the two built-in ones' bells: the other
    // plans go with their bells. A newer one holds the built-in plans itself (yedek_coz).
    baglanti.exec(yeni.planlar.empty() ? "DELETE FROM planlar WHERE anahtar NOT IN ('ici', 'sonu')"
                                       : "DELETE FROM planlar");
    SQLite::Statement plan(baglanti,
                           "INSERT INTO planlar (anahtar, ad, renk, sira) VALUES (?, ?, ?, ?)");
    for (const Plan& p : yeni.planlar) {
        plan.bind(1, p.anahtar);
        plan.bind(2, p.ad);
        plan.bind(3, p.renk);
        plan.bind(4, p.sira);
        plan.exec();
        plan.reset();
    }
    baglanti.exec("DELETE FROM plan_atamalari");
    SQLite::Statement atama(baglanti,
                            "INSERT INTO plan_atamalari (tarih, bitis, plan) VALUES (?, ?, ?)");
    for (const PlanAtamasi& a : yeni.atamalar) {
        sor();
        atama.bind(1, a.tarih);
        atama.bind(2, a.bitis);
        atama.bind(3, a.plan);
        atama.exec();
        atama.reset();
    }
    baglanti.exec("DELETE FROM sinav_pencereleri");
    SQLite::Statement pencere(
        baglanti, "INSERT INTO sinav_pencereleri (baslangic, bitis, turler) VALUES (?, ?, ?)");
    for (const SinavPenceresi& p : yeni.pencereler) {
        pencere.bind(1, p.baslangic);
        pencere.bind(2, p.bitis);
        pencere.bind(3, p.turler);
        pencere.exec();
        pencere.reset();
    }
    if (yeni.anonslar) {
        baglanti.exec("DELETE FROM anonslar");
        for (const Anons& a : *yeni.anonslar) {
            sor();
            anons_yaz(a);
        }
    }
    // A plan chosen for today that the backup lacks would silence the day.
    baglanti.exec(
        "DELETE FROM ayarlar WHERE anahtar = 'bugun_plani' AND substr(deger, 12) NOT IN "
        "(SELECT anahtar FROM planlar)");
    if (toren_kaydi) {
        SQLite::Statement kayit(baglanti,
                                "INSERT OR REPLACE INTO bekleyen_toren_kaydi (id, icerik) "
                                "VALUES (1, ?)");
        kayit.bind(1, *toren_kaydi);
        kayit.exec();
    }
    sor();
    islem.commit();
    degisti();
}

std::optional<std::string> Depo::bekleyen_toren_kaydi() const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "SELECT icerik FROM bekleyen_toren_kaydi WHERE id = 1");
    if (!sorgu.executeStep()) return std::nullopt;
    return sorgu.getColumn(0).getString();
}

void Depo::bekleyen_toren_kaydini_sil() {
    std::lock_guard kilit(kilit_);
    baglanti.exec("DELETE FROM bekleyen_toren_kaydi");
}

}  // namespace vz
