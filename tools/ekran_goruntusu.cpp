// Builds the real main window offscreen on a sample school's data and saves a picture of every
// page: ekran_goruntusu <output folder> [dark]. The clock is fixed so the pictures are stable.
// Besides the pages at the default size it saves the dashboard after a bell has rung and at the
// window's minimum size, the timetable's "Hızlı Doldur" dialog and the settings page scrolled to
// its backup card; VZ_EKRAN_BOYUTU=940x620 saves every page at another size.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <memory>

#include "config.h"
#include "hizli_doldur_penceresi.h"
#include "mainwindow.h"
#include "sayfa.h"

namespace {

void ornek_veri(vz::Depo& depo, bool koyu) {
    depo.ayar_kaydet("okul_adi", "Atatürk Ortaokulu");
    depo.ayar_kaydet("tema", koyu ? "dark" : "light");
    const char* dersler[][3] = {{"08:30", "08:29", "09:10"}, {"09:20", "09:19", "10:00"},
                                {"10:10", "10:09", "10:50"}, {"11:00", "10:59", "11:40"},
                                {"11:50", "11:49", "12:30"}, {"13:20", "13:19", "14:00"}};
    int sira = 1;
    for (const auto& ders : dersler) {
        const std::string no = std::to_string(sira) + ". Ders";
        depo.zil_ekle(ders[1], no + " — Öğretmen", "1111100", "", 1, "ogretmen", sira);
        depo.zil_ekle(ders[0], no + " — Öğrenci", "1111100", "", 1, "ogrenci", sira);
        depo.zil_ekle(ders[2], no + " — Çıkış", "1111100", "", 1, "cikis", sira);
        ++sira;
    }
    depo.tatil_ekle("2027-01-01", "Yılbaşı");
    depo.tatil_ekle("2027-04-23", "Ulusal Egemenlik ve Çocuk Bayramı");
    depo.tatil_ekle("2026-12-25", "");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir veri;
    qputenv("APPDATA", veri.path().toUtf8());
    QApplication uygulama(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ekran_goruntusu <output folder> [dark]\n");
        return 2;
    }
    const bool koyu = argc > 2 && QString(argv[2]) == "dark";
    const QDir hedef(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(hedef.path());

    {
        vz::Depo depo(vz::DB_YOLU());
        ornek_veri(depo, koyu);
    }
    // The clock moves once, to a bell's minute, for the picture after a bell.
    auto an = std::make_shared<std::atomic<int>>(10 * 3600 + 12 * 60 + 34);
    vz::AppOrtami ortam;
    ortam.saat = [an] {
        const int s = an->load();
        return vz::yerel_an_olustur(2026, 12, 14, s / 3600, s / 60 % 60, s % 60);
    };
    ortam.ses = {[](const std::filesystem::path&, int) { return true; }, [] {},
                 [] { return false; }};
    ortam.tepsi_mevcut = false;
    auto* app = new vz::App(ortam);
    const QStringList boyut = qEnvironmentVariable("VZ_EKRAN_BOYUTU").split('x');
    if (boyut.size() == 2) app->resize(boyut[0].toInt(), boyut[1].toInt());
    app->show();
    QApplication::processEvents();
    const QString ek = koyu ? "-koyu" : "";
    auto kaydet = [&](const QString& ad, QWidget* w = nullptr) {
        // Scroll bars and wrapped lines settle over a few turns of the event loop.
        QElapsedTimer yerlesme;
        yerlesme.start();
        while (yerlesme.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QString dosya = hedef.filePath(QString("%1%2.png").arg(ad, ek));
        if (!(w ? w : app)->grab().save(dosya)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dosya));
            return false;
        }
        std::printf("%s\n", qPrintable(dosya));
        return true;
    };
    for (const vz::MenuSatiri& satir : vz::MENU) {
        app->git(satir.anahtar);
        app->sayfalar.at(satir.anahtar)->yenile();
        if (!kaydet(satir.anahtar)) return 1;
    }

    {
        app->git("program");
        vz::HizliDoldurPenceresi pencere(app, *app->diyalog, 7);
        pencere.show();
        if (!kaydet("hizli-doldur", &pencere)) return 1;
    }
    app->git("ayarlar");
    for (auto* alan : app->sayfalar.at("ayarlar")->findChildren<QScrollArea*>())
        alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    if (!kaydet("ayarlar-yedekleme")) return 1;

    app->git("dashboard");
    an->store(10 * 3600 + 9 * 60 + 5);  // "3. Ders Öğretmen" rings at 10:09
    QElapsedTimer bekleme;
    bekleme.start();
    while (!app->zamanlayici.son_calan() && bekleme.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    bekleme.restart();  // the dashboard's clock shows it at its next tick
    while (bekleme.elapsed() < 1200) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!app->zamanlayici.son_calan() || !kaydet("dashboard-calindi")) return 1;
    app->resize(app->minimumSize());
    if (!kaydet("dashboard-en-kucuk")) return 1;
    delete app;
    return 0;
}
