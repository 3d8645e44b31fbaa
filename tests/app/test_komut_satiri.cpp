/*
 * Checks `komut_satirini_coz` against argument lists and reads the `KomutSatiri` it returns. An
 * unset `cikis` means the program goes on, 0 means it ends after printing `cikti`, and 2 means it
 * ends after printing `hata`. The tests also cover `tepside_basla`, `gun`, `kapat` and `tatbikat`.
 */
#include <gtest/gtest.h>

#include "komut_satiri.h"
#include "ortak/sabitler.h"

using namespace vz;

namespace {

// Puts a program path in front of the arguments, since the parser takes the whole command line
// with the program as its first entry.
KomutSatiri coz(const QStringList& argumanlar) {
    return komut_satirini_coz(QStringList{"/usr/bin/velmora-zil"} + argumanlar);
}

}  // namespace

// A command line the program goes on with: --minimized in any spelling Qt's parser takes, and
// Qt's own options (the desktop's session restore, a developer's platform) passed on.
TEST(KomutSatiri, ProgramDevamEder) {
    // Table-driven cases: single-dash `-minimized` counts as `--minimized`, Qt's own options are
    // skipped together with their values, and a lone `--` ends the options with nothing after it.
    const struct {
        QStringList argumanlar;
        bool tepside;
    } durumlar[] = {
        {{}, false},
        {{"--minimized"}, true},
        {{"-minimized"}, true},
        {{"-platform", "offscreen", "--minimized"}, true},
        {{"-session", "10abc", "-style=Fusion"}, false},
        {{
             "--",
         },
         false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.argumanlar.join(' ').toStdString());
        const KomutSatiri k = coz(d.argumanlar);
        // The streamed `hata` shows the parser's reason when a case stops the program.
        EXPECT_FALSE(k.cikis.has_value()) << k.hata.toStdString();
        EXPECT_EQ(k.tepside_basla, d.tepside);
        EXPECT_TRUE(k.cikti.isEmpty());
        EXPECT_TRUE(k.hata.isEmpty());
    }
}

TEST(KomutSatiri, GunSecenegi) {
    const KomutSatiri k = coz({"--gun", "2027-05-19"});
    EXPECT_EQ(k.cikis, 0);
    EXPECT_EQ(k.gun, "2027-05-19");
    EXPECT_EQ(coz({"--gun=2028-02-29"}).gun, "2028-02-29");
    // "2027-02-29" fails because 2027 is not a leap year, while "2028-02-29" above passes; the
    // other strings are not in year-month-day form with two-digit month and day.
    for (const char* yanlis : {"2027-02-29", "19.05.2027", "2027-5-19", "yarin"}) {
        const KomutSatiri h = coz({"--gun", yanlis});
        EXPECT_EQ(h.cikis, 2) << yanlis;
        EXPECT_TRUE(h.hata.contains(QString("geçersiz tarih: %1").arg(yanlis))) << yanlis;
        EXPECT_FALSE(h.gun.has_value());
    }
    // `--gun` with no value is a wrong command line, not an empty date.
    EXPECT_EQ(coz({"--gun"}).cikis, 2);
    EXPECT_TRUE(coz({"--help"}).cikti.contains("--gun TARIH"));
}

TEST(KomutSatiri, KapatSecenegi) {
    EXPECT_TRUE(coz({"--kapat"}).kapat);
    // `--kapat` only sets a flag; the parse itself does not end the program.
    EXPECT_FALSE(coz({"--kapat"}).cikis.has_value());
    EXPECT_FALSE(coz({"--minimized"}).kapat);
}

// --tatbikat names one of the four alarms; anything else is a wrong command line.
TEST(KomutSatiri, TatbikatSecenegi) {
    for (const char* ad : {"deprem", "yangin", "tahliye", "bitti"}) {
        const KomutSatiri k = coz({"--tatbikat", ad});
        EXPECT_FALSE(k.cikis.has_value()) << ad;
        EXPECT_EQ(k.tatbikat, ad);
    }
    EXPECT_EQ(coz({"--tatbikat=yangin"}).tatbikat, "yangin");
    EXPECT_FALSE(coz({"--minimized"}).tatbikat.has_value());
    // The match is exact: a capital letter, the Turkish "ı", a non-alarm word and the empty string
    // are all rejected.
    for (const char* yanlis : {"Deprem", "yangın", "tatbikat", ""}) {
        const KomutSatiri h = coz({"--tatbikat", yanlis});
        EXPECT_EQ(h.cikis, 2) << yanlis;
        EXPECT_TRUE(h.hata.startsWith(
            QString("velmora-zil: bilinmeyen tatbikat: %1 (deprem, yangin, tahliye ya da bitti")
                .arg(yanlis)))
            << h.hata.toStdString();
        EXPECT_FALSE(h.tatbikat.has_value());
    }
    EXPECT_EQ(coz({"--tatbikat"}).cikis, 2);
    EXPECT_TRUE(coz({"--help"}).cikti.contains("--tatbikat AD"));
}

TEST(KomutSatiri, YardimVeSurumCiktiyaYazilirVeSifirlaBiter) {
    for (const QString a : {"--help", "-h", "-?"}) {
        // A trailing `--minimized` does not stop help from ending the run with status 0.
        const KomutSatiri k = coz({a, "--minimized"});
        EXPECT_EQ(k.cikis, 0);
        EXPECT_TRUE(k.cikti.startsWith("Kullanım: velmora-zil [seçenekler]\n")) << a.toStdString();
        for (const char* secenek : {"-h, --help", "-v, --version", "--minimized"})
            EXPECT_TRUE(k.cikti.contains(secenek)) << secenek;
        // Qt's options are Qt's: named once in a closing line, not listed as the program's.
        EXPECT_FALSE(k.cikti.contains("--platform"));
        EXPECT_FALSE(k.cikti.contains("qwindowgeometry"));
        EXPECT_TRUE(k.hata.isEmpty());
    }
    for (const QString a : {"--version", "-v"}) {
        const KomutSatiri k = coz({a});
        EXPECT_EQ(k.cikis, 0);
        // The version line uses `VERSION` from `sabitler.h` followed by one newline.
        EXPECT_EQ(k.cikti, QString("Velmora Zil %1\n").arg(VERSION));
        EXPECT_TRUE(k.hata.isEmpty());
    }
}

// A wrong command line says what is wrong, in Turkish, then the help, on standard error; status 2.
TEST(KomutSatiri, YanlisKomutSatiriHataylaVeIkiyleBiter) {
    // The last two rows show that after `--`, `--minimized` is a plain argument, and that an
    // unknown option beats `--help`.
    const struct {
        QStringList argumanlar;
        const char* neden;
    } durumlar[] = {
        {{"--bilinmeyen"}, "bilinmeyen seçenek: --bilinmeyen"},
        {{"-x"}, "bilinmeyen seçenek: -x"},
        {{"--minimized=1"}, "--minimized seçeneği değer almaz: --minimized=1"},
        {{"--minimized", "-platform"}, "-platform seçeneğinin ardından bir değer gelmeli"},
        {{"x--minimized"}, "beklenmeyen argüman: x--minimized"},
        {{"--", "--minimized"}, "beklenmeyen argüman: --minimized"},
        {{"--help", "--bilinmeyen"}, "bilinmeyen seçenek: --bilinmeyen"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.argumanlar.join(' ').toStdString());
        const KomutSatiri k = coz(d.argumanlar);
        EXPECT_EQ(k.cikis, 2);
        EXPECT_TRUE(k.cikti.isEmpty());
        // The error text is the program name, the reason, a blank line, then the usage text.
        EXPECT_TRUE(k.hata.startsWith(QString("velmora-zil: %1\n\nKullanım: ").arg(d.neden)))
            << k.hata.toStdString();
        // No tray start is reported on error, even when `--minimized` was also given.
        EXPECT_FALSE(k.tepside_basla);
    }
}
