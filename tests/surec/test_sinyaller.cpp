// The real program as a process: after a bell has rung, the system's termination signals end it
// through its own quit, promptly and with exit code 0, as logout and shutdown expect.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "depo/depo.h"
#include "ortak/surec.h"
#include "ortak/yardimci.h"
#include "zamanlama/zaman.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vz;
using test::bekle;

namespace {

using test::Program;
using test::ses_duyuldu;

// How long the program may take to end after a signal: what logout and shutdown grant a program
// before they kill it, and far short of the bell's sound, so a quit that waited for it fails.
constexpr std::chrono::seconds KAPANMA{2};
constexpr std::chrono::duration<double> UZUN_SES{40};

class SinyalTest : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(SinyalTest, ZilCaldiktanSonraNormalCikisYolundanKapanir) {
    const fs::path dizin = test::yeni_dizin("surec");
    const fs::path ses_cikisi = dizin / "ses.raw";
    {
        // Bells for this minute and the next, so one rings at start whenever the minute turns.
        // Their sound lasts far longer than the program may take to end, so a quit that waited
        // for it would be seen.
        fs::create_directories(dizin / "VelmoraZil");
        test::ton_yaz(dizin / "VelmoraZil" / "sesler" / "uzun.wav", UZUN_SES.count(), 8000);
        Depo depo(dizin / "VelmoraZil" / "velmora_zil.db");
        depo.ayar_kaydet("ses_ogrenci", "uzun.wav");
        const auto simdi = std::chrono::system_clock::now();
        for (auto an : {simdi, simdi + 1min})
            depo.zil_ekle(yerel_an(an).saat_metni(), "Deneme", "", "", 1, "ogrenci");
    }

    Program program(dizin, ses_cikisi);
    ASSERT_EQ(program.baslatma_hatasi(), 0) << std::strerror(program.baslatma_hatasi());
    ASSERT_TRUE(bekle([&] { return ses_duyuldu(ses_cikisi) || program.bitti_mi(); }, 60s))
        << "no bell was heard";
    ASSERT_FALSE(program.bitti_mi()) << "the program ended on its own";

    program.sinyal(GetParam());
    ASSERT_TRUE(bekle([&] { return program.bitti_mi(); }, KAPANMA))
        << "still running " << KAPANMA.count() << " s later";
    ASSERT_TRUE(WIFEXITED(program.durum)) << "ended by signal " << WTERMSIG(program.durum);
    EXPECT_EQ(WEXITSTATUS(program.durum), 0);
}

// A failed start waits on its message box; a request to end closes it and ends the program with
// the failure's status.
TEST_P(SinyalTest, BaslatmaHatasiKutusundaykenDeKapanir) {
    const fs::path dizin = test::yeni_dizin("surec_hata");
    test::dosya_yaz(dizin / "VelmoraZil" / "velmora_zil.db", "bu bir veritabanı değil");
    Program program(dizin, dizin / "ses.raw");
    ASSERT_EQ(program.baslatma_hatasi(), 0) << std::strerror(program.baslatma_hatasi());
    auto yazdi = [&] { return program.hata().find("Velmora Zil: ") != std::string::npos; };
    ASSERT_TRUE(bekle([&] { return yazdi() || program.bitti_mi(); }, 60s));
    ASSERT_FALSE(program.bitti_mi()) << "the message box waits for the user";

    program.sinyal(GetParam());
    ASSERT_TRUE(bekle([&] { return program.bitti_mi(); }, KAPANMA))
        << "still running " << KAPANMA.count() << " s later";
    ASSERT_TRUE(WIFEXITED(program.durum)) << "ended by signal " << WTERMSIG(program.durum);
    EXPECT_EQ(WEXITSTATUS(program.durum), 1);
}

INSTANTIATE_TEST_SUITE_P(Sonlandirma, SinyalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& bilgi) -> std::string {
                             switch (bilgi.param) {
                                 case SIGTERM:
                                     return "SIGTERM";
                                 case SIGINT:
                                     return "SIGINT";
                                 default:
                                     return "SIGHUP";
                             }
                         });
