/*
 * Checks that veri_dizini builds its data folder, with a sesler subfolder, under APPDATA, or under
 * the home directory when APPDATA is empty. It also checks that the program path and the database
 * and sound paths agree with that folder.
 */
#include <gtest/gtest.h>

#include "config.h"
#include "platform.h"
#include "yardimci.h"

namespace fs = std::filesystem;
using namespace vz;

TEST(VeriDizini, AppdataAltindaKlasorVeSeslerOlusur) {
    // A space and Turkish letters in the path check that it survives the UTF-8 environment round
    // trip.
    const fs::path appdata = test::yeni_dizin("appdata") / "Roaming Öğretmen";
    test::OrtamDegiskeni ortam("APPDATA", test::utf8(appdata));
    const fs::path dizin = veri_dizini();
    EXPECT_EQ(dizin, appdata / "VelmoraZil");
    EXPECT_TRUE(fs::is_directory(appdata / "VelmoraZil" / "sesler"));
    // A second call must find the folders already made and return the same path.
    EXPECT_EQ(veri_dizini(), dizin) << "a second call finds the folders in place";
}

TEST(VeriDizini, BosAppdataEvDizininiSecer) {
    const fs::path ev = test::yeni_dizin("ev");
    // HOME and USERPROFILE point to the same folder, so the expectation holds whichever one is
    // looked up.
    test::OrtamDegiskeni ev_ortam("HOME", test::utf8(ev));
    test::OrtamDegiskeni profil("USERPROFILE", test::utf8(ev));
    test::OrtamDegiskeni appdata("APPDATA", "");
    EXPECT_EQ(veri_dizini(), ev / "VelmoraZil");
    EXPECT_TRUE(fs::is_directory(ev / "VelmoraZil" / "sesler"));
}

TEST(Yollar, ProgramYoluVeKaynakDizini) {
    const fs::path program = platform::calisan_program();
    EXPECT_TRUE(program.is_absolute());
    EXPECT_TRUE(fs::exists(program));
    // This depends on the test binary being named config_testleri.
    EXPECT_EQ(program.stem(), "config_testleri");
    EXPECT_TRUE(fs::is_directory(kaynak_yolu("assets/sounds"))) << kaynak_dizini();
    // Compared with equivalent rather than ==, so two spellings of the same folder still match.
    EXPECT_TRUE(fs::equivalent(DB_YOLU().parent_path(), veri_dizini()));
    EXPECT_EQ(KULLANICI_SES_DIZINI(), DB_YOLU().parent_path() / "sesler");
}
