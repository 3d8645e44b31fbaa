// Speech with espeak-ng's Turkish voice, through its library: the text is handed to the engine as
// a UTF-8 string with no markup or phoneme input enabled, and the samples come back to a callback.

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <vector>

#include "ses/konusma.h"

namespace vz {

namespace {

// The library keeps one global engine: one text at a time, set up once for the process.
std::mutex kilit;
int hiz = 0;  // the engine's sample rate, once it started; negative when it could not

struct Toplayici {
    std::vector<short> ornekler;
};

int topla(short* ornekler, int sayi, espeak_EVENT* olaylar) {
    if (ornekler && sayi > 0 && olaylar && olaylar->user_data)
        static_cast<Toplayici*>(olaylar->user_data)
            ->ornekler.insert(static_cast<Toplayici*>(olaylar->user_data)->ornekler.end(), ornekler,
                              ornekler + sayi);
    return 0;  // go on
}

const char* const SES_YOK_METNI =
    "Bu bilgisayarda Türkçe konuşma sesi bulunamadı (espeak-ng-data paketi kurulu değil). "
    "Paketi kurun ya da anons için kaydedilmiş bir ses dosyası seçin.";

// Starts the engine with the Turkish voice; false when there is none. Called under `kilit`.
bool hazirla() {
    if (hiz == 0) {
        // DONT_EXIT: a missing data folder must come back as an error, not end the program.
        hiz = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (hiz <= 0) {
            hiz = -1;
            return false;
        }
        espeak_SetSynthCallback(topla);
    }
    return hiz > 0 && espeak_SetVoiceByName("tr") == EE_OK;
}

}  // namespace

bool turkce_ses_var() {
    std::lock_guard k(kilit);
    return hazirla();
}

void turkce_seslendir(const std::string& metin, const std::filesystem::path& hedef) {
    konusma::metni_denetle(metin);
    Toplayici toplayici;
    int ornek_hizi = 0;
    {
        std::lock_guard k(kilit);
        if (!hazirla()) throw KonusmaHatasi(KonusmaHatasi::Tur::SesYok, SES_YOK_METNI);
        espeak_SetParameter(espeakRATE, 155, 0);
        const espeak_ERROR sonuc =
            espeak_Synth(metin.c_str(), metin.size() + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, &toplayici);
        if (sonuc == EE_OK) espeak_Synchronize();
        if (sonuc != EE_OK || toplayici.ornekler.empty())
            throw KonusmaHatasi(KonusmaHatasi::Tur::Motor,
                                "Metin seslendirilemedi: konuşma motoru ses üretmedi.");
        ornek_hizi = hiz;
    }
    konusma::wav_yaz(hedef, toplayici.ornekler.data(), toplayici.ornekler.size(), ornek_hizi);
}

}  // namespace vz
