/*
 * Turns a typed time into "HH:MM": it trims, reads '.' as ':', drops inner spaces and gives a bare
 * run of digits a colon before its last two, then checks hour 0..23 and minute 0..59.
 */
#include "zamanlama/saat_coz.h"

#include <algorithm>
#include <cstdio>

namespace vz {

namespace {

bool rakam(char c) { return c >= '0' && c <= '9'; }

// Trims spaces and the control characters tab through carriage return at both ends.
std::string kirp(const std::string& metin) {
    const auto bosluk = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t bas = 0, son = metin.size();
    while (bas < son && bosluk(static_cast<unsigned char>(metin[bas]))) ++bas;
    while (son > bas && bosluk(static_cast<unsigned char>(metin[son - 1]))) --son;
    return metin.substr(bas, son - bas);
}

// An optional sign and at least one digit. Values too long to matter read as out of range.
std::optional<long> tam_sayi_oku(const std::string& parca) {
    size_t i = 0;
    bool eksi = false;
    if (i < parca.size() && (parca[i] == '+' || parca[i] == '-')) eksi = parca[i++] == '-';
    if (i == parca.size()) return std::nullopt;
    long deger = 0;
    for (; i < parca.size(); ++i) {
        if (!rakam(parca[i])) return std::nullopt;
        // Clamping at a million keeps long digit runs from overflowing; any such value fails the
        // range check.
        deger = std::min(deger * 10 + (parca[i] - '0'), 1000000L);
    }
    return eksi ? -deger : deger;
}

}  // namespace

std::optional<std::string> saat_coz(const std::optional<std::string>& ham) {
    std::string metin = kirp(ham.value_or(""));
    std::replace(metin.begin(), metin.end(), '.', ':');
    std::erase(metin, ' ');
    if (metin.empty()) return std::string();

    // Example: "830" is padded to "0830" and becomes "08:30", "5" becomes "00:05"; five digits
    // such as "12345" give minute 345 and are refused.
    if (std::all_of(metin.begin(), metin.end(), rakam)) {
        if (metin.size() < 4) metin.insert(0, 4 - metin.size(), '0');
        metin.insert(2, ":");
    }
    const size_t iki_nokta = metin.find(':');
    if (iki_nokta == std::string::npos || metin.find(':', iki_nokta + 1) != std::string::npos)
        return std::nullopt;
    const auto saat = tam_sayi_oku(metin.substr(0, iki_nokta));
    const auto dakika = tam_sayi_oku(metin.substr(iki_nokta + 1));
    if (!saat || !dakika || *saat < 0 || *saat > 23 || *dakika < 0 || *dakika > 59)
        return std::nullopt;
    char sonuc[8];
    std::snprintf(sonuc, sizeof sonuc, "%02ld:%02ld", *saat, *dakika);
    return std::string(sonuc);
}

}  // namespace vz
