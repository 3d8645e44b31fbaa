// Starts that cannot go on: each ends in one "Hata" box naming the file, no window, and the file
// exactly as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SQLiteCpp/Database.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "acilis.h"
#include "depo/gunluk_yedek.h"
#include "ortak/arayuz_yardimci.h"
#include "ortak/kisit.h"
#include "sistem/otomatik_baslatma.h"

namespace fs = std::filesystem;
using namespace vz;
using test::KayitciDiyalog;
using test::utf8;

namespace {

std::optional<std::string> icerik(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    if (!akis) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(akis), {});
}

// A store with enough bells for `ziller` to span several pages.
fs::path saglam_veritabani(const fs::path& dizin) {
    const fs::path db = dizin / "velmora_zil.db";
    Depo depo(db);
    ProgramTablosu tablo{"ici", "1111100", 16, {}};
    for (int i = 0; i < 300; ++i)
        tablo.ziller.push_back({"08:00", "Zil " + std::to_string(i), "ogrenci", i % 16});
    depo.program_kaydet({tablo});
    depo.ayar_kaydet("okul_adi", "Deneme Okulu");
    return db;
}

// Overwrites the root page of `ziller` with bytes no page holds; the schema and the settings stay
// readable, so only reading the bells fails.
void ziller_sayfasini_boz(const fs::path& db) {
    int sayfa = 0, boyut = 0;
    {
        SQLite::Database vt(utf8(db));
        sayfa = vt.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'ziller'").getInt();
        boyut = vt.execAndGet("PRAGMA page_size").getInt();
    }
    std::fstream akis(db, std::ios::in | std::ios::out | std::ios::binary);
    akis.seekp(static_cast<std::streamoff>(sayfa - 1) * boyut);
    akis << std::string(static_cast<size_t>(boyut), '\xA5');
}

// Undoes a change of the test's surroundings when the case ends.
struct Sonra {
    explicit Sonra(std::function<void()> is_) : is(std::move(is_)) {}
    Sonra(const Sonra&) = delete;
    Sonra& operator=(const Sonra&) = delete;
    ~Sonra() { is(); }
    std::function<void()> is;
};

void salt_okunur(const fs::path& dizin) { chmod(dizin.c_str(), 0555); }

struct Hazirlik {
    fs::path db;                // given to the start; empty: the data folder's, through APPDATA
    std::string appdata;        // APPDATA during the start, when not empty
    fs::path izlenen;           // the file that must be left as it was (or stay missing)
    fs::path adi_gecen;         // the path the message must name
    std::shared_ptr<void> tut;  // kept alive during the start
};

struct KotuAcilis {
    const char* ad;
    std::function<Hazirlik(const fs::path& dizin)> hazirla;
    const char* beklenen;  // part of the Turkish message
};

std::shared_ptr<void> yazilabilir_yap(const fs::path& dizin) {
    return std::make_shared<Sonra>([dizin] { chmod(dizin.c_str(), 0755); });
}

const KotuAcilis KOTU_ACILISLAR[] = {
    {"SaltOkunurVeriKlasoru",
     [](const fs::path& dizin) {
         const fs::path db = dizin / "velmora_zil.db";
         salt_okunur(dizin);
         return Hazirlik{db, "", db, db, yazilabilir_yap(dizin)};
     },
     "salt okunur"},
    {"SaltOkunurKlasordekiVeritabani",
     [](const fs::path& dizin) {
         const fs::path db = saglam_veritabani(dizin);
         salt_okunur(dizin);
         return Hazirlik{db, "", db, db, yazilabilir_yap(dizin)};
     },
     "salt okunur"},
    {"OlusturulamayanVeriKlasoru",
     [](const fs::path& dizin) {
         // APPDATA names a file, so no folder can be made below it.
         const fs::path engel = dizin / "appdata";
         test::dosya_yaz(engel, "bir dosya");
         return Hazirlik{{}, utf8(engel), engel, engel / "VelmoraZil", nullptr};
     },
     "Veri klasörü oluşturulamadı"},
    {"VeritabaniOlmayanDosya",
     [](const fs::path& dizin) {
         const fs::path db = dizin / "velmora_zil.db";
         std::string metin;
         for (int i = 0; i < 100; ++i) metin += "Bu bir not dosyası, veritabanı değil.\n";
         test::dosya_yaz(db, metin);
         return Hazirlik{db, "", db, db, nullptr};
     },
     "veritabanı değil"},
    {"HasarliSayfa",
     [](const fs::path& dizin) {
         const fs::path db = saglam_veritabani(dizin);
         ziller_sayfasini_boz(db);
         return Hazirlik{db, "", db, db, nullptr};
     },
     "hasarlı"},
    {"BaskaProgramKilitlemis",
     [](const fs::path& dizin) {
         const fs::path db = saglam_veritabani(dizin);
         // Another connection holds the file for longer than the store waits.
         auto baska = std::make_shared<SQLite::Database>(utf8(db), SQLite::OPEN_READWRITE);
         baska->exec("BEGIN EXCLUSIVE");
         return Hazirlik{db, "", db, db, baska};
     },
     "başka bir program"},
};

void PrintTo(const KotuAcilis& durum, std::ostream* os) { *os << durum.ad; }

class KotuAcilisTest : public testing::TestWithParam<KotuAcilis> {};

AppOrtami ortam(const fs::path& db, std::shared_ptr<KayitciDiyalog> diyalog,
                test::KayitciSes& ses) {
    AppOrtami o;
    o.db_yolu = db;
    o.diyalog = std::move(diyalog);
    o.ses = ses.katman();
    o.tepsi_mevcut = false;
    return o;
}

}  // namespace

TEST_P(KotuAcilisTest, HataKutusuDosyayiAdlandirirDosyaDegismez) {
    test::qt();
    const KotuAcilis& durum = GetParam();
    Hazirlik h = durum.hazirla(test::yeni_dizin(durum.ad));
    const std::optional<std::string> once = icerik(h.izlenen);
    auto diyalog = std::make_shared<KayitciDiyalog>();
    test::KayitciSes ses;
    App* pencere = nullptr;
    {
        std::optional<test::OrtamDegiskeni> appdata;
        if (!h.appdata.empty()) appdata.emplace("APPDATA", h.appdata);
        test::IzinlereUy izin;  // root, too, meets the read-only folder
        pencere = pencereyi_ac(ortam(h.db, diyalog, ses));
    }
    EXPECT_EQ(pencere, nullptr) << "no window";
    delete pencere;
    ASSERT_EQ(diyalog->kutular.size(), 1u);
    const KayitciDiyalog::Kutu& kutu = diyalog->kutular[0];
    EXPECT_EQ(kutu.tur, "hata");
    EXPECT_EQ(kutu.baslik, "Hata");
    EXPECT_NE(kutu.mesaj.find(utf8(h.adi_gecen)), std::string::npos) << kutu.mesaj;
    EXPECT_NE(kutu.mesaj.find(durum.beklenen), std::string::npos) << kutu.mesaj;
    EXPECT_NE(kutu.mesaj.find("yeniden başlatın"), std::string::npos) << kutu.mesaj;
    // Every cause here is known: SQLite's English ("attempt to write a readonly database",
    // "file is not a database", …) stays out of the box.
    EXPECT_EQ(kutu.mesaj.find("database"), std::string::npos) << kutu.mesaj;
    EXPECT_EQ(icerik(h.izlenen), once) << "the file is left byte for byte as it was";
}

INSTANTIATE_TEST_SUITE_P(Acilis, KotuAcilisTest, testing::ValuesIn(KOTU_ACILISLAR),
                         [](const testing::TestParamInfo<KotuAcilis>& bilgi) {
                             return std::string(bilgi.param.ad);
                         });

TEST(Acilis, SaglamVeritabaniylaPencereAcilir) {
    test::qt();
    const fs::path db = saglam_veritabani(test::yeni_dizin("saglam"));
    auto diyalog = std::make_shared<KayitciDiyalog>();
    test::KayitciSes ses;
    App* pencere = pencereyi_ac(ortam(db, diyalog, ses));
    ASSERT_NE(pencere, nullptr);
    EXPECT_TRUE(diyalog->kutular.empty());
    EXPECT_EQ(pencere->aktif_anahtar, "dashboard");
    EXPECT_EQ(pencere->depo.ayar("okul_adi"), "Deneme Okulu");
    EXPECT_EQ(pencere->depo.ayar("yazma_denemesi"), std::nullopt) << "the trial write is undone";
    EXPECT_TRUE(
        fs::exists(gunluk_yedek_klasoru(db) / gunluk_yedek_adi(pencere->simdi().tarih_metni())))
        << "the first start of the day copies the database";
    delete pencere;
}

// A start-up entry left naming another path is written again for this copy at the start, and the
// settings page says so the first time it is shown, not again.
TEST(Acilis, BaskaYeriGosterenBaslangicKaydiniOnarirAyarlarBirKezSoyler) {
    test::qt();
    const fs::path db = saglam_veritabani(test::yeni_dizin("baslangic"));
    const fs::path config = test::yeni_dizin("baslangic-config");
    test::OrtamDegiskeni xdg{"XDG_CONFIG_HOME", utf8(config)};
    test::dosya_yaz(config / "autostart" / "velmora-zil.desktop",
                    "[Desktop Entry]\nType=Application\nExec=\"/eski/yer/velmora-zil\" "
                    "--minimized\n");
    auto diyalog = std::make_shared<KayitciDiyalog>();
    test::KayitciSes ses;
    App* pencere = pencereyi_ac(ortam(db, diyalog, ses));
    ASSERT_NE(pencere, nullptr);
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Dogru) << "repaired at the start";

    pencere->git("ayarlar");
    auto* not_ = pencere->sayfalar.at("ayarlar")->findChild<QLabel*>("baslangicNotu");
    ASSERT_NE(not_, nullptr);
    EXPECT_TRUE(not_->isVisibleTo(pencere));
    EXPECT_TRUE(not_->text().contains("\"/eski/yer/velmora-zil\" --minimized")) << not_->text().toStdString();
    EXPECT_TRUE(not_->text().contains("düzeltildi")) << not_->text().toStdString();
    pencere->git("dashboard");
    pencere->git("ayarlar");
    EXPECT_FALSE(not_->isVisibleTo(pencere)) << "said once";
    delete pencere;
}
