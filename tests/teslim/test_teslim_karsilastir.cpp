/*
 * Checks teslim_farki against its own tolerances by writing files into the test root and comparing
 * them. Pictures are an antialiased circle, saved as PNG and as BMP: a copy with single-level
 * flips must pass, while a shifted copy and a smaller copy must fail. Sounds are 16-bit mono WAVs
 * made from a sine: a one-step rounding change must pass, and a tone six hertz higher must fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "ortak/yardimci.h"
#include "teslim/teslim_karsilastir.h"

namespace {

QString yol(const char* ad) {
    return QString::fromStdString((vz::test::gecici_kok() / ad).string());
}

// A 64x64 fully transparent ARGB32 picture with an antialiased 40-pixel circle whose left edge
// sits at x = 8 + kaydir, so its edge pixels carry partial alpha.
QImage daire(int kaydir) {
    QImage resim(64, 64, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xE8, 0x6A, 0x1C));
    p.drawEllipse(QRectF(8 + kaydir, 8, 40, 40));
    return resim;
}

// The drawing on another CPU: one level off on a few edge pixels.
QImage bir_seviye_farkli(QImage resim) {
    // Flips the lowest red bit on row 28 for x = 8 to 21, a row through the circle's middle. Each
    // pixel moves exactly one level, which is below kFark (3), so none of them counts toward the
    // differing-pixel ratio.
    for (int i = 0; i < 14; ++i) {
        const QRgb r = resim.pixel(8 + i, 28);
        resim.setPixel(8 + i, 28, qRgba(qRed(r) ^ 1, qGreen(r), qBlue(r), qAlpha(r)));
    }
    return resim;
}

// Writes the 44-byte header that sesleri_karsilastir skips. It declares PCM (1), one channel,
// 44100 Hz, a byte rate of 88200 (44100 × 2) and a block of 2 bytes of 16 bits, followed by 4410
// samples (8820 data bytes). Every file written here therefore has the same header and the same
// length.
void wav_yaz(const QString& ad, const std::function<int16_t(int)>& ornek) {
    constexpr int kAdet = 4410;
    QByteArray veri("RIFF");
    // Appends the low `bayt` bytes of the value, least significant first, which is the
    // little-endian order WAV uses.
    auto le = [&](uint32_t deger, int bayt) {
        for (int i = 0; i < bayt; ++i) veri.append(char((deger >> (8 * i)) & 0xFF));
    };
    le(36 + 2 * kAdet, 4);
    veri.append("WAVEfmt ");
    le(16, 4), le(1, 2), le(1, 2), le(44100, 4), le(88200, 4), le(2, 2), le(16, 2);
    veri.append("data");
    le(2 * kAdet, 4);
    // The cast to uint16_t keeps the two's-complement bits of negative samples, so -1 is written
    // as FF FF.
    for (int i = 0; i < kAdet; ++i) le(uint16_t(ornek(i)), 2);
    QFile dosya(ad);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(veri);
}

// The conversion truncates toward zero. At i = 1, 440 Hz gives 751 and 446 Hz gives 762.
int16_t ton(int i, double hz) { return int16_t(12000 * std::sin(2 * M_PI * hz * i / 44100)); }

}  // namespace

TEST(TeslimKarsilastir, ResimBirkacPikseldeBirSeviyeFarkiKabulEderGercekDegisikligiReddeder) {
    for (const std::string uzanti : {".png", ".bmp"}) {
        SCOPED_TRACE(uzanti);
        const auto ad = [&](const char* kok) { return yol((kok + uzanti).c_str()); };
        ASSERT_TRUE(daire(0).save(ad("teslim")));
        ASSERT_TRUE(bir_seviye_farkli(daire(0)).save(ad("ayni")));
        // A three-pixel shift turns edge pixels between opaque and transparent, so the alpha
        // changes by far more than 24 levels.
        ASSERT_TRUE(daire(3).save(ad("kaymis")));
        // Rejected on size alone, before any pixel is compared.
        ASSERT_TRUE(daire(0).scaled(32, 32).save(ad("kucuk")));
        EXPECT_EQ(teslim_farki(ad("teslim"), ad("ayni")), "");
        EXPECT_NE(teslim_farki(ad("teslim"), ad("kaymis")), "");
        EXPECT_NE(teslim_farki(ad("teslim"), ad("kucuk")), "");
    }
}

TEST(TeslimKarsilastir, SesBirAdimlikYuvarlamaFarkiKabulEderBaskaTonuReddeder) {
    wav_yaz(yol("teslim.wav"), [](int i) { return ton(i, 440); });
    // The largest difference is 1 and the mean is about 0.33, both inside the bounds of 8 and 0.5.
    wav_yaz(yol("ayni.wav"), [](int i) { return int16_t(ton(i, 440) + (i % 3 == 0 ? 1 : 0)); });
    // Already at sample 1 the difference is 762 − 751 = 11, which exceeds the bound of 8.
    wav_yaz(yol("baska.wav"), [](int i) { return ton(i, 446); });
    EXPECT_EQ(teslim_farki(yol("teslim.wav"), yol("ayni.wav")), "");
    EXPECT_NE(teslim_farki(yol("teslim.wav"), yol("baska.wav")), "");
}
