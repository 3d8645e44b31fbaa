#pragma once
// Holiday dates without the store: date texts, Turkey's fixed national holidays and the reading
// of iCalendar (.ics) files exported by school and public calendars.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// A holiday to store: one day (`bitis` equal to `tarih`) or a period, both ends included, as
// "YYYY-MM-DD" texts.
struct TatilDonemi {
    std::string tarih;
    std::string bitis;
    std::string aciklama;
    bool operator==(const TatilDonemi&) const = default;
};

// "YYYY-MM-DD" of a real calendar date, or nothing.
std::optional<std::chrono::sys_days> tarih_coz(std::string_view metin);
std::string tarih_yaz(std::chrono::sys_days gun);

// Days from `tarih` to `bitis`, both included; 0 when either is no date or `bitis` comes first.
int gun_sayisi(std::string_view tarih, std::string_view bitis);

// The fixed-date national holidays of `yil`, in date order. Religious holidays move every year
// and come only from a calendar file.
std::vector<TatilDonemi> resmi_tatiller(int yil);

// A period longer than this is taken for a mistake in the file: it would silence the bells for
// more than a school year.
inline constexpr int EN_UZUN_DONEM_GUN = 366;

// Larger files are refused before reading: a school calendar is a few kilobytes.
inline constexpr std::uintmax_t EN_BUYUK_TAKVIM_BAYT = 16 * 1024 * 1024;

struct TakvimOkumasi {
    // The all-day events in file order.
    std::vector<TatilDonemi> tatiller;
    // Timed or recurring events, events with missing or impossible dates, and malformed lines.
    int yok_sayilan = 0;
};

// A file that is no calendar at all; the message is for the user.
class TakvimHatasi : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the all-day events of an iCalendar text. Throws TakvimHatasi when the text is not a
// calendar.
TakvimOkumasi takvim_oku(std::string_view icerik);

// Reads the file, then takvim_oku. A missing file or a folder raises the system's error; a file
// too large or unreadable raises TakvimHatasi.
TakvimOkumasi takvim_dosyasi_oku(const std::filesystem::path& yol);

}  // namespace vz
