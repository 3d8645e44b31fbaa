// The program's two threads on the one player: the scheduler's thread rings bells through the
// process's player while the UI thread plays previews on it, stops them, asks whether a sound
// plays, writes settings and reads what the dashboard shows. The tsan preset runs this under
// ThreadSanitizer; here it checks that neither side loses a sound to the other.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ortak/yardimci.h"
#include "ses/oynatici.h"
#include "sistem/yollar.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

TEST(EszamanliCalma, ZamanlayiciVeArayuzAyniOynaticiyiPaylasir) {
    const fs::path dizin = test::yeni_dizin("eszamanli");
    // SDL's disk driver, paced like a sound card; the process's player opens it on first use.
    test::OrtamDegiskeni surucu("SDL_AUDIODRIVER", "disk");
    test::OrtamDegiskeni dosya("SDL_DISKAUDIOFILE", test::utf8(dizin / "cikis.raw"));
    const fs::path ton = KULLANICI_SES_DIZINI() / "eszamanli.wav";
    test::ton_yaz(ton, 0.3, 8000);

    constexpr int DAKIKA = 6;
    const auto an = [](int d) { return yerel_an_olustur(2026, 12, 14, 7, d); };
    Depo depo(dizin / "z.db");
    depo.ayar_kaydet("ses_ogrenci", ton.filename().string());
    for (int d = 0; d < DAKIKA; ++d)
        depo.zil_ekle(an(d).saat_metni(), std::to_string(d), "", "", 1, "ogrenci");

    std::atomic<int> dakika{0};
    std::mutex kilit;
    std::vector<std::pair<int, bool>> calanlar;  // each bell's minute and whether it started
    std::vector<std::string> hatalar;
    Zamanlayici zamanlayici(
        depo,
        [&](const std::string& m) {
            std::lock_guard k(kilit);
            if (m.starts_with("Hata")) hatalar.push_back(m);
        },
        [&] { return an(dakika.load()); },
        [&](const fs::path& yol, int seviye) {
            const bool basladi = cal(yol, seviye);
            std::lock_guard k(kilit);
            calanlar.emplace_back(dakika.load(), basladi);
            return basladi;
        });
    zamanlayici.basla();

    int onizleme = 0, baslamayan = 0;
    for (int d = 0; d < DAKIKA; ++d) {
        dakika = d;
        // What the pages do meanwhile, over and over until the minute's bell has rung.
        ASSERT_TRUE(test::bekle([&] {
            baslamayan += !cal(ton, 50);
            if (++onizleme % 3 == 0) dur();
            (void)caliyor();
            depo.ayar_kaydet("sev_ogrenci", 40 + onizleme % 50);
            (void)zamanlayici.sonraki();
            (void)zamanlayici.son_calan();
            std::lock_guard k(kilit);
            return calanlar.size() > static_cast<size_t>(d);
        })) << "the bell of minute "
            << d << " did not ring";
    }
    zamanlayici.durdur();

    std::vector<std::pair<int, bool>> beklenen;
    for (int d = 0; d < DAKIKA; ++d) beklenen.emplace_back(d, true);
    std::lock_guard k(kilit);
    EXPECT_EQ(calanlar, beklenen);
    EXPECT_EQ(hatalar, std::vector<std::string>{});
    EXPECT_EQ(baslamayan, 0) << "of " << onizleme << " previews";
    EXPECT_EQ(zamanlayici.son_calan(),
              an(DAKIKA - 1).saat_metni() + " — " + std::to_string(DAKIKA - 1));
}
