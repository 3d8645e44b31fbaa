#pragma once
// The command service off Windows: an interpreter of exactly the playback commands
// (open with and without type, setaudio ... volume to, play, stop, close) over SDL2_mixer.

#include <SDL_events.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ses/oynatici.h"
#include "ses/yumusak_gecis.h"
#include "sistem/ses_onceligi.h"

namespace vz {

// Return codes; callers only tell 0 from the rest.
enum SdlMciKod : int {
    MCI_TAMAM = 0,
    MCI_KOMUT_TANINMADI = 261,  // malformed or unknown command
    MCI_TAKMA_AD_YOK = 263,     // the alias is not open
    MCI_AYGIT_YOK = 266,        // no audio device could be opened, or an unknown device type
    MCI_DOSYA_ACILAMADI = 275,  // missing, unreadable, or content the device does not play
    MCI_TAKMA_AD_KULLANIMDA = 289,
};

// One buffer of the output as the mixer hands it to the device: interleaved 16-bit frames.
struct CikisParcasi {
    const std::int16_t* ornekler;
    int kare;
    int kanal;
    int hiz;  // frames per second
};

class SdlMci final : public MciServisi {
  public:
    // Frames per audio buffer. A sound starts at the first buffer mixed after its play, and a
    // cut first waits for one buffer to carry the old sound's fade-out, so a sound is heard at
    // most one buffer (11.6 ms at 44.1 kHz) after its play, two after a cut. 1024 frames let a
    // bell that cuts another start up to about 50 ms late; 256 frames let the audio thread of a
    // user without raised priority fall behind on a busy machine, which is heard as crackles.
    static constexpr int VARSAYILAN_TAMPON = 512;
    // A sound's start fades in and a cut fades out over this long.
    static constexpr int GECIS_MS = 5;

    explicit SdlMci(int tampon_kare = VARSAYILAN_TAMPON);
    ~SdlMci() override;
    SdlMci(const SdlMci&) = delete;
    SdlMci& operator=(const SdlMci&) = delete;

    MciYanit gonder(const std::string& komut) override;
    CalmaNedeni hata_nedeni(int kod) const override;
    // Open already, or opened and closed again at once.
    bool aygit_acilabilir() override;
    // The music family's fade (Mix_FadeOutChannel); the channel stops by itself at its end.
    bool sondur(const std::string& ad, std::chrono::milliseconds sure) override;

    // What the benchmarks measure the output with: called on the audio thread with every buffer
    // the mixer hands to the device, after the fades, so it sees exactly what is heard. It must
    // return quickly and not call back into this object. One device per process: SDL2_mixer
    // keeps a single output hook.
    using CikisGozlemcisi = std::function<void(const CikisParcasi&)>;
    void cikisi_gozle(CikisGozlemcisi gozlemci);

    // The output devices SDL lists. Each open checks the list before it plays, and so do each
    // device check and SDL's device added/removed events while the device is open: a chosen
    // output that has gone is left for the system's default at once, and taken again as soon as
    // it returns (unless a sound still plays on the default; then at the next open).
    std::vector<std::string> cikislar() override;
    void cikis_sec(const std::string& ad) override;
    std::string eksik_cikis() override;
    // Where the list comes from: SDL's own by default; a test unplugs and plugs devices through it.
    // Called with the audio subsystem up.
    using AygitListesi = std::function<std::vector<std::string>()>;
    void aygit_listesi_kaynagi(AygitListesi kaynak);
    // The output open now by name; empty for the system's default or when none is open.
    std::string acik_cikis();
    // What the audio thread's priority request got, once the device's first buffer was mixed.
    std::optional<OncelikSonucu> ses_onceligi() const;

  private:
    struct Aygit {
        Mix_Music* muzik = nullptr;
        int hacim = 1000;  // 0..1000
    };

    int ac(const std::string& komut);
    int hacim_ayarla(const std::string& ad, const std::string& deger);
    int oynat(const std::string& ad);
    int durdur(const std::string& ad);
    int kapat(const std::string& ad);
    MciYanit durum(const std::string& ad);
    bool ses_aygitini_ac();
    void ses_aygitini_kapat();
    // The device to open now: the chosen output while it is listed, else the default (empty).
    std::string hedef_cikis();
    // Closes a device that is not the one hedef_cikis names, dropping the sounds loaded for it.
    void yanlis_aygiti_kapat();
    // Halts the playing sound after a short fade-out, so it ends without a click.
    void yumusak_sustur();
    // SDL's device added/removed events, watched while the device is open; they arrive on the
    // backend's or the audio thread, so they only wake `izleyici_`, which moves the device.
    static int aygit_olayi(void* veri, SDL_Event* olay);
    void olaylari_izle();
    void acik_aygiti_denetle();
    // The break music's family (MciMuzikCalar::ON_EK): each track decoded whole into a chunk
    // (about 10 MB a minute at 44.1 kHz stereo, one track at a time) and played on a mixing
    // channel of its own beside the bells' music stream, with its own volume.
    struct MuzikParcasi {
        Mix_Chunk* parca = nullptr;
        int hacim = 1000;
    };
    static constexpr int MUZIK_KANALI = 0;
    // Decodes without the lock, so a bell never waits behind a track being decoded.
    int muzik_ac(const std::string& komut);
    MciYanit muzik_komutu(const std::vector<std::string>& k);
    void muzik_kanalini_hazirla();
    // Frees the closed tracks the channel no longer mixes (a stop fades out first).
    void biten_muzikleri_birak();
    void muzikleri_birak();
    std::map<std::string, MuzikParcasi> muzikler_;
    std::string muzik_calan_;
    std::vector<Mix_Chunk*> birakilacak_;

    // SDL2_mixer's hook on the mixed output; `veri` is the object.
    static void cikis_geldi(void* veri, Uint8* akis, int bayt);

    const int tampon_kare_;
    // How long a cut waits for the audio thread to mix its fade-out. Well past the audio thread's
    // stalls on a busy machine (tens of milliseconds), after which the new sound could not be
    // heard sooner anyway; a device that has stopped asking for samples holds it back no longer.
    static constexpr std::chrono::milliseconds SONDURME_SINIRI{250};

    std::mutex kilit_;
    bool aygit_acik_ = false;
    std::map<std::string, Aygit> aygitlar_;
    std::string calan_;          // the alias whose sound the mixer plays now
    std::string secilen_cikis_;  // empty: the system's default
    std::string acik_cikis_;     // what the open device was opened as
    std::string eksik_cikis_;    // the chosen output, while the last look found it missing
    AygitListesi aygit_listesi_;
    // -1 until the audio thread has asked, then an OncelikSonucu; asked once per opened device.
    std::atomic<int> oncelik_{-1};

    // The output's format, set when the device opens, before the hook is.
    int kanal_ = 2;
    int hiz_ = 44100;
    bool s16_ = true;
    YumusakGecis gecis_;
    std::mutex gozlem_kilidi_;
    CikisGozlemcisi gozlemci_;

    std::mutex olay_kilidi_;
    std::condition_variable olay_;
    bool liste_degisti_ = false;
    bool bitti_ = false;
    std::thread izleyici_;  // last: starts once the members above exist
};

}  // namespace vz
