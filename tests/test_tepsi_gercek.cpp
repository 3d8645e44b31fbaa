// The tray icon against a real tray host: Xvfb with trayer (started by tepsi_gercek.sh). Run with
// an argument `--cikis-sureci` the binary is the whole program that quits from its tray menu.

#include <gtest/gtest.h>

#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>

#include "arayuz_yardimci.h"

using namespace vz;

namespace {

// Tray icons Qt has put up in the host: one embedded window each.
int gorunen_simgeler() {
    int sayi = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (QByteArray(w->metaObject()->className()) == "QSystemTrayIconSys" && w->isVisible())
            ++sayi;
    return sayi;
}

// The program from its window to its tray menu's "Cikis": returns the exit code of the loop.
int cikis_sureci() {
    test::PencereKurulumu k(std::nullopt);
    QObject::connect(k.pencere.data(), &QObject::destroyed, qApp, &QApplication::quit);
    if (!k.app().tepsi.mevcut()) return 3;
    QTimer::singleShot(300, [&] { k.app().close(); });
    QTimer::singleShot(800, [&] {
        if (k.app().tepsi.menu()) k.app().tepsi.menu()->actions().at(1)->trigger();
    });
    return QApplication::exec();
}

}  // namespace

TEST(GercekTepsi, KapatinacaTekSimgeGosterilir) {
    test::qt();
    ASSERT_TRUE(tepsi_mevcut()) << "no tray host on " << qgetenv("DISPLAY").toStdString();
    test::PencereKurulumu k(std::nullopt);
    ASSERT_TRUE(k.app().tepsi.mevcut());
    QTest::qWait(100);
    k.app().close();
    EXPECT_TRUE(QTest::qWaitFor([] { return gorunen_simgeler() == 1; }, 3000));
    EXPECT_TRUE(k.app().isHidden());

    k.app().tepsi._goster();
    EXPECT_TRUE(QTest::qWaitFor([&] { return k.app().isVisible(); }, 3000));
    k.app().close();
    QTest::qWait(300);
    EXPECT_EQ(gorunen_simgeler(), 1) << "hide, show, hide: still one icon";
}

TEST(GercekTepsi, CikisSureciBitirir) {
    QProcess surec;
    surec.start(QApplication::applicationFilePath(), {"--cikis-sureci"});
    ASSERT_TRUE(surec.waitForStarted(5000));
    ASSERT_TRUE(surec.waitForFinished(15000)) << "the program did not end after Cikis";
    EXPECT_EQ(surec.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(surec.exitCode(), 0) << surec.readAllStandardError().toStdString();
}

int main(int argc, char** argv) {
    test::ortami_hazirla();
    qputenv("QT_QPA_PLATFORM", "xcb");
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--cikis-sureci") {
            test::qt();
            return cikis_sureci();
        }
    }
    testing::InitGoogleTest(&argc, argv);
    test::qt();
    const int sonuc = RUN_ALL_TESTS();
    test::kok_sil();
    return sonuc;
}
