/*
 * Tests where the program keeps its data and where it finds the files it ships with. `veri_dizini`
 * puts a VelmoraZil folder under APPDATA, or under the home folder when APPDATA is empty, and
 * creates its `sesler` subfolder. The database and the user's sounds both live in that folder.
 * `_kaynak_dizini_ara` searches from the executable's path for a folder holding `assets`, and the
 * VELMORA_ZIL_KAYNAK variable, when not empty, decides ahead of any layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ortak/yardimci.h"
#include "sistem/platform.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;

TEST(VeriDizini, AppdataAltindaKlasorVeSeslerOlusur) {
    // The folder name has a space and Turkish letters, so the path must survive the UTF-8
    // environment round trip.
    const fs::path appdata = test::yeni_dizin("appdata") / "Roaming Öğretmen";
    test::OrtamDegiskeni ortam("APPDATA", test::utf8(appdata));
    const fs::path dizin = veri_dizini();
    EXPECT_EQ(dizin, appdata / "VelmoraZil");
    EXPECT_TRUE(fs::is_directory(appdata / "VelmoraZil" / "sesler"));
    EXPECT_EQ(veri_dizini(), dizin) << "a second call finds the folders in place";
}

TEST(VeriDizini, BosAppdataEvDizininiSecer) {
    const fs::path ev = test::yeni_dizin("ev");
    test::OrtamDegiskeni ev_ortam("HOME", test::utf8(ev));
    test::OrtamDegiskeni profil("USERPROFILE", test::utf8(ev));
    // Both HOME and USERPROFILE point at the same folder, so the fallback lands there whichever of
    // the two the platform reads.
    test::OrtamDegiskeni appdata("APPDATA", "");
    EXPECT_EQ(veri_dizini(), ev / "VelmoraZil");
    EXPECT_TRUE(fs::is_directory(ev / "VelmoraZil" / "sesler"));
}

TEST(Yollar, ProgramYoluVeKaynakDizini) {
    const fs::path program = platform::calisan_program();
    EXPECT_TRUE(program.is_absolute());
    EXPECT_TRUE(fs::exists(program));
    // The stem must match this test binary's name, which shows the path is the running executable
    // rather than a fixed location.
    EXPECT_EQ(program.stem(), "yollar_testleri");
    EXPECT_TRUE(fs::is_directory(kaynak_yolu("assets/sounds"))) << kaynak_dizini();
    EXPECT_TRUE(fs::equivalent(DB_YOLU().parent_path(), veri_dizini()));
    EXPECT_EQ(KULLANICI_SES_DIZINI(), DB_YOLU().parent_path() / "sesler");
}

// Where the delivered files are found for each way the program is laid out: the executable's
// folder, then the Linux install's share folder, then the folders above; the variable over all.
TEST(KaynakDizini, HerYerlesimdeAssetsKlasorunuBulur) {
    // `program` and the folders are relative to a fresh root. Each listed folder gets
    // `assets/sounds` inside it, and `beklenen` is the folder the search must return.
    struct Durum {
        const char* ad;
        const char* program;
        std::vector<const char*> assets_klasorleri;
        const char* beklenen;
    };
    // The stray-assets row puts `assets` both in the share folder and in the `usr` folder above
    // it. The share folder still wins. With no assets anywhere, the result falls back to the
    // executable's own folder.
    const Durum durumlar[] = {
        {"build tree, the program", "build/velmora-zil", {"build"}, "build"},
        {"build tree, a test below it", "build/tests/yollar_testleri", {"build"}, "build"},
        {"Windows install, files beside the exe",
         "Velmora Zil/velmora-zil.exe",
         {"Velmora Zil"},
         "Velmora Zil"},
        {"Linux install",
         "usr/bin/velmora-zil",
         {"usr/share/velmora-zil"},
         "usr/share/velmora-zil"},
        {"Linux install under a stray assets folder",
         "usr/bin/velmora-zil",
         {"usr/share/velmora-zil", "usr"},
         "usr/share/velmora-zil"},
        {"no assets anywhere: the executable's folder", "opt/vz/velmora-zil", {}, "opt/vz"},
    };
    // The variable is set empty so that the layouts alone decide; an empty value is not taken as a
    // location.
    test::OrtamDegiskeni kaynak("VELMORA_ZIL_KAYNAK", "");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const fs::path kok = test::yeni_dizin("yerlesim");
        test::dosya_yaz(kok / d.program, "program");
        for (const char* klasor : d.assets_klasorleri)
            fs::create_directories(kok / klasor / "assets" / "sounds");
        // Both sides are compared in `weakly_canonical` form, so a normalised result still equals
        // the expected folder.
        EXPECT_EQ(_kaynak_dizini_ara(kok / d.program), fs::weakly_canonical(kok / d.beklenen));
    }
}

// An `assets` folder sits right beside the executable, yet the variable's folder is returned, and
// in exactly the form it was given.
TEST(KaynakDizini, OrtamDegiskeniHerYerlesimdenOnceGelir) {
    const fs::path kok = test::yeni_dizin("degisken");
    test::dosya_yaz(kok / "usr" / "bin" / "velmora-zil", "program");
    fs::create_directories(kok / "usr" / "bin" / "assets");
    fs::create_directories(kok / "baska yer" / "assets");
    test::OrtamDegiskeni kaynak("VELMORA_ZIL_KAYNAK", test::utf8(kok / "baska yer"));
    EXPECT_EQ(_kaynak_dizini_ara(kok / "usr" / "bin" / "velmora-zil"), kok / "baska yer");
}
