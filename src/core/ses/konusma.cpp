/*
 * Checks text before it is spoken and stores the spoken samples as a 16-bit mono WAV file.
 * metni_denetle refuses text that is blank, longer than the limit, not valid UTF-8, or holds
 * control characters. wav_yaz builds the whole file in memory, writes it to a ".yaziliyor" file
 * beside the target and renames that over the target; on any failure it removes the temporary file
 * and raises Yazilamadi.
 */
#include "ses/konusma.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace vz::konusma {

namespace {

bool utf8_mi(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80           ? 0
                   : (c >> 5) == 0x6  ? 1
                   : (c >> 4) == 0xE  ? 2
                   : (c >> 3) == 0x1E ? 3
                                      : 9;
        // n counts continuation bytes, and 9 marks a byte no sequence starts with. For "ç" (0xC3
        // 0xA7), n is 1, the next byte's top bits are 10, and i moves on by 2; a sequence cut off
        // by the end of the string fails.
        if (n == 9 || i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        // Control characters other than line breaks and tabs have no place in speech.
        if (n == 0 && c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
        i += n + 1;
    }
    return true;
}

// Writes the low `bayt` bytes, least significant first; 16 in 4 bytes gives 10 00 00 00.
void le_yaz(std::string& b, std::uint32_t d, int bayt) {
    for (int i = 0; i < bayt; ++i) b.push_back(static_cast<char>((d >> (8 * i)) & 0xFF));
}

}  // namespace

void metni_denetle(const std::string& metin) {
    if (metin.find_first_not_of(" \t\r\n") == std::string::npos)
        throw KonusmaHatasi(KonusmaHatasi::Tur::Metin, "Seslendirilecek metin boş.");
    if (metin.size() > EN_UZUN_KONUSMA_METNI)
        throw KonusmaHatasi(KonusmaHatasi::Tur::Metin, "Metin seslendirmek için çok uzun: en çok " +
                                                           std::to_string(EN_UZUN_KONUSMA_METNI) +
                                                           " bayt olabilir. Metni kısaltın.");
    if (!utf8_mi(metin))
        throw KonusmaHatasi(KonusmaHatasi::Tur::Metin,
                            "Metinde seslendirilemeyen karakterler var.");
}

void wav_yaz(const fs::path& hedef, const short* ornekler, std::size_t sayi, int hiz) {
    // Each sample takes two bytes; the RIFF size below adds the 36 header bytes that follow the
    // RIFF size field.
    const auto veri = static_cast<std::uint32_t>(sayi * 2);
    std::string b;
    b.reserve(44 + veri);
    b += "RIFF";
    le_yaz(b, 36 + veri, 4);
    b += "WAVEfmt ";
    le_yaz(b, 16, 4);
    le_yaz(b, 1, 2);  // PCM
    le_yaz(b, 1, 2);  // mono
    le_yaz(b, static_cast<std::uint32_t>(hiz), 4);
    // Bytes per second is the rate times 2 bytes per frame, so 22050 Hz gives 44100.
    le_yaz(b, static_cast<std::uint32_t>(hiz) * 2, 4);
    le_yaz(b, 2, 2);
    le_yaz(b, 16, 2);
    b += "data";
    le_yaz(b, veri, 4);
    // The unsigned cast keeps a negative sample's bit pattern.
    for (std::size_t i = 0; i < sayi; ++i) le_yaz(b, static_cast<std::uint16_t>(ornekler[i]), 2);

    fs::path gecici = hedef;
    gecici += ".yaziliyor";
    const auto basarisiz = [&](int kod) {
        std::error_code yok;
        fs::remove(gecici, yok);
        const std::string neden = kod == ENOSPC ? "diskte yer kalmadı"
                                  : kod == EACCES || kod == EPERM
                                      ? "klasöre yazma izni yok"
                                      : std::generic_category().message(kod);
        throw KonusmaHatasi(
            KonusmaHatasi::Tur::Yazilamadi,
            "Seslendirilen anons kaydedilemedi (" + neden + "): " + hedef.filename().string());
    };
    // Cleared so a stream failure that sets no errno reports EIO rather than an older code.
    errno = 0;
    {
        std::ofstream akis(gecici, std::ios::binary | std::ios::trunc);
        if (!akis) basarisiz(errno ? errno : EIO);
        akis.write(b.data(), static_cast<std::streamsize>(b.size()));
        akis.close();
        if (!akis) basarisiz(errno ? errno : EIO);
    }
    std::error_code hata;
    fs::rename(gecici, hedef, hata);
    if (hata) basarisiz(hata.value());
}

}  // namespace vz::konusma
