// Starting with the session on Windows: a value named after the program under the current user's
// Run key, which Windows reads at every logon.

#include <windows.h>

#include <string>

#include "ortak/sabitler.h"
#include "sistem/otomatik_baslatma.h"
#include "sistem/windows/metin.h"

namespace vz::baslangic {

const char* const ANAHTAR_METNI = "Windows açılışında otomatik başlat";

namespace {

constexpr const wchar_t* RUN_ANAHTARI = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// An open registry key, closed when it goes out of scope.
class Anahtar {
  public:
    Anahtar() = default;
    ~Anahtar() {
        if (h_ != nullptr) RegCloseKey(h_);
    }
    Anahtar(const Anahtar&) = delete;
    Anahtar& operator=(const Anahtar&) = delete;

    // The Run key with the given access; ERROR_SUCCESS or the registry's error.
    LONG ac(REGSAM erisim) {
        return RegOpenKeyExW(HKEY_CURRENT_USER, RUN_ANAHTARI, 0, erisim, &h_);
    }
    LONG olustur(REGSAM erisim) {
        return RegCreateKeyExW(HKEY_CURRENT_USER, RUN_ANAHTARI, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               erisim, nullptr, &h_, nullptr);
    }
    HKEY h() const { return h_; }

  private:
    HKEY h_ = nullptr;
};

std::wstring deger_adi() { return genis_metin(APP_NAME); }

}  // namespace

namespace katman {

void yaz(const std::string& /*program_yolu*/, const std::string& komut) {
    Anahtar anahtar;
    LONG sonuc = anahtar.ac(KEY_SET_VALUE);
    // A fresh user profile (a new Wine prefix, for one) may not have the Run key yet.
    if (sonuc == ERROR_FILE_NOT_FOUND) sonuc = anahtar.olustur(KEY_SET_VALUE);
    if (sonuc != ERROR_SUCCESS) return;
    const std::wstring veri = genis_metin(komut);
    const DWORD bayt = static_cast<DWORD>((veri.size() + 1) * sizeof(wchar_t));  // with the NUL
    RegSetValueExW(anahtar.h(), deger_adi().c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(veri.c_str()), bayt);
}

void sil() {
    Anahtar anahtar;
    // Without the Run key there is no value to remove either.
    if (anahtar.ac(KEY_SET_VALUE) != ERROR_SUCCESS) return;
    // ERROR_FILE_NOT_FOUND, the value was not there, is as good as removing it.
    RegDeleteValueW(anahtar.h(), deger_adi().c_str());
}

std::optional<std::string> oku() {
    Anahtar anahtar;
    if (anahtar.ac(KEY_QUERY_VALUE) != ERROR_SUCCESS) return std::nullopt;
    DWORD tip = REG_NONE, bayt = 0;
    if (RegQueryValueExW(anahtar.h(), deger_adi().c_str(), nullptr, &tip, nullptr, &bayt) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::wstring veri(bayt / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(anahtar.h(), deger_adi().c_str(), nullptr, &tip,
                         reinterpret_cast<BYTE*>(veri.data()), &bayt) != ERROR_SUCCESS)
        return std::nullopt;
    // A value of another type than text starts nothing: it is rewritten as one.
    if (tip != REG_SZ && tip != REG_EXPAND_SZ) return std::string();
    veri.resize(bayt / sizeof(wchar_t));
    while (!veri.empty() && veri.back() == L'\0') veri.pop_back();
    return dar_metin(veri);
}

// Windows paths ignore case: the installer's "C:\Program Files" and the running program's
// "c:\program files" are the same program.
bool ayni_mi(const std::string& kayitli, const std::string& /*program_yolu*/,
             const std::string& komut) {
    const std::wstring a = genis_metin(kayitli), b = genis_metin(komut);
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool var_mi() {
    Anahtar anahtar;
    if (anahtar.ac(KEY_QUERY_VALUE) != ERROR_SUCCESS) return false;
    return RegQueryValueExW(anahtar.h(), deger_adi().c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

}  // namespace katman

}  // namespace vz::baslangic
