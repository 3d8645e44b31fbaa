// End to end through SDL2_mixer on SDL's "disk" driver, which writes every mixed sample to a
// file, so what was heard can be measured.

#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "ortak/yardimci.h"
#include "ses/mci_sdl.h"
#include "ses/oynatici.h"
#include "sistem/yollar.h"
#include "zamanlama/anons.h"
#include "zamanlama/tatbikat.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;
using test::ton_yaz;

namespace {

constexpr int HIZ = 44100;

// Stereo 16-bit samples as written by the disk driver, one value per frame (the louder channel).
std::vector<int> cikis_oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    std::vector<int> kareler;
    std::int16_t ikili[2];
    while (akis.read(reinterpret_cast<char*>(ikili), sizeof ikili))
        kareler.push_back(std::max(std::abs(int{ikili[0]}), std::abs(int{ikili[1]})));
    return kareler;
}

// The left channel's signed samples, one per frame.
std::vector<int> sol_kanal_oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    std::vector<int> ornekler;
    std::int16_t ikili[2];
    while (akis.read(reinterpret_cast<char*>(ikili), sizeof ikili)) ornekler.push_back(ikili[0]);
    return ornekler;
}

// The largest step between neighbouring samples, and the frame it ends at.
std::pair<int, size_t> en_buyuk_sicrama(const std::vector<int>& ornekler) {
    std::pair<int, size_t> en{0, 0};
    for (size_t i = 1; i < ornekler.size(); ++i)
        en = std::max(en, std::pair{std::abs(ornekler[i] - ornekler[i - 1]), i});
    return en;
}

int tepe(const std::vector<int>& kareler) {
    int en = 0;
    for (int k : kareler) en = std::max(en, k);
    return en;
}

// Seconds of output louder than `esik`.
double yuksek_sure(const std::vector<int>& kareler, int esik) {
    // Count 10 ms windows whose peak passes the threshold, so a sine's zero crossings do not count.
    const size_t pencere = HIZ / 100;
    int sayi = 0;
    for (size_t i = 0; i + pencere <= kareler.size(); i += pencere) {
        int en = 0;
        for (size_t j = i; j < i + pencere; ++j) en = std::max(en, kareler[j]);
        if (en > esik) ++sayi;
    }
    return sayi / 100.0;
}

// Passes every command to the SDL interpreter and notes the answers.
class Izleyici : public MciServisi {
  public:
    explicit Izleyici(MciServisi& ic) : ic_(ic) {}
    MciYanit gonder(const std::string& komut) override {
        MciYanit yanit = ic_.gonder(komut);
        kayit.emplace_back(komut, yanit.kod);
        return yanit;
    }
    std::vector<std::pair<std::string, int>> kayit;

  private:
    MciServisi& ic_;
};

class SesUcuTest : public testing::Test {
  protected:
    // Opens a fresh disk device writing to its own file; `gercek_zaman` paces it like a sound card.
    void ac(bool gercek_zaman) {
        cikis = dizin / ("cikis" + std::to_string(++oturum) + ".raw");
        // The old settings go first, so each puts back what stood before it.
        gecikme.reset();
        dosya.reset();
        surucu.reset();
        surucu = std::make_unique<test::OrtamDegiskeni>("SDL_AUDIODRIVER", "disk");
        dosya = std::make_unique<test::OrtamDegiskeni>("SDL_DISKAUDIOFILE", cikis.string());
        if (!gercek_zaman)
            gecikme = std::make_unique<test::OrtamDegiskeni>("SDL_DISKAUDIODELAY", "0");
        sdl = std::make_unique<SdlMci>();
        izleyici = std::make_unique<Izleyici>(*sdl);
        oynatici = std::make_unique<Oynatici>(*izleyici);
    }
    // Closes the device, which flushes the file, and reads what was played.
    std::vector<int> kapat() {
        oynatici.reset();
        izleyici.reset();
        sdl.reset();
        return cikis_oku(cikis);
    }
    // Frames the device has put in its file so far.
    std::uintmax_t yazilan_kare() const {
        std::error_code hata;
        const std::uintmax_t bayt = fs::file_size(cikis, hata);
        return hata ? 0 : bayt / 4;
    }
    // Paced, the device writes the frames as a sound card plays them: this waits until the file
    // holds `kare` of them, however slowly a busy machine lets it write.
    bool kare_bekle(std::uintmax_t kare) const {
        return test::bekle([&] { return yazilan_kare() >= kare; });
    }
    // Waits until the sound has ended, so all of it was mixed; closing writes the last of it.
    bool bitene_kadar_bekle() {
        return test::bekle([&] { return !oynatici->caliyor(); });
    }

    fs::path dizin = test::yeni_dizin("ses");
    fs::path cikis;
    int oturum = 0;
    std::unique_ptr<test::OrtamDegiskeni> surucu, dosya, gecikme;
    std::unique_ptr<SdlMci> sdl;
    std::unique_ptr<Izleyici> izleyici;
    std::unique_ptr<Oynatici> oynatici;
};

}  // namespace

TEST_F(SesUcuTest, SeviyeCikisTepesiyleOrantili) {
    const fs::path ton = dizin / "ton.wav";
    ton_yaz(ton, 0.5, 16000);
    std::vector<int> tepeler;
    for (int seviye : {100, 50, 0}) {
        ac(false);
        ASSERT_TRUE(oynatici->cal(ton, seviye));
        ASSERT_TRUE(bitene_kadar_bekle()) << "level " << seviye;
        tepeler.push_back(tepe(kapat()));
    }
    EXPECT_NEAR(tepeler[0], 16000, 200);
    EXPECT_NEAR(static_cast<double>(tepeler[1]) / tepeler[0], 0.5, 0.02);
    EXPECT_EQ(tepeler[2], 0) << "level 0 is silent";
}

// The lengths are counted in the frames the paced device wrote, not in the time that passed, so a
// busy machine that writes them late changes none of them.
TEST_F(SesUcuTest, YeniCalEskiSesiKeserDurSusturur) {
    const fs::path uzun = dizin / "uzun.wav";
    const fs::path kisa = dizin / "kisa.wav";
    ton_yaz(uzun, 3.0, 16000);
    ton_yaz(kisa, 0.3, 16000);
    constexpr std::uintmax_t SANIYE = HIZ;
    // What may have been mixed but not yet be in the file when it was measured: the device's
    // buffer and the file's.
    constexpr double PAY = 0.15;

    ac(true);
    ASSERT_TRUE(oynatici->cal(uzun, 100));
    ASSERT_TRUE(kare_bekle(yazilan_kare() + SANIYE * 4 / 10));
    ASSERT_TRUE(oynatici->cal(kisa, 30));
    std::uintmax_t kesim = yazilan_kare();
    ASSERT_TRUE(kare_bekle(kesim + SANIYE));
    auto kareler = kapat();
    EXPECT_GT(yuksek_sure(kareler, 8000), 0.2);
    EXPECT_LT(yuksek_sure(kareler, 8000), static_cast<double>(kesim) / HIZ + PAY)
        << "the 3 s sound was cut";
    EXPECT_GT(yuksek_sure(kareler, 3000), yuksek_sure(kareler, 8000) + 0.2)
        << "the quiet one played";

    ac(true);
    ASSERT_TRUE(oynatici->cal(uzun, 100));
    ASSERT_TRUE(kare_bekle(yazilan_kare() + SANIYE * 4 / 10));
    oynatici->dur();
    kesim = yazilan_kare();
    ASSERT_TRUE(kare_bekle(kesim + SANIYE));
    kareler = kapat();
    EXPECT_GT(yuksek_sure(kareler, 1000), 0.2);
    EXPECT_LT(yuksek_sure(kareler, 1000), static_cast<double>(kesim) / HIZ + PAY)
        << "dur silenced it";
}

// What plays in each 10 ms window of the left channel, told by its pitch: the test's bell is
// 440 Hz, its alarm 2000 Hz, its all-clear 1000 Hz.
enum class Calan { Sessiz, Zil, TehlikeGecti, Alarm };
std::vector<Calan> calanlar(const std::vector<int>& sol) {
    constexpr size_t PENCERE = HIZ / 100;
    std::vector<Calan> c;
    for (size_t bas = 0; bas + PENCERE <= sol.size(); bas += PENCERE) {
        // Crossings while it sounds, so a window that a pass's end or a fade cuts into still
        // shows its pitch: in 10 ms, two a period, 8.8, 20 and 40.
        int gecis = 0, en = 0;
        size_t sesli = 0;
        for (size_t i = bas + 1; i < bas + PENCERE; ++i) {
            if ((sol[i - 1] < 0) != (sol[i] < 0)) ++gecis;
            en = std::max(en, std::abs(sol[i]));
            sesli += std::abs(sol[i]) > 100;
        }
        const double olcek = sesli ? static_cast<double>(gecis) * PENCERE / sesli : 0;
        c.push_back(en < 3000 || sesli < PENCERE / 4 ? Calan::Sessiz
                    : olcek < 14                     ? Calan::Zil
                    : olcek < 30                     ? Calan::TehlikeGecti
                                                     : Calan::Alarm);
    }
    return c;
}

// The first window from `bas` on where `ne` plays, and the last before `son` where it does; in
// windows of 10 ms.
size_t ilk(const std::vector<Calan>& c, Calan ne, size_t bas) {
    for (size_t i = bas; i < c.size(); ++i)
        if (c[i] == ne) return i;
    return c.size();
}
size_t son(const std::vector<Calan>& c, Calan ne, size_t bas, size_t bitis) {
    size_t bulunan = bas;
    for (size_t i = bas; i < std::min(bitis, c.size()); ++i)
        if (c[i] == ne) bulunan = i;
    return bulunan;
}

// A drill from start to end on the paced device, with short stand-ins for the signals so their
// repeats fit the test: the alarm cuts a bell that plays within 100 ms, repeats its 0.6 s pattern
// with gaps of at most a poll, holds the bell of 10:00 (the sound never opened), goes on after the
// program's restart on the same store, and "bitti" ends it with the all-clear played once; then a
// bell plays again.
TEST_F(SesUcuTest, AlarmZiliKeserTekrarlarSurdurulurBittiIleBiter) {
    const fs::path sinyaller = dizin / "sinyaller";
    fs::create_directories(sinyaller);
    constexpr double DESEN = 0.6;
    ton_yaz(sinyaller / "deprem_tatbikati.wav", DESEN, 30000, 0, 2000);
    ton_yaz(sinyaller / "tehlike_gecti.wav", 0.4, 30000, 0, 1000);
    const fs::path zil = dizin / "zil.wav";
    ton_yaz(zil, 5.0, 16000);
    Depo depo(dizin / "tatbikat.db");
    depo.zil_ekle("10:00", "3. Ders", "1111111", "", 1, "ogrenci");
    YerelAn an = yerel_an_olustur(2026, 12, 14, 9, 59, 50);
    ac(true);
    const SesKatmani katman{
        [this](const fs::path& yol, int seviye) { return oynatici->cal(yol, seviye); },
        [this] { oynatici->dur(); }, [this] { return oynatici->caliyor(); }};
    auto yeni = [&] {
        auto t = std::make_unique<Tatbikat>(depo, katman, [&an] { return an; });
        t->_sinyal_dizini(sinyaller);
        return t;
    };
    auto tatbikat = yeni();
    SesKatmani ses = tatbikat->korumali_katman();
    Zamanlayici zamanlayici(
        depo, {}, [&an] { return an; },
        [&ses](const fs::path& yol, int seviye) { return ses.cal(yol, seviye); });
    zamanlayici._kontrol();

    ASSERT_TRUE(ses.cal(zil, 100));
    ASSERT_TRUE(kare_bekle(yazilan_kare() + HIZ * 3 / 10));
    const std::uintmax_t baslatma = yazilan_kare();
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("deprem")));
    // Past four lengths of the pattern, with the bell's minute in it.
    ASSERT_TRUE(kare_bekle(baslatma + HIZ));
    an = yerel_an_olustur(2026, 12, 14, 10, 0, 0);
    zamanlayici._kontrol();
    ASSERT_TRUE(kare_bekle(baslatma + static_cast<std::uintmax_t>(4 * DESEN * HIZ)));

    // The program ends and starts again on the same store.
    tatbikat->kapat();
    const std::uintmax_t kapatma = yazilan_kare();
    tatbikat = yeni();
    ses = tatbikat->korumali_katman();
    ASSERT_TRUE(kare_bekle(kapatma + HIZ / 5));
    const std::uintmax_t surdurme = yazilan_kare();
    ASSERT_TRUE(tatbikat->surdur());
    EXPECT_FALSE(ses.cal(zil, 100)) << "held after the restart";
    ASSERT_TRUE(kare_bekle(surdurme + HIZ / 2));

    const std::uintmax_t bitirme = yazilan_kare();
    ASSERT_TRUE(tatbikat->baslat(*tatbikat_sinyali("bitti")));
    ASSERT_TRUE(test::bekle([&] { return tatbikat->suren() == nullptr; }))
        << "the all-clear ends by itself";
    EXPECT_EQ(depo.ayar(TATBIKAT_AYARI, ""), "");
    const std::uintmax_t serbest = yazilan_kare();
    ASSERT_TRUE(ses.cal(zil, 100)) << "the bells ring again";
    ASSERT_TRUE(kare_bekle(serbest + HIZ / 2));
    const std::vector<int> kareler = kapat();
    const std::vector<Calan> c = calanlar(sol_kanal_oku(cikis));
    auto pencere = [](std::uintmax_t kare) { return static_cast<size_t>(kare / (HIZ / 100)); };

    EXPECT_GT(tepe(kareler), 25000) << "full level";
    // Reaction: from the start call to the alarm's first window and to the bell's last one.
    const size_t b = pencere(baslatma);
    const size_t ilk_alarm = ilk(c, Calan::Alarm, b);
    const size_t son_zil = son(c, Calan::Zil, b, pencere(surdurme));
    const double tepki = (ilk_alarm - b) / 100.0, kesme = (son_zil + 1 - b) / 100.0;
    std::printf("alarm tepkisi: ilk alarm örneği %.0f ms, zilin son örneği %.0f ms sonra\n",
                tepki * 1000, kesme * 1000);
    EXPECT_LT(tepki, 0.1);
    EXPECT_LT(kesme, 0.1);
    // From the alarm's first window to the program's end: only the alarm or the gaps between its
    // passes, each gap at most a poll (100 ms) and a few buffers; it sounded after four lengths
    // of its pattern.
    size_t en_uzun_bosluk = 0, bosluk = 0;
    for (size_t i = ilk_alarm; i < pencere(kapatma); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(c[i], Calan::Zil) << "no bell over the alarm";
        bosluk = c[i] == Calan::Sessiz ? bosluk + 1 : 0;
        en_uzun_bosluk = std::max(en_uzun_bosluk, bosluk);
    }
    std::printf("desenler arası en uzun boşluk: %zu ms\n", en_uzun_bosluk * 10);
    EXPECT_LE(en_uzun_bosluk * 10, 200u);
    EXPECT_GT(son(c, Calan::Alarm, ilk_alarm, pencere(kapatma)),
              ilk_alarm + static_cast<size_t>(3 * DESEN * 100))
        << "repeated past its pattern's length";
    ASSERT_TRUE(zamanlayici.son_sonuc());
    EXPECT_EQ(zamanlayici.son_sonuc()->durum, ZilDurumu::Susturuldu);
    // Resumed: the alarm again within 100 ms of the start.
    const size_t s = pencere(surdurme);
    EXPECT_LT(ilk(c, Calan::Alarm, s) - s, 10u) << "resumed after the restart";
    // "Bitti": the all-clear, no alarm after it, then the bell.
    const size_t t = pencere(bitirme);
    EXPECT_LT(ilk(c, Calan::TehlikeGecti, t) - t, 10u);
    EXPECT_EQ(ilk(c, Calan::Alarm, t + 10), c.size()) << "the alarm ended";
    EXPECT_LT(ilk(c, Calan::Zil, pencere(serbest)), c.size());
    int gecen = 0;
    for (size_t i = t; i < pencere(serbest); ++i) gecen += c[i] == Calan::TehlikeGecti;
    EXPECT_LT(gecen, 50) << "the all-clear played once";
}

// A sound neither starts nor is cut with a click: the output's largest step between neighbouring
// frames stays near the tone's own. The tones start at their peak, as a recording that begins
// abruptly does, so each output also holds a start from silence; the device is closed while the
// last sound still plays, so no file's own end shows.
TEST_F(SesUcuTest, BaslangicVeKesimTiklamasiz) {
    const fs::path ton = dizin / "ton.wav";
    ton_yaz(ton, 3.0, 16000, std::numbers::pi / 2);
    // The tone's own largest step from frame to frame, about 1003.
    const double dogal = 2 * 16000 * std::sin(std::numbers::pi * 440 / HIZ);
    struct Durum {
        const char* ad;
        std::function<void()> kes;
    };
    const Durum durumlar[] = {
        {"a newer cal cuts the sound", [&] { EXPECT_TRUE(oynatici->cal(ton, 100)); }},
        {"dur stops it", [&] { oynatici->dur(); }},
    };
    for (const Durum& d : durumlar) {
        ac(true);
        ASSERT_TRUE(oynatici->cal(ton, 100)) << d.ad;
        ASSERT_TRUE(kare_bekle(yazilan_kare() + HIZ * 3 / 10)) << d.ad;
        d.kes();
        ASSERT_TRUE(kare_bekle(yazilan_kare() + HIZ * 3 / 10)) << d.ad;
        kapat();
        const auto [sicrama, kare] = en_buyuk_sicrama(sol_kanal_oku(cikis));
        EXPECT_LT(sicrama, dogal * 1.5)
            << d.ad << ": at " << static_cast<double>(kare) / HIZ << " s";
    }
}

// "status <alias> mode" tells a sound that still plays from one that ended by itself or was
// stopped.
TEST_F(SesUcuTest, CaliyorSesBitinceVeDurlaYanlis) {
    const fs::path uzun = dizin / "uzun.wav";
    const fs::path kisa = dizin / "kisa.wav";
    ton_yaz(uzun, 3.0, 16000);
    ton_yaz(kisa, 0.3, 16000);
    ac(true);
    EXPECT_FALSE(oynatici->caliyor()) << "nothing played yet";
    ASSERT_TRUE(oynatici->cal(uzun, 100));
    EXPECT_TRUE(oynatici->caliyor());
    oynatici->dur();
    EXPECT_FALSE(oynatici->caliyor());

    ASSERT_TRUE(oynatici->cal(kisa, 100));
    EXPECT_TRUE(bitene_kadar_bekle()) << "the short sound ended by itself";
    EXPECT_EQ(sdl->gonder("status yok mode").kod, MCI_TAKMA_AD_YOK);
    kapat();
}

TEST_F(SesUcuTest, Wav_adli_mp3_tipsiz_acilisla_calar) {
    const fs::path sahte = dizin / "aslinda_mp3.wav";
    fs::copy_file(fs::path(VZ_TEST_FIXTURES) / "ton_2s.mp3", sahte);
    ac(false);
    ASSERT_TRUE(oynatici->cal(sahte, 100));
    ASSERT_GE(izleyici->kayit.size(), 2u);
    EXPECT_NE(izleyici->kayit[0].second, 0) << "waveaudio refuses MPEG content";
    EXPECT_EQ(izleyici->kayit[1],
              std::make_pair("open \"" + sahte.string() + "\" alias vmzil1", 0));
    ASSERT_TRUE(bitene_kadar_bekle());
    EXPECT_GT(tepe(kapat()), 4000);
}

TEST_F(SesUcuTest, CalinamayanDosyalarNedeniyleYanlisDoner) {
    const fs::path metin = dizin / "not.wav";
    test::dosya_yaz(metin, "bu bir ses dosyası değil\n");
    const fs::path tirnakli = dizin / "a\"b.wav";
    ton_yaz(tirnakli, 0.1, 1000);
    ac(false);
    for (const fs::path& yol : {metin, tirnakli}) {  // a path with a quote is refused
        const CalmaDenemesi sonuc = oynatici->cal(yol);
        EXPECT_FALSE(sonuc) << yol;
        EXPECT_EQ(sonuc.neden, CalmaNedeni::DosyaOkunamadi) << yol;
    }
    EXPECT_EQ(oynatici->cal(dizin / "yok.wav").neden, CalmaNedeni::DosyaYok);
    for (const auto& [komut, kod] : izleyici->kayit) {
        if (komut.starts_with("open")) {
            EXPECT_NE(kod, 0) << komut;
        }
    }
    EXPECT_TRUE(sdl->aygit_acilabilir());
    kapat();
}

TEST_F(SesUcuTest, KomutKurallari) {
    const fs::path ton = dizin / "ton.wav";
    ton_yaz(ton, 0.1, 1000);
    ac(false);
    const std::string acilis = "open \"" + ton.string() + "\" type waveaudio alias a1";
    const std::pair<std::string, bool> durumlar[] = {
        {"play a1", false},  // not open yet
        {acilis, true},
        {acilis, false},  // the alias is in use
        {"setaudio a1 volume to 500", true},
        {"setaudio a1 volume to 1001", false},
        {"setaudio a1 volume to yarim", false},
        {"play a1", true},
        {"stop a1", true},
        {"close a1", true},
        {"close a1", false},
        {"open \"" + ton.string() + "\" type cdaudio alias a2", false},
        {"open \"" + ton.string() + "\" alias", false},
        {"open " + ton.string() + " alias a3", false},
        {"eject a1", false},
        {"", false},
    };
    for (const auto& [komut, basarili] : durumlar)
        EXPECT_EQ(sdl->gonder(komut).kod == 0, basarili) << komut;
    kapat();
}

TEST_F(SesUcuTest, SesAygitiYoksaAygitYokDenir) {
    const fs::path ton = dizin / "ton.wav";
    ton_yaz(ton, 0.1, 1000);
    {
        test::OrtamDegiskeni surucu_yok("SDL_AUDIODRIVER", "olmayan_surucu");
        SdlMci sessiz;
        EXPECT_FALSE(sessiz.aygit_acilabilir());
        Oynatici o(sessiz);
        const CalmaDenemesi sonuc = o.cal(ton);
        EXPECT_FALSE(sonuc) << "never a silent success";
        EXPECT_EQ(sonuc.neden, CalmaNedeni::AygitYok);
    }
    // The question opens the device and closes it again; a sound then opens it for itself.
    test::OrtamDegiskeni dummy("SDL_AUDIODRIVER", "dummy");
    SdlMci aygitli;
    EXPECT_TRUE(aygitli.aygit_acilabilir());
    EXPECT_TRUE(aygitli.aygit_acilabilir()) << "asked again after closing";
    Oynatici o(aygitli);
    EXPECT_TRUE(o.cal(ton));
    EXPECT_TRUE(aygitli.aygit_acilabilir()) << "while open";
}

TEST_F(SesUcuTest, SesAygitiSinyallereDokunmaz) {
    // The program's own quit answers the system's termination signals; playback must not take
    // them over.
    const int sinyaller[] = {SIGTERM, SIGINT, SIGHUP};
    std::vector<void (*)(int)> once;
    for (int s : sinyaller) {
        struct sigaction eylem {};
        sigaction(s, nullptr, &eylem);
        once.push_back(eylem.sa_handler);
    }
    const fs::path ton = dizin / "ton.wav";
    ton_yaz(ton, 0.2, 16000);
    ac(false);
    ASSERT_TRUE(oynatici->cal(ton, 100));
    for (size_t i = 0; i < std::size(sinyaller); ++i) {
        struct sigaction eylem {};
        sigaction(sinyaller[i], nullptr, &eylem);
        EXPECT_EQ(eylem.sa_handler, once[i]) << "signal " << sinyaller[i];
    }
}

// An announcement due in a bell's minute, on the real player: the bell plays whole, then the
// chime, then the announcement, told apart by their levels in what the device wrote. The engine
// looks before the scheduler has rung, as it may in the program; it still waits for the bell.
TEST_F(SesUcuTest, ZilinDakikasindakiAnonsZilBitinceBaslar) {
    Depo depo(dizin / "anons.db");
    depo.zil_ekle("10:00", "3. Ders", "1111111", "", 1, "ogrenci");
    test::ton_yaz(KULLANICI_SES_DIZINI() / "zil_ton.wav", 1.0, 16000);
    depo.ayar_kaydet("ses_ogrenci", "zil_ton.wav");
    depo.ayar_kaydet("sev_ogrenci", "100");
    depo.ayar_kaydet("ses_seviyesi", "100");
    const fs::path klasor = dizin / "anonslar";
    fs::create_directories(klasor);
    test::ton_yaz(klasor / "zil.wav", 0.3, 4000);
    test::ton_yaz(klasor / "anons.wav", 0.8, 8000);
    depo.anons_ekle({0, "Duyuru", "", "anons.wav", "", "1111111", "10:00", 1});
    YerelAn an = yerel_an_olustur(2026, 12, 14, 9, 59, 59);
    ac(true);
    const SesKatmani katman{
        [this](const fs::path& yol, int seviye) { return oynatici->cal(yol, seviye); },
        [this] { oynatici->dur(); }, [this] { return oynatici->caliyor(); }};
    Zamanlayici zamanlayici(
        depo, {}, [&an] { return an; }, katman.cal);
    AnonsMotoru motor(depo, katman, [&an] { return an; }, klasor, klasor / "zil.wav", {});
    zamanlayici._kontrol();
    motor._kontrol();

    an = yerel_an_olustur(2026, 12, 14, 10, 0, 0);
    motor._kontrol();
    zamanlayici._kontrol();
    an.saniye = 1;
    const auto acilan = [&] {
        int n = 0;
        for (const auto& [komut, kod] : izleyici->kayit) n += komut.starts_with("open ");
        return n;
    };
    // Looked at as the window does, a few times a second, until the announcement has ended.
    ASSERT_TRUE(test::bekle([&] {
        motor._kontrol();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return acilan() == 3 && !oynatici->caliyor() && !motor.calan();
    }));
    ASSERT_TRUE(kare_bekle(yazilan_kare() + HIZ / 5));
    const std::vector<int> kareler = kapat();

    // 10 ms windows by their peak: the bell near 16000, the announcement near 8000, the chime
    // near 4000.
    const size_t pencere = HIZ / 100;
    std::vector<int> tepeler;
    for (size_t i = 0; i + pencere <= kareler.size(); i += pencere)
        tepeler.push_back(tepe(std::vector<int>(kareler.begin() + static_cast<long>(i),
                                                kareler.begin() + static_cast<long>(i + pencere))));
    const auto ilk = [&](int alt, int ust) {
        for (size_t i = 0; i < tepeler.size(); ++i)
            if (tepeler[i] > alt && tepeler[i] < ust) return static_cast<long>(i);
        return -1L;
    };
    long zil_sonu = -1;
    for (size_t i = 0; i < tepeler.size(); ++i)
        if (tepeler[i] > 12000) zil_sonu = static_cast<long>(i);
    const long anons_zili = ilk(2500, 5500);
    const long anons = ilk(6500, 10000);
    ASSERT_GE(zil_sonu, 0);
    ASSERT_GE(anons_zili, 0);
    ASSERT_GE(anons, 0);
    EXPECT_GT(yuksek_sure(kareler, 12000), 0.95) << "the bell played whole";
    EXPECT_GT(anons_zili, zil_sonu) << "the chime after the bell";
    EXPECT_GT(anons, anons_zili) << "the announcement after its chime";
    EXPECT_GT(yuksek_sure(kareler, 6500), 0.95 + 0.75) << "the announcement played whole";
    std::printf("bell ends at %.2f s, chime starts %.2f s, announcement starts %.2f s\n",
                zil_sonu / 100.0, anons_zili / 100.0, anons / 100.0);
    const auto gecmis = depo.gecmis("2026-12-14");
    ASSERT_FALSE(gecmis.empty());
    EXPECT_EQ(gecmis[0].etiket, "Anons: Duyuru");
    EXPECT_EQ(gecmis[0].durum, ZilDurumu::Calindi);
}
