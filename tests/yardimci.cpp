/*
 * Gives each test process one temporary root folder under the system temp folder, with numbered
 * subfolders, file writing, and environment variables that are set for a scope and then put back.
 * ortami_hazirla points the home, profile and XDG variables at folders inside that root, so
 * program code that reads them during tests stays inside it. It must run before anything reads
 * those variables. kok_sil removes the whole root at the end.
 */
#include "yardimci.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#ifdef _WIN32
#include "metin_windows.h"
#endif

namespace fs = std::filesystem;

namespace vz::test {

namespace {

// The two random draws joined in the name make it unlikely that concurrent runs pick the same
// folder.
fs::path kok_olustur() {
    std::random_device rastgele;
    const fs::path kok = fs::temp_directory_path() / ("velmora-test-" + std::to_string(rastgele()) +
                                                      std::to_string(rastgele()));
    fs::create_directories(kok);
    return kok;
}

#ifdef _WIN32
// Wide calls, so values with Turkish letters reach the program intact.
std::optional<std::string> ortam_oku(const std::string& ad) {
    const wchar_t* deger = _wgetenv(genis_metin(ad).c_str());
    if (deger == nullptr) return std::nullopt;
    return dar_metin(deger);
}
void ortam_ayarla(const std::string& ad, const std::string& deger) {
    _wputenv_s(genis_metin(ad).c_str(), genis_metin(deger).c_str());
}
// With _wputenv_s, an empty value removes the variable rather than leaving it set to nothing.
void ortam_sil(const std::string& ad) { _wputenv_s(genis_metin(ad).c_str(), L""); }
#else
std::optional<std::string> ortam_oku(const std::string& ad) {
    const char* deger = std::getenv(ad.c_str());
    if (deger == nullptr) return std::nullopt;
    return std::string(deger);
}
void ortam_ayarla(const std::string& ad, const std::string& deger) {
    setenv(ad.c_str(), deger.c_str(), 1);
}
void ortam_sil(const std::string& ad) { unsetenv(ad.c_str()); }
#endif

}  // namespace

// u8string yields UTF-8 code units, which are copied byte for byte, so Turkish letters in a path
// survive as UTF-8 inside a std::string.
std::string utf8(const fs::path& yol) {
    const auto metin = yol.u8string();
    return std::string(metin.begin(), metin.end());
}

const fs::path& gecici_kok() {
    // A function-local static is built on the first call only, so every later call returns the
    // same root.
    static const fs::path kok = kok_olustur();
    return kok;
}

fs::path yeni_dizin(const std::string& ad) {
    // One counter is shared by every name, so yeni_dizin("a") then yeni_dizin("b") gives "a-1" and
    // "b-2", and a folder is never reused within a process.
    static std::atomic<int> sayac{0};
    const fs::path dizin = gecici_kok() / (ad + "-" + std::to_string(++sayac));
    fs::create_directories(dizin);
    return dizin;
}

void dosya_yaz(const fs::path& yol, const std::string& icerik) {
    fs::create_directories(yol.parent_path());
    std::ofstream akis(yol, std::ios::binary);
    akis << icerik;
}

OrtamDegiskeni::OrtamDegiskeni(std::string ad, const std::string& deger) : ad_(std::move(ad)) {
    // A variable that was set, even to an empty value, is recorded so the destructor can restore
    // it rather than remove it.
    if (auto eski = ortam_oku(ad_)) {
        vardi_ = true;
        eski_ = *eski;
    }
    ortam_ayarla(ad_, deger);
}

OrtamDegiskeni::~OrtamDegiskeni() {
    if (vardi_)
        ortam_ayarla(ad_, eski_);
    else
        ortam_sil(ad_);
}

void ortami_hazirla() {
    const fs::path kok = gecici_kok();
    // Each variable gets its own folder, named after it, under <root>/ortam.
    for (const char* ad : {"APPDATA", "HOME", "USERPROFILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const fs::path dizin = kok / "ortam" / ad;
        fs::create_directories(dizin);
        ortam_ayarla(ad, utf8(dizin));
    }
}

void kok_sil() {
    std::error_code hata;
    // The error_code overload keeps a failed removal from throwing at the end of a run.
    fs::remove_all(gecici_kok(), hata);
}

}  // namespace vz::test
