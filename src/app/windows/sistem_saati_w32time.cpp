// The system's time sync on Windows: the time service's settings from the registry
// (W32Time\Parameters: Type, NtpServer), its state from the service control manager, and a
// resync asked of the running service (what "w32tm /resync" asks), which needs an administrator.

#include <windows.h>

#include <QStringList>
#include <cwchar>

#include "sistem_saati.h"

namespace vz {

namespace {

constexpr const wchar_t* PARAMETRELER = L"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters";

QString kayit_metni(const wchar_t* ad) {
    HKEY anahtar = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, PARAMETRELER, 0, KEY_QUERY_VALUE, &anahtar) !=
        ERROR_SUCCESS)
        return {};
    wchar_t tampon[512] = {};
    DWORD tur = 0;
    DWORD boyut = sizeof tampon - sizeof(wchar_t);
    const LONG sonuc =
        RegQueryValueExW(anahtar, ad, nullptr, &tur, reinterpret_cast<BYTE*>(tampon), &boyut);
    RegCloseKey(anahtar);
    if (sonuc != ERROR_SUCCESS || (tur != REG_SZ && tur != REG_EXPAND_SZ)) return {};
    return QString::fromWCharArray(tampon,
                                   static_cast<int>(wcsnlen(tampon, boyut / sizeof(wchar_t))));
}

// The service, opened with `erisim`; nullptr with the system's error in `hata`.
SC_HANDLE hizmeti_ac(DWORD erisim, SC_HANDLE& yonetici, DWORD& hata) {
    yonetici = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (yonetici == nullptr) {
        hata = GetLastError();
        return nullptr;
    }
    SC_HANDLE hizmet = OpenServiceW(yonetici, L"W32Time", erisim);
    if (hizmet == nullptr) hata = GetLastError();
    return hizmet;
}

// Asks the running service to sync now through w32time.dll's W32TimeSyncNow, the call behind
// "w32tm /resync": without waiting, a hard resync (the service takes new samples instead of
// reusing the ones it has). ERROR_SUCCESS, the system's error, or ERROR_PROC_NOT_FOUND where the
// library does not have it.
DWORD hemen_esitle() {
    using SyncNow = DWORD(WINAPI*)(LPCWSTR sunucu, ULONG bekle, ULONG bayraklar);
    constexpr ULONG SERT_ESITLEME = 0x1;  // TimeSyncFlag_HardResync
    HMODULE kutuphane = LoadLibraryExW(L"w32time.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (kutuphane == nullptr) return ERROR_PROC_NOT_FOUND;
    const auto cagri = reinterpret_cast<SyncNow>(
        reinterpret_cast<void*>(GetProcAddress(kutuphane, "W32TimeSyncNow")));
    const DWORD sonuc =
        cagri != nullptr ? cagri(nullptr, FALSE, SERT_ESITLEME) : ERROR_PROC_NOT_FOUND;
    FreeLibrary(kutuphane);
    return sonuc;
}

class W32TimeSistemSaati : public SistemSaati {
  public:
    SistemSaatBilgisi oku() override {
        SistemSaatBilgisi bilgi;
        const QString tur = kayit_metni(L"Type");
        // The NtpServer value is "name,0x9 other,0x9"; the flags are no name.
        QStringList sunucular;
        for (const QString& s : kayit_metni(L"NtpServer").split(' ', Qt::SkipEmptyParts))
            sunucular << s.section(',', 0, 0);
        SC_HANDLE yonetici = nullptr;
        DWORD hata = 0;
        SC_HANDLE hizmet = hizmeti_ac(SERVICE_QUERY_STATUS, yonetici, hata);
        SERVICE_STATUS durum{};
        const bool calisiyor = hizmet != nullptr && QueryServiceStatus(hizmet, &durum) &&
                               durum.dwCurrentState == SERVICE_RUNNING;
        if (hizmet != nullptr) CloseServiceHandle(hizmet);
        if (yonetici != nullptr) CloseServiceHandle(yonetici);
        if (tur.isEmpty() && hizmet == nullptr) {
            bilgi.hata = "Windows saat hizmeti (W32Time) bulunamadı";
            return bilgi;
        }
        // NoSync: no outside source; NTP (a server list), NT5DS (the domain) and AllSync sync.
        bilgi.esitleme_acik =
            calisiyor && !tur.isEmpty() && tur.compare("NoSync", Qt::CaseInsensitive) != 0;
        if (tur.compare("NT5DS", Qt::CaseInsensitive) == 0)
            bilgi.kaynak = "etki alanı denetleyicisi";
        else
            bilgi.kaynak = sunucular.join(", ");
        if (!calisiyor) bilgi.hata = "Windows saat hizmeti çalışmıyor";
        return bilgi;
    }

    void esitle(std::function<void(bool, const QString&)> bitti) override {
        SC_HANDLE yonetici = nullptr;
        DWORD hata = 0;
        SC_HANDLE hizmet = hizmeti_ac(SERVICE_START | SERVICE_PAUSE_CONTINUE | SERVICE_QUERY_STATUS,
                                      yonetici, hata);
        bool tamam = false;
        if (hizmet != nullptr) {
            SERVICE_STATUS durum{};
            if (QueryServiceStatus(hizmet, &durum) && durum.dwCurrentState != SERVICE_RUNNING) {
                // Started, the service syncs at once.
                tamam = StartServiceW(hizmet, 0, nullptr) != 0;
            } else {
                // The running service re-reads its settings, then is asked to sync now; where
                // the resync call is missing, the re-read is all that is asked.
                tamam = ControlService(hizmet, SERVICE_CONTROL_PARAMCHANGE, &durum) != 0;
                if (!tamam) hata = GetLastError();
                const DWORD esitleme = hemen_esitle();
                if (esitleme == ERROR_ACCESS_DENIED) {
                    tamam = false;
                    hata = esitleme;
                } else if (esitleme == ERROR_SUCCESS) {
                    tamam = true;
                }
            }
            if (!tamam && hata == 0) hata = GetLastError();
            CloseServiceHandle(hizmet);
        }
        if (yonetici != nullptr) CloseServiceHandle(yonetici);
        if (tamam) {
            bitti(true, "Windows saat hizmetinden saati yeniden eşitlemesi istendi.");
        } else if (hata == ERROR_ACCESS_DENIED) {
            bitti(false,
                  "Saati eşitlemek için yönetici yetkisi gerekir. Programı bir yönetici hesabıyla "
                  "açın ya da bilgisayarın yöneticisinden saati düzeltmesini isteyin.");
        } else {
            bitti(false, QString("Windows saat hizmetine ulaşılamadı (hata %1).").arg(hata));
        }
    }
};

}  // namespace

std::unique_ptr<SistemSaati> sistem_saati() { return std::make_unique<W32TimeSistemSaati>(); }

}  // namespace vz
