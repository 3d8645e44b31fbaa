// The command service on Windows: winmm's Media Control Interface. Commands travel as UTF-16 so
// that paths with letters outside the ANSI code page (C:\Users\Öğretmen, İstiklal Marşı.mp3) open.
//
// An MCI device belongs to the thread that opened it: its playback objects live on that thread,
// and a device left open when its thread ends brings the process down at exit. The scheduler and
// the window both play sounds, and the scheduler's thread ends when it is stopped, so every
// command runs on one thread of the service's own, which closes all devices before it ends.

// windows.h first: mmsystem.h builds on its types.
#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "ses/muzik_calar.h"
#include "ses/oynatici.h"
#include "sistem/ses_onceligi.h"
#include "sistem/windows/metin.h"

namespace vz {

namespace {

MciYanit dogrudan_gonder(const std::string& komut) {
    std::array<wchar_t, 255> yanit{};
    const std::wstring genis = genis_metin(komut);
    const MCIERROR kod =
        mciSendStringW(genis.c_str(), yanit.data(), static_cast<UINT>(yanit.size() - 1), nullptr);
    return {static_cast<int>(kod), dar_metin(yanit.data())};
}

class WinmmMci final : public MciServisi {
  public:
    WinmmMci() : olay_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), is_([this] { _dongu(); }) {}

    ~WinmmMci() override {
        {
            std::lock_guard kilit(kilit_);
            bitti_ = true;
        }
        SetEvent(olay_);
        is_.join();
        CloseHandle(olay_);
    }

    WinmmMci(const WinmmMci&) = delete;
    WinmmMci& operator=(const WinmmMci&) = delete;

    MciYanit gonder(const std::string& komut) override {
        std::packaged_task<MciYanit()> gorev([komut] { return dogrudan_gonder(komut); });
        std::future<MciYanit> yanit = gorev.get_future();
        {
            std::lock_guard kilit(kilit_);
            kuyruk_.push_back(std::move(gorev));
        }
        SetEvent(olay_);
        return yanit.get();
    }

    // The waveaudio device has no volume control (setaudio answers "unrecognised command"), so
    // every WAV bell would ring at full volume. The mpegvideo device plays WAV files as well and
    // honours setaudio, so WAV files open there.
    std::string aygit_tipi(const std::string& tip) const override {
        return tip == "waveaudio" ? "mpegvideo" : tip;
    }

    CalmaNedeni hata_nedeni(int kod) const override {
        switch (kod) {
            case MMSYSERR_NODRIVER:
            case MCIERR_HARDWARE:
            case MCIERR_CANNOT_LOAD_DRIVER:
            case MCIERR_DEVICE_NOT_READY:
            case MCIERR_DEVICE_NOT_INSTALLED:
            case MCIERR_WAVE_OUTPUTSINUSE:
            case MCIERR_WAVE_SETOUTPUTINUSE:
            case MCIERR_WAVE_OUTPUTUNSPECIFIED:
            case MCIERR_WAVE_OUTPUTSUNSUITABLE:
            case MCIERR_WAVE_SETOUTPUTUNSUITABLE:
                return CalmaNedeni::AygitYok;
            default:
                return CalmaNedeni::DosyaOkunamadi;
        }
    }

    // Asks the wave mapper whether it could play ordinary CD-quality sound, without opening a
    // device: no driver or no output device answers with an error. It needs no MCI device, so it
    // runs on the caller's thread.
    bool aygit_acilabilir() override {
        WAVEFORMATEX bicim{};
        bicim.wFormatTag = WAVE_FORMAT_PCM;
        bicim.nChannels = 2;
        bicim.nSamplesPerSec = 44100;
        bicim.wBitsPerSample = 16;
        bicim.nBlockAlign = static_cast<WORD>(bicim.nChannels * bicim.wBitsPerSample / 8);
        bicim.nAvgBytesPerSec = bicim.nSamplesPerSec * bicim.nBlockAlign;
        return waveOutOpen(nullptr, WAVE_MAPPER, &bicim, 0, 0, WAVE_FORMAT_QUERY) ==
               MMSYSERR_NOERROR;
    }

  private:
    // Runs the queued commands; between them it handles the thread's window messages, as a
    // thread that owns the devices' windows must.
    void _dongu() {
        // Every command of every sound starts on this thread; refused, it keeps the ordinary
        // priority.
        ses_is_parcacigina_oncelik_iste();
        for (;;) {
            const DWORD neden = MsgWaitForMultipleObjects(1, &olay_, FALSE, INFINITE, QS_ALLINPUT);
            if (neden == WAIT_OBJECT_0 + 1) {
                MSG mesaj;
                while (PeekMessageW(&mesaj, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&mesaj);
                    DispatchMessageW(&mesaj);
                }
                continue;
            }
            std::deque<std::packaged_task<MciYanit()>> gorevler;
            bool son;
            {
                std::lock_guard kilit(kilit_);
                gorevler.swap(kuyruk_);
                son = bitti_;
            }
            for (auto& gorev : gorevler) gorev();
            if (son) break;
        }
        dogrudan_gonder("close all");
    }

    HANDLE olay_;  // auto-reset: set for each queued command and for the end
    std::mutex kilit_;
    std::deque<std::packaged_task<MciYanit()>> kuyruk_;
    bool bitti_ = false;
    std::thread is_;  // last: starts once the members above exist
};

}  // namespace

// The mpegvideo device plays through DirectShow: MP3, WAV and WMA on every Windows; OGG and
// FLAC only with filters a school would have to install, so they are not offered.
std::vector<std::string> muzik_uzantilari() { return {".mp3", ".wav", ".wma"}; }

MciServisi& platform_mci_servisi() {
    static WinmmMci servis;
    return servis;
}

}  // namespace vz
