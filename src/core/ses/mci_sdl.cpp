#include "ses/mci_sdl.h"

#include "ses/muzik_calar.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace vz {

namespace {

std::vector<std::string> kelimeler(const std::string& metin) {
    std::vector<std::string> liste;
    std::istringstream akis(metin);
    for (std::string kelime; akis >> kelime;) liste.push_back(kelime);
    return liste;
}

enum class Icerik { bilinmiyor, wav, mpeg };

// What the file holds, judged by its first bytes as the Windows devices judge it.
Icerik icerik_turu(const std::string& yol) {
    std::array<unsigned char, 12> bas{};
    std::FILE* dosya = std::fopen(yol.c_str(), "rb");
    if (dosya == nullptr) return Icerik::bilinmiyor;
    const size_t okunan = std::fread(bas.data(), 1, bas.size(), dosya);
    std::fclose(dosya);
    if (okunan >= 12 && std::equal(bas.begin(), bas.begin() + 4, "RIFF") &&
        std::equal(bas.begin() + 8, bas.begin() + 12, "WAVE"))
        return Icerik::wav;
    if (okunan >= 3 && std::equal(bas.begin(), bas.begin() + 3, "ID3")) return Icerik::mpeg;
    if (okunan >= 2 && bas[0] == 0xFF && (bas[1] & 0xE0) == 0xE0) return Icerik::mpeg;
    return Icerik::bilinmiyor;
}

bool tipe_uyar(const std::string& tip, Icerik icerik) {
    if (tip == "waveaudio") return icerik == Icerik::wav;
    return icerik == Icerik::wav || icerik == Icerik::mpeg;  // mpegvideo
}

int mikser_hacmi(int hacim) { return (hacim * MIX_MAX_VOLUME + 500) / 1000; }

// The playback devices as SDL keeps them: its backends follow hot-plugging themselves, so this
// reads a list in memory.
std::vector<std::string> sdl_cikislari() {
    std::vector<std::string> liste;
    const int sayi = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < sayi; ++i)
        if (const char* ad = SDL_GetAudioDeviceName(i, 0)) liste.emplace_back(ad);
    return liste;
}

bool muzik_adi(const std::string& ad) { return ad.starts_with(MciMuzikCalar::ON_EK); }

// open "<path>" [type <type>] alias <alias>, read as SdlMci::ac reads it.
bool acma_komutu(const std::string& komut, std::string& yol, std::string& tip, std::string& ad) {
    const size_t ilk = komut.find('"');
    const size_t son = komut.find('"', ilk + 1);
    if (ilk != 5 || son == std::string::npos || komut.find('"', son + 1) != std::string::npos)
        return false;
    yol = komut.substr(ilk + 1, son - ilk - 1);
    const auto k = kelimeler(komut.substr(son + 1));
    if (k.size() == 4 && k[0] == "type" && k[2] == "alias") {
        tip = k[1];
        ad = k[3];
        return true;
    }
    if (k.size() == 2 && k[0] == "alias") {
        ad = k[1];
        return true;
    }
    return false;
}

}  // namespace

SdlMci::SdlMci(int tampon_kare)
    : tampon_kare_(tampon_kare), izleyici_([this] { olaylari_izle(); }) {}

SdlMci::~SdlMci() {
    {
        std::lock_guard kilit(olay_kilidi_);
        bitti_ = true;
    }
    olay_.notify_one();
    izleyici_.join();
    std::lock_guard kilit(kilit_);
    if (!aygit_acik_) return;
    muzikleri_birak();
    Mix_HaltMusic();
    for (auto& [ad, aygit] : aygitlar_) Mix_FreeMusic(aygit.muzik);
    aygitlar_.clear();
    ses_aygitini_kapat();
}

CalmaNedeni SdlMci::hata_nedeni(int kod) const {
    return kod == MCI_AYGIT_YOK ? CalmaNedeni::AygitYok : CalmaNedeni::DosyaOkunamadi;
}

// An open device on the system's default is taken as there: SDL2_mixer does not tell whether its
// device was lost since. A chosen output is looked up in the device list: gone, the default is
// opened at once; back, it is taken again unless a sound still plays on the default.
bool SdlMci::aygit_acilabilir() {
    std::lock_guard kilit(kilit_);
    if (aygit_acik_) {
        if (!acik_cikis_.empty() || (Mix_PlayingMusic() == 0 && Mix_Playing(-1) == 0))
            yanlis_aygiti_kapat();
        return aygit_acik_ || ses_aygitini_ac();
    }
    if (!ses_aygitini_ac()) return false;
    ses_aygitini_kapat();
    return true;
}

std::vector<std::string> SdlMci::cikislar() {
    std::lock_guard kilit(kilit_);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {};
    std::vector<std::string> liste = aygit_listesi_ ? aygit_listesi_() : sdl_cikislari();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return liste;
}

void SdlMci::cikis_sec(const std::string& ad) {
    std::lock_guard kilit(kilit_);
    secilen_cikis_ = ad;
    if (ad.empty()) eksik_cikis_.clear();
}

std::string SdlMci::eksik_cikis() {
    std::lock_guard kilit(kilit_);
    return eksik_cikis_;
}

void SdlMci::aygit_listesi_kaynagi(AygitListesi kaynak) {
    std::lock_guard kilit(kilit_);
    aygit_listesi_ = std::move(kaynak);
}

std::string SdlMci::acik_cikis() {
    std::lock_guard kilit(kilit_);
    return aygit_acik_ ? acik_cikis_ : std::string();
}

std::optional<OncelikSonucu> SdlMci::ses_onceligi() const {
    const int sonuc = oncelik_.load();
    if (sonuc < 0) return std::nullopt;
    return static_cast<OncelikSonucu>(sonuc);
}

MciYanit SdlMci::gonder(const std::string& komut) {
    const auto k = kelimeler(komut);
    if (komut.starts_with("open ") && !k.empty() && muzik_adi(k.back()))
        return {muzik_ac(komut), {}};
    std::lock_guard kilit(kilit_);
    if (k.size() >= 2 && muzik_adi(k[1])) return muzik_komutu(k);
    if (komut.starts_with("open ")) return {ac(komut), {}};
    if (k.size() == 5 && k[0] == "setaudio" && k[2] == "volume" && k[3] == "to")
        return {hacim_ayarla(k[1], k[4]), {}};
    if (k.size() == 2 && k[0] == "play") return {oynat(k[1]), {}};
    if (k.size() == 2 && k[0] == "stop") return {durdur(k[1]), {}};
    if (k.size() == 2 && k[0] == "close") return {kapat(k[1]), {}};
    if (k.size() == 3 && k[0] == "status" && k[2] == "mode") return durum(k[1]);
    return {MCI_KOMUT_TANINMADI, {}};
}

// open "<path>" [type <type>] alias <alias>. The path stands between the only two double quotes
// of the command, so a path holding a quote is refused rather than read as more words.
int SdlMci::ac(const std::string& komut) {
    const size_t ilk = komut.find('"');
    const size_t son = komut.find('"', ilk + 1);
    if (ilk != 5 || son == std::string::npos || komut.find('"', son + 1) != std::string::npos)
        return MCI_KOMUT_TANINMADI;
    const std::string yol = komut.substr(ilk + 1, son - ilk - 1);
    const auto k = kelimeler(komut.substr(son + 1));
    std::string tip, ad;
    if (k.size() == 4 && k[0] == "type" && k[2] == "alias") {
        tip = k[1];
        ad = k[3];
    } else if (k.size() == 2 && k[0] == "alias") {
        ad = k[1];
    } else {
        return MCI_KOMUT_TANINMADI;
    }
    if (!tip.empty() && tip != "waveaudio" && tip != "mpegvideo") return MCI_AYGIT_YOK;
    if (aygitlar_.contains(ad)) return MCI_TAKMA_AD_KULLANIMDA;
    if (!tip.empty() && !tipe_uyar(tip, icerik_turu(yol))) return MCI_DOSYA_ACILAMADI;
    if (!ses_aygitini_ac()) return MCI_AYGIT_YOK;

    // The decoder picks the format from the content, not from the name.
    SDL_RWops* akis = SDL_RWFromFile(yol.c_str(), "rb");
    if (akis == nullptr) return MCI_DOSYA_ACILAMADI;
    Mix_Music* muzik = Mix_LoadMUS_RW(akis, SDL_TRUE);
    if (muzik == nullptr) return MCI_DOSYA_ACILAMADI;
    aygitlar_[ad] = Aygit{muzik, 1000};
    return MCI_TAMAM;
}

int SdlMci::hacim_ayarla(const std::string& ad, const std::string& deger) {
    auto bulunan = aygitlar_.find(ad);
    if (bulunan == aygitlar_.end()) return MCI_TAKMA_AD_YOK;
    int hacim = 0;
    const auto [son, hata] = std::from_chars(deger.data(), deger.data() + deger.size(), hacim);
    if (hata != std::errc{} || son != deger.data() + deger.size() || hacim < 0 || hacim > 1000)
        return MCI_KOMUT_TANINMADI;
    bulunan->second.hacim = hacim;
    if (calan_ == ad) Mix_VolumeMusic(mikser_hacmi(hacim));
    return MCI_TAMAM;
}

int SdlMci::oynat(const std::string& ad) {
    auto bulunan = aygitlar_.find(ad);
    if (bulunan == aygitlar_.end()) return MCI_TAKMA_AD_YOK;
    // Playing would cut whatever plays short; it fades out first.
    yumusak_sustur();
    calan_.clear();
    // The volume is in place before the first sample is mixed.
    Mix_VolumeMusic(mikser_hacmi(bulunan->second.hacim));
    gecis_.girisi_bekle();
    if (Mix_PlayMusic(bulunan->second.muzik, 0) != 0) return MCI_AYGIT_YOK;
    calan_ = ad;
    return MCI_TAMAM;
}

int SdlMci::durdur(const std::string& ad) {
    if (!aygitlar_.contains(ad)) return MCI_TAKMA_AD_YOK;
    if (calan_ == ad) {
        yumusak_sustur();
        calan_.clear();
    }
    return MCI_TAMAM;
}

// "playing" while the mixer plays this alias's sound, "stopped" once it has ended or was stopped.
MciYanit SdlMci::durum(const std::string& ad) {
    if (!aygitlar_.contains(ad)) return {MCI_TAKMA_AD_YOK, {}};
    const bool caliyor = calan_ == ad && Mix_PlayingMusic() != 0;
    return {MCI_TAMAM, caliyor ? "playing" : "stopped"};
}

int SdlMci::kapat(const std::string& ad) {
    auto bulunan = aygitlar_.find(ad);
    if (bulunan == aygitlar_.end()) return MCI_TAKMA_AD_YOK;
    if (calan_ == ad) {
        yumusak_sustur();
        calan_.clear();
    }
    Mix_FreeMusic(bulunan->second.muzik);
    aygitlar_.erase(bulunan);
    return MCI_TAMAM;
}

// Opened on first need and tried again at the next open when it failed, so a sound card that
// appears later is used; without one every open fails rather than succeeding in silence. An open
// device that is not the one to use now (the chosen output went or came back) is closed first.
bool SdlMci::ses_aygitini_ac() {
    if (aygit_acik_) yanlis_aygiti_kapat();
    if (aygit_acik_) return true;
    // SDL would take SIGINT and SIGTERM for quit events that nothing here reads; the program
    // answers them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eksik_cikis_ = secilen_cikis_;  // no output at all, the chosen one neither
        return false;
    }
    constexpr int IZIN = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    std::string hedef = hedef_cikis();
    int sonuc = Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, tampon_kare_,
                                    hedef.empty() ? nullptr : hedef.c_str(), IZIN);
    // Listed but not to be opened (gone a moment ago, held by another program): the default.
    if (sonuc != 0 && !hedef.empty()) {
        eksik_cikis_ = secilen_cikis_;
        hedef.clear();
        sonuc = Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, tampon_kare_, nullptr, IZIN);
    }
    if (sonuc != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    acik_cikis_ = hedef;
    Mix_Init(MIX_INIT_MP3);
    // The device may have taken another rate or channel count; the sample format stays, since
    // SDL converts it, but the fades only touch the 16-bit samples they know.
    Uint16 bicim = 0;
    Mix_QuerySpec(&hiz_, &bicim, &kanal_);
    s16_ = bicim == AUDIO_S16SYS && kanal_ > 0;
    gecis_.uzunluk_ayarla(hiz_ * GECIS_MS / 1000);
    // The new device's audio thread asks for its priority with its first buffer.
    oncelik_ = -1;
    Mix_SetPostMix(&SdlMci::cikis_geldi, this);
    // The audio subsystem brings SDL's event queue up with it; no video is needed to watch it.
    SDL_AddEventWatch(&SdlMci::aygit_olayi, this);
    aygit_acik_ = true;
    return true;
}

void SdlMci::ses_aygitini_kapat() {
    SDL_DelEventWatch(&SdlMci::aygit_olayi, this);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    aygit_acik_ = false;
}

std::string SdlMci::hedef_cikis() {
    std::string hedef;
    if (!secilen_cikis_.empty()) {
        const std::vector<std::string> liste = aygit_listesi_ ? aygit_listesi_() : sdl_cikislari();
        if (std::find(liste.begin(), liste.end(), secilen_cikis_) != liste.end())
            hedef = secilen_cikis_;
    }
    eksik_cikis_ = hedef.empty() ? secilen_cikis_ : std::string();
    return hedef;
}

void SdlMci::yanlis_aygiti_kapat() {
    if (hedef_cikis() == acik_cikis_) return;
    // The loaded sounds were decoded for the old device's format; their aliases go with it.
    Mix_HaltMusic();
    gecis_.birak();
    for (auto& [ad, aygit] : aygitlar_) Mix_FreeMusic(aygit.muzik);
    aygitlar_.clear();
    calan_.clear();
    muzikleri_birak();
    ses_aygitini_kapat();
}

int SdlMci::aygit_olayi(void* veri, SDL_Event* olay) {
    if ((olay->type == SDL_AUDIODEVICEADDED || olay->type == SDL_AUDIODEVICEREMOVED) &&
        olay->adevice.iscapture == 0) {
        auto& mci = *static_cast<SdlMci*>(veri);
        {
            std::lock_guard kilit(mci.olay_kilidi_);
            mci.liste_degisti_ = true;
        }
        mci.olay_.notify_one();
    }
    return 1;
}

void SdlMci::olaylari_izle() {
    std::unique_lock kilit(olay_kilidi_);
    for (;;) {
        olay_.wait(kilit, [this] { return liste_degisti_ || bitti_; });
        if (bitti_) return;
        liste_degisti_ = false;
        kilit.unlock();
        acik_aygiti_denetle();
        kilit.lock();
    }
}

// What the device check does to an open device, without opening a closed one.
void SdlMci::acik_aygiti_denetle() {
    std::lock_guard kilit(kilit_);
    if (!aygit_acik_) return;
    // Read: nothing else takes them from the queue.
    SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
    if (!acik_cikis_.empty() || (Mix_PlayingMusic() == 0 && Mix_Playing(-1) == 0))
        yanlis_aygiti_kapat();
    if (!aygit_acik_) ses_aygitini_ac();
}

void SdlMci::yumusak_sustur() {
    // A sound that has ended leaves silence: nothing to fade.
    if (Mix_PlayingMusic() != 0) gecis_.sondur(SONDURME_SINIRI);
    Mix_HaltMusic();
    gecis_.birak();
}

void SdlMci::cikisi_gozle(CikisGozlemcisi gozlemci) {
    std::lock_guard kilit(gozlem_kilidi_);
    gozlemci_ = std::move(gozlemci);
}

void SdlMci::cikis_geldi(void* veri, Uint8* akis, int bayt) {
    auto& mci = *static_cast<SdlMci*>(veri);
    // On the audio thread itself, once per device: refused, it plays at the ordinary priority.
    if (mci.oncelik_.load(std::memory_order_relaxed) < 0)
        mci.oncelik_ = static_cast<int>(ses_is_parcacigina_oncelik_iste());
    if (!mci.s16_) return;
    auto* ornekler = reinterpret_cast<std::int16_t*>(akis);
    const int kare = bayt / (static_cast<int>(sizeof(std::int16_t)) * mci.kanal_);
    mci.gecis_.isle(ornekler, kare, mci.kanal_);
    std::lock_guard kilit(mci.gozlem_kilidi_);
    if (mci.gozlemci_) mci.gozlemci_({ornekler, kare, mci.kanal_, mci.hiz_});
}

int SdlMci::muzik_ac(const std::string& komut) {
    std::string yol, tip, ad;
    if (!acma_komutu(komut, yol, tip, ad)) return MCI_KOMUT_TANINMADI;
    if (!tip.empty() && tip != "waveaudio" && tip != "mpegvideo") return MCI_AYGIT_YOK;
    {
        std::lock_guard kilit(kilit_);
        if (muzikler_.contains(ad)) return MCI_TAKMA_AD_KULLANIMDA;
        if (!tip.empty() && !tipe_uyar(tip, icerik_turu(yol))) return MCI_DOSYA_ACILAMADI;
        // A track never moves the device: that waits for a bell's open or the device check, so
        // music starting cannot cut a sound that plays.
        if (!aygit_acik_ && !ses_aygitini_ac()) return MCI_AYGIT_YOK;
        muzik_kanalini_hazirla();
    }
    // Decoded to the device's format, by content: WAV, MP3, OGG, FLAC, Opus with Debian's build.
    SDL_RWops* akis = SDL_RWFromFile(yol.c_str(), "rb");
    if (akis == nullptr) return MCI_DOSYA_ACILAMADI;
    Mix_Chunk* parca = Mix_LoadWAV_RW(akis, SDL_TRUE);
    if (parca == nullptr) return MCI_DOSYA_ACILAMADI;
    std::lock_guard kilit(kilit_);
    if (!aygit_acik_ || muzikler_.contains(ad)) {
        Mix_FreeChunk(parca);
        return aygit_acik_ ? MCI_TAKMA_AD_KULLANIMDA : MCI_AYGIT_YOK;
    }
    muzikler_[ad] = MuzikParcasi{parca, 1000};
    return MCI_TAMAM;
}

MciYanit SdlMci::muzik_komutu(const std::vector<std::string>& k) {
    biten_muzikleri_birak();
    auto bulunan = muzikler_.find(k[1]);
    if (bulunan == muzikler_.end()) return {MCI_TAKMA_AD_YOK, {}};
    const std::string& ad = bulunan->first;
    MuzikParcasi& m = bulunan->second;
    const bool calan = muzik_calan_ == ad && aygit_acik_;
    if (k.size() == 5 && k[0] == "setaudio" && k[2] == "volume" && k[3] == "to") {
        int hacim = 0;
        const auto [son, hata] = std::from_chars(k[4].data(), k[4].data() + k[4].size(), hacim);
        if (hata != std::errc{} || son != k[4].data() + k[4].size() || hacim < 0 || hacim > 1000)
            return {MCI_KOMUT_TANINMADI, {}};
        m.hacim = hacim;
        if (calan) Mix_Volume(MUZIK_KANALI, mikser_hacmi(hacim));
        return {MCI_TAMAM, {}};
    }
    if (k.size() == 2 && k[0] == "play") {
        if (!aygit_acik_) return {MCI_AYGIT_YOK, {}};
        Mix_Volume(MUZIK_KANALI, mikser_hacmi(m.hacim));
        if (Mix_PlayChannel(MUZIK_KANALI, m.parca, 0) < 0) return {MCI_AYGIT_YOK, {}};
        muzik_calan_ = ad;
        return {MCI_TAMAM, {}};
    }
    if (k.size() == 2 && (k[0] == "stop" || k[0] == "close")) {
        // A short fade, as a bell's cut has; the chunk is freed once the channel has left it.
        if (calan && Mix_Playing(MUZIK_KANALI) != 0) Mix_FadeOutChannel(MUZIK_KANALI, GECIS_MS);
        if (muzik_calan_ == ad) muzik_calan_.clear();
        if (k[0] == "close") {
            birakilacak_.push_back(m.parca);
            muzikler_.erase(bulunan);
        }
        return {MCI_TAMAM, {}};
    }
    if (k.size() == 3 && k[0] == "status" && k[2] == "mode") {
        const bool caliyor =
            calan && Mix_Playing(MUZIK_KANALI) != 0 && Mix_GetChunk(MUZIK_KANALI) == m.parca;
        return {MCI_TAMAM, caliyor ? "playing" : "stopped"};
    }
    return {MCI_KOMUT_TANINMADI, {}};
}

bool SdlMci::sondur(const std::string& ad, std::chrono::milliseconds sure) {
    std::lock_guard kilit(kilit_);
    if (muzik_calan_ != ad || !aygit_acik_) return muzik_adi(ad);
    if (Mix_Playing(MUZIK_KANALI) != 0)
        Mix_FadeOutChannel(MUZIK_KANALI, static_cast<int>(std::max<long long>(1, sure.count())));
    return true;
}

// The bells use the music stream alone; the channel is kept from any other chunk.
void SdlMci::muzik_kanalini_hazirla() {
    if (Mix_AllocateChannels(-1) < MUZIK_KANALI + 1) Mix_AllocateChannels(MUZIK_KANALI + 1);
    Mix_ReserveChannels(MUZIK_KANALI + 1);
}

void SdlMci::biten_muzikleri_birak() {
    const bool calisiyor = aygit_acik_ && Mix_Playing(MUZIK_KANALI) != 0;
    Mix_Chunk* karisan = calisiyor ? Mix_GetChunk(MUZIK_KANALI) : nullptr;
    std::erase_if(birakilacak_, [karisan](Mix_Chunk* p) {
        if (p == karisan) return false;
        Mix_FreeChunk(p);
        return true;
    });
}

void SdlMci::muzikleri_birak() {
    Mix_HaltChannel(-1);
    for (auto& [ad, m] : muzikler_) Mix_FreeChunk(m.parca);
    for (Mix_Chunk* p : birakilacak_) Mix_FreeChunk(p);
    muzikler_.clear();
    birakilacak_.clear();
    muzik_calan_.clear();
}

// Debian's SDL2_mixer decodes these with libmpg123, libvorbisfile, libFLAC and libopusfile.
std::vector<std::string> muzik_uzantilari() {
    return {".mp3", ".wav", ".ogg", ".oga", ".flac", ".opus"};
}

MciServisi& platform_mci_servisi() {
    static SdlMci servis;
    return servis;
}

}  // namespace vz
