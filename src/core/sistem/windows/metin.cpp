/*
 * Converts between UTF-8 and UTF-16 with the Win32 calls, each in two passes. The first pass asks
 * for the length needed; the second converts into a string of exactly that size. Empty input
 * returns at once without calling the API.
 */
#include "sistem/windows/metin.h"

#include <windows.h>

namespace vz {

std::wstring genis_metin(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring sonuc(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), sonuc.data(), n);
    return sonuc;
}

std::string dar_metin(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string sonuc(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), sonuc.data(), n,
                        nullptr, nullptr);
    return sonuc;
}

}  // namespace vz
