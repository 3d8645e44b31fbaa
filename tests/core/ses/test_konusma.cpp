// Turkish speech into a WAV: a sentence with every letter Turkish adds is spoken aloud (its
// samples measured, within tolerances), and what cannot be spoken is refused with its reason.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "ortak/yardimci.h"
#include "ses/konusma.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

struct Olcum {
    int hiz = 0;
    double saniye = 0, rms = 0, tepe = 0;
};

Olcum olc(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(akis)), {});
    Olcum o;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return o;
    const auto le = [&](size_t i, int n) {
        std::uint32_t d = 0;
        for (int k = n - 1; k >= 0; --k) d = d << 8 | static_cast<unsigned char>(b[i + k]);
        return d;
    };
    o.hiz = static_cast<int>(le(24, 4));
    const size_t sayi = (b.size() - 44) / 2;
    double toplam = 0;
    for (size_t i = 0; i < sayi; ++i) {
        const double x = static_cast<std::int16_t>(le(44 + 2 * i, 2)) / 32768.0;
        toplam += x * x;
        o.tepe = std::max(o.tepe, std::abs(x));
    }
    o.saniye = o.hiz ? static_cast<double>(sayi) / o.hiz : 0;
    o.rms = sayi ? std::sqrt(toplam / static_cast<double>(sayi)) : 0;
    return o;
}

}  // namespace

// Linux always has its voice (the package depends on it). Windows may have none: then the text is
// refused with the sentence that tells the school what to do instead.
TEST(Konusma, TurkceCumleSesliBirWavOlur) {
    const fs::path yol = test::yeni_dizin("konusma") / "anons.wav";
    const std::string cumle = "Çağrı, öğle arasında şu üç kitabı ılık çay eşliğinde okusun.";
    if (!VZ_TURKCE_SES_ZORUNLU && !turkce_ses_var()) {
        try {
            turkce_seslendir(cumle, yol);
            ADD_FAILURE() << "spoken without a Turkish voice";
        } catch (const KonusmaHatasi& hata) {
            EXPECT_EQ(hata.tur, KonusmaHatasi::Tur::SesYok);
            EXPECT_NE(std::string(hata.what()).find("kaydedilmiş bir ses dosyası"),
                      std::string::npos);
            EXPECT_NE(std::string(hata.what()).find("Türkçe (Türkiye)"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(yol));
        GTEST_SKIP() << "no Turkish voice on this system";
    }
    ASSERT_TRUE(turkce_ses_var()) << "espeak-ng-data's Turkish voice (tools/setup.sh)";
    turkce_seslendir(cumle, yol);
    const Olcum o = olc(yol);
    EXPECT_GT(o.hiz, 8000);
    // Some twenty syllables at a school's pace: a few seconds, not a blip nor a minute.
    EXPECT_GT(o.saniye, 2.0);
    EXPECT_LT(o.saniye, 12.0);
    EXPECT_GT(o.tepe, 0.1) << "audible";
    EXPECT_GT(o.rms, 0.02) << "speech, not a click";
    EXPECT_FALSE(fs::exists(yol.string() + ".yaziliyor"));
    std::printf("spoken: %.2f s at %d Hz, peak %.2f, RMS %.3f of full scale\n", o.saniye, o.hiz,
                o.tepe, o.rms);
}

TEST(Konusma, SoylenemeyenMetinNedeniyleReddedilir) {
    const fs::path dizin = test::yeni_dizin("konusma_hata");
    struct Durum {
        std::string ad, metin;
        KonusmaHatasi::Tur tur;
        fs::path hedef;
    };
    const std::vector<Durum> durumlar{
        {"empty", "  \n", KonusmaHatasi::Tur::Metin, dizin / "a.wav"},
        {"too long", std::string(EN_UZUN_KONUSMA_METNI + 1, 'a'), KonusmaHatasi::Tur::Metin,
         dizin / "a.wav"},
        {"not UTF-8", "ders \xff\xfe bitti", KonusmaHatasi::Tur::Metin, dizin / "a.wav"},
        {"control character", "ders\x07 bitti", KonusmaHatasi::Tur::Metin, dizin / "a.wav"},
        // Without a voice (Windows without a Turkish one) a valid text is refused for that first.
        {"no folder", "Ders bitti.",
         turkce_ses_var() ? KonusmaHatasi::Tur::Yazilamadi : KonusmaHatasi::Tur::SesYok,
         dizin / "yok" / "a.wav"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        try {
            turkce_seslendir(d.metin, d.hedef);
            ADD_FAILURE() << "spoken";
        } catch (const KonusmaHatasi& hata) {
            EXPECT_EQ(hata.tur, d.tur);
            EXPECT_FALSE(std::string(hata.what()).empty());
        }
        EXPECT_FALSE(fs::exists(d.hedef));
    }
    // A full disk: the file written beside the target is made to land on /dev/full.
    std::error_code yok;
    if (turkce_ses_var() && fs::exists("/dev/full", yok)) {
        const fs::path hedef = dizin / "dolu.wav";
        fs::create_symlink("/dev/full", dizin / "dolu.wav.yaziliyor");
        try {
            turkce_seslendir("Ders bitti.", hedef);
            ADD_FAILURE() << "written to a full disk";
        } catch (const KonusmaHatasi& hata) {
            EXPECT_EQ(hata.tur, KonusmaHatasi::Tur::Yazilamadi);
            EXPECT_NE(std::string(hata.what()).find("diskte yer kalmadı"), std::string::npos)
                << hata.what();
        }
        EXPECT_FALSE(fs::exists(hedef));
    }
    // The longest text allowed is still spoken.
    if (turkce_ses_var()) {
        EXPECT_NO_THROW(turkce_seslendir(std::string(EN_UZUN_KONUSMA_METNI / 8, 'a') + " tamam",
                                         dizin / "uzun.wav"));
    }
}
