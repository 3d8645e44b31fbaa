// The chosen output device ("Ses çıkışı") going and coming back, on SDL's disk driver. That driver
// has one device, its default, under SDL's default name; the device list the player consults is
// replaced here, so the chosen device can be unplugged and plugged back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ortak/yardimci.h"
#include "ses/mci_sdl.h"
#include "ses/oynatici.h"
#include "zamanlama/calma.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// The name SDL's single-device drivers (disk, dummy) open their device by.
constexpr const char* AYGIT = "System audio output device";

class SesCikisiTest : public testing::Test {
  protected:
    SesCikisiTest() {
        test::ton_yaz(dizin / "ton.wav", 0.3, 8000);
        sdl.aygit_listesi_kaynagi([this]() -> std::vector<std::string> {
            if (takili) return {"Başka Hoparlör", AYGIT};
            return {"Başka Hoparlör"};
        });
        sdl.cikis_sec(AYGIT);
    }

    ZilCalmasi zil() {
        return yedekli_cal(
            [&](const fs::path& yol, int seviye) { return oynatici.cal(yol, seviye); },
            dizin / "ton.wav", dizin / "ton.wav", 80);
    }

    fs::path dizin = test::yeni_dizin("cikis");
    test::OrtamDegiskeni surucu{"SDL_AUDIODRIVER", "disk"};
    test::OrtamDegiskeni dosya{"SDL_DISKAUDIOFILE", (dizin / "cikis.raw").string()};
    test::OrtamDegiskeni gecikme{"SDL_DISKAUDIODELAY", "0"};
    std::atomic<bool> takili = true;
    SdlMci sdl;
    Oynatici oynatici{sdl};
};

}  // namespace

// A bell while the chosen device is gone rings on the default and says so for the history; the
// next bell after it is back rings on it again, with nothing to say.
TEST_F(SesCikisiTest, KaybolanCikisVarsayilanaDonerGeriGeleniAlinir) {
    ZilCalmasi calma = zil();
    EXPECT_EQ(calma.durum, ZilDurumu::Calindi);
    EXPECT_EQ(sdl.acik_cikis(), AYGIT);
    EXPECT_EQ(calma.cikis_notu, "");
    EXPECT_EQ(sdl.eksik_cikis(), "");

    takili = false;
    calma = zil();
    EXPECT_EQ(calma.durum, ZilDurumu::Calindi);
    EXPECT_EQ(sdl.acik_cikis(), "") << "not on the system's default";
    EXPECT_EQ(sdl.eksik_cikis(), AYGIT);
    EXPECT_EQ(calma.cikis_notu, std::string("seçilen ses çıkışı «") + AYGIT +
                                    "» yoktu, sistemin varsayılan çıkışında çalındı");

    takili = true;
    calma = zil();
    EXPECT_EQ(calma.durum, ZilDurumu::Calindi);
    EXPECT_EQ(sdl.acik_cikis(), AYGIT);
    EXPECT_EQ(calma.cikis_notu, "");
    EXPECT_EQ(sdl.eksik_cikis(), "");
}

// The device check (every few minutes, and after each play) moves an open device at once: to
// the default when the chosen one goes, back to it when it returns and nothing plays.
TEST_F(SesCikisiTest, AygitDenetimiAcikAygitiHemenTasir) {
    ASSERT_EQ(zil().durum, ZilDurumu::Calindi);
    ASSERT_TRUE(test::bekle([&] { return !oynatici.caliyor(); }));
    takili = false;
    EXPECT_TRUE(sdl.aygit_acilabilir());
    EXPECT_EQ(sdl.acik_cikis(), "");
    EXPECT_EQ(sdl.eksik_cikis(), AYGIT);
    takili = true;
    EXPECT_TRUE(sdl.aygit_acilabilir());
    EXPECT_EQ(sdl.acik_cikis(), AYGIT);
    EXPECT_EQ(sdl.eksik_cikis(), "");
    // Back to the system's default by choice: nothing is missing then.
    sdl.cikis_sec("");
    EXPECT_TRUE(sdl.aygit_acilabilir());
    EXPECT_EQ(sdl.acik_cikis(), "");
    EXPECT_EQ(sdl.eksik_cikis(), "");
    EXPECT_EQ(sdl.cikislar(), (std::vector<std::string>{"Başka Hoparlör", AYGIT}));
}

// SDL's device events move an open device at once, before any bell or check asks.
TEST_F(SesCikisiTest, AygitOlaylariAcikAygitiHemenTasir) {
    ASSERT_EQ(zil().durum, ZilDurumu::Calindi);
    ASSERT_TRUE(test::bekle([&] { return !oynatici.caliyor(); }));
    auto olay = [](Uint32 tur) {
        SDL_Event e{};
        e.type = tur;
        e.adevice.which = 0;
        e.adevice.iscapture = 0;
        return SDL_PushEvent(&e) == 1;
    };
    takili = false;
    ASSERT_TRUE(olay(SDL_AUDIODEVICEREMOVED));
    EXPECT_TRUE(test::bekle([&] { return sdl.eksik_cikis() == AYGIT; }));
    takili = true;
    ASSERT_TRUE(olay(SDL_AUDIODEVICEADDED));
    EXPECT_TRUE(test::bekle([&] { return sdl.acik_cikis() == AYGIT; }));
    EXPECT_EQ(sdl.eksik_cikis(), "");
}

// No device at all: the bell is not rung, and the history says why and which output was chosen.
TEST_F(SesCikisiTest, HicAygitYokkenNedenVeSecilenCikisKaydedilir) {
    const test::OrtamDegiskeni yok("SDL_AUDIODRIVER", "olmayan_surucu");
    takili = false;
    const ZilCalmasi calma = zil();
    EXPECT_EQ(calma.durum, ZilDurumu::Calinamadi);
    EXPECT_EQ(calma.neden, CalmaNedeni::AygitYok);
    EXPECT_EQ(calma.cikis_notu, std::string("seçilen ses çıkışı «") + AYGIT + "» yoktu");
}
