#include "ortak/muzik_ayarlari.h"

#include <exception>

#include "ortak/sayi.h"

namespace vz {

std::optional<bool> muzik_ayari_gecerli(const std::string& anahtar, const std::string& deger) {
    if (anahtar == MUZIK_ACIK_AYARI || anahtar == MUZIK_KARISIK_AYARI)
        return deger == "0" || deger == "1";
    if (anahtar == MUZIK_SEVIYESI_AYARI) {
        try {
            const int n = tam_sayi(deger);
            return n >= 0 && n <= 100;
        } catch (const std::exception&) {
            return false;
        }
    }
    // Any folder the user chose (the page says when it is missing); one line, no NUL.
    if (anahtar == MUZIK_KLASORU_AYARI)
        return deger.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
    return std::nullopt;
}

}  // namespace vz
