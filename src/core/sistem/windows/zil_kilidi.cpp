#include <windows.h>

#include "sistem/windows/metin.h"
#include "sistem/zil_kilidi.h"

namespace vz {

namespace {

constexpr const wchar_t* GENEL_AD = L"Global\\VelmoraZil-Zil";
constexpr const wchar_t* YEREL_AD = L"Local\\VelmoraZil-Zil";

enum class Sonuc { Alindi, Tutuluyor, Hata };

// Creates or opens the named mutex and takes it without waiting. A mutex made by another user
// cannot be opened at all: that, too, means it is held, since its maker holds it as long as the
// mutex exists.
Sonuc al(const wchar_t* ad, HANDLE& tutamak, DWORD& hata) {
    tutamak = CreateMutexW(nullptr, FALSE, ad);
    if (tutamak == nullptr) {
        hata = GetLastError();
        return hata == ERROR_ACCESS_DENIED ? Sonuc::Tutuluyor : Sonuc::Hata;
    }
    // An abandoned mutex (its holder died) is ours now, as a free one is.
    const DWORD bekleme = WaitForSingleObject(tutamak, 0);
    if (bekleme == WAIT_OBJECT_0 || bekleme == WAIT_ABANDONED) return Sonuc::Alindi;
    hata = GetLastError();
    CloseHandle(tutamak);
    tutamak = nullptr;
    return bekleme == WAIT_TIMEOUT ? Sonuc::Tutuluyor : Sonuc::Hata;
}

void birak(void*& tutamak) {
    if (tutamak == nullptr) return;
    ReleaseMutex(tutamak);
    CloseHandle(tutamak);
    tutamak = nullptr;
}

std::string sistem_metni(DWORD kod) {
    wchar_t* tampon = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, kod, 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
    std::string metin = n ? dar_metin(std::wstring(tampon, n)) : std::string();
    LocalFree(tampon);
    while (!metin.empty() && (metin.back() == '\n' || metin.back() == '\r')) metin.pop_back();
    return metin + " (" + std::to_string(kod) + ")";
}

}  // namespace

ZilKilidi::ZilKilidi() {
    HANDLE genel = nullptr, yerel = nullptr;
    DWORD hata = 0;
    // The session's own mutex first: when a copy of this session rings, the global one is held
    // by it, not by another session.
    switch (al(YEREL_AD, yerel, hata)) {
        case Sonuc::Tutuluyor:
            durum_ = Durum::BuOturumda;
            return;
        case Sonuc::Hata:
            durum_ = Durum::Denetlenemedi;
            hata_ = sistem_metni(hata);
            return;
        case Sonuc::Alindi:
            yerel_ = yerel;
            break;
    }
    switch (al(GENEL_AD, genel, hata)) {
        case Sonuc::Tutuluyor:
            durum_ = Durum::BaskaOturumda;
            birak(yerel_);
            return;
        case Sonuc::Hata:
            durum_ = Durum::Denetlenemedi;
            hata_ = sistem_metni(hata);
            return;
        case Sonuc::Alindi:
            genel_ = genel;
            durum_ = Durum::Alindi;
            return;
    }
}

ZilKilidi::~ZilKilidi() {
    birak(genel_);
    birak(yerel_);
}

}  // namespace vz
