#pragma once

#include <string>

namespace vz {

// A whole number written in decimal, optionally signed and surrounded by blanks ("90", " -5 ").
// Anything else raises std::invalid_argument naming the text; out of range raises
// std::out_of_range.
int tam_sayi(const std::string& metin);

}  // namespace vz
