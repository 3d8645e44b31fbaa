// Builds the real main window offscreen on a sample school's data and saves a picture of every
// page: ekran_goruntusu <output folder> [dark]. The clock is fixed so the pictures are stable.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "config.h"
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
        depo.zil_ekle(ders[1], no + " Öğretmen", "1111100", "", 1, "ogretmen", sira);
        depo.zil_ekle(ders[0], no + " Öğrenci", "1111100", "", 1, "ogrenci", sira);
        depo.zil_ekle(ders[2], no + " Çıkış", "1111100", "", 1, "cikis", sira);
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
    vz::AppOrtami ortam;
    ortam.saat = [] { return vz::yerel_an_olustur(2026, 12, 14, 10, 12, 34); };
    ortam.ses = {[](const std::filesystem::path&, int) { return true; }, [] {}};
    ortam.tepsi_mevcut = false;
    auto* app = new vz::App(ortam);
    app->show();
    QApplication::processEvents();
    const QString ek = koyu ? "-koyu" : "";
    for (const vz::MenuSatiri& satir : vz::MENU) {
        app->git(satir.anahtar);
        app->sayfalar.at(satir.anahtar)->yenile();
        QApplication::processEvents();
        const QString dosya = hedef.filePath(QString("%1%2.png").arg(satir.anahtar, ek));
        if (!app->grab().save(dosya)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dosya));
            return 1;
        }
        std::printf("%s\n", qPrintable(dosya));
    }
    delete app;
    return 0;
}
