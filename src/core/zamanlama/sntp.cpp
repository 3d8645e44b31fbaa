/*
 * Builds SNTP client requests and judges the answers. ntp_zamani turns a system-clock reading into
 * the 32.32 fixed-point timestamp, and sntp_istegi puts it in the request's transmit field.
 * sntp_yanitini_coz checks the answer's header, the echo of that timestamp and the server's
 * timestamps in turn, and only then derives offset and round trip. Each refusal goes through red,
 * which can also mark the server as not to be asked again. The caller must pass the same gonderme
 * to both calls, since the echo is compared exactly.
 */
#include "zamanlama/sntp.h"

namespace vz {

namespace {

// Seconds from 1900-01-01 to 1970-01-01.
constexpr std::int64_t NTP_UNIX_FARKI = 2'208'988'800LL;

// Big-endian read of four bytes at i. The offsets used reach byte 47 at most, which the 48-byte
// size check keeps inside the span.
std::uint32_t oku32(std::span<const std::uint8_t> p, std::size_t i) {
    return (std::uint32_t{p[i]} << 24) | (std::uint32_t{p[i + 1]} << 16) |
           (std::uint32_t{p[i + 2]} << 8) | std::uint32_t{p[i + 3]};
}

NtpZamani oku64(std::span<const std::uint8_t> p, std::size_t i) {
    return (NtpZamani{oku32(p, i)} << 32) | oku32(p, i + 4);
}

// a − b in seconds, both NTP timestamps, within ±68 years of each other.
double fark(NtpZamani a, NtpZamani b) {
    // The unsigned subtraction wraps, and the signed cast reads the result as lying within ±2^31
    // seconds. Dividing by 2^32 scales the 32-bit fraction to seconds: a is 1.5 s after b gives
    // 0x1'8000'0000 / 2^32 = 1.5.
    return static_cast<double>(static_cast<std::int64_t>(a - b)) / 4294967296.0;
}

SntpCozumu red(std::string neden, bool birak = false) {
    SntpCozumu c;
    c.ret = {std::move(neden), birak};
    return c;
}

}  // namespace

NtpZamani ntp_zamani(std::int64_t unix_ns) {
    // Floors toward minus infinity so kalan is always 0 to 999,999,999: unix_ns = −1 gives seconds
    // −1 and kalan 999,999,999.
    const std::int64_t saniye = unix_ns / 1'000'000'000 - (unix_ns % 1'000'000'000 < 0 ? 1 : 0);
    const std::int64_t kalan = unix_ns - saniye * 1'000'000'000;
    // kalan is below 2^30, so shifting it by 32 fits in 64 bits; 500,000,000 ns becomes 2^31, half
    // of the fraction.
    const auto kesir =
        static_cast<std::uint64_t>((static_cast<std::uint64_t>(kalan) << 32) / 1'000'000'000U);
    return (static_cast<std::uint64_t>(saniye + NTP_UNIX_FARKI) << 32) | kesir;
}

std::vector<std::uint8_t> sntp_istegi(NtpZamani gonderme) {
    std::vector<std::uint8_t> p(SNTP_PAKET_BOYU, 0);
    p[0] = (0 << 6) | (4 << 3) | 3;  // no leap warning, version 4, client
    // Transmit timestamp in bytes 40–47, most significant byte first; every other field stays
    // zero.
    for (int i = 0; i < 8; ++i) p[40 + i] = static_cast<std::uint8_t>(gonderme >> (56 - 8 * i));
    return p;
}

SntpCozumu sntp_yanitini_coz(std::span<const std::uint8_t> p, NtpZamani gonderme, NtpZamani alma) {
    if (p.size() < SNTP_PAKET_BOYU) return red("yanıt eksik geldi");
    const int li = p[0] >> 6;
    const int surum = (p[0] >> 3) & 7;
    const int kip = p[0] & 7;
    const int stratum = p[1];
    if (kip != 4) return red("yanıt bir saat sunucusunun yanıtı değil");
    if (surum < 1 || surum > 4) return red("yanıtın sürümü tanınmıyor");
    // The server copies our transmit time into the origin field at 24, so only an exact match
    // belongs to this request.
    if (oku64(p, 24) != gonderme) return red("yanıt gönderilen isteğe ait değil");
    if (stratum == 0) {
        // Kiss-o'-death: the reference field holds four ASCII letters.
        std::string kod;
        // Only printable ASCII is kept, so a code with any other byte falls short of four letters
        // and counts as an unsynchronised server.
        for (std::size_t i = 12; i < 16; ++i)
            if (p[i] >= 0x20 && p[i] < 0x7f) kod += static_cast<char>(p[i]);
        if (kod.size() != 4) return red("sunucunun saati eşitlenmemiş");
        const bool birak = kod == "RATE" || kod == "DENY" || kod == "RSTR";
        return red("sunucu isteği geri çevirdi (" + kod + ")", birak);
    }
    if (stratum > 15) return red("sunucunun saati eşitlenmemiş");
    if (li == 3) return red("sunucunun saati eşitlenmemiş");
    const NtpZamani alindi = oku64(p, 32);    // T2
    const NtpZamani gonderdi = oku64(p, 40);  // T3
    if (gonderdi == 0 || alindi == 0) return red("yanıtta saat yok");
    // Example: T1 = 0, T2 = 10.05, T3 = 10.06, T4 = 0.04 gives a round trip of 0.04 − 0.01 = 0.03
    // s and an offset of (10.05 + 10.02) / 2 = 10.035 s.
    const double gidis_donus = fark(alma, gonderme) - fark(gonderdi, alindi);
    // An answer received before it was sent is refused; a round trip down to −1 ms passes and is
    // clamped to zero below.
    if (fark(alma, gonderme) < 0 || gidis_donus < -0.001 || gidis_donus > EN_UZUN_GIDIS_DONUS_SN)
        return red("yanıtın gidiş-dönüş süresi akla yatkın değil");
    SntpCozumu c;
    c.ornek = SntpOrnegi{(fark(alindi, gonderme) + fark(gonderdi, alma)) / 2,
                         gidis_donus < 0 ? 0 : gidis_donus, stratum};
    return c;
}

}  // namespace vz
