/*
 * Keeps one temporary root per run, created on first use, and points the process environment into
 * it so that every test and each program it starts writes only there. Folders below the root get
 * unique names from a counter. ton_yaz builds a WAV file byte by byte, bekle polls a condition,
 * and OrtamDegiskeni saves and restores a variable. Environment reads and writes go through the
 * wide Windows calls or the POSIX ones.
 */
#include "ortak/yardimci.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <thread>

#ifdef _WIN32
#include "sistem/windows/metin.h"
#endif

namespace fs = std::filesystem;

namespace vz::test {

namespace {

fs::path kok_olustur() {
    std::random_device rastgele;
    // Two random numbers make the name unlikely to be shared by runs in parallel.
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
// An empty value makes _wputenv_s remove the variable.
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

std::string utf8(const fs::path& yol) {
    // u8string yields char8_t; copying it byte by byte gives a std::string with the same UTF-8
    // bytes.
    const auto metin = yol.u8string();
    return std::string(metin.begin(), metin.end());
}

const fs::path& gecici_kok() {
    // As a function-local static, the root is made once on first use, even when threads reach it
    // together.
    static const fs::path kok = kok_olustur();
    return kok;
}

fs::path yeni_dizin(const std::string& ad) {
    static std::atomic<int> sayac{0};
    // The shared counter keeps names unique across callers: yeni_dizin("db") twice gives db-1 and
    // then db-2.
    const fs::path dizin = gecici_kok() / (ad + "-" + std::to_string(++sayac));
    fs::create_directories(dizin);
    return dizin;
}

void dosya_yaz(const fs::path& yol, const std::string& icerik) {
    fs::create_directories(yol.parent_path());
    std::ofstream akis(yol, std::ios::binary);
    akis << icerik;
}

void ton_yaz(const fs::path& yol, double saniye, int genlik, double faz, double frekans) {
    constexpr std::uint32_t HIZ = 44100;
    // Fractions of a sample are cut off: 0.5 s gives 22050 samples.
    const auto ornek = static_cast<std::uint32_t>(saniye * HIZ);
    std::string veri;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) veri.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        veri.push_back(static_cast<char>(v & 0xFF));
        veri.push_back(static_cast<char>(v >> 8));
    };
    veri += "RIFF";
    // The RIFF size counts the 36 header bytes after it plus the data: 1 s gives 36 + 88200 =
    // 88236.
    u32(36 + ornek * 2);
    veri += "WAVEfmt ";
    u32(16);
    // The fmt fields in order: PCM, one channel, the rate, a byte rate of 88200, a block align of
    // 2 and 16 bits per sample.
    u16(1);
    u16(1);
    u32(HIZ);
    u32(HIZ * 2);
    u16(2);
    u16(16);
    veri += "data";
    u32(ornek * 2);
    // Each sample is rounded, narrowed to int16 and written as its two's-complement bits,
    // little-endian.
    for (std::uint32_t i = 0; i < ornek; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            std::lround(genlik * std::sin(2 * std::numbers::pi * frekans * i / HIZ + faz)))));
    dosya_yaz(yol, veri);
}

bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure) {
    const auto son = std::chrono::steady_clock::now() + sure;
    for (;;) {
        // The condition is tested before the clock, so it is looked at at least once, even for a
        // zero `sure`.
        if (kosul()) return true;
        if (std::chrono::steady_clock::now() >= son) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

OrtamDegiskeni::OrtamDegiskeni(std::string ad, const std::string& deger) : ad_(std::move(ad)) {
    // Remembering whether the variable existed lets the destructor delete it instead of leaving it
    // set.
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
    for (const char* ad : {"APPDATA", "HOME", "USERPROFILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        // Each variable gets its own folder, kok/ortam/<name>, so programs that read different
        // ones do not share a folder.
        const fs::path dizin = kok / "ortam" / ad;
        fs::create_directories(dizin);
        ortam_ayarla(ad, utf8(dizin));
    }
    // A system bus that is not there: no test (nor a program it starts) asks this machine's
    // session manager to hold its sleep off. Tests that need one start their own.
    ortam_ayarla("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + utf8(kok / "sistem-veri-yolu-yok"));
    // A computer-wide bell lock of the run's own: copies started by other runs, or the school's
    // own copy, neither keep these from ringing nor are kept by them.
    ortam_ayarla("VELMORA_ZIL_KILIDI", utf8(kok.filename()));
}

void kok_sil() {
    std::error_code hata;
    // The error_code overload keeps a failed removal from throwing at the end of main.
    fs::remove_all(gecici_kok(), hata);
}

}  // namespace vz::test
