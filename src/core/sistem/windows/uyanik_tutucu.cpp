#include "sistem/windows/uyanik_tutucu.h"

#include <windows.h>

#include <future>

namespace vz {

namespace {

// 100-nanosecond steps between 1601-01-01, where FILETIME counts from, and 1970-01-01.
constexpr long long FILETIME_1970 = 116444736000000000LL;

LARGE_INTEGER filetime(std::chrono::system_clock::time_point an) {
    using namespace std::chrono;
    using Adim = duration<long long, std::ratio<1, 10'000'000>>;
    LARGE_INTEGER sonuc;
    sonuc.QuadPart = FILETIME_1970 + duration_cast<Adim>(an.time_since_epoch()).count();
    return sonuc;
}

}  // namespace

WindowsUyanikTutucu::WindowsUyanikTutucu() {
    // Manual reset: once due it stays signalled until armed again, which tests can see.
    zamanlayici_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
}

WindowsUyanikTutucu::~WindowsUyanikTutucu() {
    birak();
    // Closing the only handle also cancels the timer: a program that quits wakes nothing.
    if (zamanlayici_ != nullptr) CloseHandle(zamanlayici_);
}

void WindowsUyanikTutucu::tut(bool tut) {
    if (!tut) {
        birak();
        return;
    }
    if (tutucu_.joinable()) return;
    birakilsin_ = false;
    std::promise<bool> basladi;
    std::future<bool> sonuc = basladi.get_future();
    tutucu_ = std::thread([this, basladi = std::move(basladi)]() mutable {
        const bool tamam = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
        basladi.set_value(tamam);
        if (!tamam) return;
        {
            std::unique_lock kilit(kilit_);
            uyandir_.wait(kilit, [this] { return birakilsin_; });
        }
        SetThreadExecutionState(ES_CONTINUOUS);
    });
    if (!sonuc.get()) {
        tutucu_.join();
        hata("Bilgisayarın uykuya geçmesi engellenemedi: Windows isteği kabul etmedi.");
    }
}

void WindowsUyanikTutucu::birak() {
    if (!tutucu_.joinable()) return;
    {
        std::lock_guard kilit(kilit_);
        birakilsin_ = true;
    }
    uyandir_.notify_all();
    tutucu_.join();
}

void WindowsUyanikTutucu::uyandir(std::optional<std::chrono::system_clock::time_point> an) {
    if (zamanlayici_ == nullptr) {
        hata("Uykudaki bilgisayarı zil için uyandıracak zamanlayıcı oluşturulamadı.");
        return;
    }
    if (!an) {
        CancelWaitableTimer(zamanlayici_);
        return;
    }
    // A positive due time is an absolute UTC moment, which holds across sleep and clock changes.
    const LARGE_INTEGER zaman = filetime(*an);
    SetLastError(0);
    if (!SetWaitableTimer(zamanlayici_, &zaman, 0, nullptr, nullptr, TRUE))
        hata("Uykudaki bilgisayarı zil için uyandıracak zamanlayıcı kurulamadı.");
    else if (GetLastError() == ERROR_NOT_SUPPORTED)
        hata("Bu bilgisayar zamanlayıcıyla uykudan uyandırılamıyor.");
}

}  // namespace vz
