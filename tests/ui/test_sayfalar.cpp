// Every page of the real window opens and draws in both appearances, at the default and the
// smallest size. Run natively and under Wine, where the program's marks once went through a font
// fallback that crashed when a colour-emoji font was visible; VZ_SAYFA_RESIMLERI names a folder
// that keeps a picture of each page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <memory>

#include "ana_pencere.h"
#include "depo/depo.h"
#include "kit/diyalog.h"
#include "kit/kit.h"
#include "ortak/yardimci.h"
#include "sayfalar/sayfa.h"
#include "zamanlama/calma.h"

namespace {

namespace fs = std::filesystem;

// Answers every box at once, so no page can wait for a person.
struct SessizDiyaloglar : vz::Diyaloglar {
    int kutu = 0;
    void uyari(QWidget*, const QString&, const QString&) override { ++kutu; }
    void hata(QWidget*, const QString&, const QString&) override { ++kutu; }
    void bilgi(QWidget*, const QString&, const QString&) override { ++kutu; }
    bool soru(QWidget*, const QString&, const QString&) override { return false; }
    QString secim(QWidget*, const QString&, const QString&, const QStringList&) override {
        return {};
    }
    QString dosya_ac(QWidget*, const QString&, const QStringList&) override { return {}; }
    QString kaydetme_yolu(QWidget*, const QString&, const QString&, const QStringList&) override {
        return {};
    }
    bool pencere_ac(QDialog&) override { return false; }
};

int renk_sayisi(const QImage& resim) {
    QSet<QRgb> renkler;
    for (int y = 0; y < resim.height(); y += 3)
        for (int x = 0; x < resim.width(); x += 3) renkler.insert(resim.pixel(x, y));
    return renkler.size();
}

QApplication& uygulama() {
#ifndef _WIN32
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    static int argc = 1;
    static char ad[] = "sayfa_testleri";
    static char* argv[] = {ad, nullptr};
    static auto* app = [&] {
        auto* yeni = new QApplication(argc, argv);
        vz::uygulama_yazisini_ayarla();  // the program's own font for every widget, as at its start
        return yeni;
    }();
    return *app;
}

}  // namespace

TEST(Sayfalar, HerSayfaIkiGorunumdeVeIkiBoyuttaAcilipCizilir) {
    uygulama();
    const QString klasor = qEnvironmentVariable("VZ_SAYFA_RESIMLERI");
    for (const char* tema : {"light", "dark"}) {
        const fs::path veri = vz::test::yeni_dizin(std::string("sayfalar-") + tema);
        {
            vz::Depo depo(veri / "velmora_zil.db");
            depo.ayar_kaydet("tema", tema);
        }
        vz::AppOrtami ortam;
        ortam.db_yolu = veri / "velmora_zil.db";
        ortam.tepsi_mevcut = false;
        ortam.diyalog = std::make_shared<SessizDiyaloglar>();
        ortam.ses = {[](const fs::path&, int) { return vz::CalmaDenemesi(true); }, [] {},
                     [] { return false; }, [] { return true; }};
        ortam.bildirim = [](const QString&, const QString&, bool) {};
        ortam.adres_ac = [](const QString&) { return true; };
        vz::App pencere(std::move(ortam));
        for (const QSize boyut : {QSize(1040, 680), QSize(940, 620)}) {
            pencere.resize(boyut);
            pencere.show();
            // The sidebar's own list, so a page added later is opened here too.
            for (const vz::MenuSatiri& satir : vz::MENU) {
                const char* anahtar = satir.anahtar;
                SCOPED_TRACE(std::string(tema) + " " + anahtar);
                pencere.git(anahtar);
                QApplication::processEvents();
                const QImage resim = pencere.grab().toImage();
                ASSERT_FALSE(resim.isNull());
                // A page with its cards, texts and marks has many colours; a blank or a
                // single-colour window has one or two.
                EXPECT_GT(renk_sayisi(resim), 20);
                if (!klasor.isEmpty())
                    resim.save(QDir(klasor).filePath(QString("%1-%2-%3x%4.png")
                                                         .arg(anahtar, tema)
                                                         .arg(boyut.width())
                                                         .arg(boyut.height())));
            }
        }
        pencere.hide();
    }
}
