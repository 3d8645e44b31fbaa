#pragma once
// The daily copy of the database: at the first start of a day (and on the day's first look after
// midnight) the store is copied into a folder of its own, and the newest copies are kept.

#include <filesystem>
#include <optional>
#include <string>

namespace vz {

inline constexpr int GUNLUK_YEDEK_SAYISI = 14;

// <data folder of the database>/yedekler
std::filesystem::path gunluk_yedek_klasoru(const std::filesystem::path& db);

// "velmora_zil-YYYY-MM-DD.db", the name of the copy of the day `tarih` ("YYYY-MM-DD").
std::string gunluk_yedek_adi(const std::string& tarih);

// Copies the database at `db` into `klasor` as the copy of the day `tarih` unless that copy
// exists, then deletes all but the newest `saklanan` copies, where copies dated after `tarih`
// count as older than the rest (made while the clock ran ahead). SQLite's online backup reads the
// file through a connection of its own, so the store and the scheduler reading it go on
// undisturbed; the copy is written beside its name and renamed, so a copy that exists is whole.
// Returns the copy written, or nothing when the day had one. Failures raise (SQLite::Exception,
// std::filesystem::filesystem_error).
std::optional<std::filesystem::path> gunluk_yedek_al(const std::filesystem::path& db,
                                                     const std::filesystem::path& klasor,
                                                     const std::string& tarih,
                                                     int saklanan = GUNLUK_YEDEK_SAYISI);

}  // namespace vz
