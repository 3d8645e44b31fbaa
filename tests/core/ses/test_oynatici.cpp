/*
 * Checks the command strings Oynatici sends to an MCI-style service, using a fake that records
 * every command and answers with configurable codes. A cal on an existing file closes earlier
 * aliases (up to three), opens the file under the next vmzilN alias, sets the volume and plays.
 * The open is typed by the file's extension and is retried without a type when refused. A missing
 * file is caught before any command is sent and uses up no alias number. The result tells whether
 * playback started and, when it did not, why.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ortak/yardimci.h"
#include "ses/oynatici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

constexpr int AYGIT_KODU = 266;  // this service's code for "no sound device"

// Records every command and answers from a table: opens of files named "bozuk" fail, and so do
// the commands given a code below.
class KayitciMci : public MciServisi {
  public:
    // Records first, so tests see even refused commands. A typed open is recognised by its " type
    // " clause. An open naming "bozuk" fails before the configured codes are looked at, so both
    // its typed and plain attempts fail whatever those codes are.
    MciYanit gonder(const std::string& komut) override {
        komutlar.push_back(komut);
        const bool acilis = komut.starts_with("open");
        const bool tipli = komut.find(" type ") != std::string::npos;
        if (acilis && komut.find("bozuk") != std::string::npos) return {275, {}};
        if (acilis && tipli && tipli_kod != 0) return {tipli_kod, {}};
        if (acilis && !tipli && tipsiz_kod != 0) return {tipsiz_kod, {}};
        if (komut.starts_with("play")) return {oynatma_kodu, {}};
        return {0, {}};
    }
    // Only AYGIT_KODU maps to AygitYok; every other nonzero code reads as a file the service could
    // not read, which the reason cases below rely on.
    CalmaNedeni hata_nedeni(int kod) const override {
        return kod == AYGIT_KODU ? CalmaNedeni::AygitYok : CalmaNedeni::DosyaOkunamadi;
    }
    // Lets a case report no device even when every command was answered with 0.
    bool aygit_acilabilir() override { return aygit_var; }

    std::vector<std::string> komutlar;
    // Zero means the command succeeded; any other value is returned as the service's error code.
    int tipli_kod = 0, tipsiz_kod = 0, oynatma_kodu = 0;
    bool aygit_var = true;
};

// servis is declared before oynatici, so it is built first and destroyed last; each test gets its
// own folder, fake and player.
class OynaticiTest : public testing::Test {
  protected:
    // Writes one byte so the file exists; the fake never reads it, and a missing file would make
    // cal send nothing.
    fs::path dosya(const std::string& ad) {
        const fs::path yol = dizin / ad;
        test::dosya_yaz(yol, "x");
        return yol;
    }
    // Quotes the path the way the player writes it into open commands.
    std::string q(const fs::path& yol) { return "\"" + yol.string() + "\""; }

    fs::path dizin = test::yeni_dizin("oynatici");
    KayitciMci servis;
    Oynatici oynatici{servis};
};

}  // namespace

// Level 90 is scaled by ten to volume 900; the very first call has no earlier alias to close.
TEST_F(OynaticiTest, IlkCalKapatmaGondermezVeKomutDizisiTamdir) {
    const fs::path wav = dosya("zil.wav");
    EXPECT_TRUE(oynatici.cal(wav, 90));
    EXPECT_EQ(servis.komutlar, (std::vector<std::string>{
                                   "open " + q(wav) + " type waveaudio alias vmzil1",
                                   "setaudio vmzil1 volume to 900",
                                   "play vmzil1",
                               }));
}

TEST_F(OynaticiTest, BesinciCalUcOncekiniKapatir) {
    const fs::path wav = dosya("zil.wav");
    for (int i = 0; i < 4; ++i) oynatici.cal(wav);
    servis.komutlar.clear();
    oynatici.cal(wav);
    // Only the first four commands are compared: the fifth call closes the three aliases before it
    // and then opens vmzil5. vmzil1 is not among them, because the second call already closed it.
    EXPECT_EQ(std::vector<std::string>(servis.komutlar.begin(), servis.komutlar.begin() + 4),
              (std::vector<std::string>{"close vmzil2", "close vmzil3", "close vmzil4",
                                        "open " + q(wav) + " type waveaudio alias vmzil5"}));
}

TEST_F(OynaticiTest, DurSonBesTakmaAdiDurdurupKapatir) {
    oynatici.dur();
    EXPECT_TRUE(servis.komutlar.empty()) << "before any cal nothing is sent";
    const fs::path wav = dosya("zil.wav");
    for (int i = 0; i < 10; ++i) oynatici.cal(wav);
    servis.komutlar.clear();
    oynatici.dur();
    std::vector<std::string> beklenen;
    // Ten calls used vmzil1 to vmzil10; dur handles only the five latest, 6 through 10, sending
    // stop then close for each in ascending order.
    for (int k = 6; k <= 10; ++k) {
        beklenen.push_back("stop vmzil" + std::to_string(k));
        beklenen.push_back("close vmzil" + std::to_string(k));
    }
    EXPECT_EQ(servis.komutlar, beklenen);
}

TEST_F(OynaticiTest, SeviyeSinirlanir) {
    const fs::path wav = dosya("zil.wav");
    // Levels clamp to 0–100 before the times-ten scaling: -5 gives 0, while 150 and 1000000 give
    // 1000.
    const std::pair<int, std::string> durumlar[] = {{0, "0"},         {50, "500"},   {90, "900"},
                                                    {100, "1000"},    {150, "1000"}, {-5, "0"},
                                                    {1000000, "1000"}};
    for (const auto& [seviye, hacim] : durumlar) {
        servis.komutlar.clear();
        oynatici.cal(wav, seviye);
        // Only the setaudio command is checked, since later calls add close commands before it.
        EXPECT_NE(std::find_if(servis.komutlar.begin(), servis.komutlar.end(),
                               [&](const std::string& k) {
                                   return k.starts_with("setaudio") &&
                                          k.ends_with(" volume to " + hacim);
                               }),
                  servis.komutlar.end())
            << "level " << seviye;
    }
}

TEST_F(OynaticiTest, TipUzantidanHarfBuyuklugundenBagimsiz) {
    // The type comes from the extension regardless of case; an unknown extension, or a bare "wav"
    // with no dot, gets no type.
    EXPECT_EQ(_tip("a/b.MP3"), "mpegvideo");
    EXPECT_EQ(_tip("a/b.Mp3"), "mpegvideo");
    EXPECT_EQ(_tip("b.WAV"), "waveaudio");
    EXPECT_EQ(_tip("b.ogg"), "");
    EXPECT_EQ(_tip("wav"), "");

    const fs::path ogg = dosya("muzik.ogg");
    EXPECT_TRUE(oynatici.cal(ogg));
    // With an empty type the open has no type clause at all.
    EXPECT_EQ(servis.komutlar.at(0), "open " + q(ogg) + " alias vmzil1")
        << "no type, only the plain open";
    const fs::path buyuk = dosya("ZIL.MP3");
    servis.komutlar.clear();
    oynatici.cal(buyuk);
    // The second command, because this call first closes vmzil1.
    EXPECT_EQ(servis.komutlar.at(1), "open " + q(buyuk) + " type mpegvideo alias vmzil2");
}

TEST_F(OynaticiTest, TipliAcilisReddedilinceTipsizDenenir) {
    // A nonzero code on the typed open only; the plain retry is answered with 0.
    servis.tipli_kod = 263;
    const fs::path wav = dosya("aslinda_mp3.wav");
    EXPECT_TRUE(oynatici.cal(wav));
    // The retry keeps alias vmzil1, and volume and play follow only once an open has succeeded.
    EXPECT_EQ(servis.komutlar, (std::vector<std::string>{
                                   "open " + q(wav) + " type waveaudio alias vmzil1",
                                   "open " + q(wav) + " alias vmzil1",
                                   "setaudio vmzil1 volume to 900",
                                   "play vmzil1",
                               }));
}

TEST_F(OynaticiTest, EksikDosyaHicbirSeyGondermezAcilamayanOncekiniSusturur) {
    EXPECT_FALSE(oynatici.cal(dizin / "yok.wav"));
    EXPECT_TRUE(servis.komutlar.empty());

    const fs::path wav = dosya("zil.wav");
    oynatici.cal(wav);
    EXPECT_FALSE(oynatici.cal(dizin / "yok.wav"));
    // Three commands from the one successful call; the second lookup of yok.wav added none.
    EXPECT_EQ(servis.komutlar.size(), 3u) << "a missing file leaves the playing sound alone";

    const fs::path bozuk = dosya("bozuk.wav");
    EXPECT_FALSE(oynatici.cal(bozuk));
    // Both opens fail for bozuk, so the last command is the plain retry under vmzil2.
    EXPECT_EQ(servis.komutlar.back(), "open " + q(bozuk) + " alias vmzil2");
    EXPECT_EQ(servis.komutlar[3], "close vmzil1") << "the earlier sound was closed first";
    servis.komutlar.clear();
    oynatici.cal(wav);
    // vmzil2 never opened successfully, yet the next call still moves on to vmzil3.
    EXPECT_EQ(servis.komutlar.at(0), "close vmzil1") << "the failed number stays used";
    EXPECT_EQ(servis.komutlar.at(2), "open " + q(wav) + " type waveaudio alias vmzil3");
}

// Why a sound did not start, from the service's codes and its answer on the device.
TEST_F(OynaticiTest, CalamayinNedeniniSoyler) {
    // tipli, tipsiz and oynatma are the fake's codes for the typed open, the plain open and play;
    // aygit is its answer to aygit_acilabilir.
    struct Durum {
        const char* ad;
        int tipli, tipsiz, oynatma;
        bool aygit;
        bool basladi;
        CalmaNedeni neden;
    };
    // In these cases AYGIT_KODU from the typed open or from play, or a false device check, gives
    // AygitYok, even beside a file error or all-zero answers; any other refusal gives
    // DosyaOkunamadi.
    const Durum durumlar[] = {
        {"plays", 0, 0, 0, true, true, CalmaNedeni::Yok},
        {"neither open takes the file", 275, 275, 0, true, false, CalmaNedeni::DosyaOkunamadi},
        {"the device cannot be loaded", AYGIT_KODU, AYGIT_KODU, 0, true, false,
         CalmaNedeni::AygitYok},
        {"the typed open named the device", AYGIT_KODU, 275, 0, true, false, CalmaNedeni::AygitYok},
        {"a file error, but no device either", 275, 275, 0, false, false, CalmaNedeni::AygitYok},
        {"the plain open took it", 263, 0, 0, true, true, CalmaNedeni::Yok},
        {"every command answered, but no device", 0, 0, 0, false, false, CalmaNedeni::AygitYok},
        {"play refused by the device", 0, 0, AYGIT_KODU, true, false, CalmaNedeni::AygitYok},
        {"play refused otherwise", 0, 0, 277, true, false, CalmaNedeni::DosyaOkunamadi},
    };
    const fs::path wav = dosya("zil.wav");
    // All cases share one player, so aliases keep climbing across rounds, and each round
    // overwrites every setting of the fake.
    for (const Durum& d : durumlar) {
        servis.tipli_kod = d.tipli;
        servis.tipsiz_kod = d.tipsiz;
        servis.oynatma_kodu = d.oynatma;
        servis.aygit_var = d.aygit;
        const CalmaDenemesi sonuc = oynatici.cal(wav);
        EXPECT_EQ(sonuc.basladi, d.basladi) << d.ad;
        EXPECT_EQ(sonuc.neden, d.neden) << d.ad;
    }
    // A missing file gets its own reason, DosyaYok, distinct from a file the service could not
    // read, and the result converts to false.
    const CalmaDenemesi yok = oynatici.cal(dizin / "yok.wav");
    EXPECT_FALSE(yok);
    EXPECT_EQ(yok.neden, CalmaNedeni::DosyaYok);
}
