/*
 * The Windows side of the same platform functions: wide environment reads, the profile directory,
 * the running executable, copying file times through handles, no file stamp, CRLF line ends, the
 * local calendar, lower-casing through LCMapStringEx with surrogate pairs, and looking up a
 * process by id.
 */
#include <windows.h>

#include <ctime>
#include <cwchar>
#include <string>

#include "sistem/platform.h"

namespace vz::platform {

std::optional<std::filesystem::path> ortam_yolu(const char* ad) {
    // The name is ASCII; the value is read wide so that non-ANSI letters survive.
    const std::wstring genis_ad(ad, ad + std::char_traits<char>::length(ad));
    const wchar_t* deger = _wgetenv(genis_ad.c_str());
    if (deger == nullptr || *deger == L'\0') return std::nullopt;
    return std::filesystem::path(deger);
}

std::filesystem::path ev_dizini() {
    if (auto profil = ortam_yolu("USERPROFILE")) return *profil;
    auto surucu = ortam_yolu("HOMEDRIVE");
    auto yol = ortam_yolu("HOMEPATH");
    // The parts are joined as text: "C:" and "\Users\okul" give "C:\Users\okul".
    if (surucu && yol) return std::filesystem::path(surucu->native() + yol->native());
    return std::filesystem::current_path();
}

std::filesystem::path calisan_program() {
    std::wstring tampon(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, tampon.data(), static_cast<DWORD>(tampon.size()));
        if (n == 0) return {};
        // A truncated path returns the buffer size. So n below the size means the whole path fit:
        // with 260 characters, a 300-character path returns 260 and the buffer grows to 520.
        if (n < tampon.size()) {
            tampon.resize(n);
            return std::filesystem::path(tampon);
        }
        tampon.resize(tampon.size() * 2);  // long paths: grow until it fits
    }
}

void zamanlari_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef) {
    auto ac = [](const std::filesystem::path& yol, DWORD erisim) {
        HANDLE h = CreateFileW(yol.c_str(), erisim, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            throw std::filesystem::filesystem_error(
                "CreateFileW", yol,
                std::error_code(static_cast<int>(GetLastError()), std::system_category()));
        return h;
    };
    HANDLE k = ac(kaynak, GENERIC_READ);
    FILETIME olusturma, erisim, yazma;
    const BOOL okundu = GetFileTime(k, &olusturma, &erisim, &yazma);
    CloseHandle(k);
    HANDLE h = ac(hedef, FILE_WRITE_ATTRIBUTES);
    // The null creation time leaves the target's own creation time. Only the access and write
    // times are copied, and only if they were read.
    const BOOL yazildi = okundu && SetFileTime(h, nullptr, &erisim, &yazma);
    // The error is taken before CloseHandle, so closing cannot replace it.
    const DWORD hata = GetLastError();
    CloseHandle(h);
    if (!yazildi)
        throw std::filesystem::filesystem_error(
            "SetFileTime", hedef, std::error_code(static_cast<int>(hata), std::system_category()));
}

// NTFS promises a file's times only once the handle that wrote it is closed, and another
// program's database connection keeps its handle open: the times cannot tell a change here.
std::optional<DosyaDamgasi> dosya_damgasi(const std::filesystem::path&) { return std::nullopt; }

const char* satir_sonu() { return "\r\n"; }

std::tm yerel_takvim(std::time_t t) {
    std::tm parca{};
    // localtime_s takes the destination first, the reverse order of localtime_r.
    localtime_s(&parca, &t);
    return parca;
}

char32_t kucuk_harf(char32_t harf) {
    // As UTF-16: a character beyond the first plane is a surrogate pair and is mapped whole.
    wchar_t giren[2];
    int uzunluk = 1;
    // A lone surrogate value is no character and cannot be encoded, so it comes back as it is.
    if (harf >= 0xD800 && harf <= 0xDFFF) return harf;
    if (harf < 0x10000) {
        giren[0] = static_cast<wchar_t>(harf);
    } else if (harf <= 0x10FFFF) {
        // U+10400 minus 0x10000 is 0x400. Shifted right by 10 it gives 1, so the high half is
        // 0xD801, and its low ten bits are 0, so the low half is 0xDC00.
        giren[0] = static_cast<wchar_t>(0xD800 + ((harf - 0x10000) >> 10));
        giren[1] = static_cast<wchar_t>(0xDC00 + ((harf - 0x10000) & 0x3FF));
        uzunluk = 2;
    } else {
        return harf;
    }
    wchar_t cikan[2];
    const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, giren, uzunluk, cikan, 2,
                                nullptr, nullptr, 0);
    // A result of another length, or 0 on failure, is not one character's mapping, so the input
    // stays.
    if (n != uzunluk) return harf;
    if (n == 1) return cikan[0];
    // Reassembles the pair: 0xD801 and 0xDC28 give 0x10000 + 0x400 + 0x28 = U+10428.
    return 0x10000 + ((static_cast<char32_t>(cikan[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(cikan[1]) - 0xDC00);
}

std::optional<std::filesystem::path> surecin_programi(std::int64_t pid) {
    if (pid <= 0) return std::nullopt;
    HANDLE surec = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (surec == nullptr)
        // Refused access means the process is there; any other answer that it is not.
        return GetLastError() == ERROR_ACCESS_DENIED ? std::optional(std::filesystem::path())
                                                     : std::nullopt;
    DWORD cikis = 0;
    const bool calisiyor = GetExitCodeProcess(surec, &cikis) && cikis == STILL_ACTIVE;
    // 32768 wide characters is the longest path the API returns.
    std::wstring tampon(32768, L'\0');
    DWORD uzunluk = static_cast<DWORD>(tampon.size());
    const bool okundu = QueryFullProcessImageNameW(surec, 0, tampon.data(), &uzunluk);
    CloseHandle(surec);
    // The exit state is checked only after the handle is closed, so every path closes it.
    if (!calisiyor) return std::nullopt;
    // A running process whose name cannot be read gives an empty path, the same meaning as refused
    // access above.
    if (!okundu) return std::filesystem::path();
    tampon.resize(uzunluk);
    return std::filesystem::path(tampon);
}

}  // namespace vz::platform
