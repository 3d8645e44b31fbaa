/*
 * Parses and checks the clock-check settings. A time-server list is split into words at blanks,
 * commas and semicolons, and each word becomes a host and a port; sunucu_metni writes a server
 * back in a form the parser reads again. saat_ayari_gecerli hands each key to the check of its
 * value.
 */
#include "ortak/saat_ayarlari.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vz {

namespace {

// A plain decimal whole number, optionally with a minus sign, of at most nine digits.
std::optional<long long> tam_sayi(const std::string& m) {
    const std::size_t bas = m.starts_with('-') ? 1 : 0;
    // Nine digits at most keep d far inside long long. A lone "-" or empty text is refused, and
    // "+5" fails because '+' is no digit; "-42" gives bas 1, d 42, result -42.
    if (m.size() == bas || m.size() - bas > 9) return std::nullopt;
    long long d = 0;
    for (std::size_t i = bas; i < m.size(); ++i) {
        if (m[i] < '0' || m[i] > '9') return std::nullopt;
        d = d * 10 + (m[i] - '0');
    }
    return bas ? -d : d;
}

bool ad_karakteri(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

std::optional<SaatSunucusu> sunucu_coz(const std::string& kelime) {
    SaatSunucusu s;
    std::string ad = kelime;
    std::string port;
    // "[::1]:123" and a bare IPv6 address; otherwise the last colon parts off the port.
    if (kelime.starts_with('[')) {
        const auto kapanis = kelime.find(']');
        if (kapanis == std::string::npos) return std::nullopt;
        ad = kelime.substr(1, kapanis - 1);
        const std::string kalan = kelime.substr(kapanis + 1);
        if (!kalan.empty()) {
            if (!kalan.starts_with(':')) return std::nullopt;
            port = kalan.substr(1);
        }
        if (ad.empty()) return std::nullopt;
        for (char c : ad)
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'))
                return std::nullopt;
    } else {
        const auto iki_nokta = kelime.find(':');
        if (iki_nokta != std::string::npos) {
            if (kelime.find(':', iki_nokta + 1) != std::string::npos) {
                port.clear();  // an IPv6 address without brackets has no port
                for (char c : kelime)
                    if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':'))
                        return std::nullopt;
            } else {
                ad = kelime.substr(0, iki_nokta);
                port = kelime.substr(iki_nokta + 1);
            }
        }
        // 253 is the longest DNS name; a leading dot or hyphen is refused.
        if (ad.empty() || ad.size() > 253 || ad.front() == '.' || ad.front() == '-')
            return std::nullopt;
        // The character check runs for plain names and host:port words. A bare IPv6 word never
        // passes the last test, because ad holds the whole word while the prefix stops at its
        // first colon, so the hex check above is its only check.
        if (iki_nokta == std::string::npos || !port.empty() || ad == kelime.substr(0, iki_nokta))
            for (char c : ad)
                if (!ad_karakteri(c) && c != ':') return std::nullopt;
    }
    // "host:" leaves an empty port, which tam_sayi refuses, so a trailing colon with no number
    // fails the word instead of meaning port 123.
    if (!port.empty() || kelime.ends_with(':')) {
        const std::optional<long long> p = tam_sayi(port);
        if (!p || *p < 1 || *p > 65535) return std::nullopt;
        s.port = static_cast<std::uint16_t>(*p);
    }
    s.ad = ad;
    return s;
}

// A date in the exact YYYY-MM-DD form with a month and a day in range.
bool tarih_mi(const std::string& t) {
    int y = 0, a = 0, g = 0;
    char fazla = 0;
    // A trailing %c makes sscanf count 4 when text follows the day, so only 3 passes; the length
    // of 10 and the dashes at 4 and 7 pin the layout.
    return t.size() == 10 && std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &a, &g, &fazla) == 3 &&
           t[4] == '-' && t[7] == '-' && a >= 1 && a <= 12 && g >= 1 && g <= 31;
}

}  // namespace

std::optional<std::vector<SaatSunucusu>> saat_sunuculari_coz(const std::string& metin) {
    std::vector<SaatSunucusu> liste;
    std::string kelime;
    const auto bitir = [&]() -> bool {
        if (kelime.empty()) return true;
        const std::optional<SaatSunucusu> s = sunucu_coz(kelime);
        kelime.clear();
        if (!s) return false;
        liste.push_back(*s);
        return true;
    };
    for (char c : metin) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == ';') {
            if (!bitir()) return std::nullopt;
        } else {
            kelime += c;
        }
    }
    // The last word has no separator after it and is finished here; empty words from doubled
    // separators were skipped, and no word or more than 16 refuses the text.
    if (!bitir() || liste.empty() || liste.size() > 16) return std::nullopt;
    return liste;
}

std::string sunucu_metni(const SaatSunucusu& s) {
    // An IPv6 name is bracketed only when a port follows, so "::1" on 124 becomes "[::1]:124";
    // both forms parse back to the same server.
    if (s.port == 123) return s.ad;
    const bool ipv6 = s.ad.find(':') != std::string::npos;
    return (ipv6 ? "[" + s.ad + "]" : s.ad) + ":" + std::to_string(s.port);
}

std::optional<bool> saat_ayari_gecerli(const std::string& anahtar, const std::string& d) {
    if (anahtar == AYAR_SAAT_SUNUCULARI) return saat_sunuculari_coz(d).has_value();
    if (anahtar == AYAR_SAAT_DENETIMI || anahtar == AYAR_DOGRU_SAATLE_CAL)
        return d == "0" || d == "1";
    if (anahtar == AYAR_ZIL_SAATI_DUZELTMESI) {
        const std::optional<long long> s = tam_sayi(d);
        // "900" and "-900" pass, "901" fails.
        return s && std::llabs(*s) <= static_cast<long long>(EN_BUYUK_DUZELTME_SN);
    }
    if (anahtar == AYAR_SON_CALISMA) return tarih_mi(d);
    return std::nullopt;
}

}  // namespace vz
