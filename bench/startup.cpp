// Cold start of the program: the time from starting a new process to the main window's first
// frame, and the peak memory once the pages are preloaded; beside them, as the baseline, a bare Qt
// window of the same size.
//
// Every measurement is a new process: the benchmark starts itself again with `--olc-pencere` (the
// program's window, built as main.cpp builds it, with the real clock and the real sound layer) or
// `--olc-bos` (a plain QWidget), each time with APPDATA in a fresh folder so the store is created
// as on a first start. The parent notes the steady clock just before starting the child; the child
// prints the steady clock at the window's first paint event (CLOCK_MONOTONIC, which both processes
// share), and again once that first frame has been painted and flushed (the next turn of the event
// loop). The child then runs until preloading is over, prints its peak RSS (VmHWM) and exits.
//
// Printed: median and max of first paint and frame done for both windows, the peak RSS, the
// medians of the stages before (main entered, QApplication ready, window built), and the summary
// line `startup first_frame_ms=X bare_ms=Y rss_mb=Z` (medians).

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ana_pencere.h"
#include "ortak.h"
#include "ortak/sabitler.h"
#include "sistem/yollar.h"

using namespace std::chrono;

namespace {

constexpr int TEKRAR = 10;
constexpr const char* PENCERE_KIPI = "--olc-pencere";
constexpr const char* BOS_KIPI = "--olc-bos";

long long simdi_ns() {
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// VmHWM of this process in kB; 0 when unreadable.
long long tepe_rss_kb() {
    std::ifstream durum("/proc/self/status");
    std::string satir;
    while (std::getline(durum, satir))
        if (satir.rfind("VmHWM:", 0) == 0) return std::atoll(satir.c_str() + 6);
    return 0;
}

// Notes the first paint of the window, then the end of the turn that painted it, then waits out
// preloading and reports the peak RSS.
class IlkKare : public QObject {
  public:
    IlkKare(QWidget* pencere, milliseconds bekle) : pencere_(pencere), bekle_(bekle) {}

    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (nesne == pencere_ && olay->type() == QEvent::Paint && !goruldu_) {
            goruldu_ = true;
            std::printf("ilk_boya_ns=%lld\n", simdi_ns());
            QTimer::singleShot(0, this, [this] {
                std::printf("kare_bitti_ns=%lld\n", simdi_ns());
                std::fflush(stdout);
                QTimer::singleShot(bekle_, this, [this] {
                    std::printf("rss_kb=%lld\n", tepe_rss_kb());
                    std::fflush(stdout);
                    delete pencere_;
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

  private:
    QWidget* pencere_;
    milliseconds bekle_;
    bool goruldu_ = false;
};

// `main_ns`: the steady clock on entering main, after loading and linking.
int cocuk(int argc, char** argv, bool program_penceresi, long long main_ns) {
    // Started by hand: still never the user's own data.
    if (const char* appdata = std::getenv("APPDATA"); appdata == nullptr || *appdata == '\0')
        vz::bench::gecici_dizin("velmora-bench-startup");
    QApplication uygulama(argc, argv);
    std::printf("main_ns=%lld\nuygulama_ns=%lld\n", main_ns, simdi_ns());
    QWidget* pencere = nullptr;
    if (program_penceresi) {
        // As main.cpp does it.
        QApplication::setApplicationName(vz::APP_NAME);
        QApplication::setApplicationVersion(vz::VERSION);
        QApplication::setQuitOnLastWindowClosed(false);
        vz::DB_YOLU();
        vz::AppOrtami ortam;
        // The real program starts without arguments; the mode switch is not one of its own.
        ortam.argumanlar = QApplication::arguments().mid(2);
        pencere = new vz::App(std::move(ortam));
        QObject::connect(pencere, &QObject::destroyed, &uygulama, &QApplication::quit);
    } else {
        pencere = new QWidget();
        pencere->resize(1040, 680);
    }
    // Preloading starts 500 ms after the window is built and takes one 40 ms turn per page; the
    // margin lets the last page settle.
    const milliseconds bekle{500 + 40 * static_cast<int>(vz::MENU.size() + 1) + 400};
    std::printf("pencere_ns=%lld\n", simdi_ns());
    IlkKare filtre(pencere, bekle);
    pencere->installEventFilter(&filtre);
    pencere->show();
    return QApplication::exec();
}

// The moments the child reports; kept as milliseconds since the parent started it.
enum An { MAIN, UYGULAMA, PENCERE, ILK_BOYA, KARE_BITTI };
constexpr std::array<const char*, 5> ANLAR{
    "main_ns=", "uygulama_ns=", "pencere_ns=", "ilk_boya_ns=", "kare_bitti_ns="};

struct Olcum {
    std::array<double, ANLAR.size()> ms;
    double rss_mb;
};

std::optional<long long> deger(const QByteArray& cikti, const char* anahtar) {
    for (const QByteArray& satir : cikti.split('\n'))
        if (satir.startsWith(anahtar))
            return satir.mid(static_cast<int>(std::strlen(anahtar))).toLongLong();
    return std::nullopt;
}

std::optional<Olcum> bir_baslangic(const QString& program, const char* kip) {
    const auto dizin = vz::bench::gecici_dizin("velmora-bench-startup");
    QProcess surec;
    auto ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert("APPDATA", QString::fromStdString(dizin.string()));
    surec.setProcessEnvironment(ortam);
    surec.setProcessChannelMode(QProcess::SeparateChannels);

    const long long baslangic = simdi_ns();
    surec.start(program, {kip});
    const bool bitti = surec.waitForFinished(60000);
    if (!bitti) {
        surec.kill();
        surec.waitForFinished();
    }
    const QByteArray cikti = surec.readAllStandardOutput();
    std::error_code hata;
    std::filesystem::remove_all(dizin, hata);

    Olcum olcum{};
    bool tam = true;
    for (size_t i = 0; i < ANLAR.size(); ++i) {
        const auto an = deger(cikti, ANLAR[i]);
        tam = tam && an.has_value();
        olcum.ms[i] = static_cast<double>(an.value_or(baslangic) - baslangic) / 1e6;
    }
    const auto rss = deger(cikti, "rss_kb=");
    if (!bitti || surec.exitStatus() != QProcess::NormalExit || surec.exitCode() != 0 || !tam ||
        !rss) {
        std::fprintf(stderr, "%s: child failed (exit %d)\n%s%s\n", kip, surec.exitCode(),
                     cikti.constData(), surec.readAllStandardError().constData());
        return std::nullopt;
    }
    olcum.rss_mb = static_cast<double>(*rss) / 1024.0;
    return olcum;
}

struct Dizi {
    std::array<std::vector<double>, ANLAR.size()> ms;
    std::vector<double> rss;
    void ekle(const Olcum& o) {
        for (size_t i = 0; i < ANLAR.size(); ++i) ms[i].push_back(o.ms[i]);
        rss.push_back(o.rss_mb);
    }
};

double en_buyuk(const std::vector<double>& v) { return vz::bench::yuzdelik(v, 1.0); }
double ortanca(const std::vector<double>& v) { return vz::bench::yuzdelik(v, 0.5); }

void yaz(const char* ad, const Dizi& d) {
    std::printf(
        "%-18s first paint median=%7.1f ms max=%7.1f ms | frame done median=%7.1f ms max=%7.1f ms "
        "| peak RSS median=%6.1f MB max=%6.1f MB\n",
        ad, ortanca(d.ms[ILK_BOYA]), en_buyuk(d.ms[ILK_BOYA]), ortanca(d.ms[KARE_BITTI]),
        en_buyuk(d.ms[KARE_BITTI]), ortanca(d.rss), en_buyuk(d.rss));
    std::printf(
        "%-18s   medians since start: main %.1f, QApplication ready %.1f, window built %.1f ms\n",
        "", ortanca(d.ms[MAIN]), ortanca(d.ms[UYGULAMA]), ortanca(d.ms[PENCERE]));
}

}  // namespace

int main(int argc, char** argv) {
    const long long main_ns = simdi_ns();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc >= 2 && std::strcmp(argv[1], PENCERE_KIPI) == 0)
        return cocuk(argc, argv, true, main_ns);
    if (argc >= 2 && std::strcmp(argv[1], BOS_KIPI) == 0) return cocuk(argc, argv, false, main_ns);

    QCoreApplication uygulama(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    std::printf("cold start to first frame, %d new processes per window, QT_QPA_PLATFORM=%s\n",
                TEKRAR, std::getenv("QT_QPA_PLATFORM"));

    Dizi pencere, bos;
    // Alternating, so a drift of the machine touches both alike.
    for (int i = 0; i < TEKRAR; ++i) {
        const auto p = bir_baslangic(program, PENCERE_KIPI);
        const auto b = bir_baslangic(program, BOS_KIPI);
        if (!p || !b) return 1;
        pencere.ekle(*p);
        bos.ekle(*b);
    }
    yaz("velmora-zil window", pencere);
    yaz("bare QWidget", bos);
    std::printf("startup first_frame_ms=%.1f bare_ms=%.1f rss_mb=%.1f\n",
                ortanca(pencere.ms[ILK_BOYA]), ortanca(bos.ms[ILK_BOYA]), ortanca(pencere.rss));
    return 0;
}
