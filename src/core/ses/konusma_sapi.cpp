// Speech with Windows' own speech API: an installed Turkish voice (language 041F) speaks the text
// into a WAV file through a file stream. The text is handed over as plain text (SPF_IS_NOT_XML),
// so no markup in it changes the voice or reads a file. The voices of both registries are looked
// at: the classic desktop ones and those Windows' language settings install.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, whose types it uses.
#include <sapi.h>

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <string>

#include "ses/konusma.h"
#include "sistem/windows/metin.h"

namespace vz {

namespace {

const char* const SES_YOK_METNI =
    "Bu bilgisayarda Türkçe konuşma sesi yüklü değil, bu yüzden metin seslendirilemiyor. "
    "Anons için kaydedilmiş bir ses dosyası (MP3 ya da WAV) seçebilirsiniz. Türkçe ses eklemek "
    "için: Windows Ayarlar > Saat ve dil > Konuşma > Sesleri yönet > Ses ekle > “Türkçe "
    "(Türkiye)”; kurulduktan sonra anonsu yeniden kaydedin.";

// The token categories that hold voices: SAPI's own, and the one of the voices Windows 10 and
// later install from the language settings.
constexpr const wchar_t* SES_KATEGORILERI[] = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};

template <typename T>
struct Com {
    T* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// COM for this thread, for as long as the call lasts; a thread already set up otherwise is used as
// it is.
struct ComOturumu {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ~ComOturumu() {
        if (SUCCEEDED(hr)) CoUninitialize();
    }
    bool hazir() const { return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE; }
};

// Whether the voice's own attributes name Turkish: its "Language" holds hexadecimal language
// codes separated by ';'. Read here too, since not every implementation of the search filters.
bool turkce_mi(ISpObjectToken* ses) {
    Com<ISpDataKey> ozellikler;
    if (FAILED(ses->OpenKey(L"Attributes", &ozellikler))) return false;
    LPWSTR dil = nullptr;
    if (FAILED(ozellikler->GetStringValue(L"Language", &dil)) || !dil) return false;
    std::wstring kodlar = dil;
    CoTaskMemFree(dil);
    for (wchar_t& c : kodlar) c = static_cast<wchar_t>(towupper(c));
    size_t bas = 0;
    while (bas <= kodlar.size()) {
        const size_t son = std::min(kodlar.find(L';', bas), kodlar.size());
        std::wstring kod = kodlar.substr(bas, son - bas);
        while (kod.size() > 1 && kod[0] == L'0') kod.erase(0, 1);
        if (kod == L"41F") return true;
        bas = son + 1;
    }
    return false;
}

// The first Turkish voice, or nothing.
ISpObjectToken* turkce_ses() {
    for (const wchar_t* kategori_yolu : SES_KATEGORILERI) {
        Com<ISpObjectTokenCategory> kategori;
        if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                    IID_ISpObjectTokenCategory,
                                    reinterpret_cast<void**>(&kategori))) ||
            FAILED(kategori->SetId(kategori_yolu, FALSE)))
            continue;
        Com<IEnumSpObjectTokens> liste;
        if (FAILED(kategori->EnumTokens(L"Language=41F", nullptr, &liste))) continue;
        ISpObjectToken* ses = nullptr;
        while (liste->Next(1, &ses, nullptr) == S_OK && ses) {
            if (turkce_mi(ses)) return ses;
            ses->Release();
            ses = nullptr;
        }
    }
    return nullptr;
}

std::mutex kilit;

// SAPI's format id of a stream described by a WAVEFORMATEX (SPDFID_WaveFormatEx), which the SDK
// defines in a helper library mingw-w64 does not carry.
constexpr GUID WAV_BICIMI = {
    0xc31adbae, 0x527f, 0x4ff5, {0xa2, 0x30, 0xf6, 0x2b, 0xb6, 0x1f, 0xf7, 0x0c}};

}  // namespace

bool turkce_ses_var() {
    std::lock_guard k(kilit);
    ComOturumu com;
    if (!com.hazir()) return false;
    ISpObjectToken* ses = turkce_ses();
    if (!ses) return false;
    ses->Release();
    return true;
}

void turkce_seslendir(const std::string& metin, const std::filesystem::path& hedef) {
    konusma::metni_denetle(metin);
    std::lock_guard k(kilit);
    ComOturumu com;
    const auto motor_hatasi = [] {
        return KonusmaHatasi(KonusmaHatasi::Tur::Motor,
                             "Metin seslendirilemedi: Windows'un konuşma hizmeti yanıt vermedi.");
    };
    if (!com.hazir()) throw motor_hatasi();
    Com<ISpObjectToken> ses;
    ses.p = turkce_ses();
    if (!ses.p) throw KonusmaHatasi(KonusmaHatasi::Tur::SesYok, SES_YOK_METNI);

    Com<ISpVoice> konusan;
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                reinterpret_cast<void**>(&konusan))) ||
        FAILED(konusan->SetVoice(ses.p)))
        throw motor_hatasi();

    WAVEFORMATEX bicim{};
    bicim.wFormatTag = WAVE_FORMAT_PCM;
    bicim.nChannels = 1;
    bicim.nSamplesPerSec = 22050;
    bicim.wBitsPerSample = 16;
    bicim.nBlockAlign = 2;
    bicim.nAvgBytesPerSec = 44100;

    std::filesystem::path gecici = hedef;
    gecici += ".yaziliyor";
    {
        Com<ISpStream> akis;
        if (FAILED(CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                    reinterpret_cast<void**>(&akis))))
            throw motor_hatasi();
        const HRESULT ac =
            akis->BindToFile(gecici.wstring().c_str(), SPFM_CREATE_ALWAYS, &WAV_BICIMI, &bicim, 0);
        if (FAILED(ac)) {
            const bool dolu = ac == HRESULT_FROM_WIN32(ERROR_DISK_FULL) ||
                              ac == HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL);
            throw KonusmaHatasi(KonusmaHatasi::Tur::Yazilamadi,
                                std::string("Seslendirilen anons kaydedilemedi (") +
                                    (dolu ? "diskte yer kalmadı" : "dosya oluşturulamadı") + ").");
        }
        const HRESULT cikis = konusan->SetOutput(akis.p, TRUE);
        const std::wstring genis = genis_metin(metin);
        const HRESULT konus =
            SUCCEEDED(cikis) ? konusan->Speak(genis.c_str(), SPF_IS_NOT_XML, nullptr) : cikis;
        const HRESULT kapat = akis->Close();
        if (FAILED(konus) || FAILED(kapat)) {
            std::error_code yok;
            std::filesystem::remove(gecici, yok);
            const bool dolu = kapat == HRESULT_FROM_WIN32(ERROR_DISK_FULL) ||
                              konus == HRESULT_FROM_WIN32(ERROR_DISK_FULL);
            if (dolu)
                throw KonusmaHatasi(KonusmaHatasi::Tur::Yazilamadi,
                                    "Seslendirilen anons kaydedilemedi (diskte yer kalmadı).");
            throw motor_hatasi();
        }
    }
    std::error_code hata;
    std::filesystem::rename(gecici, hedef, hata);
    if (hata) {
        std::error_code yok;
        std::filesystem::remove(gecici, yok);
        throw KonusmaHatasi(KonusmaHatasi::Tur::Yazilamadi,
                            "Seslendirilen anons kaydedilemedi: " + hata.message());
    }
}

}  // namespace vz
