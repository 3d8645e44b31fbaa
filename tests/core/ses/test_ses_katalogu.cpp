/*
 * Exercises SesKatalogu, which merges packaged sounds described by a manifest.json with files in a
 * user folder. It keeps ceremony sounds in a JSON registry that maps each copied file name to a
 * display name. The manifest is read once and kept in memory; when it is missing, broken, not an
 * object or hostile, it yields three fallback bells. An unreadable registry counts as empty and is
 * rewritten from scratch on the next add. Imports copy into the user folder with _1, _2 suffixes
 * on collisions, and names with path parts never reach a file outside that folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ortak/yardimci.h"
#include "ses/ses_dosyalari.h"
#include "ses/ses_katalogu.h"
#include "sistem/platform.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using namespace vz;

namespace vz {
// Lets GoogleTest print a SesGirdisi in failure messages; it sits in namespace vz so
// argument-dependent lookup finds it.
void PrintTo(const SesGirdisi& g, std::ostream* os) {
    *os << "{" << g.dosya << ", " << g.ad << ", " << (g.kullanici ? "user" : "built-in") << "}";
}
}  // namespace vz

namespace {

std::string oku(const fs::path& yol) {
    // Opened in binary so the bytes, line endings included, are compared exactly as written.
    std::ifstream akis(yol, std::ios::binary);
    std::stringstream s;
    s << akis.rdbuf();
    return s.str();
}

// The registry's text as this platform writes it: its own line ending (CR LF on Windows).
std::string satirlar(const std::string& metin) {
    std::string sonuc;
    // Each newline is swapped for the platform's ending and every other character is copied, so
    // "{\n}" becomes "{", that ending, then "}".
    for (char c : metin) c == '\n' ? sonuc += platform::satir_sonu() : sonuc += c;
    return sonuc;
}

// Treats the bytes as UTF-8 through std::u8string; a path built from a plain std::string would use
// the native narrow encoding, which on Windows need not be UTF-8.
fs::path u8(const std::string& ad) { return fs::path(std::u8string(ad.begin(), ad.end())); }

// Every path sits under a fresh root; katalog is declared last because members are initialised in
// declaration order and it is built from the paths above it.
class KatalogTest : public testing::Test {
  protected:
    // Writes the packaged manifest; a catalog that has already read it does not see the change.
    void manifest(const std::string& metin) { test::dosya_yaz(paketli / "manifest.json", metin); }
    // Source files live outside the catalog's folders, as a download would, so imports have
    // something to copy.
    fs::path kaynak(const std::string& ad, const std::string& icerik = "ses") {
        const fs::path yol = disari / u8(ad);
        test::dosya_yaz(yol, icerik);
        return yol;
    }
    // Puts a file straight into the user folder, bypassing import and the registry.
    void kullanici_dosyasi(const std::string& ad) { test::dosya_yaz(kullanici / u8(ad), "x"); }

    fs::path kok = test::yeni_dizin("katalog");
    fs::path paketli = kok / "assets" / "sounds";
    fs::path kullanici = kok / "veri" / "sesler";
    fs::path kayit = kok / "veri" / "toren_kullanici.json";
    fs::path disari = kok / "indirilenler";
    SesKatalogu katalog{paketli, kullanici, kayit};
};

// Entries with kat "toren" go to the ceremony list, the rest, with another kat or none, to the
// bells. melodik_carpan.wav is absent, and the lists below show that a valid manifest replaces the
// fallbacks rather than adding to them.
const char* MANIFEST = R"js({
  "elektronik_zil.wav": {"ad": "Elektronik Zil (Ding-Dong)", "kat": "zil"},
  "klasik_zil.wav": {"ad": "Klasik Okul Zili"},
  "adsiz.wav": {"kat": "diger"},
  "saygi_durusu.wav": {"ad": "Saygı Duruşu", "kat": "toren"},
  "adsiz_toren.mp3": {"kat": "toren"}
})js";

}  // namespace

TEST(KokVeUzanti, Kurallar) {
    // The split is at the last dot, but leading dots stay in the stem. ".gizli" and "..." have no
    // extension, "..x.wav" splits after "..x", a trailing dot is an extension of its own, and case
    // is kept.
    const std::tuple<const char*, const char*, const char*> durumlar[] = {
        {"klasik_zil.wav", "klasik_zil", ".wav"},
        {"a.b.MP3", "a.b", ".MP3"},
        {"zil", "zil", ""},
        {".gizli", ".gizli", ""},
        {"..x.wav", "..x", ".wav"},
        {"...", "...", ""},
        {"son.", "son", "."},
    };
    for (const auto& [ad, kok, uzanti] : durumlar)
        EXPECT_EQ(kok_ve_uzanti(ad), std::make_pair(std::string(kok), std::string(uzanti))) << ad;
}

TEST_F(KatalogTest, ManifestYoksaUcVarsayilanZil) {
    // With no manifest.json at all, only the three fallbacks appear, and none of them is a
    // ceremony sound.
    EXPECT_EQ(katalog.tum_sesler(true),
              (std::vector<SesGirdisi>{
                  {"elektronik_zil.wav", "Elektronik Zil (Ding-Dong)", false},
                  {"klasik_zil.wav", "Klasik Okul Zili", false},
                  {"melodik_carpan.wav", "Melodik Çarpan", false},
              }));
    EXPECT_TRUE(katalog.toren_sesler().empty());
}

TEST_F(KatalogTest, BozukManifestVarsayilanlaraDonerVeBellekteKalir) {
    manifest("{ bozuk");
    EXPECT_EQ(katalog.tum_sesler().size(), 3u);
    manifest(MANIFEST);
    // The second read would have found a valid manifest; the count stays 3 because the first
    // result is kept.
    EXPECT_EQ(katalog.tum_sesler().size(), 3u) << "read once per process";
}

// Valid JSON that is not an object names no sounds: the three fallback bells, as for a broken file.
TEST_F(KatalogTest, NesneOlmayanManifestBozukSayilir) {
    for (const char* metin : {R"(["klasik_zil.wav", "elektronik_zil.wav", "yeni.wav"])",
                              R"([{"ad": "Yeni"}])", "42", R"("yeni.wav")", "null", "true"}) {
        manifest(metin);
        // A fresh catalog for each text, since a catalog keeps its first reading.
        SesKatalogu taze{paketli, kullanici, kayit};
        EXPECT_EQ(taze.tum_sesler(true),
                  (std::vector<SesGirdisi>{
                      {"elektronik_zil.wav", "Elektronik Zil (Ding-Dong)", false},
                      {"klasik_zil.wav", "Klasik Okul Zili", false},
                      {"melodik_carpan.wav", "Melodik Çarpan", false},
                  }))
            << metin;
        EXPECT_EQ(taze.gorunen_ad("klasik_zil.wav"), "Klasik Okul Zili") << metin;
        // A name the catalog does not know comes back unchanged.
        EXPECT_EQ(taze.gorunen_ad("0"), "0") << metin;
    }
}

TEST_F(KatalogTest, ListelerVeGorunenAdlar) {
    manifest(MANIFEST);
    kullanici_dosyasi("teneffus.mp3");
    kullanici_dosyasi("Zil.WAV");
    kullanici_dosyasi("notlar.txt");
    kullanici_dosyasi("klasik_zil.wav");  // a user's file named like a built-in sound
    kullanici_dosyasi("ögle.wav");
    kullanici_dosyasi("Çan.mp3");
    // Manifest bells come first, then user audio files with the .txt left out; the user's
    // klasik_zil.wav is not listed again. User files go by lower-case code point: t, z, then ç
    // (U+00E7) before ö (U+00F6).
    EXPECT_EQ(katalog.tum_sesler(), (std::vector<SesGirdisi>{
                                        {"elektronik_zil.wav", "Elektronik Zil (Ding-Dong)", false},
                                        {"klasik_zil.wav", "Klasik Okul Zili", false},
                                        {"adsiz.wav", "adsiz", false},
                                        {"teneffus.mp3", "teneffus", true},
                                        {"Zil.WAV", "Zil", true},
                                        {"Çan.mp3", "Çan", true},  // by code point, as lower case
                                        {"ögle.wav", "ögle", true},
                                    }));
    // Ceremony names come from "ad" when given; without one, the whole file name, extension
    // included, is shown.
    EXPECT_EQ(katalog.toren_sesler(), (std::vector<SesGirdisi>{
                                          {"saygi_durusu.wav", "Saygı Duruşu", false},
                                          {"adsiz_toren.mp3", "adsiz_toren.mp3", false},
                                      }));
    // An empty name shows as an em dash.
    EXPECT_EQ(katalog.gorunen_ad(""), "—");
    EXPECT_EQ(katalog.gorunen_ad("teneffus.mp3"), "teneffus");
    // tum_sesler named this entry "adsiz", but the display name falls back to the full file name.
    EXPECT_EQ(katalog.gorunen_ad("adsiz.wav"), "adsiz.wav") << "a catalog member without a name";
    EXPECT_EQ(katalog.gorunen_ad("klasik_zil.wav"), "Klasik Okul Zili");
    EXPECT_FALSE(katalog.ses_sil("klasik_zil.wav")) << "a built-in name is never deleted";
    EXPECT_TRUE(fs::exists(kullanici / "klasik_zil.wav"));
}

TEST_F(KatalogTest, TorenSesiEklemeKayitVeSilme) {
    manifest(MANIFEST);
    const fs::path marş = kaynak("İstiklal Marşı.mp3", "mp3 verisi");
    // Unusual permissions and a modification time 48 hours back, so the checks on the copy pass
    // only if both are carried over.
    fs::permissions(marş, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto eski = fs::last_write_time(marş) - std::chrono::hours(48);
    fs::last_write_time(marş, eski);

    EXPECT_EQ(katalog.toren_ses_ekle(marş), "İstiklal Marşı.mp3");
    // The second copy of the same name is numbered before the extension.
    EXPECT_EQ(katalog.toren_ses_ekle(marş), "İstiklal Marşı_1.mp3");
    const fs::path kopya = kullanici / u8("İstiklal Marşı.mp3");
    EXPECT_EQ(oku(kopya), "mp3 verisi");
    EXPECT_EQ(fs::last_write_time(kopya), eski) << "times are kept";
    EXPECT_EQ(fs::status(kopya).permissions(), fs::status(marş).permissions());

    // The registry maps each copied file name to its source's stem, so both copies share "İstiklal
    // Marşı".
    EXPECT_EQ(oku(kayit), satirlar("{\n  \"İstiklal Marşı.mp3\": \"İstiklal Marşı\",\n  "
                                   "\"İstiklal Marşı_1.mp3\": \"İstiklal Marşı\"\n}"))
        << "two spaces, non-ASCII as itself, no final line break";

    const auto toren = katalog.toren_sesler();
    // Two ceremony sounds from the manifest plus the two registered copies.
    ASSERT_EQ(toren.size(), 4u);
    EXPECT_EQ(toren[2], (SesGirdisi{"İstiklal Marşı.mp3", "İstiklal Marşı", true}));
    // Registered ceremony files are left out of the bell list by default.
    for (const SesGirdisi& g : katalog.tum_sesler())
        EXPECT_FALSE(g.kullanici) << g.dosya << " is a ceremony sound";
    const auto hepsi = katalog.tum_sesler(true);
    // With true they are included, named by their own stem rather than by the registered name.
    EXPECT_EQ(hepsi.back(), (SesGirdisi{"İstiklal Marşı_1.mp3", "İstiklal Marşı_1", true}));

    // A member whose file was removed outside the program: not listed, and removable.
    fs::remove(kullanici / u8("İstiklal Marşı_1.mp3"));
    // A registered member whose file is gone is left out of the listing but stays in the registry.
    EXPECT_EQ(katalog.toren_sesler().size(), 3u);
    // Removal succeeds for such a member even with no file to delete.
    EXPECT_TRUE(katalog.toren_ses_sil("İstiklal Marşı_1.mp3"));
    EXPECT_TRUE(katalog.toren_ses_sil("İstiklal Marşı.mp3"));
    EXPECT_FALSE(fs::exists(kopya));
    EXPECT_FALSE(katalog.toren_ses_sil("İstiklal Marşı.mp3"));
    // An empty registry is written as "{}" with no line break, so no platform ending is involved.
    EXPECT_EQ(oku(kayit), "{}");
}

TEST_F(KatalogTest, OkunamayanKayitBosSayilir) {
    const fs::path toren = kaynak("mezuniyet.wav");
    katalog.toren_ses_ekle(toren);
    // The registry is overwritten with invalid JSON after a successful add.
    test::dosya_yaz(kayit, "[bozuk");
    EXPECT_TRUE(katalog.toren_sesler().empty());
    EXPECT_EQ(katalog.tum_sesler().back(), (SesGirdisi{"mezuniyet.wav", "mezuniyet", true}))
        << "an unreadable registry lists ceremony files among the bell sounds";
    katalog.toren_ses_ekle(kaynak("veda.wav"));
    // The add starts a new registry: the earlier mezuniyet.wav entry is gone and only veda.wav
    // remains.
    EXPECT_EQ(oku(kayit), satirlar("{\n  \"veda.wav\": \"veda\"\n}"));
}

TEST_F(KatalogTest, IceAktarmaVeSilme) {
    const fs::path zil = kaynak("zil.mp3");
    EXPECT_EQ(katalog.ses_ice_aktar(zil), "zil.mp3");
    // Collisions get _1, then _2.
    EXPECT_EQ(katalog.ses_ice_aktar(zil), "zil_1.mp3");
    EXPECT_EQ(katalog.ses_ice_aktar(zil), "zil_2.mp3");
    // A file with an unrecognised extension is still copied under its own name.
    EXPECT_EQ(katalog.ses_ice_aktar(kaynak("oku.beni")), "oku.beni");
    // Three mp3 copies plus the three fallback bells; oku.beni adds nothing.
    EXPECT_EQ(katalog.tum_sesler().size(), 6u) << "other formats are copied but never listed";
    EXPECT_TRUE(katalog.ses_sil("zil_1.mp3"));
    // Deleting a name that is no longer there reports false.
    EXPECT_FALSE(katalog.ses_sil("zil_1.mp3"));
    // A missing source throws instead of returning a name.
    EXPECT_THROW(katalog.ses_ice_aktar(disari / "yok.wav"), fs::filesystem_error);
}

TEST_F(KatalogTest, YalinOlmayanAdlarHicbirYerdeYok) {
    // A file outside the user folder that a crafted name would reach.
    const fs::path kurban = kok / "veri" / "velmora_zil.db";
    test::dosya_yaz(kurban, "veritabanı");
    // The registry names the outside file by a relative path and also holds "..", so refusals are
    // exercised where registry members exist too.
    test::dosya_yaz(kayit, R"({"../velmora_zil.db": "x", "..": "y"})");
    for (const char* ad :
         {"../velmora_zil.db", "..", ".", "", "a/b.wav", "..\\velmora_zil.db", "/etc/passwd"}) {
        // Every non-bare name is refused, including one with a backslash separator and an absolute
        // path.
        EXPECT_FALSE(katalog.ses_sil(ad)) << ad;
        EXPECT_FALSE(yalin_ad_mi(ad)) << ad;
    }
    EXPECT_TRUE(katalog.toren_ses_sil("../velmora_zil.db")) << "the member goes";
    EXPECT_TRUE(fs::exists(kurban)) << "the file outside stays";
    EXPECT_TRUE(yalin_ad_mi("İstiklal Marşı.mp3"));
    // Leading dots alone do not make a name unsafe: "..x.wav" is a bare file name.
    EXPECT_TRUE(yalin_ad_mi("..x.wav"));
}

TEST(SesYolu, KullaniciDosyasiOncelikliYalinOlmayanAdHicbirYer) {
    // This is the process-wide user folder, so the file written here is removed again before the
    // packaged paths are checked.
    const fs::path kullanici = KULLANICI_SES_DIZINI();
    test::dosya_yaz(kullanici / "klasik_zil.wav", "benim");
    EXPECT_EQ(ses_yolu("klasik_zil.wav"), kullanici / "klasik_zil.wav");
    fs::remove(kullanici / "klasik_zil.wav");
    EXPECT_EQ(ses_yolu("klasik_zil.wav"), paketli_dizin() / "klasik_zil.wav");
    // An empty name resolves to the packaged elektronik_zil.wav.
    EXPECT_EQ(ses_yolu(""), paketli_dizin() / "elektronik_zil.wav");
    // Unknown names still resolve into the packaged folder, without any check that the file
    // exists.
    EXPECT_EQ(ses_yolu("yok.wav"), paketli_dizin() / "yok.wav");
    for (const char* ad : {"../velmora_zil.db", "..", "/etc/passwd", "sesler/../../x.wav"}) {
        EXPECT_FALSE(fs::exists(ses_yolu(ad))) << ad;
        // A name with path parts resolves to a path directly under the packaged folder that does
        // not exist, never to a path outside it.
        EXPECT_EQ(ses_yolu(ad).parent_path(), paketli_dizin()) << ad;
    }
}

namespace {

// Files far beyond any real catalog or registry, each built around one real first member: nested
// deep enough to exhaust the stack when copied, larger than the registry's size limit, or with
// more members than the registry holds.
std::vector<std::pair<std::string, std::string>> dusmanca_dosyalar(const std::string& ilk_uye) {
    // The brackets balance, so the deep text is valid JSON and only its depth is hostile.
    const size_t derinlik = 200'000;
    std::string kalabalik = "{" + ilk_uye;
    // Four times the registry's member limit, each member an empty object after the real first
    // one.
    for (size_t i = 0; i < 4 * EN_COK_TOREN_KAYDI; ++i)
        kalabalik += ",\"k" + std::to_string(i) + "\":{}";
    return {
        {"derin",
         "{" + ilk_uye + ",\"d\":" + std::string(derinlik, '[') + std::string(derinlik, ']') + "}"},
        {"buyuk", "{" + ilk_uye + ",\"dolgu\":\"" +
                      std::string(TOREN_KAYDI_EN_BUYUK_BOYUT + 1, 'x') + "\"}"},
        {"kalabalik", kalabalik + "}"},
    };
}

}  // namespace

TEST_F(KatalogTest, DusmancaManifestBozukSayilir) {
    // The first member is a valid bell entry, yet each file must still fall back to the three
    // defaults.
    for (const auto& [ad, metin] : dusmanca_dosyalar(R"("yeni.wav": {"ad": "Yeni"})")) {
        manifest(metin);
        SesKatalogu taze{paketli, kullanici, kayit};
        EXPECT_EQ(taze.tum_sesler(true),
                  (std::vector<SesGirdisi>{
                      {"elektronik_zil.wav", "Elektronik Zil (Ding-Dong)", false},
                      {"klasik_zil.wav", "Klasik Okul Zili", false},
                      {"melodik_carpan.wav", "Melodik Çarpan", false},
                  }))
            << ad;
    }
}

TEST_F(KatalogTest, DusmancaKayitBozukSayilir) {
    // mezuniyet.wav exists in the user folder, and every hostile registry names it as a member.
    kullanici_dosyasi("mezuniyet.wav");
    for (const auto& [ad, metin] : dusmanca_dosyalar(R"("mezuniyet.wav": "Mezuniyet")")) {
        test::dosya_yaz(kayit, metin);
        EXPECT_TRUE(katalog.toren_sesler().empty()) << ad;
        EXPECT_EQ(katalog.tum_sesler().back(), (SesGirdisi{"mezuniyet.wav", "mezuniyet", true}))
            << ad;
        // No registry member was read, so there is nothing to remove.
        EXPECT_FALSE(katalog.toren_ses_sil("mezuniyet.wav")) << ad;
        EXPECT_EQ(katalog.toren_ses_ekle(kaynak("veda.wav")), "veda.wav") << ad;
        EXPECT_EQ(oku(kayit), satirlar("{\n  \"veda.wav\": \"veda\"\n}"))
            << ad << ": written like after any unreadable registry";
        // Removing the copy lets the next round import veda.wav under its own name again instead
        // of as veda_1.wav.
        fs::remove(kullanici / "veda.wav");
    }
}

TEST_F(KatalogTest, KullaniciSesleriHarfBuyuklugunBakilmadanSiralanir) {
    // Compared by their lower-case forms, character by character: Turkish "İ" and "I" both
    // fold to "i", and the small dotless "ı" stays itself.
    const std::vector<std::string> sirali = {
        "alarm.wav", "İnce.wav",  "iğne.wav",  "Işık.wav",   "Zil.wav",         "Çan.mp3",
        "Ödev.wav",  "Üzüm.wav",  "ılık.wav",  "ła.wav",     "Łb.wav",          "łz.wav",
        "Ńa.wav",    "şen.wav",   "žaba.wav",  "Žz.wav",     "άλφα.wav",        "Βήτα.wav",
        "Ωμέγα.wav", "арбуз.wav", "Банан.wav", "Яблоко.wav", "\U00010428a.wav", "\U00010400b.wav",
    };
    // Created in reverse so the listing cannot owe its order to creation order.
    for (auto ad = sirali.rbegin(); ad != sirali.rend(); ++ad) kullanici_dosyasi(*ad);
    std::vector<std::string> liste;
    for (const SesGirdisi& g : katalog.tum_sesler())
        if (g.kullanici) liste.push_back(g.dosya);
    // The last pair starts with one character beyond the Basic Multilingual Plane, in small then
    // capital form; both fold alike, so the letter after it decides their order.
    EXPECT_EQ(liste, sirali);
}
