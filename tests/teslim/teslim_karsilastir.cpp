// Whether a delivered picture or sound is what a tool makes today, within a tolerance.
// Antialiasing and floating point differ slightly with the
// CPU and the libraries, so a byte-for-byte comparison fails on a new machine while a real change
// to a drawing or a sound moves many pixels or samples by far more than these bounds.
#include "teslim/teslim_karsilastir.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Pictures: no channel may move by more than kEnBuyukFark, and only a few pixels by more than
// kFark (edges of antialiased shapes).
constexpr int kEnBuyukFark = 24;
constexpr int kFark = 3;
constexpr double kFarkliPikselOrani = 0.005;
// Sounds (16-bit samples): rounding of a sine or an envelope moves a sample by a step or two.
constexpr int kEnBuyukOrnekFarki = 8;
constexpr double kOrtalamaOrnekFarki = 0.5;

struct Fark {
    QString neden;
};

[[noreturn]] void hata(const QString& ad, const QString& neden) { throw Fark{ad + ": " + neden}; }

std::vector<QImage> kareler(const QString& yol) {
    QImageReader okuyucu(yol);
    std::vector<QImage> sonuc;
    do {
        QImage kare = okuyucu.read();
        if (kare.isNull()) break;
        sonuc.push_back(kare.convertToFormat(QImage::Format_ARGB32));
    } while (okuyucu.jumpToNextImage());
    if (sonuc.empty()) hata(yol, "not a readable picture: " + okuyucu.errorString());
    std::sort(sonuc.begin(), sonuc.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    return sonuc;
}

void resimleri_karsilastir(const QString& teslim, const QString& yeni) {
    const auto a = kareler(teslim);
    const auto b = kareler(yeni);
    if (a.size() != b.size()) hata(teslim, "a different number of pictures than the tool's");
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) hata(teslim, "a picture of another size than the tool's");
        long farkli = 0;
        for (int y = 0; y < a[i].height(); ++y) {
            const auto* sa = reinterpret_cast<const QRgb*>(a[i].constScanLine(y));
            const auto* sb = reinterpret_cast<const QRgb*>(b[i].constScanLine(y));
            for (int x = 0; x < a[i].width(); ++x) {
                const int fark = std::max({std::abs(qRed(sa[x]) - qRed(sb[x])),
                                           std::abs(qGreen(sa[x]) - qGreen(sb[x])),
                                           std::abs(qBlue(sa[x]) - qBlue(sb[x])),
                                           std::abs(qAlpha(sa[x]) - qAlpha(sb[x]))});
                if (fark > kEnBuyukFark)
                    hata(teslim,
                         QString("pixel %1,%2 differs by %3 levels").arg(x).arg(y).arg(fark));
                if (fark > kFark) ++farkli;
            }
        }
        const double oran = double(farkli) / (double(a[i].width()) * a[i].height());
        if (oran > kFarkliPikselOrani)
            hata(teslim, QString("%1 % of the pixels differ").arg(oran * 100, 0, 'f', 2));
    }
}

QByteArray oku(const QString& yol) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) hata(yol, "cannot be read");
    return dosya.readAll();
}

// A 16-bit PCM WAV as the synthesis tool writes it: a 44-byte header, then the samples.
void sesleri_karsilastir(const QString& teslim, const QString& yeni) {
    const QByteArray a = oku(teslim);
    const QByteArray b = oku(yeni);
    constexpr int kBaslik = 44;
    if (a.size() < kBaslik || !a.startsWith("RIFF")) hata(teslim, "not a WAV file");
    if (a.size() != b.size()) hata(teslim, "a different length than the tool's");
    if (a.left(kBaslik) != b.left(kBaslik)) hata(teslim, "a different format than the tool's");
    const int adet = (a.size() - kBaslik) / 2;
    double toplam = 0;
    for (int i = 0; i < adet; ++i) {
        int16_t x, y;
        std::memcpy(&x, a.constData() + kBaslik + 2 * i, 2);
        std::memcpy(&y, b.constData() + kBaslik + 2 * i, 2);
        const int fark = std::abs(int(x) - int(y));
        if (fark > kEnBuyukOrnekFarki)
            hata(teslim, QString("sample %1 differs by %2").arg(i).arg(fark));
        toplam += fark;
    }
    if (adet > 0 && toplam / adet > kOrtalamaOrnekFarki)
        hata(teslim, QString("samples differ by %1 on average").arg(toplam / adet));
}

}  // namespace

QString teslim_farki(const QString& teslim, const QString& yeni) {
    try {
        if (teslim.endsWith(".wav"))
            sesleri_karsilastir(teslim, yeni);
        else if (teslim.endsWith(".png") || teslim.endsWith(".ico") || teslim.endsWith(".bmp"))
            resimleri_karsilastir(teslim, yeni);
        else if (oku(teslim) != oku(yeni))
            hata(teslim, "differs from the tool's output");
    } catch (const Fark& fark) {
        return fark.neden;
    }
    return {};
}
