/*
 * Sorts a caught exception into a HataTuru. SQLite exceptions go by their result code,
 * std::system_error and its subclasses (std::filesystem::filesystem_error among them) go by their
 * error code, and anything else is Diger.
 */
#include "ortak/hata.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace vz {

namespace {

HataTuru sqlite_turu(int kod) {
    // Extended result codes keep the primary code in the low byte, so SQLITE_IOERR_WRITE and every
    // other SQLITE_IOERR_* code land on GirdiCikti.
    switch (kod & 0xFF) {
        case SQLITE_FULL:
            return HataTuru::DiskDolu;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return HataTuru::SaltOkunur;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return HataTuru::Kilitli;
        case SQLITE_NOTADB:
            return HataTuru::VeritabaniDegil;
        case SQLITE_CORRUPT:
            return HataTuru::Hasarli;
        case SQLITE_IOERR:
            return HataTuru::GirdiCikti;
        default:
            return HataTuru::Diger;
    }
}

HataTuru sistem_turu(const std::error_code& kod) {
    // Comparing with std::errc matches by error condition, not by raw value and category.
    if (kod == std::errc::no_space_on_device || kod == std::errc::file_too_large)
        return HataTuru::DiskDolu;
    if (kod == std::errc::permission_denied || kod == std::errc::operation_not_permitted ||
        kod == std::errc::read_only_file_system)
        return HataTuru::SaltOkunur;
    if (kod == std::errc::io_error) return HataTuru::GirdiCikti;
    if (kod == std::errc::no_such_file_or_directory) return HataTuru::Bulunamadi;
    return HataTuru::Diger;
}

}  // namespace

HataTuru hata_turu(const std::exception& hata) {
    if (const auto* vt = dynamic_cast<const SQLite::Exception*>(&hata))
        return sqlite_turu(vt->getErrorCode());
    if (const auto* sistem = dynamic_cast<const std::system_error*>(&hata))
        return sistem_turu(sistem->code());
    return HataTuru::Diger;
}

}  // namespace vz
