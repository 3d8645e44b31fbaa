// The Windows layer against the real services under Wine: winmm's Media Control Interface and
// the wide-character environment.

#include <gtest/gtest.h>

#include <vector>

#include "ortak/yardimci.h"
#include "ses/oynatici.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// Passes every command to winmm and notes the answers.
class Izleyici : public MciServisi {
  public:
    // Forwards each command to winmm through the platform service and notes the command with its
    // result code.
    MciYanit gonder(const std::string& komut) override {
        MciYanit yanit = platform_mci_servisi().gonder(komut);
        kayit.emplace_back(komut, yanit.kod);
        return yanit;
    }
    std::string aygit_tipi(const std::string& tip) const override {
        return platform_mci_servisi().aygit_tipi(tip);
    }
    CalmaNedeni hata_nedeni(int kod) const override {
        return platform_mci_servisi().hata_nedeni(kod);
    }
    bool aygit_acilabilir() override { return platform_mci_servisi().aygit_acilabilir(); }
    std::vector<std::pair<std::string, int>> kayit;
};

class WinmmTest : public testing::Test {
  protected:
    // As the program does when it quits: no device stays open at exit.
    void TearDown() override { oynatici.dur(); }

    // Copies a sound under the test folder with a UTF-8 name, creating the parent folders first.
    // `copy_file` throws if the target already exists.
    fs::path kopyala(const fs::path& kaynak, const std::string& utf8_ad) {
        const fs::path hedef = dizin / fs::u8path(utf8_ad);
        fs::create_directories(hedef.parent_path());
        fs::copy_file(kaynak, hedef);
        return hedef;
    }
    // The answer to the first command that starts with `bas`.
    int kod(const std::string& bas) {
        for (const auto& [komut, k] : izleyici.kayit)
            if (komut.starts_with(bas)) return k;
        // A command that was never sent fails the test and returns -1, which no success check
        // accepts.
        ADD_FAILURE() << "not sent: " << bas;
        return -1;
    }
    // Quotes the path so that paths with spaces reach MCI as a single argument.
    std::string q(const fs::path& yol) { return "\"" + yol_metni(yol) + "\""; }

    fs::path dizin = test::yeni_dizin("winmm");
    fs::path wav = kaynak_yolu("assets/sounds/klasik_zil.wav");
    fs::path mp3 = fs::path(VZ_TEST_FIXTURES) / "ton_2s.mp3";
    Izleyici izleyici;
    // The player refers to `izleyici`, which is declared above it and so is constructed first.
    Oynatici oynatici{izleyici};
};

}  // namespace

TEST_F(WinmmTest, WavSeviyesiEtkiliVeMp3TipliAcilir) {
    ASSERT_TRUE(oynatici.cal(wav, 50));
    EXPECT_EQ(izleyici.kayit.at(0),
              std::make_pair("open " + q(wav) + " type mpegvideo alias vmzil1", 0))
        << "WAV opens on the device that has a volume control";
    // A level of 50 is sent as volume 500, ten times the given level.
    EXPECT_EQ(izleyici.kayit.at(1), std::make_pair(std::string("setaudio vmzil1 volume to 500"), 0))
        << "the level of a WAV bell takes effect";
    EXPECT_EQ(izleyici.kayit.at(2), std::make_pair(std::string("play vmzil1"), 0));

    izleyici.kayit.clear();
    ASSERT_TRUE(oynatici.cal(mp3, 90));
    // The alias number goes up with each open. Here the open is the second command, so one command
    // is sent before it.
    EXPECT_EQ(izleyici.kayit.at(1),
              std::make_pair("open " + q(mp3) + " type mpegvideo alias vmzil2", 0));
    EXPECT_EQ(kod("setaudio vmzil2"), 0);
    EXPECT_EQ(kod("play vmzil2"), 0);

    izleyici.kayit.clear();
    oynatici.dur();
    EXPECT_EQ(kod("stop vmzil2"), 0);
    EXPECT_EQ(kod("close vmzil2"), 0);
}

TEST_F(WinmmTest, TipsizAcilisWavVeMp3) {
    for (const fs::path& dosya : {wav, mp3}) {
        // A raw open with no type must work for both formats. The alias is closed every time so
        // the next open can reuse it.
        EXPECT_EQ(_mci("open " + q(dosya) + " alias ham").kod, 0) << dosya;
        EXPECT_EQ(_mci("close ham").kod, 0);
    }
    EXPECT_NE(_mci("close ham").kod, 0) << "an alias that is not open fails";
}

TEST_F(WinmmTest, BilinmeyenUzantiYalnizTipsizAcilisla) {
    const fs::path garip = kopyala(wav, "ton.bilinmez");
    const bool caldi = oynatici.cal(garip);
    // An unknown extension gets only an open without a type. If that succeeds, two more commands
    // follow; if it fails, nothing else is sent.
    ASSERT_EQ(izleyici.kayit.size(), caldi ? 3u : 1u);
    EXPECT_EQ(izleyici.kayit[0].first, "open " + q(garip) + " alias vmzil1");
    EXPECT_EQ(caldi, izleyici.kayit[0].second == 0);
}

TEST_F(WinmmTest, EksikVeBozukDosya) {
    const CalmaDenemesi yok = oynatici.cal(dizin / "yok.wav");
    EXPECT_FALSE(yok);
    EXPECT_EQ(yok.neden, CalmaNedeni::DosyaYok);
    // A missing file is caught before winmm, so nothing is sent at all.
    EXPECT_TRUE(izleyici.kayit.empty()) << "nothing is sent for a missing file";

    const fs::path metin = dizin / "not.wav";
    test::dosya_yaz(metin, "bu bir ses dosyası değil\r\n");
    const CalmaDenemesi bozuk = oynatici.cal(metin);
    EXPECT_FALSE(bozuk);
    // Wine may have no sound device; then that is the reason, else the file.
    EXPECT_EQ(bozuk.neden,
              ses_aygiti_acilabilir() ? CalmaNedeni::DosyaOkunamadi : CalmaNedeni::AygitYok);
    // Whatever the reason given, every open sent for the text file must have failed.
    for (const auto& [komut, k] : izleyici.kayit) {
        if (komut.starts_with("open")) {
            EXPECT_NE(k, 0) << komut;
        }
    }
}

TEST_F(WinmmTest, TurkceHarfliYollarCalar) {
    // Tests Turkish letters in both the folder and the file name, along with a space, for an MP3
    // and then a WAV.
    const fs::path marş = kopyala(mp3, "Öğretmen/İstiklal Marşı.mp3");
    ASSERT_TRUE(oynatici.cal(marş, 80)) << yol_metni(marş);
    EXPECT_EQ(kod("open " + q(marş)), 0);
    EXPECT_EQ(kod("play"), 0);

    izleyici.kayit.clear();
    const fs::path zil = kopyala(wav, "Öğretmen/Çıkış Zili.wav");
    ASSERT_TRUE(oynatici.cal(zil, 80));
    EXPECT_EQ(kod("open " + q(zil)), 0);
}

TEST(WindowsYollar, TurkceAppdataVeriDizinineUlasir) {
    // The path is built with `u8path`, so the Turkish folder name stays UTF-8 on its way to the
    // wide-character environment.
    const fs::path appdata = test::yeni_dizin("kullanici") / fs::u8path("Öğretmen/AppData/Roaming");
    test::OrtamDegiskeni ortam("APPDATA", test::utf8(appdata));
    const fs::path dizin = veri_dizini();
    EXPECT_EQ(dizin, appdata / "VelmoraZil");
    EXPECT_TRUE(fs::is_directory(appdata / "VelmoraZil" / "sesler"));
}
