/*
 * Works out where the program keeps its files: the per-user data directory, which is created on
 * demand, the fixed paths inside it, and the resource folder, found by searching for an `assets`
 * subfolder. The data paths are built once, in a function-local static, on the first call to
 * DB_YOLU, KULLANICI_SES_DIZINI or TOREN_KAYIT_YOLU; building them calls veri_dizini, so that
 * first call also creates the folders. The resource folder is found once from the running
 * executable and cached the same way.
 */
#include "sistem/yollar.h"

#include "sistem/platform.h"

namespace fs = std::filesystem;

namespace vz {

fs::path veri_dizini_yeri() {
    const fs::path taban = platform::ortam_yolu("APPDATA").value_or(platform::ev_dizini());
    return taban / "VelmoraZil";
}

fs::path veri_dizini() {
    const fs::path dizin = veri_dizini_yeri();
    // create_directories returns without error when the folder already exists, so this can run on
    // every call.
    fs::create_directories(dizin);
    fs::create_directories(dizin / "sesler");
    return dizin;
}

namespace {

// Members are initialised in declaration order, so veri is set before the three paths joined onto
// it; moving it below them would join onto an empty path.
struct Yollar {
    fs::path veri = veri_dizini();
    fs::path db = veri / "velmora_zil.db";
    fs::path kullanici_ses = veri / "sesler";
    fs::path toren_kaydi = veri / "toren_kullanici.json";
};

// The static is built on the first call and is safe against concurrent first calls; if veri_dizini
// throws, it stays unbuilt and the next call tries again.
const Yollar& yollar() {
    static const Yollar sabit;
    return sabit;
}

}  // namespace

const fs::path& DB_YOLU() { return yollar().db; }

const fs::path& KULLANICI_SES_DIZINI() { return yollar().kullanici_ses; }

const fs::path& TOREN_KAYIT_YOLU() { return yollar().toren_kaydi; }

fs::path _kaynak_dizini_ara(const fs::path& program) {
    // Packagers (and tests) may put the delivered files elsewhere.
    if (auto dizin = platform::ortam_yolu("VELMORA_ZIL_KAYNAK")) return *dizin;
    // An empty program path gives the current working directory, with no search.
    if (program.empty()) return fs::current_path();
    std::error_code hata;
    // Errors go into hata instead of throwing, and every probe below reuses and overwrites the
    // same hata.
    const fs::path program_dizini = fs::weakly_canonical(program, hata).parent_path();
    const auto assets_var = [&](const fs::path& aday) {
        return fs::is_directory(aday / "assets", hata);
    };
    if (assets_var(program_dizini)) return program_dizini;
    // The installed layout is looked at before the folders above, where a stray `assets` (in
    // /usr, say) must not win.
    const fs::path kurulu = program_dizini.parent_path() / "share" / "velmora-zil";
    if (assets_var(kurulu)) return kurulu;
    // Climbs one parent per step until the root is reached, e.g. /opt/vz/bin probes /opt/vz, /opt
    // and then /.
    for (fs::path aday = program_dizini; aday != aday.root_path();) {
        aday = aday.parent_path();
        if (assets_var(aday)) return aday;
    }
    return program_dizini;
}

const fs::path& kaynak_dizini() {
    // Searched once per process, so a change to VELMORA_ZIL_KAYNAK after the first call has no
    // effect.
    static const fs::path dizin = _kaynak_dizini_ara(platform::calisan_program());
    return dizin;
}

fs::path kaynak_yolu(const std::string& rel) {
    return (kaynak_dizini() / fs::path(rel)).make_preferred();
}

std::string yol_metni(const fs::path& yol) {
    // u8string gives char8_t text; its bytes are copied unchanged into std::string, so the result
    // is UTF-8 on every platform.
    const std::u8string metin = fs::path(yol).make_preferred().u8string();
    return std::string(metin.begin(), metin.end());
}

}  // namespace vz
