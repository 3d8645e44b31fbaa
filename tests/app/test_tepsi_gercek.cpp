// The tray icon against a real tray host: Xvfb with trayer (started by tepsi_gercek.sh). Run with
// an argument `--cikis-sureci` the binary is the whole program that quits from its tray menu.

#include <gtest/gtest.h>

#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ortak/arayuz_yardimci.h"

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

// trayer takes the tray a moment after it starts. Qt asks the X server anew each time, while the
// program asks once and keeps the answer, so this comes first.
bool tepsi_sahibini_bekle() {
    return QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); },
                           test::BEKLEME_MS);
}

// The program from its window to its tray menu's "Cikis": returns the exit code of the loop.
int cikis_sureci() {
    if (!tepsi_sahibini_bekle()) return 3;
    test::PencereKurulumu k(std::nullopt);
    QObject::connect(k.pencere.data(), &QObject::destroyed, qApp, &QApplication::quit);
    if (!k.app().tepsi.mevcut()) return 3;
    QTimer::singleShot(300, [&] { k.app().close(); });
    QTimer::singleShot(800, [&] {
        if (k.app().tepsi.menu()) k.app().tepsi.menu()->actions().last()->trigger();
    });
    return QApplication::exec();
}

}  // namespace

TEST(GercekTepsi, KapatinacaTekSimgeGosterilir) {
    test::qt();
    ASSERT_TRUE(tepsi_sahibini_bekle()) << "no tray host on " << qgetenv("DISPLAY").toStdString();
    ASSERT_TRUE(tepsi_mevcut());
    test::PencereKurulumu k(std::nullopt);
    ASSERT_TRUE(k.app().tepsi.mevcut());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&k.app(), test::BEKLEME_MS));
    k.app().close();
    EXPECT_TRUE(QTest::qWaitFor([] { return gorunen_simgeler() == 1; }, test::BEKLEME_MS));
    EXPECT_TRUE(k.app().isHidden());

    k.app().tepsi._goster();
    EXPECT_TRUE(QTest::qWaitFor([&] { return k.app().isVisible(); }, test::BEKLEME_MS));
    k.app().close();
    QTest::qWait(300);
    EXPECT_EQ(gorunen_simgeler(), 1) << "hide, show, hide: still one icon";
}

TEST(GercekTepsi, CikisSureciBitirir) {
    QProcess surec;
    surec.start(QApplication::applicationFilePath(), {"--cikis-sureci"});
    ASSERT_TRUE(surec.waitForStarted(test::BEKLEME_MS));
    // The process itself may wait that long for the tray.
    ASSERT_TRUE(surec.waitForFinished(3 * test::BEKLEME_MS))
        << "the program did not end after Cikis";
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
