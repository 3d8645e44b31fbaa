// What the ear hears: how late the first audible sample of a bell reaches the sound device after
// its minute boundary. The real scheduler thread rings the store's bells through the player's
// commands and SDL2_mixer on SDL's disk driver, which asks for buffers at the pace of a sound card;
// the mixer's output hook stamps (steady clock) the first non-silent frame after a silence, at its
// place in the buffer. The clock is shifted so that a boundary comes every 2.5 s.
//
// Two rounds per buffer size: a short bell that has ended before the next boundary (the sound
// starts from silence), and a long one that every next bell cuts (its fade-out comes first).
// The hook also notes the time between buffers. The disk driver sleeps a whole number of
// milliseconds per buffer, a little less than its length, so a longer gap is a late wake-up of the
// audio thread; a real card that holds two buffers runs dry, and crackles, once a gap passes two
// buffers' length. "During bells" counts the gaps before buffers that carry sound.
//
// Usage: ring_latency [--yuk N] [--sinir K] [--oncelik-yok] [frames per buffer]
//   --yuk N        N busy processes (spinning children at the program's own priority) run beside
//                  it and are killed at the end; 2 x cores is a busy school PC.
//   --sinir K      K boundaries per round (20 by default, about 50 s a round); 1 for a smoke run.
//   --oncelik-yok  the audio and scheduler threads ask for no priority (VZ_SES_ONCELIGI=0, which
//                  works as well when set outside): the "before" of the same binary.
// The last line is "ring_latency_ms p99=X dry=N": X the 99th percentile of both rounds' latencies
// in milliseconds, N the buffers during bells whose gap would have emptied a two-buffer card.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ortak.h"
#include "ses/mci_sdl.h"
#include "ses/oynatici.h"
#include "sistem/yollar.h"
#include "zamanlama/zamanlayici.h"

using namespace std::chrono;
using namespace vz;
namespace fs = std::filesystem;

namespace {

constexpr int VARSAYILAN_SINIR = 20;
int SINIR_SAYISI = VARSAYILAN_SINIR;
constexpr milliseconds DILIM{2500};
constexpr milliseconds SINIRA_KADAR{1000};
// Zero frames in a row that count as silence: a tone's own zero crossings are single frames.
constexpr int SESSIZLIK_KARE = 16;
constexpr double HEDEF_MS = 30;

// A 16-bit mono WAV of a 440 Hz tone that starts at zero.
void ton_yaz(const fs::path& yol, double saniye) {
    constexpr std::uint32_t HIZ = 44100;
    const auto kare = static_cast<std::uint32_t>(saniye * HIZ);
    std::ofstream akis(yol, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) akis.put(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        akis.put(static_cast<char>(v & 0xFF));
        akis.put(static_cast<char>(v >> 8));
    };
    akis << "RIFF";
    u32(36 + kare * 2);
    akis << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(HIZ);
    u32(HIZ * 2);
    u16(2);
    u16(16);
    akis << "data";
    u32(kare * 2);
    for (std::uint32_t i = 0; i < kare; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            std::lround(12000 * std::sin(2 * std::numbers::pi * 440.0 * i / HIZ)))));
}

// What the output hook saw; filled on the audio thread, read once the device is closed.
struct Cikis {
    std::vector<steady_clock::time_point> baslangiclar;  // first audible frame after a silence
    std::vector<double> aralik_ms;                       // between consecutive buffers
    std::vector<double> zil_araligi_ms;  // the same, before buffers that carry sound
    int sessiz_kare = SESSIZLIK_KARE;    // the silent frames just before
    std::optional<steady_clock::time_point> son_tampon;
    double tampon_ms = 0;

    void gor(const CikisParcasi& p) {
        const auto simdi = steady_clock::now();
        std::optional<double> aralik;
        if (son_tampon) aralik = duration<double, std::milli>(simdi - *son_tampon).count();
        if (aralik) aralik_ms.push_back(*aralik);
        son_tampon = simdi;
        tampon_ms = 1000.0 * p.kare / p.hiz;
        const auto sonu = p.ornekler + static_cast<std::ptrdiff_t>(p.kare) * p.kanal;
        if (aralik && std::any_of(p.ornekler, sonu, [](std::int16_t o) { return o != 0; }))
            zil_araligi_ms.push_back(*aralik);
        for (int i = 0; i < p.kare; ++i) {
            const std::int16_t* kare = p.ornekler + static_cast<std::ptrdiff_t>(i) * p.kanal;
            bool sessiz = true;
            for (int k = 0; k < p.kanal; ++k) sessiz = sessiz && kare[k] == 0;
            if (sessiz) {
                ++sessiz_kare;
                continue;
            }
            // The frame plays that far after the buffer's first.
            if (sessiz_kare >= SESSIZLIK_KARE)
                baslangiclar.push_back(simdi +
                                       duration_cast<steady_clock::duration>(
                                           duration<double>(static_cast<double>(i) / p.hiz)));
            sessiz_kare = 0;
        }
    }
};

struct Tur {
    std::vector<double> gecikme_ms;
    int calinan = 0;     // bells the player started
    int duyulmayan = 0;  // boundaries with no audible start after them
    std::vector<double> aralik_ms;
    std::vector<double> zil_araligi_ms;
    double tampon_ms = 0;
    std::optional<OncelikSonucu> oncelik;
};

Tur olc(Depo& depo, int tampon, const fs::path& ses, const fs::path& cikis_dosyasi) {
    setenv("SDL_DISKAUDIOFILE", cikis_dosyasi.c_str(), 1);
    bench::her_sinira_zil(depo, SINIR_SAYISI);
    depo.ayar_kaydet("ses_ogrenci", ses.filename().string());

    Cikis cikis;
    cikis.aralik_ms.reserve(200000);
    cikis.zil_araligi_ms.reserve(200000);
    cikis.baslangiclar.reserve(1000);
    SdlMci servis(tampon);
    servis.cikisi_gozle([&](const CikisParcasi& p) { cikis.gor(p); });
    Oynatici oynatici(servis);
    std::mutex kilit;
    int calinan = 0;
    const bench::KaydirilmisSaat saat(DILIM, SINIRA_KADAR);
    {
        Zamanlayici zamanlayici(
            depo,
            [](const std::string& ileti) {
                if (ileti.starts_with("Hata")) std::fprintf(stderr, "%s\n", ileti.c_str());
            },
            [&] { return saat.simdi(); },
            [&](const fs::path& yol, int seviye) {
                const CalmaDenemesi sonuc = oynatici.cal(yol, seviye);
                std::lock_guard k(kilit);
                calinan += sonuc.basladi;
                return sonuc;
            });
        zamanlayici.basla();
        std::this_thread::sleep_until(saat.sinir(SINIR_SAYISI - 1) + milliseconds(1200));
    }  // the scheduler's thread has ended
    oynatici.dur();
    servis.cikisi_gozle({});  // the audio thread no longer touches `cikis`

    Tur tur;
    tur.calinan = calinan;
    tur.aralik_ms = cikis.aralik_ms;
    tur.zil_araligi_ms = cikis.zil_araligi_ms;
    tur.oncelik = servis.ses_onceligi();
    tur.tampon_ms = cikis.tampon_ms;
    for (int k = 0; k < SINIR_SAYISI; ++k) {
        // The first start from just before this boundary to just before the next one.
        const auto bas = saat.sinir(k) - milliseconds(100);
        const auto son = saat.sinir(k + 1) - milliseconds(100);
        const auto bulunan = std::find_if(cikis.baslangiclar.begin(), cikis.baslangiclar.end(),
                                          [&](auto an) { return an >= bas && an < son; });
        if (bulunan == cikis.baslangiclar.end()) {
            ++tur.duyulmayan;
            continue;
        }
        tur.gecikme_ms.push_back(duration<double, std::milli>(*bulunan - saat.sinir(k)).count());
    }
    return tur;
}

void gecikme_yaz(const char* ad, const Tur& tur) {
    std::printf("  %-24s bells=%2d heard=%2zu  p50=%6.2f ms  p99=%6.2f ms  max=%6.2f ms\n", ad,
                tur.calinan, tur.gecikme_ms.size(), bench::yuzdelik(tur.gecikme_ms, 0.5),
                bench::yuzdelik(tur.gecikme_ms, 0.99), bench::yuzdelik(tur.gecikme_ms, 1.0));
}

struct Gecikenler {
    int gec = 0;   // later than half a buffer
    int kuru = 0;  // long enough to empty a card holding two buffers
};

Gecikenler say(const std::vector<double>& aralik, double tampon_ms) {
    Gecikenler g;
    for (double a : aralik) {
        g.gec += a > 1.5 * tampon_ms;
        g.kuru += a > 2 * tampon_ms;
    }
    return g;
}

void araliklari_yaz(const char* ad, const std::vector<double>& aralik, double tampon_ms) {
    const Gecikenler g = say(aralik, tampon_ms);
    std::printf(
        "  time between buffers%s: %zu buffers  p50=%6.2f ms  p99=%6.2f ms  max=%6.2f ms\n"
        "    late by half a buffer: %d; long enough to empty a card holding two: %d\n",
        ad, aralik.size(), bench::yuzdelik(aralik, 0.5), bench::yuzdelik(aralik, 0.99),
        bench::yuzdelik(aralik, 1.0), g.gec, g.kuru);
}

const char* oncelik_metni(std::optional<OncelikSonucu> sonuc) {
    if (!sonuc) return "not asked (no buffer mixed)";
    switch (*sonuc) {
        case OncelikSonucu::Verildi:
            return "granted (real-time)";
        case OncelikSonucu::Verilmedi:
            return "refused (ordinary priority)";
        case OncelikSonucu::Kapali:
            return "off (--oncelik-yok / VZ_SES_ONCELIGI=0)";
    }
    return "";
}

// N children that spin until killed, at the priority they inherit; they die with the benchmark.
class Yuk {
  public:
    explicit Yuk(int sayi) {
        for (int i = 0; i < sayi; ++i) {
            const pid_t cocuk = fork();
            if (cocuk == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long n = 0;
                for (;;) n = n + 1;
            }
            if (cocuk > 0) cocuklar_.push_back(cocuk);
        }
    }
    ~Yuk() {
        for (pid_t cocuk : cocuklar_) kill(cocuk, SIGKILL);
        for (pid_t cocuk : cocuklar_) waitpid(cocuk, nullptr, 0);
    }
    Yuk(const Yuk&) = delete;
    Yuk& operator=(const Yuk&) = delete;
    size_t sayi() const { return cocuklar_.size(); }

  private:
    std::vector<pid_t> cocuklar_;
};

}  // namespace

int main(int argc, char** argv) {
    int tampon = SdlMci::VARSAYILAN_TAMPON;
    int yuk = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--yuk" && i + 1 < argc) {
            yuk = std::atoi(argv[++i]);
        } else if (a == "--sinir" && i + 1 < argc) {
            SINIR_SAYISI = std::atoi(argv[++i]);
        } else if (a == "--oncelik-yok") {
            setenv("VZ_SES_ONCELIGI", "0", 1);
        } else {
            tampon = std::atoi(a.c_str());
        }
    }
    if (tampon <= 0 || yuk < 0 || SINIR_SAYISI <= 0) {
        std::fprintf(stderr,
                     "usage: ring_latency [--yuk N] [--sinir K] [--oncelik-yok] "
                     "[frames per buffer]\n");
        return 2;
    }
    // Before any thread starts: the children are copies of a single-threaded process.
    const Yuk yukler(yuk);

    const fs::path dizin = bench::gecici_dizin("velmora-bench-ring-latency");
    // Paced like a sound card: SDL_DISKAUDIODELAY stays unset.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    unsetenv("SDL_DISKAUDIODELAY");
    fs::create_directories(KULLANICI_SES_DIZINI());
    const fs::path kisa = KULLANICI_SES_DIZINI() / "kisa_zil.wav";
    const fs::path uzun = KULLANICI_SES_DIZINI() / "uzun_zil.wav";
    ton_yaz(kisa, 0.4);
    ton_yaz(uzun, 4.0);  // longer than a segment: the next bell cuts it
    Depo depo(dizin / "bench.db");

    std::printf(
        "first audible sample after the minute boundary, SDL disk driver at real-time pace, "
        "%d boundaries per round\n",
        SINIR_SAYISI);
    const Tur sessizden = olc(depo, tampon, kisa, dizin / "cikis.raw");
    const Tur kesen = olc(depo, tampon, uzun, dizin / "cikis.raw");
    fs::remove_all(dizin);

    std::printf("buffer=%d frames (%.1f ms at 44.1 kHz)\n", tampon, sessizden.tampon_ms);
    std::printf("busy processes beside it: %zu; audio thread's priority: %s\n", yukler.sayi(),
                oncelik_metni(sessizden.oncelik));
    gecikme_yaz("from silence", sessizden);
    gecikme_yaz("cutting the last bell", kesen);
    std::vector<double> aralik = sessizden.aralik_ms;
    aralik.insert(aralik.end(), kesen.aralik_ms.begin(), kesen.aralik_ms.end());
    araliklari_yaz("", aralik, sessizden.tampon_ms);
    std::vector<double> zil_araligi = sessizden.zil_araligi_ms;
    zil_araligi.insert(zil_araligi.end(), kesen.zil_araligi_ms.begin(), kesen.zil_araligi_ms.end());
    araliklari_yaz(" during bells", zil_araligi, sessizden.tampon_ms);
    const int kuru = say(zil_araligi, sessizden.tampon_ms).kuru;

    std::vector<double> hepsi = sessizden.gecikme_ms;
    hepsi.insert(hepsi.end(), kesen.gecikme_ms.begin(), kesen.gecikme_ms.end());
    bool eksik = false;
    for (const Tur* tur : {&sessizden, &kesen})
        eksik = eksik || tur->duyulmayan > 0 || tur->calinan != SINIR_SAYISI;
    if (eksik) std::printf("MISSING: a bell did not start or was not heard\n");
    const double p99 = bench::yuzdelik(hepsi, 0.99);
    std::printf("both rounds: p50=%.2f ms  p99=%.2f ms  max=%.2f ms; target p99 <= %.0f ms %s\n",
                bench::yuzdelik(hepsi, 0.5), p99, bench::yuzdelik(hepsi, 1.0), HEDEF_MS,
                p99 <= HEDEF_MS ? "met" : "NOT met");
    std::printf("ring_latency_ms p99=%.2f dry=%d\n", p99, kuru);
    return eksik ? 1 : 0;
}
