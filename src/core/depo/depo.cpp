/*
 * Keeps the program's data in one SQLite file: bells, holiday periods, settings, ring history, day
 * plans with their date assignments and exam windows, and announcements. The writable constructor
 * brings an older file up to the current schema in one transaction. The read-only constructor
 * skips that step, so readers of tables an old file lacks return built-in plans or empty lists.
 * Methods that use the connection take kilit_ themselves or through the method they call, while
 * the *_yaz helpers assume the caller already holds it, which lets batch methods put many writes
 * in one transaction. Most writes then call degisti, which runs the single listener set by
 * degisince, and degisiklik_sayaci lets pollers notice commits from this or any other connection.
 */
#include "depo/depo.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace vz {

namespace {

// How long, in milliseconds, a statement waits on a file another connection has locked before
// SQLite gives up with a busy error; both constructors pass it.
constexpr int MESGUL_BEKLEME_MS = 5000;
// Longer than the coarsest file system clock a data folder may sit on (FAT's two seconds).
constexpr std::int64_t KESIN_BAKIS_PAYI_NS = 3'000'000'000;

// IF NOT EXISTS lets this run on every open, but tables that already exist keep their old shape,
// which is why semayi_hazirla adds missing ziller columns and rebuilds tatiller afterwards.
// `gunler` holds one character per weekday, '1' where the bell rings (see gunu_kapsar), and
// bekleyen_toren_kaydi can hold at most one row, since its CHECK pins the id to 1.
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
    tarih    TEXT NOT NULL,
    aciklama TEXT NOT NULL DEFAULT '',
    bitis    TEXT NOT NULL,
    UNIQUE (tarih, bitis),
    CHECK (bitis >= tarih)
);
CREATE TABLE IF NOT EXISTS ayarlar (
    anahtar TEXT PRIMARY KEY,
    deger   TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS bekleyen_toren_kaydi (
    id     INTEGER PRIMARY KEY CHECK (id = 1),
    icerik TEXT NOT NULL
);
)sql";

// The ring history, added in a later version: made here for new and old files alike. `durum`
// holds the stable code of durum_kodu; `zaman` sorts as text in time order.
constexpr const char* GECMIS_SEMASI = R"sql(
CREATE TABLE IF NOT EXISTS calma_gecmisi (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    zaman   TEXT NOT NULL,
    etiket  TEXT NOT NULL DEFAULT '',
    ses     TEXT NOT NULL DEFAULT '',
    seviye  INTEGER NOT NULL DEFAULT 0,
    durum   TEXT NOT NULL,
    neden   TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS calma_gecmisi_zaman ON calma_gecmisi (zaman);
)sql";

// The day plans, added in a later version. The two tables of the timetable before them become
// the two built-in plans under their old keys, so every stored bell keeps its plan and its days.
constexpr const char* PLAN_SEMASI = R"sql(
CREATE TABLE IF NOT EXISTS planlar (
    anahtar TEXT PRIMARY KEY,
    ad      TEXT NOT NULL,
    renk    TEXT NOT NULL DEFAULT '',
    sira    INTEGER NOT NULL DEFAULT 0
);
INSERT OR IGNORE INTO planlar (anahtar, ad, renk, sira) VALUES
    ('ici', 'Hafta İçi', '#2f6fdf', 0),
    ('sonu', 'Hafta Sonu', '#2e9d5b', 1);
CREATE TABLE IF NOT EXISTS plan_atamalari (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    tarih TEXT NOT NULL,
    bitis TEXT NOT NULL,
    plan  TEXT NOT NULL,
    CHECK (bitis >= tarih)
);
CREATE TABLE IF NOT EXISTS sinav_pencereleri (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    baslangic TEXT NOT NULL,
    bitis     TEXT NOT NULL,
    turler    TEXT NOT NULL DEFAULT '',
    CHECK (bitis > baslangic)
);
)sql";

// The announcements, added in a later version; older files gain the table empty.
constexpr const char* ANONS_SEMASI = R"sql(
CREATE TABLE IF NOT EXISTS anonslar (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    ad     TEXT NOT NULL,
    metin  TEXT NOT NULL DEFAULT '',
    dosya  TEXT NOT NULL DEFAULT '',
    tarih  TEXT NOT NULL DEFAULT '',
    gunler TEXT NOT NULL DEFAULT '',
    saat   TEXT NOT NULL,
    aktif  INTEGER NOT NULL DEFAULT 1
);
)sql";

// Reads the named column of the current row as a string; every TEXT column below is read through
// it.
std::string metin(const SQLite::Statement& sorgu, const char* sutun) {
    return sorgu.getColumn(sutun).getString();
}

// Resets a kept statement when its reading ends, also on a failure, so it holds no read lock.
struct Sifirla {
    // The guard must be declared before bind and before the first executeStep, so that every
    // return path, including a throw, resets the statement.
    SQLite::Statement& sorgu;
    // tryReset reports failure through its return code instead of throwing, so a destructor
    // running during an exception cannot throw a second one.
    ~Sifirla() { sorgu.tryReset(); }
};

// A statement compiled at its first use and kept: the scheduler runs these every minute.
SQLite::Statement& saklanan(std::optional<SQLite::Statement>& yer, SQLite::Database& baglanti,
                            const char* sql) {
    // Compilation happens once per slot, and later calls get the same statement back with its
    // bindings and cursor. Callers therefore hold kilit_ while using it and reset it with Sifirla.
    if (!yer) yer.emplace(baglanti, sql);
    return *yer;
}

// Finds the built-in default of a setting by a linear scan of VARSAYILAN_AYARLAR and gives nullptr
// when the key has none, so that ayar falls back to its caller's default.
const char* varsayilan_deger(const std::string& anahtar) {
    for (const auto& ayar : VARSAYILAN_AYARLAR)
        if (anahtar == ayar.anahtar) return ayar.deger;
    return nullptr;
}

}  // namespace

// These are the only plans treated as built in: plan_sil refuses them, and planlar shows them when
// a read-only file lacks the table.
bool yerlesik_plan(const std::string& anahtar) {
    return anahtar == HAFTA_ICI_PLANI || anahtar == HAFTA_SONU_PLANI;
}

// Any string that is not exactly seven characters counts as every day, so an empty or malformed
// `gunler` never silences a bell. Otherwise the character at the weekday index decides: with
// "1111100", day 5 reads '0' and gives false, while day 0 reads '1' and gives true. The index is
// not checked, so haftanin_gunu must be 0 to 6.
bool gunu_kapsar(const std::string& gunler, int haftanin_gunu) {
    return gunler.size() != 7 || gunler[static_cast<size_t>(haftanin_gunu)] == '1';
}

// Opens or creates the file for writing and brings its schema up to date before any other call can
// reach it.
Depo::Depo(std::filesystem::path yol)
    : yol_(std::move(yol)),
      baglanti(yol_metni(yol_), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, MESGUL_BEKLEME_MS) {
    semayi_hazirla();
}

// Opens the file for reading only and skips semayi_hazirla, since that method writes. Readers
// below therefore test with tablo_var for tables an older file may lack. Without OPEN_CREATE, a
// missing file makes the SQLiteCpp constructor throw.
Depo::Depo(std::filesystem::path yol, SaltOkunur)
    : yol_(std::move(yol)),
      baglanti(yol_metni(yol_), SQLite::OPEN_READONLY, MESGUL_BEKLEME_MS),
      salt_okunur_(true) {}

// True when sqlite_master lists a table of this name. It is consulted only in read-only mode,
// where the schema was never upgraded.
bool Depo::tablo_var(const char* ad) const {
    SQLite::Statement sorgu(baglanti,
                            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    sorgu.bind(1, ad);
    return sorgu.executeStep();
}

void Depo::semayi_hazirla() {
    // The whole upgrade runs under the lock and in one transaction, so a failure at any step rolls
    // the file back to its old shape and the constructor throws.
    std::lock_guard kilit(kilit_);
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
    // These scripts run after the column additions and are idempotent through IF NOT EXISTS and
    // INSERT OR IGNORE, so reopening a current file changes nothing.
    baglanti.exec(GECMIS_SEMASI);
    baglanti.exec(PLAN_SEMASI);
    baglanti.exec(ANONS_SEMASI);

    // Runs inside the same transaction, so a failed rebuild of tatiller leaves the old table in
    // place.
    tatil_donemlerine_yukselt();

    // A key added in a later version reaches older files; stored values are never overwritten.
    SQLite::Statement ekle(baglanti,
                           "INSERT OR IGNORE INTO ayarlar (anahtar, deger) VALUES (?, ?)");
    // One compiled insert serves every default: reset after each exec lets the next bind and exec
    // run it again. Each key already stored is left as it is.
    for (const auto& ayar : VARSAYILAN_AYARLAR) {
        ekle.bind(1, ayar.anahtar);
        ekle.bind(2, ayar.deger);
        ekle.exec();
        ekle.reset();
    }
    // Nothing here calls degisti: the schema work is no user change, and no listener can be set
    // yet while the constructor runs.
    islem.commit();
}

// Holidays became periods: a table of single dates (`tarih` UNIQUE, no `bitis`) is rebuilt with
// each old date as a one-day period, ids and descriptions kept. The index on the last day keeps
// the scheduler's holiday test to a short range of the holidays still ahead.
void Depo::tatil_donemlerine_yukselt() {
    // An old table is recognised by the absence of the `bitis` column; a current one skips
    // straight to the index.
    bool bitis_var = false;
    SQLite::Statement bilgi(baglanti, "PRAGMA table_info(tatiller)");
    while (bilgi.executeStep()) bitis_var = bitis_var || metin(bilgi, "name") == "bitis";
    if (!bitis_var) {
        // The new table is built beside the old one and filled from it with bitis equal to tarih,
        // so each old date becomes a one-day period, and copying id keeps each holiday's id.
        baglanti.exec(R"sql(
CREATE TABLE tatiller_yeni (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    tarih    TEXT NOT NULL,
    aciklama TEXT NOT NULL DEFAULT '',
    bitis    TEXT NOT NULL,
    UNIQUE (tarih, bitis),
    CHECK (bitis >= tarih)
);
INSERT INTO tatiller_yeni (id, tarih, aciklama, bitis)
    SELECT id, tarih, aciklama, tarih FROM tatiller;
)sql");
        // Dropping the old table drops its counter too, and ids of deleted holidays would come
        // back: the new table goes on from the old counter.
        const std::int64_t sayac = baglanti
                                       .execAndGet(
                                           "SELECT coalesce(max(seq), 0) FROM sqlite_sequence "
                                           "WHERE name IN ('tatiller', 'tatiller_yeni')")
                                       .getInt64();
        // After the rename, the DELETE removes whatever sequence row now carries the name
        // 'tatiller', so the insert below leaves exactly one. For example, if the old counter
        // stood at 15 but the highest remaining id is 13, sayac is 15 and the next holiday gets
        // 16, not 14.
        baglanti.exec(R"sql(
DROP TABLE tatiller;
ALTER TABLE tatiller_yeni RENAME TO tatiller;
DELETE FROM sqlite_sequence WHERE name = 'tatiller';
)sql");
        SQLite::Statement yaz(baglanti,
                              "INSERT INTO sqlite_sequence (name, seq) VALUES ('tatiller', ?)");
        yaz.bind(1, sayac);
        yaz.exec();
    }
    // Runs on every open, also for tables already upgraded. tatil() names this index in INDEXED
    // BY, and that statement fails to prepare when the index is missing.
    baglanti.exec("CREATE INDEX IF NOT EXISTS tatiller_bitis ON tatiller (bitis, tarih)");
}

// Looks first for the stored row, then for the built-in default in VARSAYILAN_AYARLAR, and only
// then uses the caller's varsayilan. A key with a built-in default therefore never yields the
// caller's value: a key absent from the file whose built-in default is "1" returns "1" even when
// asked with "0".
std::optional<std::string> Depo::ayar(const std::string& anahtar,
                                      std::optional<std::string> varsayilan) const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement& sorgu =
        saklanan(ayar_sorgusu_, baglanti, "SELECT deger FROM ayarlar WHERE anahtar = ?");
    // Declared before bind so the kept statement is reset on every return path, including the
    // throwing ones.
    const Sifirla sifirla{sorgu};
    sorgu.bind(1, anahtar);
    if (sorgu.executeStep()) return metin(sorgu, "deger");
    if (const char* deger = varsayilan_deger(anahtar)) return std::string(deger);
    return varsayilan;
}

// The write and the notice both happen under kilit_, so the listener runs while the lock is still
// held.
void Depo::ayar_kaydet(const std::string& anahtar, const std::string& deger) {
    std::lock_guard kilit(kilit_);
    ayar_yaz(anahtar, deger);
    degisti();
}

// Upsert: inserts a new key or replaces the value of an existing one. It takes no lock and sends
// no notice, so callers hold kilit_ and call degisti themselves.
void Depo::ayar_yaz(const std::string& anahtar, const std::string& deger) {
    SQLite::Statement sorgu(baglanti,
                            "INSERT INTO ayarlar (anahtar, deger) VALUES (?, ?) "
                            "ON CONFLICT(anahtar) DO UPDATE SET deger = excluded.deger");
    sorgu.bind(1, anahtar);
    sorgu.bind(2, deger);
    sorgu.exec();
}

// Reads one stored setting, without a lock and without the built-in defaults, for use inside a
// write that already holds kilit_; an absent key gives an empty string.
std::string Depo::ayar_yaz_oku(const std::string& anahtar) {
    SQLite::Statement sorgu(baglanti, "SELECT deger FROM ayarlar WHERE anahtar = ?");
    sorgu.bind(1, anahtar);
    return sorgu.executeStep() ? metin(sorgu, "deger") : std::string();
}

// Numbers are stored as their decimal text, since the value column is TEXT.
void Depo::ayar_kaydet(const std::string& anahtar, long long deger) {
    ayar_kaydet(anahtar, std::to_string(deger));
}

// All pairs are written in one transaction, so either every setting is stored or none is.
// Listeners hear once, after the commit.
void Depo::ayarlari_kaydet(const std::vector<std::pair<std::string, std::string>>& ayarlar) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    for (const auto& [anahtar, deger] : ayarlar) ayar_yaz(anahtar, deger);
    islem.commit();
    degisti();
}

// Sorted by the text of saat, then by sira for bells sharing a time.
std::vector<Zil> Depo::ziller() const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement& sorgu =
        saklanan(ziller_sorgusu_, baglanti,
                 "SELECT id, saat, etiket, gunler, ses, aktif, sira, tur, kapsam "
                 "FROM ziller ORDER BY saat, sira");
    const Sifirla sifirla{sorgu};
    std::vector<Zil> liste;
    liste.reserve(96);  // the most the timetable editor writes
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

// Decides whether the cheap stamp check is enough. An exact look is needed when the stamps could
// not be read, when they differ from those of the last exact look, or when the newest stamp lies
// less than KESIN_BAKIS_PAYI_NS before that look, since a commit in the same clock tick would
// leave the stamps unchanged. For example, with the last look at 10.0 s and the newest stamp at
// 8.5 s, the gap of 1.5 s is under 3 s and gives true. With the stamp at 6.0 s, the gap of 4 s
// keeps the cached version.
bool kesin_bakis_gerekir(const std::optional<DosyaDamgalari>& simdi,
                         const std::optional<DosyaDamgalari>& son,
                         std::int64_t son_kesin_bakis_ns) {
    if (!simdi || simdi != son) return true;
    const std::int64_t en_yeni = std::max(simdi->vt.degisme_ns, simdi->wal.degisme_ns);
    return son_kesin_bakis_ns - en_yeni < KESIN_BAKIS_PAYI_NS;
}

std::int64_t Depo::degisiklik_sayaci() const {
    // Asked twice a second all day long. SQLite's data_version has to start a read transaction
    // (file locks, journal checks, a header read) to learn of other connections' commits; the
    // stamps of the file and its write-ahead log cost two system calls and rule such a commit out,
    // except one within the same tick of the file system's clock as the stamps of the last exact
    // look. So the exact look runs whenever a stamp moved or was that recent, or cannot be read.
    std::optional<DosyaDamgalari> damgalar;
    // Nanoseconds since the epoch; stored as son_kesin_bakis_ns_ and compared against degisme_ns
    // in kesin_bakis_gerekir.
    const auto simdi = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // The stamps are read before kilit_ is taken, so the two system calls do not run under the
    // lock.
    auto vt = platform::dosya_damgasi(yol_);
    std::filesystem::path wal_yolu = yol_;
    // In WAL mode commits land in the write-ahead log beside the file, so its stamp can move while
    // the main file's stays.
    wal_yolu += "-wal";
    auto wal = platform::dosya_damgasi(wal_yolu);
    // If either stamp cannot be read, damgalar stays empty, and that forces the exact look.
    if (vt && wal) damgalar = DosyaDamgalari{*vt, *wal};

    std::lock_guard kilit(kilit_);
    if (kesin_bakis_gerekir(damgalar, son_damgalar_, son_kesin_bakis_ns_)) {
        SQLite::Statement& surum = saklanan(surum_sorgusu_, baglanti, "PRAGMA data_version");
        const Sifirla sifirla{surum};
        surum.executeStep();
        son_surum_ = surum.getColumn(0).getInt64();
        son_damgalar_ = damgalar;
        son_kesin_bakis_ns_ = simdi;
    }
    // This connection's own writes raise its total of changed rows; a commit by any other
    // connection (another program editing the file) raises SQLite's data_version.
    return (son_surum_ << 32) + baglanti.getTotalChanges();
}

// The id is read in the same locked section as the insert, so no other insert on this connection
// can come between the insert and getLastInsertRowid.
std::int64_t Depo::zil_ekle(const std::string& saat, const std::string& etiket,
                            const std::string& gunler, const std::string& ses, int aktif,
                            const std::string& tur, int sira, const std::string& kapsam) {
    std::lock_guard kilit(kilit_);
    const std::int64_t id = zil_yaz(saat, etiket, gunler, ses, aktif, tur, sira, kapsam);
    degisti();
    return id;
}

// Unlocked insert shared by zil_ekle and program_kaydet; returns the id SQLite assigned.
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
    return baglanti.getLastInsertRowid();
}

// Rewrites every field except sira and kapsam, so an edited bell keeps its place and its plan. An
// unknown zid updates no row but still calls the listener.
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
    degisti();
}

// Changes only the aktif flag; as with the other single-row writes, an unknown id still notifies.
void Depo::zil_aktiflik(std::int64_t zid, int aktif) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "UPDATE ziller SET aktif = ? WHERE id = ?");
    sorgu.bind(1, aktif);
    sorgu.bind(2, zid);
    sorgu.exec();
    degisti();
}

void Depo::zil_sil(std::int64_t zid) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM ziller WHERE id = ?");
    sorgu.bind(1, zid);
    sorgu.exec();
    degisti();
}

// Removes the bells of every plan at once; the program_gunler_ and ders_sayisi_ settings stay.
void Depo::tum_zilleri_sil() {
    std::lock_guard kilit(kilit_);
    baglanti.exec("DELETE FROM ziller");
    degisti();
}

void Depo::program_kaydet(const std::vector<ProgramTablosu>& tablolar) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    // The other plans' bells stay: the tables given replace only their own plans (and bells of
    // no plan at all, which nothing could ring).
    baglanti.exec("DELETE FROM ziller WHERE kapsam NOT IN (SELECT anahtar FROM planlar)");
    // Every given plan's old bells are deleted before any new ones are written. A plan listed
    // twice therefore ends with both tables' bells, while its settings keep the last table's
    // values.
    SQLite::Statement sil(baglanti, "DELETE FROM ziller WHERE kapsam = ?");
    for (const ProgramTablosu& tablo : tablolar) {
        sil.bind(1, tablo.kapsam);
        sil.exec();
        sil.reset();
    }
    for (const ProgramTablosu& tablo : tablolar) {
        // Every new bell takes its table's days with an empty ses and aktif set to 1, so the days
        // stored for a plan and on each of its bells agree.
        ayar_yaz("program_gunler_" + tablo.kapsam, tablo.gunler);
        ayar_yaz("ders_sayisi_" + tablo.kapsam, std::to_string(tablo.ders_sayisi));
        for (const auto& zil : tablo.ziller)
            zil_yaz(zil.saat, zil.etiket, tablo.gunler, "", 1, zil.tur, zil.sira, tablo.kapsam);
    }
    islem.commit();
    degisti();
}

// All holiday periods, past ones included, ordered by first and then last day.
std::vector<Tatil> Depo::tatiller() const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(
        baglanti, "SELECT id, tarih, aciklama, bitis FROM tatiller ORDER BY tarih, bitis");
    std::vector<Tatil> liste;
    while (sorgu.executeStep()) {
        liste.push_back({sorgu.getColumn("id").getInt64(), metin(sorgu, "tarih"),
                         metin(sorgu, "aciklama"), metin(sorgu, "bitis")});
    }
    return liste;
}

// A single day is stored as a period whose first and last days match. A date already inside a
// stored period is skipped without notice.
void Depo::tatil_ekle(const std::string& tarih, const std::string& aciklama) {
    donem_ekle(tarih, tarih, aciklama);
}

// True only when a row was added, and listeners hear only then.
bool Depo::donem_ekle(const std::string& tarih, const std::string& bitis,
                      const std::string& aciklama) {
    std::lock_guard kilit(kilit_);
    const bool eklendi = donem_yaz({tarih, bitis, aciklama});
    if (eklendi) degisti();
    return eklendi;
}

// All periods go in one transaction, and each is counted as added or as already covered. For
// example, three periods of which one lies inside a stored holiday give eklenen 2, tekrar 1 and a
// single notice.
TatilEklemeSonucu Depo::tatilleri_ekle(const std::vector<TatilDonemi>& tatiller) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    TatilEklemeSonucu sonuc;
    for (const TatilDonemi& donem : tatiller) ++(donem_yaz(donem) ? sonuc.eklenen : sonuc.tekrar);
    islem.commit();
    if (sonuc.eklenen > 0) degisti();
    return sonuc;
}

bool Depo::donem_yaz(const TatilDonemi& donem) {
    // A holiday inside a stored one would add no silent day, only a second row to delete.
    SQLite::Statement kapsayan(baglanti,
                               "SELECT 1 FROM tatiller WHERE tarih <= ? AND bitis >= ? LIMIT 1");
    kapsayan.bind(1, donem.tarih);
    kapsayan.bind(2, donem.bitis);
    // Only full containment blocks the insert, with dates compared as text: a period that merely
    // overlaps a stored one, or contains it, is added. A period whose bitis comes before its tarih
    // passes this test and then fails the table's CHECK, which throws.
    if (kapsayan.executeStep()) return false;
    SQLite::Statement sorgu(baglanti,
                            "INSERT INTO tatiller (tarih, bitis, aciklama) VALUES (?, ?, ?)");
    sorgu.bind(1, donem.tarih);
    sorgu.bind(2, donem.bitis);
    sorgu.bind(3, donem.aciklama);
    sorgu.exec();
    return true;
}

void Depo::tatil_sil(std::int64_t tid) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM tatiller WHERE id = ?");
    sorgu.bind(1, tid);
    sorgu.exec();
    degisti();
}

std::optional<Tatil> Depo::tatil(const std::string& tarih) const {
    std::lock_guard kilit(kilit_);
    // Walks the index from the date onwards, so past holidays cost nothing however many there are.
    SQLite::Statement& sorgu =
        saklanan(tatil_sorgusu_, baglanti,
                 "SELECT id, tarih, aciklama, bitis FROM tatiller INDEXED BY "
                 "tatiller_bitis WHERE bitis >= ?1 AND tarih <= ?1 "
                 "ORDER BY bitis, tarih LIMIT 1");
    const Sifirla sifirla{sorgu};
    // ?1 appears twice, so one bind sets both bounds. Of the periods covering the date, the one
    // ending soonest comes back.
    sorgu.bind(1, tarih);
    if (!sorgu.executeStep()) return std::nullopt;
    return Tatil{sorgu.getColumn("id").getInt64(), metin(sorgu, "tarih"), metin(sorgu, "aciklama"),
                 metin(sorgu, "bitis")};
}

// Any stored period covering the date counts.
bool Depo::tatil_mi(const std::string& tarih) const { return tatil(tarih).has_value(); }

void Depo::gecmise_ekle(const CalmaKaydi& kayit, bool kacirilanin_yerine) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    // With kacirilanin_yerine set, Kacirildi records of the same zaman and etiket are removed
    // first, so the new record takes their place instead of standing beside them.
    if (kacirilanin_yerine) {
        SQLite::Statement sil(
            baglanti, "DELETE FROM calma_gecmisi WHERE zaman = ? AND etiket = ? AND durum = ?");
        sil.bind(1, kayit.zaman);
        sil.bind(2, kayit.etiket);
        sil.bind(3, durum_kodu(ZilDurumu::Kacirildi));
        sil.exec();
    }
    SQLite::Statement ekle(baglanti,
                           "INSERT INTO calma_gecmisi (zaman, etiket, ses, seviye, durum, neden) "
                           "VALUES (?, ?, ?, ?, ?, ?)");
    ekle.bind(1, kayit.zaman);
    ekle.bind(2, kayit.etiket);
    ekle.bind(3, kayit.ses);
    ekle.bind(4, kayit.seviye);
    ekle.bind(5, durum_kodu(kayit.durum));
    ekle.bind(6, kayit.neden);
    ekle.exec();
    // Rows dated before the cut-off day go; a record without a readable date deletes nothing,
    // since date() then gives NULL and no row compares with it.
    SQLite::Statement eskileri_sil(
        baglanti, "DELETE FROM calma_gecmisi WHERE zaman < date(substr(?, 1, 10), ?)");
    eskileri_sil.bind(1, kayit.zaman);
    // If GECMIS_GUN were 30, the modifier would be "-30 days", and every row whose zaman sorts
    // before the day thirty days before the new record's date would be removed.
    eskileri_sil.bind(2, "-" + std::to_string(GECMIS_GUN) + " days");
    eskileri_sil.exec();
    islem.commit();
}

// zaman is compared as text, so ilk_tarih may be just a date: all records from that day on come
// back, newest first, with id breaking ties between records of the same time.
std::vector<CalmaKaydi> Depo::gecmis(const std::string& ilk_tarih) const {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti,
                            "SELECT id, zaman, etiket, ses, seviye, durum, neden FROM "
                            "calma_gecmisi WHERE zaman >= ? ORDER BY zaman DESC, id DESC");
    sorgu.bind(1, ilk_tarih);
    std::vector<CalmaKaydi> liste;
    while (sorgu.executeStep()) {
        CalmaKaydi k;
        k.id = sorgu.getColumn("id").getInt64();
        k.zaman = metin(sorgu, "zaman");
        k.etiket = metin(sorgu, "etiket");
        k.ses = metin(sorgu, "ses");
        k.seviye = sorgu.getColumn("seviye").getInt();
        k.durum = durum_kodundan(metin(sorgu, "durum"));
        k.neden = metin(sorgu, "neden");
        liste.push_back(std::move(k));
    }
    return liste;
}

std::vector<Plan> Depo::planlar() const {
    std::lock_guard kilit(kilit_);
    std::vector<Plan> liste;
    // A read-only file from before the plans has no planlar table. Its bells are then shown under
    // the two built-in plans, with the names, colours and order PLAN_SEMASI would insert.
    if (salt_okunur_ && !tablo_var("planlar"))
        return {{HAFTA_ICI_PLANI, "Hafta İçi", "#2f6fdf", 0},
                {HAFTA_SONU_PLANI, "Hafta Sonu", "#2e9d5b", 1}};
    SQLite::Statement sorgu(baglanti,
                            "SELECT anahtar, ad, renk, sira FROM planlar ORDER BY sira, anahtar");
    while (sorgu.executeStep())
        liste.push_back({metin(sorgu, "anahtar"), metin(sorgu, "ad"), metin(sorgu, "renk"),
                         sorgu.getColumn("sira").getInt()});
    return liste;
}

std::string Depo::plan_ekle(const std::string& ad, const std::string& renk) {
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    // Keys are never reused, so a deleted plan's leftovers (a backup, a setting) never name a
    // new one.
    std::int64_t no = 3;
    {
        // Only keys of the form p followed by digits count. The part after 'p' is cast to an
        // integer, so p10 outranks p9 even though it sorts lower as text.
        SQLite::Statement sorgu(baglanti,
                                "SELECT coalesce(max(CAST(substr(anahtar, 2) AS INTEGER)), 2) "
                                "FROM planlar WHERE anahtar GLOB 'p[0-9]*'");
        sorgu.executeStep();
        no = sorgu.getColumn(0).getInt64() + 1;
    }
    const std::string son = ayar_yaz_oku("plan_sayaci");
    // plan_sayaci remembers the highest number ever handed out, so deleting the newest plan does
    // not free its key. For example, after making p3 and p4 and deleting p4, the query gives 4 and
    // the counter gives 5, so the new key is p5.
    if (!son.empty()) no = std::max<std::int64_t>(no, std::stoll(son) + 1);
    const std::string anahtar = "p" + std::to_string(no);
    SQLite::Statement ekle(baglanti,
                           "INSERT INTO planlar (anahtar, ad, renk, sira) VALUES (?, ?, ?, "
                           "(SELECT coalesce(max(sira), 0) + 1 FROM planlar))");
    ekle.bind(1, anahtar);
    ekle.bind(2, ad);
    ekle.bind(3, renk);
    ekle.exec();
    ayar_yaz("plan_sayaci", std::to_string(no));
    // A new plan rings only where it is assigned until the user gives it weekdays.
    ayar_yaz("program_gunler_" + anahtar, "0000000");
    islem.commit();
    degisti();
    return anahtar;
}

// Renames or recolours only; the key stays, so the bells, assignments and settings that name the
// plan are untouched.
void Depo::plan_guncelle(const std::string& anahtar, const std::string& ad,
                         const std::string& renk) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "UPDATE planlar SET ad = ?, renk = ? WHERE anahtar = ?");
    sorgu.bind(1, ad);
    sorgu.bind(2, renk);
    sorgu.bind(3, anahtar);
    sorgu.exec();
    degisti();
}

void Depo::plan_sil(const std::string& anahtar) {
    // The check comes before the lock and the transaction, so refusing a built-in plan touches
    // nothing.
    if (yerlesik_plan(anahtar))
        throw std::invalid_argument("Hafta İçi ve Hafta Sonu planları silinemez.");
    std::lock_guard kilit(kilit_);
    SQLite::Transaction islem(baglanti);
    // Everything tied to the plan goes in one transaction. That covers the plan row, its bells,
    // its date assignments, its two settings, and a bugun_plani setting whose text from the
    // twelfth character on equals the key.
    for (const char* sql :
         {"DELETE FROM planlar WHERE anahtar = ?1", "DELETE FROM ziller WHERE kapsam = ?1",
          "DELETE FROM plan_atamalari WHERE plan = ?1",
          "DELETE FROM ayarlar WHERE anahtar IN ('program_gunler_' || ?1, 'ders_sayisi_' || ?1)",
          "DELETE FROM ayarlar WHERE anahtar = 'bugun_plani' AND substr(deger, 12) = ?1"}) {
        // Each statement uses ?1 wherever the key is needed, so one bind serves every occurrence.
        SQLite::Statement sorgu(baglanti, sql);
        sorgu.bind(1, anahtar);
        sorgu.exec();
    }
    islem.commit();
    degisti();
}

std::vector<PlanAtamasi> Depo::plan_atamalari() const {
    std::lock_guard kilit(kilit_);
    std::vector<PlanAtamasi> liste;
    // Empty when a read-only file predates the table; otherwise rows are ordered by first day,
    // last day and then id.
    if (salt_okunur_ && !tablo_var("plan_atamalari")) return liste;
    SQLite::Statement sorgu(
        baglanti, "SELECT id, tarih, bitis, plan FROM plan_atamalari ORDER BY tarih, bitis, id");
    while (sorgu.executeStep())
        liste.push_back({sorgu.getColumn("id").getInt64(), metin(sorgu, "tarih"),
                         metin(sorgu, "bitis"), metin(sorgu, "plan")});
    return liste;
}

// Overlapping assignments are stored as given; a bitis before tarih fails the table's CHECK and
// throws.
std::int64_t Depo::plan_ata(const std::string& tarih, const std::string& bitis,
                            const std::string& plan) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti,
                            "INSERT INTO plan_atamalari (tarih, bitis, plan) VALUES (?, ?, ?)");
    sorgu.bind(1, tarih);
    sorgu.bind(2, bitis);
    sorgu.bind(3, plan);
    sorgu.exec();
    const std::int64_t id = baglanti.getLastInsertRowid();
    degisti();
    return id;
}

void Depo::plan_atamasi_sil(std::int64_t id) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM plan_atamalari WHERE id = ?");
    sorgu.bind(1, id);
    sorgu.exec();
    degisti();
}

std::vector<SinavPenceresi> Depo::sinav_pencereleri() const {
    std::lock_guard kilit(kilit_);
    std::vector<SinavPenceresi> liste;
    // Empty when a read-only file predates the table.
    if (salt_okunur_ && !tablo_var("sinav_pencereleri")) return liste;
    SQLite::Statement sorgu(baglanti,
                            "SELECT id, baslangic, bitis, turler FROM sinav_pencereleri "
                            "ORDER BY baslangic, id");
    while (sorgu.executeStep())
        liste.push_back({sorgu.getColumn("id").getInt64(), metin(sorgu, "baslangic"),
                         metin(sorgu, "bitis"), metin(sorgu, "turler")});
    return liste;
}

// bitis must be strictly after baslangic, unlike the >= of the date tables, or the CHECK throws.
std::int64_t Depo::sinav_penceresi_ekle(const std::string& baslangic, const std::string& bitis,
                                        const std::string& turler) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(
        baglanti, "INSERT INTO sinav_pencereleri (baslangic, bitis, turler) VALUES (?, ?, ?)");
    sorgu.bind(1, baslangic);
    sorgu.bind(2, bitis);
    sorgu.bind(3, turler);
    sorgu.exec();
    const std::int64_t id = baglanti.getLastInsertRowid();
    degisti();
    return id;
}

void Depo::sinav_penceresi_sil(std::int64_t id) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM sinav_pencereleri WHERE id = ?");
    sorgu.bind(1, id);
    sorgu.exec();
    degisti();
}

GunPlaniVerisi Depo::gun_plani_verisi() const {
    // Each part takes the lock on its own, so another thread's write can fall between two of them,
    // and the parts may then reflect different moments.
    GunPlaniVerisi veri;
    veri.ziller = ziller();
    veri.tatiller = tatiller();
    veri.planlar = planlar();
    veri.atamalar = plan_atamalari();
    veri.pencereler = sinav_pencereleri();
    // A plan with neither a stored program_gunler_ setting nor a built-in default is left out of
    // plan_gunleri.
    for (const Plan& plan : veri.planlar)
        if (auto gunler = ayar("program_gunler_" + plan.anahtar))
            veri.plan_gunleri[plan.anahtar] = *gunler;
    // The "" default makes an absent setting read as empty.
    veri.bugun_plani = ayar(BUGUN_PLANI_AYARI, "").value_or("");
    veri.atlanan_zil = ayar(ATLANAN_ZIL_AYARI, "").value_or("");
    return veri;
}

// There is a single listener slot, so a new callback replaces the previous one. The slot is
// guarded by dinleyici_kilidi_, separate from kilit_.
void Depo::degisince(std::function<void()> geri) {
    std::lock_guard kilit(dinleyici_kilidi_);
    degisince_ = std::move(geri);
}

// Every caller reaches this while still holding kilit_, so the listener runs inside the caller's
// locked section.
void Depo::degisti() {
    std::lock_guard kilit(dinleyici_kilidi_);
    if (degisince_) degisince_();
}

// Probes whether the file accepts writes: a read-only file, or a lock that outlasts the busy
// timeout, makes the insert throw, and on success nothing stays because the uncommitted
// transaction rolls back.
void Depo::yazma_denemesi() {
    std::lock_guard kilit(kilit_);
    // The transaction is never committed: its destructor rolls the update back.
    SQLite::Transaction islem(baglanti);
    baglanti.exec("INSERT OR REPLACE INTO ayarlar (anahtar, deger) VALUES ('yazma_denemesi', '')");
}

std::vector<Anons> Depo::anonslar() const {
    std::lock_guard kilit(kilit_);
    std::vector<Anons> liste;
    // Empty when a read-only file predates the table; otherwise ordered by id.
    if (salt_okunur_ && !tablo_var("anonslar")) return liste;
    SQLite::Statement sorgu(baglanti,
                            "SELECT id, ad, metin, dosya, tarih, gunler, saat, aktif FROM anonslar "
                            "ORDER BY id");
    while (sorgu.executeStep())
        liste.push_back({sorgu.getColumn("id").getInt64(), metin(sorgu, "ad"),
                         metin(sorgu, "metin"), metin(sorgu, "dosya"), metin(sorgu, "tarih"),
                         metin(sorgu, "gunler"), metin(sorgu, "saat"),
                         sorgu.getColumn("aktif").getInt()});
    return liste;
}

namespace {

// An announcement's fields as the first seven parameters of an insert or an update.
void anonsu_bagla(SQLite::Statement& sorgu, const Anons& a) {
    // The parameter order must match the column lists in anons_yaz and anons_guncelle; the update
    // then binds id as the eighth.
    sorgu.bind(1, a.ad);
    sorgu.bind(2, a.metin);
    sorgu.bind(3, a.dosya);
    sorgu.bind(4, a.tarih);
    sorgu.bind(5, a.gunler);
    sorgu.bind(6, a.saat);
    sorgu.bind(7, a.aktif);
}

}  // namespace

// Unlocked insert; the caller holds kilit_ and reads the new id afterwards.
void Depo::anons_yaz(const Anons& a) {
    SQLite::Statement sorgu(baglanti,
                            "INSERT INTO anonslar (ad, metin, dosya, tarih, gunler, saat, aktif) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)");
    anonsu_bagla(sorgu, a);
    sorgu.exec();
}

// The id is read under the same lock as the insert, so no other insert on this connection can come
// between them.
std::int64_t Depo::anons_ekle(const Anons& anons) {
    std::lock_guard kilit(kilit_);
    anons_yaz(anons);
    const std::int64_t id = baglanti.getLastInsertRowid();
    degisti();
    return id;
}

// a.id selects the row; an unknown id changes nothing but still notifies.
void Depo::anons_guncelle(const Anons& a) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti,
                            "UPDATE anonslar SET ad = ?, metin = ?, dosya = ?, tarih = ?, "
                            "gunler = ?, saat = ?, aktif = ? WHERE id = ?");
    anonsu_bagla(sorgu, a);
    sorgu.bind(8, a.id);
    sorgu.exec();
    degisti();
}

// An unknown id deletes nothing but still calls the listener.
void Depo::anons_sil(std::int64_t id) {
    std::lock_guard kilit(kilit_);
    SQLite::Statement sorgu(baglanti, "DELETE FROM anonslar WHERE id = ?");
    sorgu.bind(1, id);
    sorgu.exec();
    degisti();
}

}  // namespace vz
