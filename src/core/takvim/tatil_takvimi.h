#pragma once
// Holiday dates without the store: date texts, Turkey's fixed national holidays and the reading
// of iCalendar (.ics) files exported by school and public calendars.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// How a yearly event repeats: RRULE FREQ=YEARLY with its INTERVAL, COUNT, UNTIL and EXDATE.
struct YillikKural {
    int aralik = 1;
    std::optional<int> adet;
    std::optional<std::chrono::sys_days> son;
    std::vector<std::chrono::sys_days> haric;
    bool operator==(const YillikKural&) const = default;
};

// An all-day event of the file; a yearly one holds its first occurrence.
struct TakvimOlayi {
    TatilDonemi donem;
    std::optional<YillikKural> yillik;
    bool operator==(const TakvimOlayi&) const = default;
};

// An event that gives no holiday, with the reason shown to the user.
struct AtlananOlay {
    std::string ozet;
    std::string neden;
    bool operator==(const AtlananOlay&) const = default;
};

struct TakvimOkumasi {
    // The all-day events in file order.
    std::vector<TakvimOlayi> olaylar;
    // Timed events, events with missing or impossible dates or unsupported repetition.
    std::vector<AtlananOlay> atlananlar;
    // Lines that are no content line at all, and components closed without being opened.
    int hatali_satir = 0;
};

// The holidays an event gives: a one-off event itself, whatever its year; a yearly one its
// occurrences that begin in one of `yillar`, in date order.
std::vector<TatilDonemi> yillara_ac(const TakvimOlayi& olay, const std::vector<int>& yillar);

// A file that is no calendar at all; the message is for the user.
class TakvimHatasi : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown when the progress callback asks to stop.
class TakvimIptali : public std::runtime_error {
  public:
    TakvimIptali() : std::runtime_error("takvim okuması iptal edildi") {}
};

// Called now and then with the share of the text read (0..1); false stops the reading with
// TakvimIptali.
using TakvimIlerlemesi = std::function<bool(double)>;

// Reads the all-day events of an iCalendar text, in time linear in its length. UTF-8, UTF-16
// with a byte order mark, and Windows-1254 (Turkish Outlook) are read. Throws
// TakvimHatasi when the text is not a calendar.
TakvimOkumasi takvim_oku(std::string_view icerik, const TakvimIlerlemesi& ilerleme = {});

// Reads the file, then takvim_oku. A missing file or a folder raises the system's error; a file
// too large or unreadable raises TakvimHatasi.
TakvimOkumasi takvim_dosyasi_oku(const std::filesystem::path& yol,
                                 const TakvimIlerlemesi& ilerleme = {});

}  // namespace vz
