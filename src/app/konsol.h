#pragma once
// Text for the user who started the program from a terminal. Each platform has its own file: a
// plain write elsewhere; on Windows, where a windowed program has no console of its own, the
// console of the program that started it, or a message box when there is none.

#include <string>

namespace vz {

// Writes UTF-8 text to standard output, or to standard error when `hata`.
void konsola_yaz(const std::string& metin, bool hata);

}  // namespace vz
