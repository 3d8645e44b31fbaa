#include <windows.h>

#include <string>

#include "konsol.h"
#include "ortak/sabitler.h"

namespace vz {

namespace {

std::wstring utf16(const std::string& metin) {
    const int uzunluk =
        MultiByteToWideChar(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), nullptr, 0);
    std::wstring sonuc(static_cast<size_t>(uzunluk), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), sonuc.data(),
                        uzunluk);
    return sonuc;
}

bool gecerli(HANDLE tutamac) { return tutamac != nullptr && tutamac != INVALID_HANDLE_VALUE; }

// The stream the program was given (a file or pipe when redirected); else the console of the
// program that started it from a terminal, borrowed for the write.
HANDLE cikis_bul(bool hata) {
    const HANDLE verilen = GetStdHandle(hata ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (gecerli(verilen)) return verilen;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
    return CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

}  // namespace

void konsola_yaz(const std::string& metin, bool hata) {
    const HANDLE cikis = cikis_bul(hata);
    DWORD yazilan = 0;
    DWORD kip = 0;
    if (gecerli(cikis) && GetConsoleMode(cikis, &kip)) {
        // A console shows Turkish letters only when given UTF-16.
        const std::wstring genis = utf16(metin);
        if (WriteConsoleW(cikis, genis.data(), static_cast<DWORD>(genis.size()), &yazilan, nullptr))
            return;
    } else if (gecerli(cikis) && WriteFile(cikis, metin.data(), static_cast<DWORD>(metin.size()),
                                           &yazilan, nullptr)) {
        return;
    }
    // Started from Explorer or a shortcut: nobody reads a console, so the text is shown.
    MessageBoxW(nullptr, utf16(metin).c_str(), utf16(APP_NAME).c_str(),
                MB_OK | (hata ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace vz
