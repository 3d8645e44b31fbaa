#include "depo/gunluk_yedek.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>
#include <vector>

#include "sistem/yollar.h"

namespace fs = std::filesystem;

namespace vz {

namespace {

constexpr int MESGUL_BEKLEME_MS = 5000;
constexpr auto YENIDEN_DENEME = std::chrono::milliseconds(20);

void kopyala(const fs::path& db, const fs::path& hedef) {
    SQLite::Database kaynak(yol_metni(db), SQLite::OPEN_READONLY, MESGUL_BEKLEME_MS);
    SQLite::Database kopya(yol_metni(hedef), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                           MESGUL_BEKLEME_MS);
    SQLite::Backup yedek(kopya, kaynak);
    // While the store writes, the source is locked for a moment: the step is tried again, within
    // the same bound the store waits on a lock.
    const auto son =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(MESGUL_BEKLEME_MS);
    for (;;) {
        const int sonuc = yedek.executeStep(-1);
        if (sonuc == SQLITE_DONE) return;
        if (std::chrono::steady_clock::now() > son)
            throw SQLite::Exception("database is locked", sonuc);
        std::this_thread::sleep_for(YENIDEN_DENEME);
    }
}

}  // namespace

fs::path gunluk_yedek_klasoru(const fs::path& db) { return db.parent_path() / "yedekler"; }

std::string gunluk_yedek_adi(const std::string& tarih) { return "velmora_zil-" + tarih + ".db"; }

std::optional<fs::path> gunluk_yedek_al(const fs::path& db, const fs::path& klasor,
                                        const std::string& tarih, int saklanan) {
    const fs::path hedef = klasor / gunluk_yedek_adi(tarih);
    if (fs::exists(hedef)) return std::nullopt;
    fs::create_directories(klasor);
    fs::path gecici = hedef;
    gecici += ".yaziliyor";
    fs::remove(gecici);  // left by a start that ended while copying
    try {
        kopyala(db, gecici);
        fs::rename(gecici, hedef);
    } catch (...) {
        std::error_code yok;
        fs::remove(gecici, yok);
        throw;
    }

    // Names hold the day they were made on, by the computer's clock. A copy dated after today was
    // made while that clock ran ahead, so before the correction and before every copy dated up
    // to today: newest first are today's and earlier by date, then the ones ahead by date. Only
    // the copies' names count.
    static const std::regex ad_kalibi(R"(velmora_zil-\d{4}-\d{2}-\d{2}\.db)");
    const std::string bugunku = gunluk_yedek_adi(tarih);
    std::vector<std::pair<bool, std::string>> kopyalar;  // (ahead of today, name)
    for (const auto& girdi : fs::directory_iterator(klasor)) {
        const std::u8string ad8 = girdi.path().filename().u8string();
        std::string ad(ad8.begin(), ad8.end());
        if (std::regex_match(ad, ad_kalibi)) kopyalar.emplace_back(ad > bugunku, std::move(ad));
    }
    std::sort(kopyalar.begin(), kopyalar.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? !a.first : a.second > b.second;
    });
    for (size_t i = static_cast<size_t>(std::max(saklanan, 1)); i < kopyalar.size(); ++i)
        fs::remove(klasor / kopyalar[i].second);  // ASCII, by the pattern
    return hedef;
}

}  // namespace vz
