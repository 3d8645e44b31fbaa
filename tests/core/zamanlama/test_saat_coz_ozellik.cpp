// The typed-time parser against a million generated inputs: random bytes, random UTF-8 text of
// the kind a text box hands over (Turkish letters, digits of other scripts, odd spaces), and
// times written in every accepted way, some out of range or slightly broken. Nothing crashes,
// every outcome is one of the three, and where the input was built from a known time the outcome
// is that time. The generator is seeded with a fixed number, so every run sees the same inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "zamanlama/saat_coz.h"

using vz::saat_coz;

namespace {

constexpr std::uint64_t TOHUM = 20260512;
constexpr int GIRDI_SAYISI = 1'000'000;

// Raw 64-bit draws of the standard engine, whose sequence the standard fixes; the library's
// distributions may differ between implementations, so they are not used.
class Uretec {
  public:
    explicit Uretec(std::uint64_t tohum) : motor_(tohum) {}
    // A number from 0 to n - 1.
    std::uint64_t sayi(std::uint64_t n) { return motor_() % n; }
    bool yazi_tura() { return sayi(2) == 0; }
    template <typename T, size_t N>
    const T& sec(const T (&secenekler)[N]) {
        return secenekler[sayi(N)];
    }

  private:
    std::mt19937_64 motor_;
};

std::string utf8(char32_t k) {
    std::string s;
    if (k < 0x80) {
        s += static_cast<char>(k);
    } else if (k < 0x800) {
        s += static_cast<char>(0xC0 | (k >> 6));
        s += static_cast<char>(0x80 | (k & 0x3F));
    } else if (k < 0x10000) {
        s += static_cast<char>(0xE0 | (k >> 12));
        s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (k & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (k >> 18));
        s += static_cast<char>(0x80 | ((k >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (k & 0x3F));
    }
    return s;
}

bool bosluk(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool rakam(char c) { return c >= '0' && c <= '9'; }

// Characters a time box may hold: ASCII digits and separators, blanks of every kind, Turkish
// letters, digits of other scripts (Arabic-Indic, Persian, Devanagari, full-width), look-alike
// colons and dots, an emoji.
const char32_t ILGINC[] = {
    U'0',  U'1',  U'2',  U'3',  U'5',      U'8',      U'9',      U':',      U'.',      U' ',  U'\t',
    U'\n', U'\r', U'\v', U'\f', U'+',      U'-',      U',',      U'/',      U'_',      U'e',  U'x',
    U'\0', U'ç',  U'ğ',  U'ı',  U'İ',      U'ö',      U'ş',      U'ü',      U'Ç',      U'Ğ',  U'Ö',
    U'Ş',  U'Ü',  U'٠',  U'٨',  U'٣',      U'۸',      U'۵',      U'८',      U'३',      U'０', U'８',
    U'：', U'．', U'꞉',  U'∶',  U'\u00A0', U'\u2007', U'\u3000', U'\u200B', U'\uFEFF', U'🔔'};

std::string rastgele_baytlar(Uretec& u) {
    std::string s(u.sayi(13), '\0');
    for (char& c : s) c = static_cast<char>(u.sayi(256));
    return s;
}

std::string rastgele_metin(Uretec& u) {
    std::string s;
    for (auto n = u.sayi(11); n > 0; --n) {
        // Mostly the interesting characters, sometimes any code point outside the surrogates.
        char32_t k = u.sayi(4) ? u.sec(ILGINC) : static_cast<char32_t>(u.sayi(0x110000));
        if (k >= 0xD800 && k <= 0xDFFF) k = U'\uFFFD';
        s += utf8(k);
    }
    return s;
}

// A number written as a user might: an optional sign, leading zeros, and mostly a small value,
// sometimes one far too long for any integer type.
std::string sayi_yaz(Uretec& u, std::uint64_t deger, bool& eksi) {
    std::string s;
    eksi = u.sayi(8) == 0;
    if (eksi)
        s += '-';
    else if (u.sayi(8) == 0)
        s += '+';
    s.append(u.sayi(4) == 0 ? u.sayi(25) : 0, '0');
    return s + std::to_string(deger);
}

std::uint64_t sayi_sec(Uretec& u, std::uint64_t olagan) {
    switch (u.sayi(10)) {
        case 0:
            return u.sayi(1000);
        case 1:
            return u.sayi(UINT64_MAX);
        default:
            return u.sayi(olagan);
    }
}

// Spaces anywhere and ASCII blanks at the ends, none of which change the time.
std::string suslu(Uretec& u, const std::string& cekirdek) {
    const char kenar[] = {' ', '\t', '\n', '\r', '\v', '\f'};
    std::string s;
    for (auto n = u.sayi(3); n > 0; --n) s += u.sec(kenar);
    for (char c : cekirdek) {
        if (u.sayi(6) == 0) s += ' ';
        s += c;
    }
    for (auto n = u.sayi(3); n > 0; --n) s += u.sec(kenar);
    return s;
}

std::optional<std::string> hhmm(std::uint64_t saat, std::uint64_t dakika) {
    if (saat > 23 || dakika > 59) return std::nullopt;
    char metin[6];
    std::snprintf(metin, sizeof metin, "%02d:%02d", static_cast<int>(saat),
                  static_cast<int>(dakika));
    return std::string(metin);
}

struct Girdi {
    std::string metin;
    std::optional<std::optional<std::string>> beklenen;  // set when the outcome is known
};

// Hour and minute around a separator, ":" or ".": the time when both are in range.
Girdi ayracli(Uretec& u) {
    const std::uint64_t saat = sayi_sec(u, 30), dakika = sayi_sec(u, 75);
    bool saat_eksi, dakika_eksi;
    const std::string metin = sayi_yaz(u, saat, saat_eksi) + (u.yazi_tura() ? ':' : '.') +
                              sayi_yaz(u, dakika, dakika_eksi);
    // "-0" reads as 0; any other negative value is out of range.
    const bool gecerli = (!saat_eksi || saat == 0) && (!dakika_eksi || dakika == 0);
    return {suslu(u, metin), gecerli ? hhmm(saat, dakika) : std::nullopt};
}

// Digits alone: short ones are padded on the left to four, then the first two are the hour and
// all the rest the minute.
Girdi yalniz_rakam(Uretec& u) {
    std::string rakamlar;
    for (auto n = 1 + u.sayi(u.sayi(5) == 0 ? 12 : 4); n > 0; --n)
        rakamlar += static_cast<char>('0' + u.sayi(10));
    std::string dolgulu =
        std::string(rakamlar.size() < 4 ? 4 - rakamlar.size() : 0, '0') + rakamlar;
    const std::uint64_t saat = std::stoull(dolgulu.substr(0, 2));
    const std::string geri = dolgulu.substr(2);
    const size_t ilk = geri.find_first_not_of('0');
    const std::string anlamli = ilk == std::string::npos ? "0" : geri.substr(ilk);
    const std::uint64_t dakika = anlamli.size() > 2 ? 100 : std::stoull(anlamli);
    return {suslu(u, rakamlar), hhmm(saat, dakika)};
}

// A time written as above with one character put in, replaced or removed: whatever comes of it
// must still be one of the three outcomes.
Girdi bozuk(Uretec& u) {
    std::string s = yalniz_rakam(u).metin;
    if (u.yazi_tura()) s = ayracli(u).metin;
    const size_t yer = u.sayi(s.size() + 1);
    switch (u.sayi(3)) {
        case 0:
            s.insert(yer, utf8(u.sec(ILGINC)));
            break;
        case 1:
            if (yer < s.size()) s.replace(yer, 1, utf8(u.sec(ILGINC)));
            break;
        default:
            if (yer < s.size()) s.erase(yer, 1);
    }
    return {s, std::nullopt};
}

// The outcome is nothing, the empty text for a blank input, or a time HH:MM in range.
bool uc_sonuctan_biri(const std::string& girdi, const std::optional<std::string>& sonuc) {
    if (!sonuc) return true;
    const bool bos_girdi = std::all_of(girdi.begin(), girdi.end(), bosluk);
    if (sonuc->empty()) return bos_girdi;
    const std::string& s = *sonuc;
    return !bos_girdi && s.size() == 5 && rakam(s[0]) && rakam(s[1]) && s[2] == ':' &&
           rakam(s[3]) && rakam(s[4]) && s.substr(0, 2) <= "23" && s.substr(3) <= "59";
}

std::string goster(const std::optional<std::string>& s) { return s ? "'" + *s + "'" : "nothing"; }

}  // namespace

TEST(SaatCozOzellik, MilyonGirdininHepsiUcSonuctanBirineVarir) {
    std::printf("saat_coz: %d inputs from seed %llu\n", GIRDI_SAYISI,
                static_cast<unsigned long long>(TOHUM));
    Uretec u(TOHUM);
    int saat = 0, bos = 0, gecersiz = 0, hata = 0;
    for (int i = 0; i < GIRDI_SAYISI && hata < 10; ++i) {
        Girdi g;
        switch (i % 5) {
            case 0:
                g = {rastgele_baytlar(u), std::nullopt};
                break;
            case 1:
                g = {rastgele_metin(u), std::nullopt};
                break;
            case 2:
                g = ayracli(u);
                break;
            case 3:
                g = yalniz_rakam(u);
                break;
            default:
                g = bozuk(u);
        }
        const std::optional<std::string> sonuc = saat_coz(g.metin);
        const auto bildir = [&](const std::string& neden) {
            ADD_FAILURE() << "input #" << i << " '" << g.metin << "': " << goster(sonuc) << neden;
            ++hata;
        };
        if (!uc_sonuctan_biri(g.metin, sonuc)) bildir(", which is none of the three outcomes");
        if (g.beklenen && sonuc != *g.beklenen) bildir(", expected " + goster(*g.beklenen));
        // A time the parser wrote reads back as itself.
        if (sonuc && !sonuc->empty() && saat_coz(*sonuc) != sonuc) bildir(" does not read back");
        (!sonuc ? gecersiz : sonuc->empty() ? bos : saat)++;
    }
    std::printf("saat_coz: %d times, %d empty, %d invalid\n", saat, bos, gecersiz);
}
