/*
 * Writes text to standard error or output and flushes it at once.
 */
#include <cstdio>

#include "konsol.h"

namespace vz {

void konsola_yaz(const std::string& metin, bool hata) {
    std::FILE* akis = hata ? stderr : stdout;
    std::fwrite(metin.data(), 1, metin.size(), akis);
    std::fflush(akis);
}

}  // namespace vz
