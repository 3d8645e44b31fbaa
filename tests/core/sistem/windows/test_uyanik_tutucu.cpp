// Windows' sleep inhibitor, wake-up timer and computer-wide bell lock against the real calls
// (under Wine in CI): the hold follows a school day, the timer fires at its moment, and the bell
// lock lets one holder ring.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ortak/yardimci.h"
#include "sistem/windows/uyanik_tutucu.h"
#include "sistem/zil_kilidi.h"

using namespace vz;
using namespace std::chrono_literals;

namespace {

// The answers of WaitForSingleObject, as the DWORD it returns.
constexpr DWORD ZAMAN_ASIMI = WAIT_TIMEOUT;
constexpr DWORD ISARETLI = WAIT_OBJECT_0;

}  // namespace

TEST(WindowsUyanik, TutmaGunuIzler) {
    WindowsUyanikTutucu tutucu;
    std::vector<std::string> hatalar;
    tutucu.hata_geri([&](const std::string& m, const std::string&) { hatalar.push_back(m); });

    UyaniklikGirdisi girdi;
    for (const char* saat : {"08:30", "12:00", "15:30"}) {
        Zil zil;
        zil.saat = saat;
        zil.gunler = "1111100";
        girdi.veri.ziller.push_back(zil);
    }
    // 2026-12-14 is a Monday.
    const struct {
        int gun, saat, dakika;
        bool tutar;
    } gun_boyu[] = {
        {14, 6, 0, true},    {14, 10, 0, true}, {14, 15, 34, true},
        {14, 15, 36, false}, {15, 7, 0, true},  {19, 9, 0, false},  // Saturday
    };
    for (const auto& an : gun_boyu) {
        const UyaniklikKarari karar =
            uyaniklik_karari(girdi, yerel_an_olustur(2026, 12, an.gun, an.saat, an.dakika));
        tutucu.tut(karar.tut);
        tutucu.uyandir(uyandirma_ani(karar));
        EXPECT_EQ(tutucu.tutuluyor(), an.tutar) << an.gun << " " << an.saat << ":" << an.dakika;
    }
    tutucu.tut(false);
    EXPECT_FALSE(tutucu.tutuluyor());
    EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST(WindowsUyanik, UyandirmaZamanlayicisiVaktindeCalar) {
    WindowsUyanikTutucu tutucu;
    std::vector<std::string> hatalar;
    tutucu.hata_geri([&](const std::string& m, const std::string&) { hatalar.push_back(m); });
    ASSERT_NE(tutucu.zamanlayici_tutamagi(), nullptr);

    const auto kurulan = std::chrono::system_clock::now() + 1500ms;
    tutucu.uyandir(kurulan);
    EXPECT_EQ(WaitForSingleObject(tutucu.zamanlayici_tutamagi(), 0), ZAMAN_ASIMI)
        << "not before its moment";
    const DWORD bekleme =
        static_cast<DWORD>(std::chrono::milliseconds(test::BEKLEME_SURESI).count());
    EXPECT_EQ(WaitForSingleObject(tutucu.zamanlayici_tutamagi(), bekleme), ISARETLI);
    EXPECT_GE(std::chrono::system_clock::now(), kurulan - 100ms) << "fired early";

    // A moment already past fires at once; disarming leaves the timer unsignalled.
    tutucu.uyandir(std::chrono::system_clock::now() - 1min);
    EXPECT_EQ(WaitForSingleObject(tutucu.zamanlayici_tutamagi(), bekleme), ISARETLI);
    tutucu.uyandir(std::chrono::system_clock::now() + 1h);
    tutucu.uyandir(std::nullopt);
    EXPECT_EQ(WaitForSingleObject(tutucu.zamanlayici_tutamagi(), 0), ZAMAN_ASIMI);
    // Resume from sleep may be refused where the system cannot do it; nothing else may fail.
    for (const std::string& hata : hatalar)
        EXPECT_NE(hata.find("uyandırılamıyor"), std::string::npos) << hata;
}

namespace {

// Takes the bell lock on a thread of its own, which holds it until told to let go.
class BaskaKopya {
  public:
    BaskaKopya() {
        thread_ = std::thread([this] {
            ZilKilidi kilit;
            {
                std::lock_guard k(m_);
                durum_ = kilit.durum();
            }
            cv_.notify_all();
            std::unique_lock k(m_);
            cv_.wait(k, [this] { return bitir_; });
        });
        std::unique_lock k(m_);
        cv_.wait(k, [this] { return durum_.has_value(); });
    }
    ~BaskaKopya() {
        {
            std::lock_guard k(m_);
            bitir_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    ZilKilidi::Durum durum() const { return *durum_; }

  private:
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<ZilKilidi::Durum> durum_;
    bool bitir_ = false;
};

}  // namespace

TEST(ZilKilidi, TekSahipCalarBirakincaSiradakiAlir) {
    {
        BaskaKopya ilk;
        ASSERT_EQ(ilk.durum(), ZilKilidi::Durum::Alindi);
        ZilKilidi ikinci;
        EXPECT_EQ(ikinci.durum(), ZilKilidi::Durum::BuOturumda) << "held by a copy of this session";
    }
    ZilKilidi sonraki;
    EXPECT_EQ(sonraki.durum(), ZilKilidi::Durum::Alindi) << "free again once the holder let go";
}

TEST(ZilKilidi, SahibiOlenKilitAlinir) {
    // A holder whose thread ended without letting go, as a copy that was killed.
    ZilKilidi* terk_edilen = nullptr;
    std::thread([&] { terk_edilen = new ZilKilidi(); }).join();
    ASSERT_EQ(terk_edilen->durum(), ZilKilidi::Durum::Alindi);
    {
        ZilKilidi yeni;
        EXPECT_EQ(yeni.durum(), ZilKilidi::Durum::Alindi);
    }
    delete terk_edilen;
}
