// Starting with the session beyond Windows: the freedesktop autostart entry, written into private
// XDG_CONFIG_HOME and HOME folders.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "ortak/yardimci.h"
#include "sistem/otomatik_baslatma.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

// The file name the entry must have inside the autostart folder.
const std::string GIRDI = "velmora-zil.desktop";

// Reads the whole file unchanged; binary mode keeps line endings as written.
std::string oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    std::stringstream icerik;
    icerik << akis.rdbuf();
    return icerik.str();
}

// The keys of an entry file. The group header must come first; a line that is no key, or a key
// given twice, fails the test.
std::map<std::string, std::string> anahtarlar(const fs::path& yol) {
    // The value is everything after the first '=', so a value may itself contain '='. A group
    // header later in the file is not a key and fails the test.
    std::istringstream satirlar(oku(yol));
    std::string satir;
    std::getline(satirlar, satir);
    EXPECT_EQ(satir, "[Desktop Entry]");
    std::map<std::string, std::string> sonuc;
    while (std::getline(satirlar, satir)) {
        if (satir.empty() || satir.starts_with('#')) continue;
        const auto esit = satir.find('=');
        if (esit == std::string::npos) {
            ADD_FAILURE() << "not a key: " << satir;
            continue;
        }
        // emplace returns false in second when the key is already in the map.
        EXPECT_TRUE(sonuc.emplace(satir.substr(0, esit), satir.substr(esit + 1)).second)
            << "given twice: " << satir;
    }
    return sonuc;
}

// The order of names is unspecified; callers compare against a single name, so order never
// matters.
std::vector<std::string> dizindekiler(const fs::path& dizin) {
    std::vector<std::string> adlar;
    for (const auto& girdi : fs::directory_iterator(dizin))
        adlar.push_back(girdi.path().filename());
    return adlar;
}

// Each test gets a fresh config folder with XDG_CONFIG_HOME pointing at it for the test's
// lifetime. The members depend on config, so it must stay declared first.
class Autostart : public testing::Test {
  protected:
    fs::path config = test::yeni_dizin("xdg-config");
    test::OrtamDegiskeni xdg{"XDG_CONFIG_HOME", test::utf8(config)};
    fs::path girdi = config / "autostart" / GIRDI;
};

}  // namespace

TEST_F(Autostart, AcmakEskiGirdininYerineCalisanProgramiYazar) {
    // An entry left by a copy of the program that lived somewhere else.
    test::dosya_yaz(girdi,
                    "[Desktop Entry]\nType=Application\nName=Velmora Zil\n"
                    "Exec=\"/eski/yer/velmora-zil\" --minimized\n");
    // The running test binary, which is the path the rewritten Exec must name.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    // With none of these characters, the expected Exec is just the path in double quotes; escaping
    // is covered by the table in the last test.
    ASSERT_EQ(program.find_first_of("\"`$\\% \n"), std::string::npos)
        << "the build path needs no escaping here: " << program;

    baslangic::ayarla(true);
    // A second call must leave the same single entry, not a duplicate or a leftover.
    baslangic::ayarla(true);

    EXPECT_TRUE(baslangic::aktif_mi());
    auto anahtar = anahtarlar(girdi);
    EXPECT_EQ(anahtar["Exec"], "\"" + program + "\" --minimized");
    EXPECT_EQ(anahtar["Type"], "Application");
    EXPECT_EQ(anahtar["Name"], "Velmora Zil");
    EXPECT_EQ(anahtar["Terminal"], "false");
    EXPECT_EQ(anahtar["X-GNOME-Autostart-enabled"], "true");
    // Exactly one name in the folder: the entry itself.
    EXPECT_EQ(dizindekiler(girdi.parent_path()), std::vector<std::string>{GIRDI})
        << "no temporary file stays behind";
}

// The session's list of start-up programs shows the program as the menu does.
TEST_F(Autostart, MenuGirdisininAdiniAciklamasiniVeSimgesiniTasir) {
    baslangic::ayarla(true);
    auto anahtar = anahtarlar(girdi);
    // The menu entry's main group: the lines before its first action group.
    std::istringstream menu(oku(VZ_MENU_GIRDISI));
    std::map<std::string, std::string> menu_anahtari;
    std::string satir;
    std::getline(menu, satir);
    while (std::getline(menu, satir) && !satir.starts_with('[')) {
        const auto esit = satir.find('=');
        if (esit != std::string::npos)
            menu_anahtari[satir.substr(0, esit)] = satir.substr(esit + 1);
    }
    for (const char* ad : {"Name", "Comment", "Comment[tr]", "Icon"}) {
        // Checked non-empty first, because operator[] yields an empty string for a missing key and
        // two missing keys would otherwise compare equal.
        EXPECT_FALSE(menu_anahtari[ad].empty()) << ad;
        EXPECT_EQ(anahtar[ad], menu_anahtari[ad]) << ad;
    }
}

TEST_F(Autostart, KapatmakGirdiyiSilerYokkenDeSessizdir) {
    // Switching off when no entry exists must not fail.
    baslangic::ayarla(false);
    EXPECT_FALSE(baslangic::aktif_mi());

    baslangic::ayarla(true);
    EXPECT_TRUE(baslangic::aktif_mi());
    baslangic::ayarla(false);
    EXPECT_FALSE(baslangic::aktif_mi());
    EXPECT_FALSE(fs::exists(girdi));
    baslangic::ayarla(false);
    EXPECT_FALSE(baslangic::aktif_mi());

    test::dosya_yaz(girdi, "[Desktop Entry]\nExec=baska-bir-sey\n");
    // aktif_mi looks only at whether a file exists under the name, not at its Exec.
    EXPECT_TRUE(baslangic::aktif_mi()) << "any entry under the name counts";
}

// A start repairs an entry left naming another path, leaves a right one and a missing one alone,
// and says when the folder refused the repair.
TEST_F(Autostart, OnarBaskaYeriGosterenGirdiyiYenidenYazar) {
    // With no entry, onar reports Yok and creates nothing.
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Yok);
    EXPECT_FALSE(fs::exists(girdi)) << "switched off stays off";

    test::dosya_yaz(girdi,
                    "[Desktop Entry]\nType=Application\nExec=\"/eski/yer/velmora-zil\" "
                    "--minimized\n[Desktop Action yeni]\nExec=baska\n");
    // anahtarlar fails on a group header or a repeated Exec, so the check below also requires the
    // rewrite to drop the action group.
    const baslangic::KayitOnarimi onarim = baslangic::onar();
    EXPECT_EQ(onarim.durum, baslangic::KayitDurumu::Onarildi);
    // eski carries the previous Exec value as written.
    EXPECT_EQ(onarim.eski, "\"/eski/yer/velmora-zil\" --minimized");
    EXPECT_EQ(anahtarlar(girdi)["Exec"],
              baslangic::_desktop_exec(fs::read_symlink("/proc/self/exe").string()));
    // A second call sees its own rewrite as right and reports Dogru.
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Dogru) << "once is enough";

    test::dosya_yaz(girdi, "[Desktop Entry]\nType=Application\n");
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Onarildi)
        << "an entry that starts nothing";

    // A folder that takes no writes: the entry stays as it was, and the start says so.
    test::dosya_yaz(girdi, "[Desktop Entry]\nExec=/eski/yer/velmora-zil\n");
    // Only read and search remain on the folder, so the entry cannot be replaced, though it can
    // still be read.
    fs::permissions(girdi.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() != 0) {  // root writes anyway
        EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Onarilamadi);
        EXPECT_EQ(anahtarlar(girdi)["Exec"], "/eski/yer/velmora-zil");
    }
    // Write permission comes back even when the checks were skipped under root.
    fs::permissions(girdi.parent_path(), fs::perms::owner_all);
}

TEST(AutostartKomut, TirnakIcindeCalisanProgramSonraMinimized) {
    const std::string komut = baslangic::_komut();
    const std::string son = "\" --minimized";
    ASSERT_TRUE(komut.starts_with('"')) << komut;
    ASSERT_TRUE(komut.ends_with(son)) << komut;
    // For "\"/a/b\" --minimized" (18 characters) and a 13-character son, substr(1, 18 - 1 - 13)
    // gives "/a/b".
    const fs::path program = komut.substr(1, komut.size() - 1 - son.size());
    EXPECT_TRUE(program.is_absolute()) << komut;
    // equivalent compares file identity, so the resolved path and /proc/self/exe need not match as
    // text.
    EXPECT_TRUE(fs::equivalent(program, "/proc/self/exe")) << komut;
}

TEST(AutostartKonum, XdgConfigHomeYoksaBossaVeyaGoreliyseEvdekiConfig) {
    struct Durum {
        const char* ad;
        std::optional<std::string> xdg;
    };
    const Durum durumlar[] = {{"unset", std::nullopt}, {"empty", ""}, {"relative", "goreli-xdg"}};
    // A relative value would name a folder below the working one: work in an empty folder.
    const fs::path onceki_calisma = fs::current_path();
    const fs::path calisma = test::yeni_dizin("calisma");
    fs::current_path(calisma);
    for (const auto& [ad, xdg] : durumlar) {
        SCOPED_TRACE(ad);
        const fs::path ev = test::yeni_dizin("ev");
        test::OrtamDegiskeni home("HOME", test::utf8(ev));
        test::OrtamDegiskeni xdg_ortam("XDG_CONFIG_HOME", xdg.value_or(""));
        // OrtamDegiskeni has no unset form, so the variable is set and then removed.
        if (!xdg) unsetenv("XDG_CONFIG_HOME");  // the destructor puts the old value back
        // In all three cases the entry falls back to HOME's .config folder.
        const fs::path girdi = ev / ".config" / "autostart" / GIRDI;

        baslangic::ayarla(true);
        EXPECT_TRUE(fs::is_regular_file(girdi));
        EXPECT_TRUE(baslangic::aktif_mi());
        baslangic::ayarla(false);
        EXPECT_FALSE(fs::exists(girdi));
        EXPECT_FALSE(baslangic::aktif_mi());
    }
    fs::current_path(onceki_calisma);
    EXPECT_TRUE(fs::is_empty(calisma)) << "a relative XDG_CONFIG_HOME is ignored";
}

TEST(AutostartHata, KlasorYapilamazsaSessizceGecer) {
    // XDG_CONFIG_HOME names a regular file, so no autostart folder can be made under it.
    const fs::path dosya = test::yeni_dizin("xdg-dosya") / "config";
    test::dosya_yaz(dosya, "no folder");
    test::OrtamDegiskeni xdg("XDG_CONFIG_HOME", test::utf8(dosya));

    baslangic::ayarla(true);
    EXPECT_FALSE(baslangic::aktif_mi());
    baslangic::ayarla(false);
    EXPECT_FALSE(baslangic::aktif_mi());
    // The blocking file is left untouched.
    EXPECT_EQ(oku(dosya), "no folder");
}

TEST(AutostartHata, GirdininAdiKlasorceTutulmussaSessizceGecer) {
    const fs::path config = test::yeni_dizin("xdg-dolu");
    test::OrtamDegiskeni xdg("XDG_CONFIG_HOME", test::utf8(config));
    const fs::path autostart = config / "autostart";
    // A directory already holds the entry's name, so the final rename cannot replace it.
    test::dosya_yaz(autostart / GIRDI / "icindeki", "x");

    baslangic::ayarla(true);
    EXPECT_FALSE(baslangic::aktif_mi());
    EXPECT_EQ(dizindekiler(autostart), std::vector<std::string>{GIRDI})
        << "the temporary file is taken away when the rename fails";
    baslangic::ayarla(false);
    // Switching off does not remove a directory standing where the entry should be.
    EXPECT_TRUE(fs::exists(autostart / GIRDI / "icindeki"));
}

TEST(AutostartExec, ProgramYoluTekTirnakliArgumanOlarakKacirilir) {
    struct Durum {
        std::string yol;
        std::string exec;
    };
    const Durum durumlar[] = {
        {"/usr/bin/velmora-zil", R"("/usr/bin/velmora-zil" --minimized)"},
        {"/opt/Velmora Zil/velmora-zil", R"("/opt/Velmora Zil/velmora-zil" --minimized)"},
        {"/home/Öğretmen/zil", R"("/home/Öğretmen/zil" --minimized)"},
        {"/a$HOME/zil", R"("/a\\$HOME/zil" --minimized)"},
        {"/a`id`/zil", R"("/a\\`id\\`/zil" --minimized)"},
        {"/a\"b/zil", R"("/a\\"b/zil" --minimized)"},
        {"/a\\b/zil", R"("/a\\\\b/zil" --minimized)"},
        {"/yüzde %100/%f", R"("/yüzde %%100/%%f" --minimized)"},
        {"/satır\nsonu\t/zil", R"("/satır\nsonu\t/zil" --minimized)"},
        {"/$`\"\\%", R"("/\\$\\`\\"\\\\%%" --minimized)"},
    };
    for (const auto& [yol, exec] : durumlar) EXPECT_EQ(baslangic::_desktop_exec(yol), exec) << yol;
}
