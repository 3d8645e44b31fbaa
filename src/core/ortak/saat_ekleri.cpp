#include "ortak/saat_ekleri.h"

namespace vz {

namespace {

struct Ekler {
    const char* yonelme;
    const char* bulunma;
};

// The endings of the last word of a number as it is read: sıfır, bir … dokuz; on … elli.
constexpr Ekler BIRLER[] = {{"a", "da"}, {"e", "de"},  {"ye", "de"}, {"e", "te"}, {"e", "te"},
                            {"e", "te"}, {"ya", "da"}, {"ye", "de"}, {"e", "de"}, {"a", "da"}};
constexpr Ekler ONLAR[] = {{"a", "da"}, {"a", "da"}, {"ye", "de"},
                           {"a", "da"}, {"a", "ta"}, {"ye", "de"}};

Ekler ekleri(const std::string& saat) {
    // A text that is not "HH:MM" keeps the commonest ending rather than none.
    if (saat.size() != 5 || saat[2] != ':') return BIRLER[1];
    auto rakam = [&](size_t i) { return saat[i] >= '0' && saat[i] <= '9' ? saat[i] - '0' : 0; };
    const int dakika = rakam(3) * 10 + rakam(4);
    const int sayi = dakika != 0 ? dakika : rakam(0) * 10 + rakam(1);
    if (sayi % 10 != 0) return BIRLER[sayi % 10];
    return ONLAR[(sayi / 10) % 6];
}

}  // namespace

std::string saate(const std::string& saat) { return saat + "'" + ekleri(saat).yonelme; }

std::string saatte(const std::string& saat) { return saat + "'" + ekleri(saat).bulunma; }

}  // namespace vz
