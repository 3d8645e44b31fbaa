// Starting with the session on Windows, against the registry under Wine. Each test points
// HKEY_CURRENT_USER at a key of its own for the process, so no user's real Run key is touched.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "sistem/otomatik_baslatma.h"
#include "sistem/windows/metin.h"

using namespace vz;

namespace {

// Both paths are relative to HKEY_CURRENT_USER, which the fixture redirects for each test.
constexpr const wchar_t* RUN = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* AD = L"Velmora Zil";

struct Deger {
    bool var = false;
    DWORD tip = REG_NONE;
    std::wstring veri;  // every byte stored, the terminating NUL included
};

// Reads in two calls. The first gets the size in bytes and the second fills a buffer of that many
// wide characters. A missing key or value returns a Deger with `var` false.
Deger oku(const wchar_t* ad) {
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RUN, 0, KEY_QUERY_VALUE, &run) != ERROR_SUCCESS) return {};
    Deger deger;
    DWORD bayt = 0;
    if (RegQueryValueExW(run, ad, nullptr, &deger.tip, nullptr, &bayt) == ERROR_SUCCESS) {
        deger.veri.resize(bayt / sizeof(wchar_t));
        deger.var =
            RegQueryValueExW(run, ad, nullptr, &deger.tip,
                             reinterpret_cast<BYTE*>(deger.veri.data()), &bayt) == ERROR_SUCCESS;
    }
    RegCloseKey(run);
    return deger;
}

// Creates the Run key when it is absent. The length includes the terminating NUL, matching what
// `oku` reads back.
void yaz(const wchar_t* ad, const std::wstring& veri) {
    HKEY run = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, RUN, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_SET_VALUE, nullptr, &run, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(run, ad, 0, REG_SZ, reinterpret_cast<const BYTE*>(veri.c_str()),
                             static_cast<DWORD>((veri.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(run);
}

// The buffer of 32768 is the longest wide path Windows allows. It is then cut to the length the
// call reports.
std::wstring modul_yolu() {
    std::wstring yol(32768, L'\0');
    yol.resize(GetModuleFileNameW(nullptr, yol.data(), static_cast<DWORD>(yol.size())));
    return yol;
}

class RunAnahtari : public testing::Test {
  protected:
    // The test key is created under the real user key before the override, so afterwards
    // HKEY_CURRENT_USER means that key for the whole process.
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kok_adi.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &kok, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, kok), ERROR_SUCCESS);
    }
    // The override is dropped first. After that, HKEY_CURRENT_USER is the real user key again, and
    // the tree deleted by name is the one SetUp created under it.
    void TearDown() override {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (kok != nullptr) RegCloseKey(kok);
        EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, kok_adi.c_str()), ERROR_SUCCESS);
    }

    // The process id in the name gives test processes running at once keys of their own.
    std::wstring kok_adi = L"Software\\VelmoraZilTest-" + std::to_wstring(GetCurrentProcessId());
    HKEY kok = nullptr;
};

}  // namespace

TEST_F(RunAnahtari, AcmakCalisanProgramiYazarKapatmakSiler) {
    // A fresh profile has no Run key; an older one holds other programs' values too.
    for (const bool run_var : {false, true}) {
        SCOPED_TRACE(run_var ? "Run key present" : "no Run key");
        if (run_var) yaz(L"Baska Program", L"C:\\baska.exe");

        // With no Run key at all, switching off must still leave the setting off.
        baslangic::ayarla(false);
        EXPECT_FALSE(baslangic::aktif_mi());

        baslangic::ayarla(true);
        // Switching on twice checks that a repeat neither fails nor changes the stored value.
        baslangic::ayarla(true);
        EXPECT_TRUE(baslangic::aktif_mi());
        const Deger deger = oku(AD);
        ASSERT_TRUE(deger.var);
        EXPECT_EQ(deger.tip, static_cast<DWORD>(REG_SZ));
        // The value must be the quoted path of this executable followed by `--minimized`, the same
        // text `_komut` gives.
        EXPECT_EQ(deger.veri, L"\"" + modul_yolu() + L"\" --minimized" + L'\0');
        EXPECT_EQ(deger.veri, genis_metin(baslangic::_komut()) + L'\0');

        baslangic::ayarla(false);
        EXPECT_FALSE(oku(AD).var);
        EXPECT_FALSE(baslangic::aktif_mi());
        baslangic::ayarla(false);
        EXPECT_FALSE(baslangic::aktif_mi());
        if (run_var) {
            // Removing the program's value must leave other programs' values in the Run key as
            // they were.
            EXPECT_EQ(oku(L"Baska Program").veri, std::wstring(L"C:\\baska.exe") + L'\0');
        }
    }
}

// Any data under the program's value name counts as switched on, even a path that is not this
// executable.
TEST_F(RunAnahtari, BaskaVeriliDegerDeEtkinSayilir) {
    yaz(AD, L"\"C:\\Eski Yer\\VelmoraZil.exe\"");
    EXPECT_TRUE(baslangic::aktif_mi());
    baslangic::ayarla(false);
    EXPECT_FALSE(oku(AD).var);
    EXPECT_FALSE(baslangic::aktif_mi());
}

// A start rewrites a Run value left naming another path (an update installed elsewhere), and
// leaves alone one that names this program in another case, as the installer may write it.
TEST_F(RunAnahtari, OnarBaskaYeriGosterenDegeriYenidenYazar) {
    // `onar` with no value reports Yok and writes nothing.
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Yok);
    EXPECT_FALSE(oku(AD).var) << "switched off stays off";

    yaz(AD, L"\"C:\\Eski Yer\\velmora-zil.exe\" --minimized");
    const baslangic::KayitOnarimi onarim = baslangic::onar();
    EXPECT_EQ(onarim.durum, baslangic::KayitDurumu::Onarildi);
    EXPECT_EQ(onarim.eski, "\"C:\\Eski Yer\\velmora-zil.exe\" --minimized");
    EXPECT_EQ(oku(AD).veri, genis_metin(baslangic::_komut()) + L'\0');
    // Once rewritten, a second repair finds the value correct.
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Dogru);

    std::wstring buyuk = L"\"" + modul_yolu() + L"\" --minimized";
    // The value is upper-cased in place. `onar` still reports it correct and leaves it as written,
    // so the path comparison ignores case.
    CharUpperBuffW(buyuk.data(), static_cast<DWORD>(buyuk.size()));
    yaz(AD, buyuk);
    EXPECT_EQ(baslangic::onar().durum, baslangic::KayitDurumu::Dogru);
    EXPECT_EQ(oku(AD).veri, buyuk + L'\0') << "untouched";
}
