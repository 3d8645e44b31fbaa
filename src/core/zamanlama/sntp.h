#pragma once
// The client side of SNTP: the request a client sends, and the checks an answer must pass before
// its timestamps are believed. No sockets here: the program's network layer carries the bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vz {

// An NTP timestamp: seconds since 1900-01-01 in the high 32 bits, the fraction in the low 32.
using NtpZamani = std::uint64_t;

constexpr std::size_t SNTP_PAKET_BOYU = 48;

// The NTP timestamp of a moment given in nanoseconds since 1970 (the system clock).
NtpZamani ntp_zamani(std::int64_t unix_ns);

// A client request (version 4, mode 3) whose transmit timestamp is `gonderme`. The server copies
// it into its answer's origin field, which ties the answer to this request; the caller fills its
// low bits with chance so that a stray or forged packet does not match.
std::vector<std::uint8_t> sntp_istegi(NtpZamani gonderme);

// One measurement from one answer.
struct SntpOrnegi {
    double fark_sn = 0;         // server's clock minus ours
    double gidis_donus_sn = 0;  // the round trip, the server's own time taken out
    int stratum = 0;
};

// Why an answer was not believed.
struct SntpReddi {
    std::string neden;            // in lower-case Turkish, to be put into a sentence
    bool sunucuyu_birak = false;  // kiss-o'-death RATE, DENY or RSTR: ask this server no more
};

struct SntpCozumu {
    std::optional<SntpOrnegi> ornek;  // set when the answer passed every check
    SntpReddi ret;                    // otherwise why not
};

// The longest round trip believed: an answer slower than this says little about the time.
constexpr double EN_UZUN_GIDIS_DONUS_SN = 4.0;

// Checks `yanit` to the request sent at `gonderme` (T1) and received at `alma` (T4, same clock),
// and computes offset and round trip: ((T2 − T1) + (T3 − T4)) / 2 and (T4 − T1) − (T3 − T2).
// Differences are taken modulo 2^32 seconds, so the era rollover of 2036 does not matter.
SntpCozumu sntp_yanitini_coz(std::span<const std::uint8_t> yanit, NtpZamani gonderme,
                             NtpZamani alma);

}  // namespace vz
