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
// Printed: median and max of first paint and frame done for both windows, the peak RSS, and the
// summary line `startup first_frame_ms=X bare_ms=Y rss_mb=Z` (medians).

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "config.h"
#include "mainwindow.h"
#include "ortak.h"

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

int cocuk(int argc, char** argv, bool program_penceresi) {
    // Started by hand: still never the user's own data.
    if (const char* appdata = std::getenv("APPDATA"); appdata == nullptr || *appdata == '\0')
        vz::bench::gecici_dizin("velmora-bench-startup");
    QApplication uygulama(argc, argv);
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
    } else {
        pencere = new QWidget();
        pencere->resize(1040, 680);
    }
    // Preloading starts 500 ms after the window is built and takes one 40 ms turn per page; the
    // margin lets the last page settle.
    const milliseconds bekle{500 + 40 * static_cast<int>(vz::MENU.size() + 1) + 400};
    IlkKare filtre(pencere, bekle);
    pencere->installEventFilter(&filtre);
    pencere->show();
    return QApplication::exec();
}

struct Olcum {
    double ilk_boya_ms;
    double kare_bitti_ms;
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
    const QByteArray cikti = surec.readAllStandardOutput();
    std::error_code hata;
    std::filesystem::remove_all(dizin, hata);

    const auto boya = deger(cikti, "ilk_boya_ns=");
    const auto kare = deger(cikti, "kare_bitti_ns=");
    const auto rss = deger(cikti, "rss_kb=");
    if (!bitti || surec.exitStatus() != QProcess::NormalExit || surec.exitCode() != 0 || !boya ||
        !kare || !rss) {
        std::fprintf(stderr, "%s: child failed (exit %d)\n%s%s\n", kip, surec.exitCode(),
                     cikti.constData(), surec.readAllStandardError().constData());
        if (!bitti) surec.kill();
        return std::nullopt;
    }
    return Olcum{static_cast<double>(*boya - baslangic) / 1e6,
                 static_cast<double>(*kare - baslangic) / 1e6, static_cast<double>(*rss) / 1024.0};
}

struct Dizi {
    std::vector<double> boya, kare, rss;
    void ekle(const Olcum& o) {
        boya.push_back(o.ilk_boya_ms);
        kare.push_back(o.kare_bitti_ms);
        rss.push_back(o.rss_mb);
    }
};

double en_buyuk(const std::vector<double>& v) { return vz::bench::yuzdelik(v, 1.0); }
double ortanca(const std::vector<double>& v) { return vz::bench::yuzdelik(v, 0.5); }

void yaz(const char* ad, const Dizi& d) {
    std::printf(
        "%-18s first paint median=%7.1f ms max=%7.1f ms | frame done median=%7.1f ms max=%7.1f ms "
        "| peak RSS median=%6.1f MB max=%6.1f MB\n",
        ad, ortanca(d.boya), en_buyuk(d.boya), ortanca(d.kare), en_buyuk(d.kare), ortanca(d.rss),
        en_buyuk(d.rss));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc >= 2 && std::strcmp(argv[1], PENCERE_KIPI) == 0) return cocuk(argc, argv, true);
    if (argc >= 2 && std::strcmp(argv[1], BOS_KIPI) == 0) return cocuk(argc, argv, false);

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
    std::printf("startup first_frame_ms=%.1f bare_ms=%.1f rss_mb=%.1f\n", ortanca(pencere.boya),
                ortanca(bos.boya), ortanca(pencere.rss));
    return 0;
}
