/*
 * Tests how the guide's first page is found. kilavuz_ara takes the folder that _kaynak_dizini_ara
 * resolves from a program path, reports that folder as aranan, and fills sayfa only when a guide
 * folder under it holds an index.html file. Each layout is built in a fresh folder, with the
 * program as a plain file and an empty assets folder beside the guide. kilavuz_yeri instead takes
 * its folder from VELMORA_ZIL_KILAVUZ and looks for the page again on every call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ortak/yardimci.h"
#include "sistem/kilavuz_yolu.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;

// The guide is found beside the delivered assets, in each layout the program runs from.
TEST(KilavuzYolu, AssetsYanindaHerYerlesimdeBulunur) {
    struct Durum {
        const char* ad;
        fs::path program;
        // The expected aranan: the folder that _kaynak_dizini_ara must resolve for this program
        // path.
        fs::path assets;                  // the folder holding `assets`
        std::optional<fs::path> kilavuz;  // the guide's folder, with an index.html
        bool bulunur;
    };
    const fs::path kurulu = fs::path("Program Files") / "Velmora Zil";
    const Durum durumlar[] = {
        {"Windows install", kurulu / "velmora-zil.exe", kurulu, kurulu / u8"Kılavuz", true},
        {"build tree", fs::path("build") / "velmora-zil", "build", fs::path("build") / "kilavuz",
         true},
        {"Linux install", fs::path("usr") / "bin" / "velmora-zil",
         fs::path("usr") / "share" / "velmora-zil",
         fs::path("usr") / "share" / "velmora-zil" / "kilavuz", true},
        {"Linux install without the guide", fs::path("usr") / "bin" / "velmora-zil",
         fs::path("usr") / "share" / "velmora-zil", std::nullopt, false},
    };
    // Held empty for the whole loop; the object puts the old value back when it goes out of scope.
    test::OrtamDegiskeni kaynak("VELMORA_ZIL_KAYNAK", "");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const fs::path kok = test::yeni_dizin("kilavuz");
        test::dosya_yaz(kok / d.program, "program");
        fs::create_directories(kok / d.assets / "assets");
        if (d.kilavuz) test::dosya_yaz(kok / *d.kilavuz / "index.html", "<html></html>");
        // The program file is only written, never run: its path alone leads to the searched
        // folder.
        const KilavuzYeri yer = kilavuz_ara(_kaynak_dizini_ara(kok / d.program));
        // Both sides go through weakly_canonical so that equal folders written in different forms
        // still compare equal.
        EXPECT_EQ(fs::weakly_canonical(yer.aranan), fs::weakly_canonical(kok / d.assets));
        ASSERT_EQ(yer.sayfa.has_value(), d.bulunur);
        if (d.bulunur) {
            EXPECT_EQ(fs::weakly_canonical(*yer.sayfa),
                      fs::weakly_canonical(kok / *d.kilavuz / "index.html"));
        }
    }
}

// A folder without its first page is no guide: the browser would show an error page.
TEST(KilavuzYolu, IlkSayfasizKlasorKilavuzSayilmaz) {
    const fs::path kok = test::yeni_dizin("kilavuz_bos");
    fs::create_directories(kok / "kilavuz");
    test::dosya_yaz(kok / "kilavuz" / "01-kurulum-windows.html", "<html></html>");
    // A directory named index.html must not count: only a file of that name makes a guide.
    fs::create_directories(kok / u8"Kılavuz" / "index.html");  // a folder of that name
    EXPECT_FALSE(kilavuz_ara(kok).sayfa.has_value());
}

TEST(KilavuzYolu, OrtamDegiskeniYeriBelirler) {
    const fs::path klasor = test::yeni_dizin("kilavuz_baska") / "Kılavuz Öğretmen";
    fs::create_directories(klasor);
    test::OrtamDegiskeni degisken("VELMORA_ZIL_KILAVUZ", test::utf8(klasor));
    EXPECT_EQ(kilavuz_yeri().aranan, klasor);
    // The first call finds no page even though the folder exists; the page is found only once the
    // file is written.
    EXPECT_FALSE(kilavuz_yeri().sayfa.has_value()) << "looked for anew: nothing there yet";
    test::dosya_yaz(klasor / "index.html", "<html></html>");
    ASSERT_TRUE(kilavuz_yeri().sayfa.has_value());
    // The expected page is turned to the platform's preferred separators before comparing.
    EXPECT_EQ(*kilavuz_yeri().sayfa, (klasor / "index.html").make_preferred());
}
