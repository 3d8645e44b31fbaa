// Writes Velmora Zil's built-in sounds as 16-bit mono WAV files: the bells at 44.1 kHz, the
// ceremony recording at 22.05 kHz (it is mostly silence and a bugle needs no more bandwidth, so the
// lower rate halves its size).
//
// Usage:
//   ses_sentezi <output-dir>
//       elektronik_zil.wav, klasik_zil.wav, melodik_carpan.wav, uc_ton_gong.wav, kisa_zil.wav,
//       nota_dizisi.wav, derin_gong.wav, saygi_durusu.wav, deprem_tatbikati.wav,
//       yangin_alarmi.wav, tahliye.wav, tehlike_gecti.wav, anons_zili.wav
//   ses_sentezi --test-fixtures <output-dir>
//       ton_2s.wav, ton_kisa.wav: plain 440 Hz tones for tests
//
// The files are committed assets, so every run must give the same bytes: the only randomness is
// a fixed-seed generator, and sine/exp are our own polynomials built from + and *, so the result
// does not depend on the C library's math functions.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kOrnekHizi = 44100;
// The ceremony recording: 22.05 kHz keeps its minute of silence small in the repository.
constexpr int kTorenHizi = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
// About -1 dBFS: loud on a school's loudspeakers, with headroom for cheap DACs.
constexpr double kZilTepesi = 29200.0;
constexpr double kTestTepesi = 16000.0;
// About -2 dBFS: the ceremony's signals are solemn, a little below the bells.
constexpr double kTorenTepesi = 26000.0;

using Sinyal = std::vector<double>;

double yuvarla(double x) {
    return static_cast<double>(static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5));
}

// Sine of a phase given in turns. Reducing in turns keeps the polynomial argument small and exact.
double sinus_tur(double tur) {
    double t = tur - yuvarla(tur);  // [-0.5, 0.5]
    if (t > 0.25) t = 0.5 - t;      // sin(pi - x) = sin(x) folds into [-0.25, 0.25]
    if (t < -0.25) t = -0.5 - t;
    const double x = 2.0 * kPi * t;
    const double x2 = x * x;
    // Taylor series to x^15; the error at pi/2 is below 1e-11, far under one 16-bit step.
    double toplam = 1.0;
    for (int n = 15; n >= 3; n -= 2) toplam = 1.0 - x2 / (n * (n - 1)) * toplam;
    return x * toplam;
}

double ustel(double x) {
    // exp(x) = 2^k * exp(r), |r| <= ln2/2, so a short Taylor series is exact to double precision.
    const double k = yuvarla(x / kLn2);
    const double r = x - k * kLn2;
    double toplam = 1.0;
    for (int n = 14; n >= 1; --n) toplam = 1.0 + r / n * toplam;
    double iki_kuvvet = 1.0;
    for (int i = 0; i < k; ++i) iki_kuvvet *= 2.0;
    for (int i = 0; i > k; --i) iki_kuvvet *= 0.5;
    return toplam * iki_kuvvet;
}

// xorshift32 with a fixed seed: the "random" parts of a sound are the same on every run.
class Rastgele {
  public:
    double sonraki() {  // [-1, 1)
        durum_ ^= durum_ << 13;
        durum_ ^= durum_ >> 17;
        durum_ ^= durum_ << 5;
        return static_cast<double>(durum_) / 2147483648.0 - 1.0;
    }

  private:
    uint32_t durum_ = 0x5EED2024u;
};

size_t ornek_sayisi(double saniye, int hiz = kOrnekHizi) {
    return static_cast<size_t>(yuvarla(saniye * hiz));
}

// Raised-cosine ramp from 0 (i = 0) towards 1 (i = n): smooth at both ends, so no click.
double yumusak_rampa(size_t i, size_t n) {
    return 0.5 - 0.5 * sinus_tur(0.25 + 0.5 * static_cast<double>(i) / static_cast<double>(n));
}

// One vibrating mode of a struck body: frequency ratio to the note, level, decay time (1/e) in s.
struct Kismi {
    double oran;
    double genlik;
    double sure;
};

// Adds one strike: every mode rings from phase zero and decays on its own clock, which is what
// makes high partials fade first and gives a bell its changing colour. A raised-cosine attack of
// a few ms keeps the onset free of clicks.
void vurus_ekle(Sinyal& s, double baslangic, double frekans, double guc,
                std::span<const Kismi> kismiler, double atak) {
    const size_t bas = ornek_sayisi(baslangic);
    const size_t atak_n = ornek_sayisi(atak);
    for (const Kismi& k : kismiler) {
        const double f = frekans * k.oran;
        if (f >= 0.45 * kOrnekHizi) continue;  // would alias
        const double azalma = ustel(-1.0 / (k.sure * kOrnekHizi));
        double zarf = guc * k.genlik;
        for (size_t i = 0; bas + i < s.size() && zarf > 1e-6; ++i, zarf *= azalma) {
            double ornek = zarf * sinus_tur(f * static_cast<double>(i) / kOrnekHizi);
            if (i < atak_n) ornek *= yumusak_rampa(i, atak_n);
            s[bas + i] += ornek;
        }
    }
}

// The hammer's short metallic "tick": differentiated white noise (bright, no rumble) decaying in
// about a millisecond.
void tik_ekle(Sinyal& s, double baslangic, double guc, Rastgele& rastgele) {
    const size_t bas = ornek_sayisi(baslangic);
    const double azalma = ustel(-1.0 / (0.0012 * kOrnekHizi));
    double zarf = guc;
    double onceki = 0.0;
    for (size_t i = 0; bas + i < s.size() && i < ornek_sayisi(0.008); ++i, zarf *= azalma) {
        const double gurultu = rastgele.sonraki();
        s[bas + i] += zarf * 0.5 * (gurultu - onceki);
        onceki = gurultu;
    }
}

// Raised-cosine fades so the file starts and ends at silence whatever the sound does there.
void kenarlari_yumusat(Sinyal& s, double giris, double cikis, int hiz = kOrnekHizi) {
    const size_t giris_n = ornek_sayisi(giris, hiz);
    const size_t cikis_n = ornek_sayisi(cikis, hiz);
    for (size_t i = 0; i < giris_n && i < s.size(); ++i) s[i] *= yumusak_rampa(i, giris_n);
    for (size_t i = 0; i < cikis_n && i < s.size(); ++i)
        s[s.size() - 1 - i] *= yumusak_rampa(i, cikis_n);
}

std::vector<int16_t> nicemle(const Sinyal& s, double olcek) {
    std::vector<int16_t> cikti;
    cikti.reserve(s.size());
    for (double x : s) {
        double v = yuvarla(x * olcek);
        if (v > 32767.0) v = 32767.0;
        if (v < -32767.0) v = -32767.0;
        cikti.push_back(static_cast<int16_t>(v));
    }
    return cikti;
}

double en_buyuk_genlik(const Sinyal& s) {
    double en_buyuk = 0.0;
    for (double x : s) en_buyuk = std::max(en_buyuk, x < 0 ? -x : x);
    return en_buyuk;
}

std::vector<int16_t> tepeye_olcekle(const Sinyal& s, double tepe) {
    const double en_buyuk = en_buyuk_genlik(s);
    return nicemle(s, en_buyuk > 0 ? tepe / en_buyuk : 0.0);
}

void le_yaz(std::ofstream& out, uint32_t deger, int bayt) {
    for (int i = 0; i < bayt; ++i) out.put(static_cast<char>((deger >> (8 * i)) & 0xFF));
}

// Canonical 44-byte PCM header, written byte by byte so host endianness does not matter.
bool wav_yaz(const std::filesystem::path& yol, const std::vector<int16_t>& ornekler, int hiz) {
    std::ofstream out(yol, std::ios::binary);
    const uint32_t veri = static_cast<uint32_t>(ornekler.size() * 2);
    out.write("RIFF", 4);
    le_yaz(out, 36 + veri, 4);
    out.write("WAVEfmt ", 8);
    le_yaz(out, 16, 4);  // fmt chunk size
    le_yaz(out, 1, 2);   // PCM
    le_yaz(out, 1, 2);   // mono
    le_yaz(out, static_cast<uint32_t>(hiz), 4);
    le_yaz(out, static_cast<uint32_t>(hiz) * 2, 4);  // byte rate
    le_yaz(out, 2, 2);                               // block align
    le_yaz(out, 16, 2);                              // bits per sample
    out.write("data", 4);
    le_yaz(out, veri, 4);
    for (int16_t o : ornekler) le_yaz(out, static_cast<uint16_t>(o), 2);
    out.close();
    return static_cast<bool>(out);
}

// Equal-tempered pitches (A4 = 440 Hz).
constexpr double kMi3 = 164.81;
constexpr double kSol4 = 392.00;
constexpr double kSib4 = 466.16;
constexpr double kDo5 = 523.25;
constexpr double kRe5 = 587.33;
constexpr double kMi5 = 659.26;
constexpr double kFa5 = 698.46;
constexpr double kSol5 = 783.99;
constexpr double kDo6 = 1046.50;

// Electronic doorbell-style "ding-dong" (E5 then C5), played twice.
Sinyal elektronik_zil() {
    static constexpr Kismi kTini[] = {
        {1.0, 1.0, 0.9},   {1.003, 0.5, 0.85},  // detuned twin: a slow, warm beat
        {2.0, 0.30, 0.50}, {3.0, 0.12, 0.30},  {4.16, 0.06, 0.15},
    };
    Sinyal s(ornek_sayisi(5.5), 0.0);
    for (double tekrar : {0.0, 1.9}) {
        vurus_ekle(s, tekrar, kMi5, 1.0, kTini, 0.004);
        vurus_ekle(s, tekrar + 0.65, kDo5, 1.0, kTini, 0.004);
    }
    kenarlari_yumusat(s, 0.002, 0.6);
    return s;
}

// Mechanical school bell: an electromagnetic hammer hits a steel gong ~20 times a second for
// `calma` seconds, then the gong rings out until `toplam`.
Sinyal elektrikli_zil(double gong_frekansi, std::span<const Kismi> gong, double calma,
                      double toplam, double cikis) {
    constexpr double kVurusAraligi = 1.0 / 20.0;
    Sinyal s(ornek_sayisi(toplam), 0.0);
    Rastgele rastgele;
    for (int n = 0; n * kVurusAraligi < calma; ++n) {
        // A real hammer is never exact: a few ms of timing jitter and +-10 % in strength.
        const double zaman = n * kVurusAraligi + 0.003 * (rastgele.sonraki() + 1.0);
        const double kalkis = n < 4 ? 0.6 + 0.1 * n : 1.0;  // the armature needs a few swings
        const double guc = kalkis * (0.9 + 0.1 * rastgele.sonraki());
        vurus_ekle(s, zaman, gong_frekansi, guc, gong, 0.0015);
        tik_ekle(s, zaman, 0.6 * guc, rastgele);
    }
    kenarlari_yumusat(s, 0.002, cikis);
    return s;
}

// The classroom bell: 3 s of ringing. Mode ratios are those of a struck plate/bell, not harmonics.
Sinyal klasik_zil() {
    static constexpr Kismi kGong[] = {
        {1.0, 1.0, 0.9},   {1.006, 0.6, 0.9},  // split lowest mode: the gong's shimmer
        {2.76, 0.55, 0.5}, {5.40, 0.35, 0.25}, {8.93, 0.20, 0.12},
    };
    return elektrikli_zil(760.0, kGong, 3.0, 5.0, 0.6);
}

// The same mechanism on a smaller, higher gong that rings for 1.2 s and dies away sooner.
Sinyal kisa_zil() {
    static constexpr Kismi kGong[] = {
        {1.0, 1.0, 0.55},   {1.007, 0.6, 0.55}, {2.76, 0.55, 0.32},
        {5.40, 0.30, 0.16}, {8.93, 0.15, 0.08},
    };
    return elektrikli_zil(880.0, kGong, 1.2, 2.0, 0.5);
}

// The resolving phrase of the Westminster chimes (G4 D5 E5 C5) on tubular-bell-like notes.
Sinyal melodik_carpan() {
    static constexpr Kismi kCan[] = {
        {1.0, 1.0, 1.3},   {1.002, 0.35, 1.2}, {2.0, 0.45, 0.9}, {3.0, 0.22, 0.5},
        {4.0, 0.12, 0.30}, {5.40, 0.05, 0.12},  // short inharmonic mode: the mallet's ping
    };
    Sinyal s(ornek_sayisi(5.0), 0.0);
    const double notalar[] = {kSol4, kRe5, kMi5, kDo5};
    for (int i = 0; i < 4; ++i) {
        const double guc = i == 3 ? 1.1 : 0.9;  // lean on the final tonic so it sounds finished
        vurus_ekle(s, 0.55 * i, notalar[i], guc, kCan, 0.004);
    }
    kenarlari_yumusat(s, 0.002, 0.6);
    return s;
}

// Public-address chime: three soft-mallet strikes falling through a B-flat major triad (F5 D5
// B-flat4) on a nearly pure tone whose detuned twin gives a slow shimmer; every note rings under
// the next.
Sinyal uc_ton_gong() {
    static constexpr Kismi kCan[] = {
        {1.0, 1.0, 1.8},   {1.0018, 0.45, 1.7}, {2.0, 0.22, 0.9},
        {3.0, 0.08, 0.45}, {4.2, 0.04, 0.15},
    };
    Sinyal s(ornek_sayisi(4.5), 0.0);
    const double notalar[] = {kFa5, kRe5, kSib4};
    for (int i = 0; i < 3; ++i) vurus_ekle(s, 0.75 * i, notalar[i], 1.0, kCan, 0.006);
    kenarlari_yumusat(s, 0.002, 0.8);
    return s;
}

// Marimba-like bars (the overtones a tuned bar has, at 4 and ~10 times the note, die within a
// fraction of a second) running up G4 C5 E5 G5 C6 and landing on a C major chord.
Sinyal nota_dizisi() {
    static constexpr Kismi kCubuk[] = {
        {1.0, 1.0, 0.9},
        {1.0012, 0.25, 0.8},  // resonator tube: a warm, slightly wide body
        {4.0, 0.30, 0.12},
        {9.9, 0.10, 0.04},
    };
    Sinyal s(ornek_sayisi(3.2), 0.0);
    const double dizi[] = {kSol4, kDo5, kMi5, kSol5, kDo6};
    for (int i = 0; i < 5; ++i) vurus_ekle(s, 0.13 * i, dizi[i], 0.8, kCubuk, 0.002);
    for (double nota : {kDo5, kMi5, kSol5, kDo6}) vurus_ekle(s, 0.80, nota, 0.5, kCubuk, 0.002);
    kenarlari_yumusat(s, 0.002, 0.8);
    return s;
}

// One stroke on a large tuned gong (E3). Its split lowest mode beats about twice in three seconds,
// the classic slow "wah" of a big gong; a few middle modes swell in over 0.35 s, as the plate
// passes energy upwards, so the sound blooms after the soft mallet's strike.
Sinyal derin_gong() {
    static constexpr Kismi kVurus[] = {
        {1.0, 1.0, 3.2},   {1.0040, 0.45, 3.0}, {1.98, 0.5, 2.2},
        {2.76, 0.45, 1.6}, {3.52, 0.30, 1.1},   {4.65, 0.22, 0.8},
        {5.93, 0.12, 0.5}, {7.7, 0.07, 0.3},    {9.6, 0.04, 0.2},
    };
    static constexpr Kismi kKabarma[] = {{2.53, 0.22, 1.6}, {3.91, 0.14, 1.1}, {6.3, 0.06, 0.6}};
    Sinyal s(ornek_sayisi(6.0), 0.0);
    vurus_ekle(s, 0.0, kMi3, 1.0, kVurus, 0.012);
    vurus_ekle(s, 0.0, kMi3, 1.0, kKabarma, 0.35);
    kenarlari_yumusat(s, 0.002, 1.5);
    return s;
}

// One note of a bugle, added to `s` at `hiz` samples per second. Brass sounds brighter the louder
// it plays, so harmonic k is weighted by parlaklik^(k-1) with parlaklik following the envelope:
// the note speaks with a soft onset and darkens as it ends. The lips reach the pitch from a little
// below, and a note held long enough gets a late, shallow vibrato.
void boru_notasi_ekle(Sinyal& s, int hiz, double baslangic, double frekans, double sure,
                      double guc) {
    // At full level the second to fourth harmonics are as strong as the first: a brassy tone.
    static constexpr double kHarmonikler[] = {0.8,  1.0,  0.85, 0.65, 0.48, 0.34,
                                              0.23, 0.15, 0.10, 0.06, 0.04, 0.025};
    const size_t bas = ornek_sayisi(baslangic, hiz);
    const size_t n = ornek_sayisi(sure, hiz);
    const size_t atak_n = ornek_sayisi(0.05, hiz);
    const size_t birakma_n = ornek_sayisi(0.10, hiz);
    const size_t kayma_n = ornek_sayisi(0.04, hiz);
    const size_t vibrato_bas = ornek_sayisi(0.45, hiz);
    const size_t vibrato_n = ornek_sayisi(0.40, hiz);
    double faz = 0.0;  // in turns
    for (size_t i = 0; i < n && bas + i < s.size(); ++i) {
        // A slight diminuendo over the note; raised-cosine attack and release.
        double zarf = 1.0 - 0.2 * static_cast<double>(i) / static_cast<double>(n);
        if (i < atak_n) zarf *= yumusak_rampa(i, atak_n);
        if (n - i <= birakma_n) zarf *= yumusak_rampa(n - 1 - i, birakma_n);
        double perde = 1.0;
        if (i < kayma_n) perde -= 0.012 * (1.0 - yumusak_rampa(i, kayma_n));
        if (i > vibrato_bas) {
            const size_t v = i - vibrato_bas;
            const double derinlik = 0.0035 * (v < vibrato_n ? yumusak_rampa(v, vibrato_n) : 1.0);
            perde += derinlik * sinus_tur(5.0 * static_cast<double>(v) / hiz);
        }
        faz += frekans * perde / hiz;
        const double parlaklik = 0.55 + 0.45 * zarf;
        double agirlik = guc * zarf;
        double ornek = 0.0;
        for (int k = 1; k <= 12 && frekans * k < 0.45 * hiz; ++k) {
            ornek += agirlik * kHarmonikler[k - 1] * sinus_tur(k * faz);
            agirlik *= parlaklik;
        }
        s[bas + i] += ornek;
    }
}

// Moment of silence: a bugle call opens the minute, exactly 60 s of zero samples follow, and a
// second call, falling to the keynote, closes it. Both calls use only the natural notes of a
// B-flat bugle (harmonics 3 to 6 of B-flat2).
std::vector<int16_t> saygi_durusu() {
    constexpr double kBorazan = 116.54;  // B-flat2
    Sinyal acilis(ornek_sayisi(2.7, kTorenHizi), 0.0);
    boru_notasi_ekle(acilis, kTorenHizi, 0.05, 3 * kBorazan, 0.45, 0.85);
    boru_notasi_ekle(acilis, kTorenHizi, 0.55, 4 * kBorazan, 0.45, 0.9);
    boru_notasi_ekle(acilis, kTorenHizi, 1.05, 5 * kBorazan, 1.55, 1.0);
    Sinyal kapanis(ornek_sayisi(2.7, kTorenHizi), 0.0);
    boru_notasi_ekle(kapanis, kTorenHizi, 0.05, 6 * kBorazan, 0.45, 0.9);
    boru_notasi_ekle(kapanis, kTorenHizi, 0.55, 5 * kBorazan, 0.45, 0.9);
    boru_notasi_ekle(kapanis, kTorenHizi, 1.05, 4 * kBorazan, 1.55, 1.0);
    const double olcek = kTorenTepesi / std::max(en_buyuk_genlik(acilis), en_buyuk_genlik(kapanis));
    std::vector<int16_t> ornekler = nicemle(acilis, olcek);
    const std::vector<int16_t> son = nicemle(kapanis, olcek);
    // The minute runs from the opening call's last non-zero sample to the closing call's first.
    while (!ornekler.empty() && ornekler.back() == 0) ornekler.pop_back();
    ornekler.resize(ornekler.size() + ornek_sayisi(60.0, kTorenHizi), 0);
    ornekler.insert(ornekler.end(),
                    std::find_if(son.begin(), son.end(), [](int16_t o) { return o != 0; }),
                    son.end());
    return ornekler;
}

// The drill and emergency signals. Each is told apart by its rhythm and pitch alone, so a class
// knows what to do before anyone speaks:
//   Deprem Tatbikatı: a slow siren, rising 500 -> 1100 Hz and falling back every 4 s, unbroken;
//   Yangın Alarmı:    a fast two-tone, 950 Hz and 650 Hz alternating every 0.25 s;
//   Tahliye:          long blasts at 800 Hz, 2.5 s on and 1.5 s off;
//   Tehlike Geçti:    one steady, calm 440 Hz tone with no break.
// The tones are band-limited squares (odd harmonics at 1/k): loud on small loudspeakers, and each
// partial sum keeps the sign of its fundamental, so a zero-crossing count reads the pitch. 22.05
// kHz is plenty for them and halves their size in the repository.
constexpr int kAlarmHizi = 22050;
constexpr double kAlarmTepesi = kZilTepesi;

// Adds a band-limited square whose pitch follows `frekans(t)` and level `zarf(t)`, t in seconds.
template <typename Frekans, typename Zarf>
void kare_ekle(Sinyal& s, int hiz, Frekans frekans, Zarf zarf) {
    double faz = 0.0;  // in turns
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / hiz;
        const double f = frekans(t);
        faz += f / hiz;
        faz -= yuvarla(faz - 0.5);  // kept in [0, 1): the sum stays exact over a long signal
        double ornek = 0.0;
        for (int k = 1; k <= 7 && f * k < 0.45 * hiz; k += 2) ornek += sinus_tur(k * faz) / k;
        s[i] += zarf(t) * ornek;
    }
}

Sinyal deprem_tatbikati() {
    constexpr double kSure = 24.0;
    Sinyal s(ornek_sayisi(kSure, kAlarmHizi), 0.0);
    // A raised-cosine sweep: slow at the ends, where the ear hears the turn.
    kare_ekle(
        s, kAlarmHizi, [](double t) { return 800.0 - 300.0 * sinus_tur(0.25 + t / 4.0); },
        [](double) { return 1.0; });
    kenarlari_yumusat(s, 0.05, 0.3, kAlarmHizi);
    return s;
}

Sinyal yangin_alarmi() {
    constexpr double kSure = 24.0;
    Sinyal s(ornek_sayisi(kSure, kAlarmHizi), 0.0);
    kare_ekle(
        s, kAlarmHizi,
        [](double t) {
            const double yarim = t / 0.25;
            return static_cast<int64_t>(yarim) % 2 == 0 ? 950.0 : 650.0;
        },
        [](double) { return 1.0; });
    kenarlari_yumusat(s, 0.02, 0.3, kAlarmHizi);
    return s;
}

Sinyal tahliye() {
    constexpr double kSure = 24.0;
    constexpr double kDevir = 4.0;
    constexpr double kUfleme = 2.5;
    constexpr double kRampa = 0.03;  // no click at either end of a blast
    Sinyal s(ornek_sayisi(kSure, kAlarmHizi), 0.0);
    kare_ekle(
        s, kAlarmHizi, [](double) { return 800.0; },
        [](double t) {
            const double d = t - kDevir * static_cast<double>(static_cast<int64_t>(t / kDevir));
            if (d >= kUfleme) return 0.0;
            const double kenar = std::min(d, kUfleme - d);
            if (kenar >= kRampa) return 1.0;
            return 0.5 - 0.5 * sinus_tur(0.25 + 0.5 * kenar / kRampa);
        });
    return s;
}

Sinyal tehlike_gecti() {
    constexpr double kSure = 15.0;
    Sinyal s(ornek_sayisi(kSure, kAlarmHizi), 0.0);
    // A long fade in and out, and a little softer than the alarms: nothing to run from.
    kare_ekle(
        s, kAlarmHizi, [](double) { return 440.0; }, [](double) { return 1.0; });
    kenarlari_yumusat(s, 1.0, 1.5, kAlarmHizi);
    return s;
}

// The chime before an announcement: three soft struck notes rising (G4, C5, E5) and the last
// ringing out, about 2.5 s; gentler than any bell, so no class takes it for the end of a lesson.
Sinyal anons_zili() {
    static constexpr Kismi kTini[] = {
        {1.0, 1.0, 0.8},
        {2.0, 0.18, 0.35},
        {3.0, 0.05, 0.2},
    };
    Sinyal s(ornek_sayisi(2.6), 0.0);
    vurus_ekle(s, 0.0, kSol4, 0.8, kTini, 0.01);
    vurus_ekle(s, 0.35, kDo5, 0.8, kTini, 0.01);
    vurus_ekle(s, 0.7, kMi5, 1.0, kTini, 0.01);
    kenarlari_yumusat(s, 0.002, 0.5);
    return s;
}

// Constant-amplitude 440 Hz sine with 5 ms fades: a predictable signal for decoder/player tests.
std::vector<int16_t> test_tonu(double saniye) {
    Sinyal s(ornek_sayisi(saniye));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = sinus_tur(440.0 * static_cast<double>(i) / kOrnekHizi);
    kenarlari_yumusat(s, 0.005, 0.005);
    return nicemle(s, kTestTepesi);
}

struct Dosya {
    const char* ad;
    std::vector<int16_t> ornekler;
    int hiz = kOrnekHizi;
};

int hepsini_yaz(const std::filesystem::path& klasor, const std::vector<Dosya>& dosyalar) {
    std::error_code hata;
    std::filesystem::create_directories(klasor, hata);
    for (const Dosya& d : dosyalar) {
        if (!wav_yaz(klasor / d.ad, d.ornekler, d.hiz)) {
            std::fprintf(stderr, "ses_sentezi: cannot write %s\n",
                         (klasor / d.ad).string().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).substr(0, 2) != "--") {
        return hepsini_yaz(
            argv[1],
            {{"elektronik_zil.wav", tepeye_olcekle(elektronik_zil(), kZilTepesi)},
             {"klasik_zil.wav", tepeye_olcekle(klasik_zil(), kZilTepesi)},
             {"melodik_carpan.wav", tepeye_olcekle(melodik_carpan(), kZilTepesi)},
             {"uc_ton_gong.wav", tepeye_olcekle(uc_ton_gong(), kZilTepesi)},
             {"kisa_zil.wav", tepeye_olcekle(kisa_zil(), kZilTepesi)},
             {"nota_dizisi.wav", tepeye_olcekle(nota_dizisi(), kZilTepesi)},
             {"derin_gong.wav", tepeye_olcekle(derin_gong(), kZilTepesi)},
             {"saygi_durusu.wav", saygi_durusu(), kTorenHizi},
             {"deprem_tatbikati.wav", tepeye_olcekle(deprem_tatbikati(), kAlarmTepesi), kAlarmHizi},
             {"yangin_alarmi.wav", tepeye_olcekle(yangin_alarmi(), kAlarmTepesi), kAlarmHizi},
             {"tahliye.wav", tepeye_olcekle(tahliye(), kAlarmTepesi), kAlarmHizi},
             {"tehlike_gecti.wav", tepeye_olcekle(tehlike_gecti(), kTorenTepesi), kAlarmHizi},
             {"anons_zili.wav", tepeye_olcekle(anons_zili(), kTorenTepesi)}});
    }
    if (argc == 3 && std::string_view(argv[1]) == "--test-fixtures") {
        return hepsini_yaz(argv[2],
                           {{"ton_2s.wav", test_tonu(2.0)}, {"ton_kisa.wav", test_tonu(0.3)}});
    }
    std::fprintf(stderr,
                 "usage: ses_sentezi <output-dir>\n"
                 "       ses_sentezi --test-fixtures <output-dir>\n");
    return 2;
}
