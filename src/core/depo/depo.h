#pragma once
// The store: one SQLite database holding the bells, the holidays and the settings. One connection
// serves the UI thread and the scheduler thread; a mutex of the store runs the operations one at a
// time. Database failures reach the caller as SQLite::Exception with SQLite's message.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sistem/platform.h"
#include "sistem/yollar.h"
#include "takvim/tatil_takvimi.h"
#include "zamanlama/calma.h"

namespace vz {

// A row of `ziller`.
struct Zil {
    std::int64_t id = 0;
    std::string saat;
    std::string etiket;
    std::string gunler;
    std::string ses;
    int aktif = 1;
    int sira = 0;
    std::string tur;
    std::string kapsam = "ici";
};

// Whether a bell of this day mask rings on the weekday (0 Monday .. 6 Sunday): a mask of any length
// other than seven lets it ring every day.
bool gunu_kapsar(const std::string& gunler, int haftanin_gunu);

// The stamps of a database file and of its write-ahead log.
struct DosyaDamgalari {
    platform::DosyaDamgasi vt, wal;
    bool operator==(const DosyaDamgalari&) const = default;
};

// Whether the store must ask SQLite if another connection committed, given the stamps now and at
// the last exact look and when that look began: unless a stamp moved, no commit came since, save
// one within the same tick of the file system's clock as those stamps, which a look that recent
// cannot rule out. Unreadable stamps tell nothing.
bool kesin_bakis_gerekir(const std::optional<DosyaDamgalari>& simdi,
                         const std::optional<DosyaDamgalari>& son, std::int64_t son_kesin_bakis_ns);

// A row of `tatiller`: one day, or a period from `tarih` to `bitis` with both days included.
struct Tatil {
    std::int64_t id = 0;
    std::string tarih;
    std::string aciklama;
    std::string bitis;  // equal to `tarih` for a single day
};

// What adding several holidays did: new rows, and holidays whose every day was already covered.
struct TatilEklemeSonucu {
    int eklenen = 0;
    int tekrar = 0;
};

// One table of the timetable as the editor saves it: its scope ("ici" or "sonu"), day mask, row
// count and bells. Each bell rings on the table's days with the sound of its type.
struct ProgramTablosu {
    struct Zil {
        std::string saat;
        std::string etiket;
        std::string tur;
        int sira = 0;
    };
    std::string kapsam;
    std::string gunler;
    int ders_sayisi = 8;
    std::vector<Zil> ziller;
};

// A row of `planlar`: a day plan, one table of the timetable. Its key is the `kapsam` of its bells;
// the two built-in plans keep the keys of the two tables they were before ("ici", "sonu").
struct Plan {
    std::string anahtar;
    std::string ad;
    std::string renk;  // "#rrggbb"
    int sira = 0;
    bool operator==(const Plan&) const = default;
};

inline constexpr const char* HAFTA_ICI_PLANI = "ici";
inline constexpr const char* HAFTA_SONU_PLANI = "sonu";
// Whether the plan is one of the two that cannot be deleted.
bool yerlesik_plan(const std::string& anahtar);

// A row of `plan_atamalari`: the plan rings on the days from `tarih` to `bitis`, both included,
// in place of the weekly default.
struct PlanAtamasi {
    std::int64_t id = 0;
    std::string tarih;
    std::string bitis;
    std::string plan;
    bool operator==(const PlanAtamasi&) const = default;
};

// A row of `sinav_pencereleri`: from `baslangic` up to (not including) `bitis`, both
// "YYYY-MM-DD HH:MM", only the bells of the kinds in `turler` (type keys, comma separated; empty
// for none) ring.
struct SinavPenceresi {
    std::int64_t id = 0;
    std::string baslangic;
    std::string bitis;
    std::string turler;
    bool operator==(const SinavPenceresi&) const = default;
};

// A row of `anonslar`: an announcement, a recorded file or a Turkish text spoken into a WAV when
// saved, played once on `tarih` at `saat`, or weekly at `saat` on the days of `gunler` (then
// `tarih` is empty). `dosya` is a bare name in the announcements' folder (anons_dizini).
struct Anons {
    std::int64_t id = 0;
    std::string ad;
    std::string metin;  // the text spoken; empty for a recorded file
    std::string dosya;
    std::string tarih;   // "YYYY-MM-DD" for once, empty for weekly
    std::string gunler;  // seven '0'/'1' from Monday, for weekly
    std::string saat;    // "HH:MM"
    int aktif = 1;
    bool haftalik() const { return tarih.empty(); }
    bool operator==(const Anons&) const = default;
};
inline constexpr std::size_t EN_UZUN_ANONS_ADI = 60;

// The settings of the day plans that last only a while: the plan chosen for one day ("YYYY-MM-DD
// key", which ends by itself when the date passes) and the minute whose bells are skipped once
// ("YYYY-MM-DD HH:MM").
inline constexpr const char* BUGUN_PLANI_AYARI = "bugun_plani";
inline constexpr const char* ATLANAN_ZIL_AYARI = "atlanan_zil";
// What a start found wrong with this computer's start-up registration, for the settings page to
// say once; empty or missing when nothing.
inline constexpr const char* BASLANGIC_NOTU_AYARI = "baslangic_notu";
// The output device the sounds play through, by the name the system lists it under; empty or
// missing for the system's default. A device of this computer: kept out of backups.
inline constexpr const char* SES_CIKISI_AYARI = "ses_cikisi";

// Everything that decides which bells ring on a date, read in one go.
struct GunPlaniVerisi {
    std::vector<Zil> ziller;
    std::vector<Tatil> tatiller;
    std::vector<Plan> planlar;
    std::vector<PlanAtamasi> atamalar;
    std::vector<SinavPenceresi> pencereler;
    // Each plan's weekdays as the editor keeps them (program_gunler_<key>).
    std::map<std::string, std::string> plan_gunleri;
    std::string bugun_plani;
    std::string atlanan_zil;
};

// Everything the user set in the store: every setting, bell, holiday, plan, assignment and exam
// window, for backups.
struct DepoIcerigi {
    std::vector<std::pair<std::string, std::string>> ayarlar;
    std::vector<Zil> ziller;
    std::vector<Tatil> tatiller;
    // Empty in a backup written before the day plans: the built-in plans are kept then.
    std::vector<Plan> planlar;
    std::vector<PlanAtamasi> atamalar;
    std::vector<SinavPenceresi> pencereler;
    // Nothing in a backup written before announcements: the stored ones are kept then.
    std::optional<std::vector<Anons>> anonslar;
};

// Raised by a long write the user cancelled; its transaction was rolled back.
class IptalEdildi : public std::runtime_error {
  public:
    IptalEdildi() : std::runtime_error("İşlem iptal edildi.") {}
};

struct VarsayilanAyar {
    const char* anahtar;
    const char* deger;
};

// Every setting the program knows, with its default, in the order they are created.
inline constexpr std::array<VarsayilanAyar, 19> VARSAYILAN_AYARLAR{{
    {"okul_adi", "Okulunuz"},
    {"ses_seviyesi", "90"},
    {"tema", "light"},
    {"otomatik_baslat", "0"},
    {"kucuk_basla", "0"},
    {"tepsiye_kapat", "1"},
    {"sistem_aktif", "1"},
    {"varsayilan_ses", "elektronik_zil.wav"},
    {"ses_ogrenci", "melodik_carpan.wav"},
    {"ses_ogretmen", "klasik_zil.wav"},
    {"ses_cikis", "elektronik_zil.wav"},
    {"sev_ogrenci", "90"},
    {"sev_ogretmen", "90"},
    {"sev_cikis", "90"},
    {"program_gunler_ici", "1111100"},
    {"program_gunler_sonu", "0000011"},
    {"ders_sayisi_ici", "8"},
    {"ders_sayisi_sonu", "8"},
    {"uyanik_tut", "1"},
}};

// How many days the ring history keeps.
inline constexpr int GECMIS_GUN = 90;

class Depo {
  public:
    // Opens (creating when missing) the database at `yol`, creates the tables, upgrades an older
    // `ziller` and adds every missing default setting.
    explicit Depo(std::filesystem::path yol = DB_YOLU());
    struct SaltOkunur {};
    // Opens an existing database only to read it, changing nothing in it (another copy of the
    // program may be running on it). Tables an older version lacks read as empty, plans as the
    // two built-in ones. A missing file raises SQLite::Exception.
    Depo(std::filesystem::path yol, SaltOkunur);

    Depo(const Depo&) = delete;
    Depo& operator=(const Depo&) = delete;

    const std::filesystem::path& yol() const { return yol_; }

    // The stored value; without a row, the default of a known key, else `varsayilan`.
    std::optional<std::string> ayar(const std::string& anahtar,
                                    std::optional<std::string> varsayilan = std::nullopt) const;
    void ayar_kaydet(const std::string& anahtar, const std::string& deger);
    void ayar_kaydet(const std::string& anahtar, long long deger);
    // Several settings in one transaction: all of them are stored, or on a failure none.
    void ayarlari_kaydet(const std::vector<std::pair<std::string, std::string>>& ayarlar);

    // Every bell, by time and then lesson number.
    std::vector<Zil> ziller() const;
    // Changes with every row this store inserts, changes or deletes and with every commit of
    // another connection to the file: while it stands still, what was read is what it holds.
    std::int64_t degisiklik_sayaci() const;
    std::int64_t zil_ekle(const std::string& saat, const std::string& etiket,
                          const std::string& gunler, const std::string& ses, int aktif = 1,
                          const std::string& tur = "", int sira = 0,
                          const std::string& kapsam = "ici");
    void zil_guncelle(std::int64_t zid, const std::string& saat, const std::string& etiket,
                      const std::string& gunler, const std::string& ses, int aktif,
                      const std::string& tur = "");
    void zil_aktiflik(std::int64_t zid, int aktif);
    void zil_sil(std::int64_t zid);
    void tum_zilleri_sil();

    // Replaces the tables given in one transaction: every bell of their plans goes, each table's
    // mask and row count are stored and its bells added; other plans keep theirs. A reader on
    // another thread waits on the store and sees the old timetable or the new one; a failure rolls
    // back to the old one and is raised.
    void program_kaydet(const std::vector<ProgramTablosu>& tablolar);

    // Every holiday and period, by first day and then by last day.
    std::vector<Tatil> tatiller() const;
    // Adds one day; a day already covered by a stored holiday is left as it is.
    void tatil_ekle(const std::string& tarih, const std::string& aciklama = "");
    // Adds a period, both days included; false when a stored holiday already covers all of it.
    // An end before the start is refused by the database.
    bool donem_ekle(const std::string& tarih, const std::string& bitis,
                    const std::string& aciklama = "");
    // Adds all of them in one transaction, skipping those already covered (by a stored holiday
    // or one added before them); on a failure none is added.
    TatilEklemeSonucu tatilleri_ekle(const std::vector<TatilDonemi>& tatiller);
    // Removes the holiday or the whole period.
    void tatil_sil(std::int64_t tid);
    // The holiday covering the date, with its description; of several, the one ending first.
    std::optional<Tatil> tatil(const std::string& tarih) const;
    bool tatil_mi(const std::string& tarih) const;

    // The day plans, in their order; the two built-in ones always among them.
    std::vector<Plan> planlar() const;
    // Adds a plan with a new key and returns it; it rings on no weekday until one is given it.
    std::string plan_ekle(const std::string& ad, const std::string& renk);
    void plan_guncelle(const std::string& anahtar, const std::string& ad, const std::string& renk);
    // Deletes the plan with its bells, its assignments and its settings in one transaction. The
    // built-in plans raise std::invalid_argument.
    void plan_sil(const std::string& anahtar);
    // Every assignment, by first day.
    std::vector<PlanAtamasi> plan_atamalari() const;
    // Assigns the plan to the period; an end before the start is refused by the database.
    std::int64_t plan_ata(const std::string& tarih, const std::string& bitis,
                          const std::string& plan);
    void plan_atamasi_sil(std::int64_t id);
    std::vector<SinavPenceresi> sinav_pencereleri() const;
    std::int64_t sinav_penceresi_ekle(const std::string& baslangic, const std::string& bitis,
                                      const std::string& turler);
    void sinav_penceresi_sil(std::int64_t id);
    // The announcements, by id.
    std::vector<Anons> anonslar() const;
    std::int64_t anons_ekle(const Anons& anons);
    void anons_guncelle(const Anons& anons);
    void anons_sil(std::int64_t id);

    // The bells, holidays, plans, assignments, windows and day settings in one reading.
    GunPlaniVerisi gun_plani_verisi() const;

    // Adds a row to the ring history and, in the same transaction, deletes the rows more than
    // GECMIS_GUN days older than the record's date. `kacirilanin_yerine`: the bell was recorded
    // missed and rang after all (the clock came back), so its Kacirildi row goes in the same
    // transaction.
    void gecmise_ekle(const CalmaKaydi& kayit, bool kacirilanin_yerine = false);
    // The ring history from the date `ilk_tarih` (YYYY-MM-DD) on, newest first.
    std::vector<CalmaKaydi> gecmis(const std::string& ilk_tarih) const;

    // Called after every write that changed what the store holds, on the writing thread and
    // while the store is still held: it must not use the store, only note or post the change.
    // An empty function stops the calls.
    void degisince(std::function<void()> geri);

    // Every setting, bell and holiday as stored (storage_yedek.cpp).
    DepoIcerigi icerik() const;
    // Replaces every bell and holiday and stores every setting given, in one transaction: the
    // scheduler sees the old data or the new, and a failure leaves the old in place and is raised.
    // Settings not given keep their values. Holidays are stored exactly as given, one inside
    // another included. `toren_kaydi`, when given, is kept in the same transaction as the ceremony
    // registry still to be written (see bekleyen_toren_kaydi). `iptal` is asked between the rows;
    // when it answers true the transaction is rolled back and IptalEdildi raised.
    void icerigi_degistir(const DepoIcerigi& yeni,
                          const std::optional<std::string>& toren_kaydi = std::nullopt,
                          const std::function<bool()>& iptal = {});
    // The ceremony registry a restore committed but has not yet written to its file, if any: the
    // store holds the truth until the file has it.
    std::optional<std::string> bekleyen_toren_kaydi() const;
    void bekleyen_toren_kaydini_sil();

    // Writes a page and undoes it, leaving the file as it was. A store that can be read but not
    // written (a read-only file or folder, a full disk) fails here with the database's error,
    // at start, instead of at the user's first save.
    void yazma_denemesi();

  private:
    void semayi_hazirla();
    bool tablo_var(const char* ad) const;
    void tatil_donemlerine_yukselt();
    bool donem_yaz(const TatilDonemi& donem);
    // Without the store's lock; the callers hold it.
    void ayar_yaz(const std::string& anahtar, const std::string& deger);
    // The stored value, empty without a row.
    std::string ayar_yaz_oku(const std::string& anahtar);
    void anons_yaz(const Anons& anons);
    std::int64_t zil_yaz(const std::string& saat, const std::string& etiket,
                         const std::string& gunler, const std::string& ses, int aktif,
                         const std::string& tur, int sira, const std::string& kapsam);

    // Tells the listener, if there is one, that a write went through.
    void degisti();

    std::filesystem::path yol_;
    mutable std::mutex kilit_;
    std::mutex dinleyici_kilidi_;
    std::function<void()> degisince_;
    mutable SQLite::Database baglanti;
    mutable std::optional<SQLite::Statement> ziller_sorgusu_;
    mutable std::optional<SQLite::Statement> ayar_sorgusu_;
    mutable std::optional<SQLite::Statement> tatil_sorgusu_;
    mutable std::optional<SQLite::Statement> surum_sorgusu_;
    // What degisiklik_sayaci last learnt from SQLite, the file's stamps it learnt it at, and when.
    mutable std::int64_t son_surum_ = 0;
    mutable std::optional<DosyaDamgalari> son_damgalar_;
    mutable std::int64_t son_kesin_bakis_ns_ = 0;
    bool salt_okunur_ = false;
};

}  // namespace vz
