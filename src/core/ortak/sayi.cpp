/*
 * Turns text into an int with std::from_chars after trimming blanks and one leading plus, and
 * raises on leftover text or a value out of range.
 */
#include "ortak/sayi.h"

#include <charconv>
#include <stdexcept>

namespace vz {

int tam_sayi(const std::string& metin) {
    const auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const char* bas = metin.data();
    const char* son = metin.data() + metin.size();
    while (bas < son && bosluk(*bas)) ++bas;
    while (son > bas && bosluk(son[-1])) --son;
    // from_chars takes no '+', so one is skipped, but not before '-': "+-5" stays refused.
    if (bas < son && *bas == '+' && son - bas > 1 && bas[1] != '-') ++bas;
    int deger = 0;
    const auto [kalan, hata] = std::from_chars(bas, son, deger);
    if (hata == std::errc::result_out_of_range)
        throw std::out_of_range("sayı çok büyük: '" + metin + "'");
    if (hata != std::errc{} || kalan != son || bas == son)
        throw std::invalid_argument("tam sayı değil: '" + metin + "'");
    return deger;
}

}  // namespace vz
