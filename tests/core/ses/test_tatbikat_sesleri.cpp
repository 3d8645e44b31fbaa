// The delivered drill signals, measured: each has its own rhythm and pitch, read from the samples
// in 50 ms frames (loudness, and pitch by zero crossings: the tones are band-limited squares, whose
// sign is their fundamental's), within tolerances, so a change of the synthesis that keeps the
// patterns still passes and one that blurs two of them does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ses/ses_dosyalari.h"
#include "zamanlama/tatbikat.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

struct Wav {
    int hiz = 0;
    int kanal = 0;
    std::vector<double> ornekler;  // -1..1
};

std::uint32_t le(const std::string& b, size_t i, int bayt) {
    std::uint32_t d = 0;
    for (int k = bayt - 1; k >= 0; --k) d = d << 8 | static_cast<unsigned char>(b[i + k]);
    return d;
}

// A 16-bit PCM file's samples, by its chunks.
Wav wav_oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(akis)), {});
    Wav w;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    for (size_t i = 12; i + 8 <= b.size();) {
        const std::string ad = b.substr(i, 4);
        const size_t boy = le(b, i + 4, 4);
        if (ad == "fmt ") {
            w.kanal = static_cast<int>(le(b, i + 10, 2));
            w.hiz = static_cast<int>(le(b, i + 12, 4));
        } else if (ad == "data") {
            for (size_t j = i + 8; j + 1 < i + 8 + boy && j + 1 < b.size(); j += 2)
                w.ornekler.push_back(static_cast<std::int16_t>(le(b, j, 2)) / 32768.0);
        }
        i += 8 + boy + (boy & 1);
    }
    return w;
}

struct Cerceve {
    double duzey;  // RMS
    double frekans;
};

constexpr double CERCEVE_SN = 0.05;
constexpr double SESSIZ = 0.05;

std::vector<Cerceve> cercevele(const Wav& w) {
    const size_t n = static_cast<size_t>(CERCEVE_SN * w.hiz);
    std::vector<Cerceve> c;
    for (size_t bas = 0; bas + n <= w.ornekler.size(); bas += n) {
        double kare = 0;
        int gecis = 0;
        for (size_t i = bas; i < bas + n; ++i) {
            kare += w.ornekler[i] * w.ornekler[i];
            if (i > bas && (w.ornekler[i - 1] < 0) != (w.ornekler[i] < 0)) ++gecis;
        }
        c.push_back({std::sqrt(kare / n), gecis / (2 * CERCEVE_SN)});
    }
    return c;
}

// What tells the signals apart.
struct Desen {
    double sure = 0;        // s
    int kesinti = 0;        // silent gaps between sounding stretches
    double ses_suresi = 0;  // the mean length of a sounding stretch, s
    double en_dusuk = 0;    // the pitch range of the sounding frames, Hz (5th-95th percentile)
    double en_yuksek = 0;
    double sicrama_hizi = 0;     // pitch jumps of more than 150 Hz between frames, per second
    double yukselis_donemi = 0;  // mean time between upward passes through the middle pitch, s
};

Desen olc(const Wav& w) {
    Desen d;
    d.sure = static_cast<double>(w.ornekler.size()) / w.hiz;
    const std::vector<Cerceve> c = cercevele(w);
    // The fades at both ends are left out: only the body carries the pattern.
    const size_t bas = static_cast<size_t>(1.6 / CERCEVE_SN);
    const size_t son = c.size() - static_cast<size_t>(1.6 / CERCEVE_SN);
    std::vector<double> perdeler;
    // Sounding stretches with silence on both sides; one cut by the window's ends is not whole.
    std::vector<double> parcalar;
    double parca = 0;
    bool parca_butun = false;
    int sicrama = 0;
    bool onceki_sesli = false;
    for (size_t i = bas; i < son; ++i) {
        const bool sesli = c[i].duzey > SESSIZ;
        if (sesli) {
            perdeler.push_back(c[i].frekans);
            if (!onceki_sesli) {
                parca = 0;
                parca_butun = i > bas;
            }
            parca += CERCEVE_SN;
            if (onceki_sesli && std::abs(c[i].frekans - c[i - 1].frekans) > 150) ++sicrama;
        } else if (onceki_sesli) {
            ++d.kesinti;
            if (parca_butun) parcalar.push_back(parca);
        }
        onceki_sesli = sesli;
    }
    if (!onceki_sesli && d.kesinti > 0) --d.kesinti;  // silence to the end is no gap
    for (double p : parcalar) d.ses_suresi += p / static_cast<double>(parcalar.size());
    std::vector<double> sirali = perdeler;
    std::sort(sirali.begin(), sirali.end());
    if (!sirali.empty()) {
        d.en_dusuk = sirali[sirali.size() / 20];
        d.en_yuksek = sirali[sirali.size() * 19 / 20];
    }
    d.sicrama_hizi = sicrama / ((son - bas) * CERCEVE_SN);
    const double orta = (d.en_dusuk + d.en_yuksek) / 2;
    std::vector<double> gecisler;
    for (size_t i = bas + 1; i < son; ++i)
        if (c[i - 1].duzey > SESSIZ && c[i].duzey > SESSIZ && c[i - 1].frekans < orta &&
            c[i].frekans >= orta)
            gecisler.push_back(i * CERCEVE_SN);
    if (gecisler.size() > 1)
        d.yukselis_donemi = (gecisler.back() - gecisler.front()) / (gecisler.size() - 1);
    return d;
}

struct Beklenen {
    const char* kod;
    int kesinti;
    double ses_suresi;  // 0: unbroken
    double en_dusuk, en_yuksek;
    double sicrama_hizi;
    double yukselis_donemi;  // 0: none looked for
};

}  // namespace

// Earthquake: an unbroken siren sweeping 500-1100 Hz every 4 s. Fire: an unbroken two-tone,
// 650/950 Hz, a change every 0.25 s. Evacuation: 2.5 s blasts at 800 Hz with gaps. All clear: one
// unbroken 440 Hz tone.
TEST(TatbikatSesleri, HerSinyalKendiDeseninde) {
    const Beklenen tablo[] = {
        {"deprem", 0, 0, 500, 1100, 0, 4.0},
        {"yangin", 0, 0, 650, 950, 4.0, 0},
        {"tahliye", 5, 2.5, 800, 800, 0, 0},
        {"bitti", 0, 0, 440, 440, 0, 0},
    };
    for (const Beklenen& b : tablo) {
        SCOPED_TRACE(b.kod);
        const TatbikatSinyali& sinyal = *tatbikat_sinyali(b.kod);
        const Wav w = wav_oku(paketli_dizin() / std::string(sinyal.dosya));
        ASSERT_EQ(w.kanal, 1);
        ASSERT_GT(w.hiz, 0);
        const Desen d = olc(w);
        EXPECT_NEAR(d.sure, sinyal.sure_sn, 0.1) << "the length the program counts on";
        EXPECT_GE(d.sure, 15);
        EXPECT_LE(d.sure, 60);
        double tepe = 0;
        for (double o : w.ornekler) tepe = std::max(tepe, std::abs(o));
        EXPECT_GT(tepe, 0.75) << "loud";
        EXPECT_EQ(d.kesinti, b.kesinti);
        if (b.ses_suresi > 0) {
            EXPECT_NEAR(d.ses_suresi, b.ses_suresi, 0.15);
        }
        EXPECT_NEAR(d.en_dusuk, b.en_dusuk, b.en_dusuk * 0.06);
        EXPECT_NEAR(d.en_yuksek, b.en_yuksek, b.en_yuksek * 0.06);
        EXPECT_NEAR(d.sicrama_hizi, b.sicrama_hizi, 0.4);
        if (b.yukselis_donemi > 0) {
            EXPECT_NEAR(d.yukselis_donemi, b.yukselis_donemi, 0.2);
        }
    }
}
