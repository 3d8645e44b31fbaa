/*
 * Keeps bells, holidays and settings in one SQLite file through Depo. Methods that use the
 * connection take kilit_ first, except the writers ayar_yaz, zil_yaz and tatil_yaz, which are
 * called from methods that already hold it, often inside one transaction so that a batch is stored
 * whole or not at all. The constructor opens or creates the file and brings its schema and default
 * settings up to date before any other call. Reading a missing setting falls back to the built-in
 * default, then to the caller's value.
 */
#include "storage.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <set>

namespace vz {

namespace {

// Passed to the connection as its busy timeout: a statement that meets a lock held by another
// connection waits up to 5 seconds before failing.
constexpr int MESGUL_BEKLEME_MS = 5000;

// Every CREATE is IF NOT EXISTS, so running this on each open leaves existing tables and rows
// alone. tarih is UNIQUE, which is what makes tatil_yaz's INSERT OR IGNORE drop a second holiday
// on the same date.
constexpr const char* SEMA = R"sql(
CREATE TABLE IF NOT EXISTS ziller (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    saat    TEXT NOT NULL,
    etiket  TEXT NOT NULL DEFAULT '',
    gunler  TEXT NOT NULL DEFAULT '1111100',
    ses     TEXT NOT NULL DEFAULT '',
    aktif   INTEGER NOT NULL DEFAULT 1,
    sira    INTEGER NOT NULL DEFAULT 0,
    tur     TEXT NOT NULL DEFAULT '',
    kapsam  TEXT NOT NULL DEFAULT 'ici'
);
CREATE TABLE IF NOT EXISTS tatiller (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    tarih    TEXT NOT NULL UNIQUE,
    aciklama TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS ayarlar (
    anahtar TEXT PRIMARY KEY,
    deger   TEXT NOT NULL
);
)sql";

std::string metin(const SQLite::Statement& sorgu, const char* sutun) {
    return sorgu.getColumn(sutun).getString();
}

// Linear search of VARSAYILAN_AYARLAR; nullptr means the key has no built-in default.
const char* varsayilan_deger(const std::string& anahtar) {
    for (const auto& ayar : VARSAYILAN_AYARLAR)
        if (anahtar == ayar.anahtar) return ayar.deger;
    return nullptr;
}

}  // namespace

// OPEN_CREATE makes an empty file when none exists, and semayi_hazirla then gives it its tables. A
// file that cannot be opened makes the connection's constructor throw, so no Depo is made.
Depo::Depo(std::filesystem::path yol)
    : yol_(std::move(yol)),
      baglanti(yol_metni(yol_), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, MESGUL_BEKLEME_MS) {
    semayi_hazirla();
}

void Depo::semayi_hazirla() {
    std::lock_guard kilit(kilit_);
    // The whole upgrade is one transaction: if any step throws, the Transaction destructor rolls
    // it all back and the file keeps its old schema.
    SQLite::Transaction islem(baglanti);
    baglanti.exec(SEMA);

    // Databases written before the bell type and the two tables existed lack these columns;
    // the added ones come last and old rows take their defaults.
    std::set<std::string> sutunlar;
    SQLite::Statement bilgi(baglanti, "PRAGMA table_info(ziller)");
    while (bilgi.executeStep()) sutunlar.insert(metin(bilgi, "name"));
    if (!sutunlar.contains("tur"))
        baglanti.exec("ALTER TABLE ziller ADD COLUMN tur TEXT NOT NULL DEFAULT ''");
    if (!sutunlar.contains("kapsam"))
        baglanti.exec("ALTER TABLE ziller ADD COLUMN kapsam TEXT NOT NULL DEFAULT 'ici'");

    // A key added in a later version reaches older files; stored values are never overwritten.
    SQLite::Statement ekle(baglanti,
                           "INSERT OR IGNORE INTO ayarlar (anahtar, deger) VALUES (?, ?)");
    // One prepared statement serves every pair: reset clears its step state so the next bind and
    // exec can run on it.
    for (const auto& ayar : VARSAYILAN_AYARLAR) {
        ekle.bind(1, ayar.anahtar);
        ekle.bind(2, ayar.deger);
        ekle.exec();
        ekle.reset();
    }
    islem.commit();
}

// Lookup order is the stored value, then the built-in default, then varsayilan, so the caller's
// varsayilan is ignored for any key that has a built-in default. A stored empty string counts as a
// value.
std::optional<std::string> Depo::ayar(const std::string& anahtar,
                                      std::optional<std::string> varsayilan) const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "SELECT deger FROM ayarlar WHERE anahtar = ?");
    sorgu.bind(1, anahtar);
    if (sorgu.executeStep()) return metin(sorgu, "deger");
    if (const char* deger = varsayilan_deger(anahtar)) return std::string(deger);
    return varsayilan;
}

void Depo::ayar_kaydet(const std::string& anahtar, const std::string& deger) {
    std::lock_guard kilit(kilit_);
    ayar_yaz(anahtar, deger);
}

// Upsert without a lock: a new key is inserted and an existing key gets the new value, with
// excluded naming the row that was to be inserted.
void Depo::ayar_yaz(const std::string& anahtar, const std::string& deger) {
    SQLite::Statement sorgu(baglanti,
                            "INSERT INTO ayarlar (anahtar, deger) VALUES (?, ?) "
                            "ON CONFLICT(anahtar) DO UPDATE SET deger = excluded.deger");
    sorgu.bind(1, anahtar);
    sorgu.bind(2, deger);
    sorgu.exec();
}

// Stores the number as decimal text, e.g. 45 becomes "45"; the lock is taken by the string
// overload it calls.
void Depo::ayar_kaydet(const std::string& anahtar, long long deger) {
    ayar_kaydet(anahtar, std::to_string(deger));
}

// All pairs go into one transaction, so a failure part way stores none of them; a key listed twice
// ends with its last value.
void Depo::ayarlari_kaydet(const std::vector<std::pair<std::string, std::string>>& ayarlar) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    for (const auto& [anahtar, deger] : ayarlar) ayar_yaz(anahtar, deger);
    islem.commit();
}

std::vector<Zil> Depo::ziller() const {
    std::lock_guard kilit(kilit_);
    // The scheduler reads the bells twice a second: the statement is compiled once and kept.
    if (!ziller_sorgusu_)
        ziller_sorgusu_.emplace(baglanti,
                                "SELECT id, saat, etiket, gunler, ses, aktif, sira, tur, kapsam "
                                "FROM ziller ORDER BY saat, sira");
    SQLite::Statement& sorgu = *ziller_sorgusu_;
    // Resets the statement on every way out, including an exception from a step or a column read,
    // so the next call starts again from the first row; tryReset does not throw, which a
    // destructor requires.
    struct Sifirla {
        SQLite::Statement& s;
        ~Sifirla() { s.tryReset(); }
    } sifirla{sorgu};
    std::vector<Zil> liste;
    // Rows arrive ordered by the saat text, then sira; for zero-padded HH:MM text this matches
    // clock order, e.g. 08:30 before 13:05.
    while (sorgu.executeStep()) {
        Zil zil;
        zil.id = sorgu.getColumn("id").getInt64();
        zil.saat = metin(sorgu, "saat");
        zil.etiket = metin(sorgu, "etiket");
        zil.gunler = metin(sorgu, "gunler");
        zil.ses = metin(sorgu, "ses");
        zil.aktif = sorgu.getColumn("aktif").getInt();
        zil.sira = sorgu.getColumn("sira").getInt();
        zil.tur = metin(sorgu, "tur");
        zil.kapsam = metin(sorgu, "kapsam");
        liste.push_back(std::move(zil));
    }
    return liste;
}

// The new id is read under the same lock as the insert, so no other insert through this Depo can
// come between them.
std::int64_t Depo::zil_ekle(const std::string& saat, const std::string& etiket,
                            const std::string& gunler, const std::string& ses, int aktif,
                            const std::string& tur, int sira, const std::string& kapsam) {
    std::lock_guard kilit(kilit_);
    return zil_yaz(saat, etiket, gunler, ses, aktif, tur, sira, kapsam);
}

std::int64_t Depo::zil_yaz(const std::string& saat, const std::string& etiket,
                           const std::string& gunler, const std::string& ses, int aktif,
                           const std::string& tur, int sira, const std::string& kapsam) {
    SQLite::Statement sorgu(baglanti,
                            "INSERT INTO ziller (saat, etiket, gunler, ses, aktif, tur, sira, "
                            "kapsam) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    sorgu.bind(1, saat);
    sorgu.bind(2, etiket);
    sorgu.bind(3, gunler);
    sorgu.bind(4, ses);
    sorgu.bind(5, aktif);
    sorgu.bind(6, tur);
    sorgu.bind(7, sira);
    sorgu.bind(8, kapsam);
    sorgu.exec();
    // The id SQLite gave the row just inserted on this connection.
    return baglanti.getLastInsertRowid();
}

// sira and kapsam are left unchanged. An id that matches no row changes nothing and raises no
// error.
void Depo::zil_guncelle(std::int64_t zid, const std::string& saat, const std::string& etiket,
                        const std::string& gunler, const std::string& ses, int aktif,
                        const std::string& tur) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti,
                            "UPDATE ziller SET saat = ?, etiket = ?, gunler = ?, ses = ?, "
                            "aktif = ?, tur = ? WHERE id = ?");
    sorgu.bind(1, saat);
    sorgu.bind(2, etiket);
    sorgu.bind(3, gunler);
    sorgu.bind(4, ses);
    sorgu.bind(5, aktif);
    sorgu.bind(6, tur);
    sorgu.bind(7, zid);
    sorgu.exec();
}

void Depo::zil_aktiflik(std::int64_t zid, int aktif) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "UPDATE ziller SET aktif = ? WHERE id = ?");
    sorgu.bind(1, aktif);
    sorgu.bind(2, zid);
    sorgu.exec();
}

// AUTOINCREMENT does not hand a deleted id out again, so later bells get higher ids.
void Depo::zil_sil(std::int64_t zid) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM ziller WHERE id = ?");
    sorgu.bind(1, zid);
    sorgu.exec();
}

// Holidays and settings are kept.
void Depo::tum_zilleri_sil() {
    std::lock_guard kilit(kilit_);
    baglanti.exec("DELETE FROM ziller");
}

// In one transaction, replaces every bell with the given tables' bells and stores each table's day
// string and lesson count under keys ending in its kapsam, e.g. "ici" writes program_gunler_ici
// and ders_sayisi_ici. Each bell gets its table's gunler, an empty sound and aktif 1; earlier
// bells of any scope are gone.
void Depo::program_kaydet(const std::vector<ProgramTablosu>& tablolar) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    baglanti.exec("DELETE FROM ziller");
    for (const ProgramTablosu& tablo : tablolar) {
        ayar_yaz("program_gunler_" + tablo.kapsam, tablo.gunler);
        ayar_yaz("ders_sayisi_" + tablo.kapsam, std::to_string(tablo.ders_sayisi));
        for (const auto& zil : tablo.ziller)
            zil_yaz(zil.saat, zil.etiket, tablo.gunler, "", 1, zil.tur, zil.sira, tablo.kapsam);
    }
    islem.commit();
}

std::vector<Tatil> Depo::tatiller() const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "SELECT id, tarih, aciklama FROM tatiller ORDER BY tarih");
    std::vector<Tatil> liste;
    while (sorgu.executeStep()) {
        liste.push_back(
            {sorgu.getColumn("id").getInt64(), metin(sorgu, "tarih"), metin(sorgu, "aciklama")});
    }
    return liste;
}

// A date that is already stored is skipped without error. The 0 id is never written, because the
// table assigns its own id.
void Depo::tatil_ekle(const std::string& tarih, const std::string& aciklama) {
    std::lock_guard kilit(kilit_);
    tatil_yaz({0, tarih, aciklama});
}

void Depo::tatil_yaz(const Tatil& tatil) {
    SQLite::Statement sorgu(baglanti,
                            "INSERT OR IGNORE INTO tatiller (tarih, aciklama) VALUES (?, ?)");
    sorgu.bind(1, tatil.tarih);
    sorgu.bind(2, tatil.aciklama);
    sorgu.exec();
}

void Depo::tatil_sil(std::int64_t tid) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM tatiller WHERE id = ?");
    sorgu.bind(1, tid);
    sorgu.exec();
}

// Matches the exact tarih text without parsing it, so the date must be written the way it was
// stored.
bool Depo::tatil_mi(const std::string& tarih) const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "SELECT 1 FROM tatiller WHERE tarih = ? LIMIT 1");
    sorgu.bind(1, tarih);
    return sorgu.executeStep();
}

// Tests that the file can be written: the INSERT needs a write lock and throws when the file is
// read-only or stays locked past the busy timeout.
void Depo::yazma_denemesi() {
    std::lock_guard kilit(kilit_);
    // The transaction is never committed: its destructor rolls the update back.
    SQLite::Transaction islem(baglanti);
    baglanti.exec("INSERT OR REPLACE INTO ayarlar (anahtar, deger) VALUES ('yazma_denemesi', '')");
}

}  // namespace vz
