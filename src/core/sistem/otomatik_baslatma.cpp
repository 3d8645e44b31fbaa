#include "sistem/otomatik_baslatma.h"

#include <filesystem>

#include "sistem/platform.h"

namespace vz::baslangic {

namespace {

std::string utf8(const std::filesystem::path& yol) {
    const auto metin = yol.u8string();
    return std::string(metin.begin(), metin.end());
}

std::string komut_metni(const std::string& program_yolu) {
    return "\"" + program_yolu + "\" --minimized";
}

}  // namespace

std::string _komut() { return komut_metni(utf8(platform::calisan_program())); }

void ayarla(bool aktif) noexcept {
    try {
        if (!aktif) {
            katman::sil();
            return;
        }
        const std::string program = utf8(platform::calisan_program());
        // Without the program's own path there is nothing worth registering.
        if (program.empty()) return;
        katman::yaz(program, komut_metni(program));
    } catch (...) {
        // The setting stays as it was; starting with the session is a convenience only.
    }
}

KayitOnarimi onar() noexcept {
    try {
        const std::optional<std::string> kayitli = katman::oku();
        if (!kayitli) return {};
        const std::string program = utf8(platform::calisan_program());
        if (program.empty()) return {KayitDurumu::Dogru, {}};
        const std::string komut = komut_metni(program);
        if (katman::ayni_mi(*kayitli, program, komut)) return {KayitDurumu::Dogru, {}};
        try {
            katman::yaz(program, komut);
        } catch (...) {
            return {KayitDurumu::Onarilamadi, *kayitli};
        }
        // Read back: a registry or folder that refused the write silently must not pass as fixed.
        const std::optional<std::string> yeni = katman::oku();
        const bool tamam = yeni && katman::ayni_mi(*yeni, program, komut);
        return {tamam ? KayitDurumu::Onarildi : KayitDurumu::Onarilamadi, *kayitli};
    } catch (...) {
        return {};
    }
}

bool aktif_mi() noexcept {
    try {
        return katman::var_mi();
    } catch (...) {
        return false;
    }
}

}  // namespace vz::baslangic
