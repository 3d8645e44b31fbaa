// A school day's breaks end to end: the scheduler rings the bells and the break music plays on
// SDL's disk driver, paced like a sound card. The clock the two read is the output itself: the
// frames the mixer has handed to the device, plus the time of day the test jumps to between the
// stretches worth hearing (a lesson's minutes are skipped). What was heard is measured on the mixed
// output, buffer by buffer, against that clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ortak/yardimci.h"
#include "ses/mci_sdl.h"
#include "ses/muzik_calar.h"
#include "ses/oynatici.h"
#include "sistem/yollar.h"
#include "zamanlama/teneffus_muzigi.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

constexpr int HIZ = 44100;
constexpr int DUYULUR = 30;        // a buffer peak above this is heard (about -60 dBFS)
constexpr int ZIL_TEPESI = 12000;  // only a bell is this loud: the music is at a quarter level

double dk(int s, int d, double sn = 0) { return s * 3600.0 + d * 60 + sn; }

struct Parca {
    double an;  // seconds of the day when the buffer was mixed
    int tepe;
};

}  // namespace

TEST(TeneffusGunu, MuzikYalnizTeneffusteVeZildenEnAzBesSaniyeOnceSusar) {
    const fs::path dizin = test::yeni_dizin("teneffus_gunu");
    test::OrtamDegiskeni surucu("SDL_AUDIODRIVER", "disk");
    test::OrtamDegiskeni dosya("SDL_DISKAUDIOFILE", test::utf8(dizin / "cikis.raw"));

    const fs::path zil = KULLANICI_SES_DIZINI() / "gun_zili.wav";
    test::ton_yaz(zil, 0.4, 20000);
    const fs::path klasor = dizin / "Müzik";
    test::dosya_yaz(klasor / "0_bozuk.mp3", std::string(4000, 'x'));
    fs::copy_file(fs::path(VZ_TEST_FIXTURES) / "ton_2s.mp3", klasor / "1_kisa.mp3");
    test::ton_yaz(klasor / "2_uzun.wav", 40, 16000);

    Depo depo(dizin / "zil.db");
    for (const char* tur : {"ogrenci", "ogretmen", "cikis"}) {
        depo.ayar_kaydet(std::string("ses_") + tur, zil.filename().string());
        depo.ayar_kaydet(std::string("sev_") + tur, "100");
    }
    const std::vector<std::pair<double, const char*>> ziller = {
        {dk(9, 0), "ogretmen"}, {dk(9, 40), "cikis"},     {dk(9, 50), "ogretmen"},
        {dk(10, 30), "cikis"},  {dk(10, 40), "ogretmen"}, {dk(12, 0), "cikis"}};
    for (const auto& [an, tur] : ziller) {
        const int d = static_cast<int>(an) / 60;
        depo.zil_ekle(yerel_an_olustur(2026, 12, 14, d / 60, d % 60).saat_metni(), tur, "1111111",
                      "", 1, tur);
    }
    depo.ayar_kaydet(MUZIK_ACIK_AYARI, "1");
    depo.ayar_kaydet(MUZIK_KLASORU_AYARI, test::utf8(klasor));
    depo.ayar_kaydet(MUZIK_SEVIYESI_AYARI, "25");

    SdlMci sdl;
    Oynatici ziller_oynaticisi(sdl);
    MciMuzikCalar muzik_calari(sdl);

    // The clock: the frames mixed since the last jump, from the time of day jumped to.
    std::atomic<long long> kare{0};
    std::mutex kilit;
    double parca_basi = 0;  // the time of day at frame parca_karesi
    long long parca_karesi = 0;
    std::vector<Parca> parcalar;
    parcalar.reserve(20000);
    const auto saniye = [&](long long k) { return parca_basi + double(k - parca_karesi) / HIZ; };
    sdl.cikisi_gozle([&](const CikisParcasi& p) {
        int tepe = 0;
        for (int i = 0; i < p.kare * p.kanal; ++i)
            tepe = std::max(tepe, std::abs(int{p.ornekler[i]}));
        std::lock_guard k(kilit);
        if (parcalar.size() < parcalar.capacity()) parcalar.push_back({saniye(kare), tepe});
        kare += p.kare;
    });
    const auto simdi = [&] {
        std::lock_guard k(kilit);
        return saniye(kare);
    };
    const auto yerel = [&] {
        const double s = simdi();
        const auto ms = static_cast<long long>(s * 1000);
        return yerel_an_olustur(2026, 12, 14, int(ms / 3600000), int(ms / 60000 % 60),
                                int(ms / 1000 % 60), int(ms % 1000));
    };

    Zamanlayici zamanlayici(depo, {}, yerel, [&](const fs::path& yol, int seviye) {
        return ziller_oynaticisi.cal(yol, seviye);
    });
    TeneffusMuzigi muzik(depo, muzik_calari, yerel, [&] { return ziller_oynaticisi.caliyor(); });
    std::vector<std::string> bildirimler;
    muzik.bildirim_olunca([&](const std::string& m) { bildirimler.push_back(m); });

    // The device opens with its first sound; until then no frame moves the clock.
    ASSERT_TRUE(sdl.aygit_acilabilir());
    ASSERT_TRUE(sdl.gonder("open \"" + test::utf8(zil) + "\" alias isitma").kod == 0);
    sdl.gonder("setaudio isitma volume to 0");
    sdl.gonder("play isitma");

    std::optional<double> simdi_cal_ani;
    std::vector<double> muzik_caliyordu;  // the times the dashboard showed a track
    const auto calistir = [&](double bas, double son, bool simdi_cal = false) {
        {
            std::lock_guard k(kilit);
            parca_basi = bas;
            parca_karesi = kare;
        }
        const auto sinir =
            std::chrono::steady_clock::now() + std::chrono::seconds(int(son - bas) * 4 + 30);
        while (simdi() < son) {
            ASSERT_LT(std::chrono::steady_clock::now(), sinir) << "the device stopped writing";
            zamanlayici._kontrol();
            muzik.kontrol();
            if (muzik.durum().caliyor) muzik_caliyordu.push_back(simdi());
            // "Şimdi çal" in the middle of the break, over the music.
            if (simdi_cal && !simdi_cal_ani && simdi() >= dk(9, 40, 9)) {
                simdi_cal_ani = simdi();
                ASSERT_TRUE(ziller_oynaticisi.cal(zil, 100));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    calistir(dk(8, 59, 58), dk(9, 0, 1.5));
    calistir(dk(9, 39, 58), dk(9, 40, 13), true);
    calistir(dk(9, 49, 50), dk(9, 50, 1));
    calistir(dk(10, 29, 59), dk(10, 30, 6));
    calistir(dk(10, 39, 50), dk(10, 40, 1));
    calistir(dk(11, 59, 59), dk(12, 0, 6));
    sdl.cikisi_gozle({});

    std::lock_guard k(kilit);
    ASSERT_LT(parcalar.size(), parcalar.capacity());
    const double BUFFER = double(SdlMci::VARSAYILAN_TAMPON) / HIZ;

    // Bells ring on time, the "Şimdi çal" bell at once over the music.
    std::vector<double> zil_anlari;
    for (const auto& z : ziller) zil_anlari.push_back(z.first);
    zil_anlari.push_back(*simdi_cal_ani);
    for (double t : zil_anlari) {
        std::optional<double> ilk;
        for (const Parca& p : parcalar)
            if (p.an >= t - BUFFER && p.an < t + 1 && p.tepe > ZIL_TEPESI) {
                ilk = p.an;
                break;
            }
        ASSERT_TRUE(ilk) << "no bell heard at " << t;
        const double gecikme = std::max(0.0, *ilk - t);
        std::printf("zil %02d:%02d:%04.1f  duyuldu +%3.0f ms\n", int(t / 3600), int(t / 60) % 60,
                    std::fmod(t, 60), gecikme * 1000);
        EXPECT_LT(gecikme, 0.15) << t;
    }

    // Every sound heard is a bell's (its 0.4 s) or lies in a break, up to 5 s before its end.
    const std::vector<std::pair<double, double>> teneffusler = {{dk(9, 40), dk(9, 50)},
                                                                {dk(10, 30), dk(10, 40)}};
    for (const Parca& p : parcalar) {
        if (p.tepe <= DUYULUR) continue;
        bool zilde = false, teneffuste = false;
        for (double t : zil_anlari) zilde = zilde || (p.an >= t - BUFFER && p.an < t + 0.5);
        for (const auto& [b, s] : teneffusler)
            teneffuste = teneffuste || (p.an >= b && p.an + BUFFER <= s - 5);
        EXPECT_TRUE(zilde || teneffuste) << "heard at " << p.an << ": " << p.tepe;
    }

    // Music's last audible sample before each bell that ends a break, and that music was heard
    // before it, so the silence is the fade's and not an absence.
    for (const auto& [b, s] : teneffusler) {
        double son_duyulan = 0;
        int muzik_tepesi = 0;
        for (const Parca& p : parcalar) {
            if (p.an + BUFFER > s || p.an < s - 11) continue;
            if (p.tepe > DUYULUR) son_duyulan = std::max(son_duyulan, p.an + BUFFER);
            if (p.an < s - 8.5) muzik_tepesi = std::max(muzik_tepesi, p.tepe);
        }
        // The 16000 tone at the music's own level of 25, while the bells ring at 100.
        EXPECT_NEAR(muzik_tepesi, 4000, 250) << "music before " << s;
        std::printf("teneffüs %02d:%02d-%02d:%02d  müziğin son duyulan örneği zilden %.3f s önce\n",
                    int(b / 3600), int(b / 60) % 60, int(s / 3600), int(s / 60) % 60,
                    s - son_duyulan);
        EXPECT_GE(s - son_duyulan, 5.0);
        EXPECT_LE(s - son_duyulan, 8.5) << "the music played on until the fade";
    }
    // Music in each break: after its dismissal bell, and again after the "Şimdi çal" bell.
    for (const auto& [b, s] : teneffusler) {
        const bool var = std::any_of(parcalar.begin(), parcalar.end(), [&](const Parca& p) {
            return p.an > b + 3 && p.an < b + 6 && p.tepe > 2000 && p.tepe < ZIL_TEPESI;
        });
        EXPECT_TRUE(var) << "no music after the bell of " << b;
    }
    EXPECT_TRUE(std::any_of(parcalar.begin(), parcalar.end(), [&](const Parca& p) {
        return p.an > *simdi_cal_ani + 0.5 && p.an < dk(9, 40, 13) && p.tepe > 2000;
    })) << "the music came back after the bell";
    EXPECT_FALSE(std::any_of(muzik_caliyordu.begin(), muzik_caliyordu.end(), [&](double t) {
        return t >= dk(12, 0);
    })) << "nothing after the day's last bell";
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_NE(bildirimler[0].find("0_bozuk.mp3"), std::string::npos);
}

// sustur, as an alarm's start calls it, silences the music within one buffer (and its 5 ms fade),
// counted in the frames the device wrote after the call.
TEST(TeneffusGunu, SusturBirTampondaSessizlestirir) {
    const fs::path dizin = test::yeni_dizin("teneffus_sustur");
    test::OrtamDegiskeni surucu("SDL_AUDIODRIVER", "disk");
    test::OrtamDegiskeni dosya("SDL_DISKAUDIOFILE", test::utf8(dizin / "cikis.raw"));
    test::ton_yaz(dizin / "parca.wav", 10, 16000);
    SdlMci sdl;
    MciMuzikCalar calar(sdl);
    std::mutex kilit;
    std::vector<std::pair<long long, int>> parcalar;  // each buffer's first frame and peak
    long long kare = 0;
    sdl.cikisi_gozle([&](const CikisParcasi& p) {
        int tepe = 0;
        for (int i = 0; i < p.kare * p.kanal; ++i)
            tepe = std::max(tepe, std::abs(int{p.ornekler[i]}));
        std::lock_guard k(kilit);
        parcalar.emplace_back(kare, tepe);
        kare += p.kare;
    });
    const auto yazilan = [&] {
        std::lock_guard k(kilit);
        return kare;
    };
    ASSERT_TRUE(calar.cal(dizin / "parca.wav", 100));
    ASSERT_TRUE(test::bekle([&] { return yazilan() > HIZ / 2; }));
    ASSERT_TRUE(calar.caliyor());
    const long long an = yazilan();
    calar.sustur();
    ASSERT_TRUE(test::bekle([&] { return yazilan() > an + HIZ / 2; }));
    EXPECT_FALSE(calar.caliyor());
    sdl.cikisi_gozle({});

    std::optional<long long> sessiz;
    for (const auto& [bas, tepe] : parcalar) {
        if (bas < an) continue;
        if (tepe == 0 && !sessiz) sessiz = bas;
        if (sessiz) {
            EXPECT_EQ(tepe, 0) << "sound again at frame " << bas;
        }
    }
    ASSERT_TRUE(sessiz);
    const double ms = double(*sessiz - an) * 1000 / HIZ;
    std::printf("sustur: çağrıdan sonraki ilk sessiz tampon +%.1f ms\n", ms);
    EXPECT_LE(*sessiz - an, 2 * SdlMci::VARSAYILAN_TAMPON);
}
