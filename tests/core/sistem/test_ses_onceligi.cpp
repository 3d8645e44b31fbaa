// The sound's priority request on Linux. Without RealtimeKit it falls back quietly (no wait, no
// error); against a stand-in for RealtimeKit on a private system bus (python-dbusmock, packages
// dbus and python3-dbusmock) the SDL audio thread's request itself is made, with RLIMIT_RTTIME set
// as RealtimeKit requires, and a refusal leaves the sound playing.

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ortak/yardimci.h"
#include "ses/mci_sdl.h"
#include "ses/oynatici.h"
#include "sistem/ses_onceligi.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace vz;

namespace {

// A child process, its standard output on a pipe when asked; ended and reaped with the object.
class Surec {
  public:
    Surec(const std::vector<std::string>& komut, bool cikis_boruda) {
        int boru[2] = {-1, -1};
        posix_spawn_file_actions_t islemler;
        posix_spawn_file_actions_init(&islemler);
        if (cikis_boruda && pipe(boru) == 0) {
            posix_spawn_file_actions_adddup2(&islemler, boru[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&islemler, boru[0]);
        }
        std::vector<char*> argv;
        for (const std::string& k : komut) argv.push_back(const_cast<char*>(k.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &islemler, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&islemler);
        if (boru[1] >= 0) close(boru[1]);
        boru_ = boru[0];
    }
    ~Surec() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (boru_ >= 0) close(boru_);
    }
    Surec(const Surec&) = delete;
    Surec& operator=(const Surec&) = delete;

    bool basladi() const { return pid_ > 0; }

    // The first line it writes, or nothing if it writes none in time.
    std::optional<std::string> satir() {
        std::string metin;
        const auto son = std::chrono::steady_clock::now() + test::BEKLEME_SURESI;
        while (std::chrono::steady_clock::now() < son) {
            pollfd p{boru_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(boru_, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return metin;
            metin += c;
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
    int boru_ = -1;
};

// Whether `ad` has an owner on the bus at `adres`.
bool sahibi_var(const std::string& adres, const char* ad) {
    sd_bus* b = nullptr;
    if (sd_bus_new(&b) < 0) return false;
    sd_bus_set_address(b, adres.c_str());
    sd_bus_set_bus_client(b, 1);
    int var = 0;
    if (sd_bus_start(b) >= 0) {
        sd_bus_error hata = SD_BUS_ERROR_NULL;
        sd_bus_message* yanit = nullptr;
        if (sd_bus_call_method(b, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "NameHasOwner", &hata, &yanit, "s", ad) >= 0)
            sd_bus_message_read(yanit, "b", &var);
        sd_bus_message_unref(yanit);
        sd_bus_error_free(&hata);
    }
    sd_bus_flush_close_unref(b);
    return var != 0;
}

// What this process may do without RealtimeKit: set SCHED_RR on a thread itself (root,
// RLIMIT_RTPRIO). Tried on a throwaway thread.
bool kendisi_gercek_zamanli_olabilir() {
    bool olur = false;
    std::thread([&] {
        sched_param p{};
        p.sched_priority = 1;
        olur = sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &p) == 0;
    }).join();
    return olur;
}

long is_no() { return syscall(SYS_gettid); }

struct Istek {
    std::string yontem;
    long long is = 0;
    long long deger = 0;
};

std::vector<Istek> istekler(const fs::path& gunluk) {
    std::vector<Istek> liste;
    std::ifstream akis(gunluk);
    for (std::string satir; std::getline(akis, satir);) {
        std::istringstream s(satir);
        std::string zaman;
        Istek i;
        if (s >> zaman >> i.yontem >> i.is >> i.deger) liste.push_back(i);
    }
    return liste;
}

std::optional<Istek> istek_bekle(const fs::path& gunluk, const std::string& yontem) {
    std::optional<Istek> bulunan;
    test::bekle([&] {
        for (const Istek& i : istekler(gunluk))
            if (i.yontem == yontem) bulunan = i;
        return bulunan.has_value();
    });
    return bulunan;
}

}  // namespace

// Nobody to ask (no system bus there) or asked not to: the answer comes at once and says so, and
// only a thread the process may raise itself is raised.
TEST(SesOnceligi, RtkitYokkenSessizceGeriCekilir) {
    const test::OrtamDegiskeni veri_yolu("DBUS_SYSTEM_BUS_ADDRESS",
                                         "unix:path=" + (test::yeni_dizin("yok") / "bus").string());
    const bool kendisi = kendisi_gercek_zamanli_olabilir();
    struct Durum {
        const char* kapali;
        OncelikSonucu beklenen;
    };
    for (const Durum d : {Durum{"", kendisi ? OncelikSonucu::Verildi : OncelikSonucu::Verilmedi},
                          Durum{"0", OncelikSonucu::Kapali}}) {
        SCOPED_TRACE(std::string("VZ_SES_ONCELIGI=") + d.kapali);
        const test::OrtamDegiskeni kapali("VZ_SES_ONCELIGI", d.kapali);
        std::optional<OncelikSonucu> sonuc;
        int politika = -1;
        const auto bas = std::chrono::steady_clock::now();
        std::thread([&] {
            sonuc = ses_is_parcacigina_oncelik_iste();
            politika = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
        }).join();
        EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(5));
        EXPECT_EQ(sonuc, d.beklenen);
        EXPECT_EQ(politika, d.beklenen == OncelikSonucu::Verildi ? SCHED_RR : SCHED_OTHER);
    }
}

namespace {

// A private bus with the RealtimeKit stand-in on it, and SDL's disk driver for the sound.
class RtkitTest : public testing::Test {
  protected:
    void baslat(bool reddet) {
        if (access("/usr/bin/dbus-daemon", X_OK) != 0 ||
            !fs::exists("/usr/lib/python3/dist-packages/dbusmock"))
            GTEST_SKIP() << "dbus-daemon or python3-dbusmock missing (tools/setup.sh test)";
        veri_yolu_ =
            std::make_unique<Surec>(std::vector<std::string>{"/usr/bin/dbus-daemon", "--session",
                                                             "--nofork", "--print-address=1"},
                                    true);
        const auto adres = veri_yolu_->satir();
        ASSERT_TRUE(adres.has_value()) << "dbus-daemon did not give its address";
        ortam_.push_back(std::make_unique<test::OrtamDegiskeni>("DBUS_SYSTEM_BUS_ADDRESS", *adres));
        sahte_ = std::make_unique<Surec>(
            std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock", "-l", gunluk_.string(),
                                     "-t", VZ_TEST_FIXTURES "/rtkit_sahte.py", "-p",
                                     reddet ? R"({"reddet": true})" : "{}"},
            false);
        ASSERT_TRUE(sahte_->basladi());
        ASSERT_TRUE(test::bekle([&] { return sahibi_var(*adres, "org.freedesktop.RealtimeKit1"); }))
            << "the RealtimeKit stand-in did not come up";
        ortam_.push_back(std::make_unique<test::OrtamDegiskeni>("VZ_SES_ONCELIGI", ""));
        ortam_.push_back(std::make_unique<test::OrtamDegiskeni>("SDL_AUDIODRIVER", "disk"));
        ortam_.push_back(std::make_unique<test::OrtamDegiskeni>("SDL_DISKAUDIOFILE",
                                                                (dizin_ / "cikis.raw").string()));
        test::ton_yaz(dizin_ / "ton.wav", 5.0, 8000);
    }

    // Plays a tone and waits until the audio thread has asked.
    std::optional<OncelikSonucu> cal_ve_bekle() {
        EXPECT_TRUE(oynatici_.cal(dizin_ / "ton.wav"));
        EXPECT_TRUE(test::bekle([&] { return sdl_.ses_onceligi().has_value(); }));
        return sdl_.ses_onceligi();
    }

    fs::path dizin_ = test::yeni_dizin("rtkit");
    fs::path gunluk_ = dizin_ / "istekler.log";
    std::unique_ptr<Surec> veri_yolu_, sahte_;
    std::vector<std::unique_ptr<test::OrtamDegiskeni>> ortam_;
    SdlMci sdl_;
    Oynatici oynatici_{sdl_};
};

}  // namespace

TEST_F(RtkitTest, SesIsParcacigiGercekZamanIsterZamanlayiciYuksekOncelik) {
    baslat(false);
    if (IsSkipped()) return;
    EXPECT_EQ(cal_ve_bekle(), OncelikSonucu::Verildi);
    const auto istek = istek_bekle(gunluk_, "MakeThreadRealtime");
    ASSERT_TRUE(istek) << "the audio thread asked RealtimeKit nothing";
    // From SDL's audio thread, a thread of this process that is not the one playing.
    EXPECT_NE(istek->is, getpid());
    EXPECT_TRUE(fs::exists("/proc/self/task/" + std::to_string(istek->is)));
    EXPECT_GE(istek->deger, 1);
    EXPECT_LE(istek->deger, 20) << "above the stand-in's MaxRealtimePriority";
    rlimit sinir{};
    ASSERT_EQ(getrlimit(RLIMIT_RTTIME, &sinir), 0);
    EXPECT_LE(sinir.rlim_max, 200000u) << "RLIMIT_RTTIME above RealtimeKit's RTTimeUSecMax";
    EXPECT_LE(sinir.rlim_cur, sinir.rlim_max);

    long zamanlayici = 0;
    std::optional<OncelikSonucu> sonuc;
    std::thread([&] {
        zamanlayici = is_no();
        sonuc = zamanlayici_onceligini_yukselt();
    }).join();
    EXPECT_EQ(sonuc, OncelikSonucu::Verildi);
    const auto yuksek = istek_bekle(gunluk_, "MakeThreadHighPriority");
    ASSERT_TRUE(yuksek);
    EXPECT_EQ(yuksek->is, zamanlayici);
    EXPECT_LT(yuksek->deger, 0);
    EXPECT_GE(yuksek->deger, -15) << "below the stand-in's MinNiceLevel";
}

// Refused: asked all the same, and the sound plays on at whatever the process may set itself.
TEST_F(RtkitTest, ReddedilinceSesYineCalar) {
    baslat(true);
    if (IsSkipped()) return;
    const bool kendisi = kendisi_gercek_zamanli_olabilir();
    EXPECT_EQ(cal_ve_bekle(), kendisi ? OncelikSonucu::Verildi : OncelikSonucu::Verilmedi);
    EXPECT_TRUE(istek_bekle(gunluk_, "MakeThreadRealtime")) << "not asked";
    EXPECT_TRUE(oynatici_.caliyor());
}
