#include "yardimci.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace vz::test {

namespace {

fs::path kok_olustur() {
    std::random_device rastgele;
    const fs::path kok = fs::temp_directory_path() / ("velmora-test-" + std::to_string(rastgele()) +
                                                      std::to_string(rastgele()));
    fs::create_directories(kok);
    return kok;
}

#ifdef _WIN32
void ortam_ayarla(const std::string& ad, const std::string& deger) {
    _putenv_s(ad.c_str(), deger.c_str());
}
void ortam_sil(const std::string& ad) { _putenv_s(ad.c_str(), ""); }
#else
void ortam_ayarla(const std::string& ad, const std::string& deger) {
    setenv(ad.c_str(), deger.c_str(), 1);
}
void ortam_sil(const std::string& ad) { unsetenv(ad.c_str()); }
#endif

}  // namespace

const fs::path& gecici_kok() {
    static const fs::path kok = kok_olustur();
    return kok;
}

fs::path yeni_dizin(const std::string& ad) {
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
    if (const char* eski = std::getenv(ad_.c_str())) {
        vardi_ = true;
        eski_ = eski;
    }
    ortam_ayarla(ad_, deger);
}

OrtamDegiskeni::~OrtamDegiskeni() {
    if (vardi_)
        ortam_ayarla(ad_, eski_);
    else
        ortam_sil(ad_);
}

}  // namespace vz::test

// Every test binary starts with its environment pointed into the temporary root.
int main(int argc, char** argv) {
    const fs::path kok = vz::test::gecici_kok();
    for (const char* ad : {"APPDATA", "HOME", "USERPROFILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const fs::path dizin = kok / "ortam" / ad;
        fs::create_directories(dizin);
        vz::test::ortam_ayarla(ad, dizin.string());
    }
    testing::InitGoogleTest(&argc, argv);
    const int sonuc = RUN_ALL_TESTS();
    std::error_code hata;
    fs::remove_all(kok, hata);
    return sonuc;
}
