// The program as a user starts it: its command line answered before anything else starts, and a
// first start that finds its delivered files, writes every default setting and rings a bell. The
// built program by default; `VZ_DENENECEK_PROGRAM` names another, such as the one unpacked from
// the Debian package.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "depo/depo.h"
#include "ortak/sabitler.h"
#include "ortak/sahte_saat_sunucusu.h"
#include "ortak/surec.h"
#include "ortak/yardimci.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zaman.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vz;
using test::bekle;
using test::Surec;

namespace {

fs::path program() {
    const char* baska = std::getenv("VZ_DENENECEK_PROGRAM");
    return baska != nullptr && *baska != '\0' ? fs::path(baska) : fs::path(VZ_PROGRAM);
}

using Ortam = std::map<std::string, std::optional<std::string>>;

// Everything the program writes goes below `dizin`; it finds its own delivered files.
Ortam ortam(const fs::path& dizin) {
    return {
        {"APPDATA", test::utf8(dizin)},
        {"HOME", test::utf8(dizin / "ev")},
        {"XDG_CONFIG_HOME", test::utf8(dizin / "ev" / "config")},
        {"XDG_DATA_HOME", test::utf8(dizin / "ev" / "data")},
        {"XDG_CACHE_HOME", test::utf8(dizin / "ev" / "cache")},
        {"XDG_STATE_HOME", test::utf8(dizin / "ev" / "state")},
        {"VELMORA_ZIL_KAYNAK", std::nullopt},
    };
}

// As `ortam`, with no display at all: a command-line answer must come without one.
Ortam ekransiz_ortam(const fs::path& dizin) {
    Ortam degisen = ortam(dizin);
    degisen["QT_QPA_PLATFORM"] = "xcb";
    degisen["DISPLAY"] = std::nullopt;
    degisen["WAYLAND_DISPLAY"] = std::nullopt;
    return degisen;
}

// The settings the store holds, read without writing to it; nothing while it cannot be read.
std::optional<int> ayar_sayisi(const fs::path& db) {
    try {
        SQLite::Database veritabani(db.string(), SQLite::OPEN_READONLY);
        veritabani.setBusyTimeout(1000);
        return veritabani.execAndGet("SELECT count(*) FROM ayarlar").getInt();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool ses_duyuldu(const fs::path& cikis) {
    std::ifstream akis(cikis, std::ios::binary);
    for (char c; akis.get(c);)
        if (c != 0) return true;
    return false;
}

// Ends the program as logout does and expects its normal end.
void kapat(Surec& surec) {
    surec.sinyal(SIGTERM);
    ASSERT_TRUE(surec.bitmesini_bekle(test::BEKLEME_SURESI)) << "still running after SIGTERM";
    ASSERT_TRUE(WIFEXITED(surec.durum)) << "ended by signal " << WTERMSIG(surec.durum);
    EXPECT_EQ(WEXITSTATUS(surec.durum), 0) << surec.hata();
}

}  // namespace

// --help, --version and a wrong command line are answered with no display to open a window on
// (Qt would abort trying), and leave no trace in the data folder: no window, store or lock.
TEST(ProgramKomutSatiri, PencereVeVeriOlmadanYanitlanir) {
    const std::string surum = std::string(APP_NAME) + " " + VERSION + "\n";
    const struct {
        std::vector<std::string> argumanlar;
        int durum;
        std::string cikti_bas;
        std::string hata_bas;
    } durumlar[] = {
        {{"--version"}, 0, surum, ""},
        {{"-v"}, 0, surum, ""},
        {{"--help"}, 0, "Kullanım: ", ""},
        {{"--bilinmeyen"}, 2, "", "velmora-zil: bilinmeyen seçenek: --bilinmeyen\n\nKullanım: "},
        {{"--minimized", "fazla"}, 2, "", "velmora-zil: beklenmeyen argüman: fazla\n"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.argumanlar.front());
        const fs::path dizin = test::yeni_dizin("komut");
        const Ortam degisen = ekransiz_ortam(dizin);
        Surec surec(program(), d.argumanlar, degisen, dizin / "cikti");
        ASSERT_EQ(surec.baslatma_hatasi(), 0);
        ASSERT_TRUE(surec.bitmesini_bekle(test::BEKLEME_SURESI));
        ASSERT_TRUE(WIFEXITED(surec.durum)) << "ended by signal " << WTERMSIG(surec.durum);
        EXPECT_EQ(WEXITSTATUS(surec.durum), d.durum);
        EXPECT_TRUE(surec.cikti().starts_with(d.cikti_bas)) << surec.cikti();
        EXPECT_EQ(surec.cikti().empty(), d.cikti_bas.empty()) << surec.cikti();
        EXPECT_TRUE(surec.hata().starts_with(d.hata_bas)) << surec.hata();
        EXPECT_EQ(surec.hata().empty(), d.hata_bas.empty()) << surec.hata();
        EXPECT_FALSE(fs::exists(dizin / "VelmoraZil"));
        EXPECT_FALSE(fs::exists(dizin / "ev"));
    }
}

// --gun answers from the store of the data folder, read only: the same lines as the day plans'
// answer, no window, the file untouched; without a store it says so.
TEST(ProgramKomutSatiri, GunSecenegiDepoyuYalnizcaOkur) {
    const fs::path dizin = test::yeni_dizin("komut_gun");
    const fs::path db = dizin / "VelmoraZil" / "velmora_zil.db";
    const Ortam degisen = ekransiz_ortam(dizin);
    {
        Surec surec(program(), {"--gun", "2027-05-19"}, degisen, dizin / "cikti0");
        ASSERT_TRUE(surec.bitmesini_bekle(test::BEKLEME_SURESI));
        ASSERT_TRUE(WIFEXITED(surec.durum));
        EXPECT_EQ(WEXITSTATUS(surec.durum), 1);
        EXPECT_TRUE(surec.hata().starts_with("Zil programı bulunamadı")) << surec.hata();
        EXPECT_FALSE(fs::exists(db));
    }
    fs::create_directories(db.parent_path());
    GunPlaniVerisi veri;
    {
        Depo depo(db);
        depo.zil_ekle("08:30", "1. Ders", "1111100", "", 1, "ogrenci", 1, "ici");
        depo.zil_ekle("15:00", "Çıkış", "1111100", "", 1, "cikis", 8, "ici");
        const std::string sinav = depo.plan_ekle("Sınav Günü", "#c0392b");
        depo.zil_ekle("09:00", "Sınav", "0000000", "", 1, "ogrenci", 1, sinav);
        depo.plan_ata("2027-05-20", "2027-05-20", sinav);
        depo.tatil_ekle("2027-05-19", "Gençlik ve Spor Bayramı");
        veri = depo.gun_plani_verisi();
    }
    const auto once = fs::last_write_time(db);
    const struct {
        const char* tarih;
        const char* beklenen;
    } durumlar[] = {
        {"2027-05-18", "08:30\t1. Ders\tÖğrenci\tHafta İçi\n15:00\tÇıkış\tÇıkış\tHafta İçi\n"},
        {"2027-05-19", "2027-05-19: Tatil: Gençlik ve Spor Bayramı — bu tarihte zil çalmaz.\n"},
        {"2027-05-20", "09:00\tSınav\tÖğrenci\tSınav Günü\n"},
        {"2027-05-22", "2027-05-22: Bu tarihte çalacak bir plan yok.\n"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.tarih);
        Surec surec(program(), {"--gun", d.tarih}, degisen,
                    dizin / (std::string("cikti") + d.tarih));
        ASSERT_TRUE(surec.bitmesini_bekle(test::BEKLEME_SURESI));
        ASSERT_TRUE(WIFEXITED(surec.durum)) << "ended by signal " << WTERMSIG(surec.durum);
        EXPECT_EQ(WEXITSTATUS(surec.durum), 0) << surec.hata();
        EXPECT_EQ(surec.cikti(), d.beklenen);
        EXPECT_EQ(surec.cikti(), gun_ciktisi(gunu_coz(veri, *tarihin_gunu(d.tarih))));
        EXPECT_EQ(surec.hata(), "");
    }
    EXPECT_EQ(fs::last_write_time(db), once);
}

// --saat-denetle against scripted servers on 127.0.0.1: one line, with no display and no trace in
// the data folder; 0 when a server answered, 3 when none did, 2 for a server it cannot read.
TEST(ProgramKomutSatiri, SaatDenetimiTekSatir) {
    test::SahteSaatSunucusu ileri(test::SunucuDavranisi::Dogru, -45);
    test::SahteSaatSunucusu sessiz(test::SunucuDavranisi::Sessiz);
    const std::string ileri_adi = "127.0.0.1:" + std::to_string(ileri.port());
    const std::string sessiz_adi = "127.0.0.1:" + std::to_string(sessiz.port());
    const struct {
        std::vector<std::string> argumanlar;
        int durum;
        std::regex cikti;
        std::string hata_bas;
    } durumlar[] = {
        {{"--saat-denetle", sessiz_adi, ileri_adi},
         0,
         std::regex("saat_farki_sn=-4[45]\\.[0-9]{3} gidis_donus_ms=[0-9]+\\.[0-9] sunucu=" +
                    ileri_adi + " durum=yanlis\n"),
         ""},
        {{"--saat-denetle", sessiz_adi},
         3,
         std::regex("saat_farki_sn=- gidis_donus_ms=- sunucu=- durum=denetlenemedi\n"),
         "Saat denetlenemedi: " + sessiz_adi + ": sunucu yanıt vermedi\n"},
        {{"--saat-denetle", "kötü:ad"},
         2,
         std::regex(""),
         "velmora-zil: saat sunucusu anlaşılamadı: kötü:ad"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.argumanlar.back());
        const fs::path dizin = test::yeni_dizin("saat");
        const Ortam degisen = ekransiz_ortam(dizin);
        Surec surec(program(), d.argumanlar, degisen, dizin / "cikti");
        ASSERT_EQ(surec.baslatma_hatasi(), 0);
        ASSERT_TRUE(surec.bitmesini_bekle(test::BEKLEME_SURESI));
        ASSERT_TRUE(WIFEXITED(surec.durum)) << "ended by signal " << WTERMSIG(surec.durum);
        EXPECT_EQ(WEXITSTATUS(surec.durum), d.durum) << surec.hata();
        EXPECT_TRUE(std::regex_match(surec.cikti(), d.cikti)) << surec.cikti();
        EXPECT_TRUE(surec.hata().starts_with(d.hata_bas)) << surec.hata();
        EXPECT_FALSE(fs::exists(dizin / "VelmoraZil"));
    }
}

// A first start on an empty data folder writes every default setting; started again with bells
// for this minute and the next, it rings one with its built-in sound, which it found itself.
TEST(ProgramIlkAcilis, AyarlariYazarVeTeslimEdilenSesleCalar) {
    const fs::path dizin = test::yeni_dizin("ilk_acilis");
    const fs::path db = dizin / "VelmoraZil" / "velmora_zil.db";
    const fs::path ses = dizin / "ses.raw";
    Ortam degisen = ortam(dizin);
    degisen["QT_QPA_PLATFORM"] = "offscreen";
    degisen["SDL_AUDIODRIVER"] = "disk";
    degisen["SDL_DISKAUDIOFILE"] = test::utf8(ses);
    {
        Surec ilk(program(), {}, degisen, dizin / "ilk");
        ASSERT_EQ(ilk.baslatma_hatasi(), 0);
        const auto tamam = [&] {
            return ayar_sayisi(db) == static_cast<int>(VARSAYILAN_AYARLAR.size()) || ilk.bitti_mi();
        };
        ASSERT_TRUE(bekle(tamam)) << "the store holds " << ayar_sayisi(db).value_or(-1)
                                  << " settings";
        ASSERT_FALSE(ilk.bitti_mi()) << "the first start ended on its own: " << ilk.hata();
        kapat(ilk);
    }
    {
        Depo depo(db);
        ASSERT_EQ(depo.ayar("ses_ogrenci", ""), "melodik_carpan.wav") << "a built-in sound";
        const auto simdi = std::chrono::system_clock::now();
        for (auto an : {simdi, simdi + 1min})
            depo.zil_ekle(yerel_an(an).saat_metni(), "Paket deneme", "", "", 1, "ogrenci");
    }
    Surec ikinci(program(), {}, degisen, dizin / "ikinci");
    ASSERT_EQ(ikinci.baslatma_hatasi(), 0);
    // The minute may turn just before the start: then the next minute's bell rings.
    ASSERT_TRUE(bekle([&] { return ses_duyuldu(ses) || ikinci.bitti_mi(); }, 90s))
        << "no bell was heard";
    ASSERT_FALSE(ikinci.bitti_mi()) << "the program ended on its own: " << ikinci.hata();
    kapat(ikinci);
}
