/*
 * Drives Oynatici through a fake MciServisi that records each command string and fails some opens.
 * The tests check exact sequences: a typed open under an alias vmzilN, the volume as level × 10
 * clamped to 0–1000, and play. They also check which earlier aliases are closed, the retry without
 * a type, and that missing or failing files make cal return false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio.h"
#include "yardimci.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// Records every command and answers from a table: opens of files named "bozuk" fail.
class KayitciMci : public MciServisi {
  public:
    // The checks run in order, so an open naming "bozuk" answers 275 even with tipli_red set.
    // Every other command gets 0.
    MciYanit gonder(const std::string& komut) override {
        komutlar.push_back(komut);
        // The match is a substring of the whole command, so a folder named "bozuk" would also
        // fail.
        if (komut.starts_with("open") && komut.find("bozuk") != std::string::npos) return {275, {}};
        if (komut.starts_with("open") && komut.find(" type ") != std::string::npos && tipli_red)
            return {263, {}};
        return {0, {}};
    }
    std::vector<std::string> komutlar;
    bool tipli_red = false;
};

class OynaticiTest : public testing::Test {
  protected:
    // The file only has to exist; its one byte is never read by the fake.
    fs::path dosya(const std::string& ad) {
        const fs::path yol = dizin / ad;
        test::dosya_yaz(yol, "x");
        return yol;
    }
    // Opens are expected to carry the path in double quotes.
    std::string q(const fs::path& yol) { return "\"" + yol.string() + "\""; }

    fs::path dizin = test::yeni_dizin("oynatici");
    KayitciMci servis;
    // Declared after servis so the reference it takes is already constructed.
    Oynatici oynatici{servis};
};

}  // namespace

// A level of 90 is sent as 900. A first cal sends no close.
TEST_F(OynaticiTest, IlkCalKapatmaGondermezVeKomutDizisiTamdir) {
    const fs::path wav = dosya("zil.wav");
    EXPECT_TRUE(oynatici.cal(wav, 90));
    EXPECT_EQ(servis.komutlar, (std::vector<std::string>{
                                   "open " + q(wav) + " type waveaudio alias vmzil1",
                                   "setaudio vmzil1 volume to 900",
                                   "play vmzil1",
                               }));
}

// Four cals use aliases vmzil1 to vmzil4. The fifth must begin by closing vmzil2, vmzil3 and
// vmzil4, then open vmzil5.
TEST_F(OynaticiTest, BesinciCalUcOncekiniKapatir) {
    const fs::path wav = dosya("zil.wav");
    for (int i = 0; i < 4; ++i) oynatici.cal(wav);
    servis.komutlar.clear();
    oynatici.cal(wav);
    EXPECT_EQ(std::vector<std::string>(servis.komutlar.begin(), servis.komutlar.begin() + 4),
              (std::vector<std::string>{"close vmzil2", "close vmzil3", "close vmzil4",
                                        "open " + q(wav) + " type waveaudio alias vmzil5"}));
}

// After ten cals, dur must send stop and then close for each of vmzil6 to vmzil10, in ascending
// order.
TEST_F(OynaticiTest, DurSonBesTakmaAdiDurdurupKapatir) {
    oynatici.dur();
    EXPECT_TRUE(servis.komutlar.empty()) << "before any cal nothing is sent";
    const fs::path wav = dosya("zil.wav");
    for (int i = 0; i < 10; ++i) oynatici.cal(wav);
    servis.komutlar.clear();
    oynatici.dur();
    std::vector<std::string> beklenen;
    for (int k = 6; k <= 10; ++k) {
        beklenen.push_back("stop vmzil" + std::to_string(k));
        beklenen.push_back("close vmzil" + std::to_string(k));
    }
    EXPECT_EQ(servis.komutlar, beklenen);
}

TEST_F(OynaticiTest, SeviyeSinirlanir) {
    const fs::path wav = dosya("zil.wav");
    // Out-of-range levels are clamped: 150 and 1000000 give 1000, and -5 gives 0.
    const std::pair<int, std::string> durumlar[] = {{0, "0"},         {50, "500"},   {90, "900"},
                                                    {100, "1000"},    {150, "1000"}, {-5, "0"},
                                                    {1000000, "1000"}};
    // Each case looks only at the commands of its own cal, since komutlar is cleared first.
    for (const auto& [seviye, hacim] : durumlar) {
        servis.komutlar.clear();
        oynatici.cal(wav, seviye);
        EXPECT_NE(std::find_if(servis.komutlar.begin(), servis.komutlar.end(),
                               [&](const std::string& k) {
                                   return k.starts_with("setaudio") &&
                                          k.ends_with(" volume to " + hacim);
                               }),
                  servis.komutlar.end())
            << "level " << seviye;
    }
}

// The type comes from the extension regardless of case. An unknown extension, or a bare name with
// no dot, gives an empty type.
TEST_F(OynaticiTest, TipUzantidanHarfBuyuklugundenBagimsiz) {
    EXPECT_EQ(_tip("a/b.MP3"), "mpegvideo");
    EXPECT_EQ(_tip("a/b.Mp3"), "mpegvideo");
    EXPECT_EQ(_tip("b.WAV"), "waveaudio");
    EXPECT_EQ(_tip("b.ogg"), "");
    EXPECT_EQ(_tip("wav"), "");

    const fs::path ogg = dosya("muzik.ogg");
    EXPECT_TRUE(oynatici.cal(ogg));
    // With an empty type, the open has no type clause at all.
    EXPECT_EQ(servis.komutlar.at(0), "open " + q(ogg) + " alias vmzil1")
        << "no type, only the plain open";
    const fs::path buyuk = dosya("ZIL.MP3");
    servis.komutlar.clear();
    oynatici.cal(buyuk);
    // Index 1, because the second cal's first command is a close.
    EXPECT_EQ(servis.komutlar.at(1), "open " + q(buyuk) + " type mpegvideo alias vmzil2");
}

// When the typed open is refused, the same alias is opened again without a type, and the volume
// and play follow as usual.
TEST_F(OynaticiTest, TipliAcilisReddedilinceTipsizDenenir) {
    servis.tipli_red = true;
    const fs::path wav = dosya("aslinda_mp3.wav");
    EXPECT_TRUE(oynatici.cal(wav));
    EXPECT_EQ(servis.komutlar, (std::vector<std::string>{
                                   "open " + q(wav) + " type waveaudio alias vmzil1",
                                   "open " + q(wav) + " alias vmzil1",
                                   "setaudio vmzil1 volume to 900",
                                   "play vmzil1",
                               }));
}

// A missing file must return false without sending any command, and it must not close what is
// playing.
TEST_F(OynaticiTest, EksikDosyaHicbirSeyGondermezAcilamayanOncekiniSusturur) {
    EXPECT_FALSE(oynatici.cal(dizin / "yok.wav"));
    EXPECT_TRUE(servis.komutlar.empty());

    const fs::path wav = dosya("zil.wav");
    oynatici.cal(wav);
    EXPECT_FALSE(oynatici.cal(dizin / "yok.wav"));
    EXPECT_EQ(servis.komutlar.size(), 3u) << "a missing file leaves the playing sound alone";

    const fs::path bozuk = dosya("bozuk.wav");
    // The typed open and the untyped retry both fail on "bozuk", so the last command is the
    // untyped open, and vmzil1 was closed before it.
    EXPECT_FALSE(oynatici.cal(bozuk));
    EXPECT_EQ(servis.komutlar.back(), "open " + q(bozuk) + " alias vmzil2");
    EXPECT_EQ(servis.komutlar[3], "close vmzil1") << "the earlier sound was closed first";
    servis.komutlar.clear();
    oynatici.cal(wav);
    // The next alias is vmzil3, so the number of a failed open is not reused.
    EXPECT_EQ(servis.komutlar.at(0), "close vmzil1") << "the failed number stays used";
    EXPECT_EQ(servis.komutlar.at(2), "open " + q(wav) + " type waveaudio alias vmzil3");
}
