#pragma once
// What kind of failure a database or file error is, so the messages can tell the user the likely
// cause and what to do about it.

#include <exception>

namespace vz {

enum class HataTuru {
    DiskDolu,         // no space left (or the file may not grow further)
    SaltOkunur,       // the folder or the file cannot be written, or opened at all
    Kilitli,          // another program holds the database past the store's wait
    VeritabaniDegil,  // the file is not an SQLite database
    Hasarli,          // the database is damaged
    GirdiCikti,       // the disk refused a read or write
    Bulunamadi,       // a file named by the user is not there
    Diger,
};

HataTuru hata_turu(const std::exception& hata);

}  // namespace vz
