#include "ses/ses_katalogu.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ortak/sinirli_json.h"
#include "ses/ses_dosyalari.h"
#include "sistem/platform.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace vz {

namespace {

// Ending of a file being written; not a sound extension, so no list shows it.
constexpr const char* GECICI_UZANTI = ".yaziliyor";

const ordered_json& _VARSAYILAN() {
    static const ordered_json varsayilan = {
        {"elektronik_zil.wav", {{"ad", "Elektronik Zil (Ding-Dong)"}, {"kat", "zil"}}},
        {"klasik_zil.wav", {{"ad", "Klasik Okul Zili"}, {"kat", "zil"}}},
        {"melodik_carpan.wav", {{"ad", "Melodik Çarpan"}, {"kat", "zil"}}},
    };
    return varsayilan;
}

fs::path u8(const std::string& ad) { return fs::path(std::u8string(ad.begin(), ad.end())); }

std::string ad_metni(const fs::path& yol) {
    const auto metin = yol.u8string();
    return std::string(metin.begin(), metin.end());
}

std::string kucuk_ascii(std::string metin) {
    for (char& c : metin)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return metin;
}

// Lower-case form for ordering names without regard to case: each character by Unicode's mapping,
// with the capital dotted "İ" folding to "i" as the plain "I" does.
std::u32string siralama_anahtari(const std::string& ad) {
    std::u32string sonuc;
    for (size_t i = 0; i < ad.size();) {
        const auto b = static_cast<unsigned char>(ad[i]);
        char32_t c = b;
        int uzunluk = 1;
        if (b >= 0xF0 && i + 3 < ad.size()) {
            c = (b & 0x07u) << 18 | (ad[i + 1] & 0x3Fu) << 12 | (ad[i + 2] & 0x3Fu) << 6 |
                (ad[i + 3] & 0x3Fu);
            uzunluk = 4;
        } else if (b >= 0xE0 && i + 2 < ad.size()) {
            c = (b & 0x0Fu) << 12 | (ad[i + 1] & 0x3Fu) << 6 | (ad[i + 2] & 0x3Fu);
            uzunluk = 3;
        } else if (b >= 0xC0 && i + 1 < ad.size()) {
            c = (b & 0x1Fu) << 6 | (ad[i + 1] & 0x3Fu);
            uzunluk = 2;
        }
        sonuc.push_back(c == U'İ' ? U'i' : platform::kucuk_harf(c));
        i += static_cast<size_t>(uzunluk);
    }
    return sonuc;
}

// A real catalog or registry is a few kilobytes, two levels deep, with a member per sound. A file
// far beyond that counts as unreadable before it can cost the stack (copying a deep value
// recurses) or memory.
constexpr int EN_BUYUK_DERINLIK = 8;

// The JSON of a file, or nothing when it is missing, unreadable, not valid JSON or beyond the
// bounds above.
std::optional<ordered_json> json_oku(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    if (!akis) return std::nullopt;
    std::string metin;
    char parca[16384];
    while (akis.read(parca, sizeof parca) || akis.gcount() > 0) {
        metin.append(parca, static_cast<size_t>(akis.gcount()));
        if (metin.size() > TOREN_KAYDI_EN_BUYUK_BOYUT) return std::nullopt;
    }
    if (akis.bad()) return std::nullopt;
    return sinirli_ayristir(metin, {EN_BUYUK_DERINLIK, EN_COK_TOREN_KAYDI});
}

// The registry's text as written: two spaces of indentation, non-ASCII as itself, the platform's
// line endings, no final break.
std::string toren_kaydi_metni(const ordered_json& kayit) {
    std::string metin = kayit.dump(2);
    const std::string son = platform::satir_sonu();
    if (son == "\n") return metin;
    std::string cevrilmis;
    for (char c : metin) c == '\n' ? cevrilmis += son : cevrilmis += c;
    return cevrilmis;
}

bool ses_uzantisi(const std::string& ad) {
    const std::string uzanti = kucuk_ascii(kok_ve_uzanti(ad).second);
    return uzanti == ".mp3" || uzanti == ".wav";
}

std::string uye_metni(const ordered_json& nesne, const char* anahtar) {
    if (nesne.is_object() && nesne.contains(anahtar) && nesne[anahtar].is_string())
        return nesne[anahtar].get<std::string>();
    return {};
}

bool toren_mi(const ordered_json& deger) { return uye_metni(deger, "kat") == "toren"; }
// The drill signals and the announcements' chime are played by their own parts of the program,
// never chosen for a bell or a ceremony.
bool tatbikat_mi(const ordered_json& deger) {
    const std::string kat = uye_metni(deger, "kat");
    return kat == "tatbikat" || kat == "anons";
}

}  // namespace

std::pair<std::string, std::string> kok_ve_uzanti(const std::string& ad) {
    const size_t ilk = ad.find_first_not_of('.');
    const size_t nokta = ad.rfind('.');
    if (ilk == std::string::npos || nokta == std::string::npos || nokta < ilk) return {ad, ""};
    return {ad.substr(0, nokta), ad.substr(nokta)};
}

SesKatalogu::SesKatalogu(fs::path paketli, fs::path kullanici, fs::path toren_kaydi)
    : paketli_(std::move(paketli)),
      kullanici_(std::move(kullanici)),
      toren_kaydi_(std::move(toren_kaydi)) {}

const ordered_json& SesKatalogu::_manifest() {
    if (!_manifest_cache) {
        _manifest_cache = json_oku(paketli_ / "manifest.json");
        // Only an object names sounds; an array's items would list as "0", "1", "2".
        if (!_manifest_cache || !_manifest_cache->is_object()) _manifest_cache = _VARSAYILAN();
    }
    return *_manifest_cache;
}

ordered_json SesKatalogu::_toren_kullanici() const {
    std::optional<ordered_json> kayit = json_oku(toren_kaydi_);
    if (!kayit || !kayit->is_object()) return ordered_json::object();
    return std::move(*kayit);
}

bool toren_kaydi_sigar(const ordered_json& kayit) {
    return kayit.size() <= EN_COK_TOREN_KAYDI &&
           toren_kaydi_metni(kayit).size() <= TOREN_KAYDI_EN_BUYUK_BOYUT;
}

void SesKatalogu::_toren_kullanici_yaz(const ordered_json& kayit) const {
    const std::string metin = toren_kaydi_metni(kayit);
    // Written beside it and renamed over it, so a failed write keeps the old registry whole.
    fs::path gecici = toren_kaydi_;
    gecici += GECICI_UZANTI;
    try {
        std::ofstream akis(gecici, std::ios::binary | std::ios::trunc);
        akis << metin;
        akis.close();
        if (!akis)
            throw fs::filesystem_error("yazılamadı", gecici,
                                       std::make_error_code(std::errc::io_error));
        fs::rename(gecici, toren_kaydi_);
    } catch (...) {
        std::error_code yok_say;
        fs::remove(gecici, yok_say);
        throw;
    }
}

std::vector<SesGirdisi> SesKatalogu::tum_sesler(bool toren_dahil) {
    const ordered_json& manifest = _manifest();
    const ordered_json kayit = _toren_kullanici();
    std::vector<SesGirdisi> liste;
    for (const auto& [dosya, deger] : manifest.items()) {
        if (tatbikat_mi(deger) || (!toren_dahil && toren_mi(deger))) continue;
        const std::string ad = uye_metni(deger, "ad");
        liste.push_back({dosya, ad.empty() ? kok_ve_uzanti(dosya).first : ad, false});
    }
    std::error_code hata;
    if (!fs::is_directory(kullanici_, hata)) return liste;
    // (key, name): names that differ only in case keep one order from call to call.
    std::vector<std::pair<std::u32string, std::string>> adlar;
    for (const auto& girdi : fs::directory_iterator(kullanici_, hata)) {
        std::string ad = ad_metni(girdi.path().filename());
        adlar.emplace_back(siralama_anahtari(ad), std::move(ad));
    }
    std::sort(adlar.begin(), adlar.end());
    for (const auto& [anahtar, ad] : adlar) {
        if (!ses_uzantisi(ad) || manifest.contains(ad)) continue;
        if (!toren_dahil && kayit.contains(ad)) continue;
        liste.push_back({ad, kok_ve_uzanti(ad).first, true});
    }
    return liste;
}

std::vector<SesGirdisi> SesKatalogu::toren_sesler() {
    std::vector<SesGirdisi> liste;
    for (const auto& [dosya, deger] : _manifest().items()) {
        if (!toren_mi(deger)) continue;
        const std::string ad = uye_metni(deger, "ad");
        liste.push_back({dosya, ad.empty() ? dosya : ad, false});
    }
    std::error_code hata;
    const ordered_json kayit = _toren_kullanici();
    for (const auto& [dosya, ad] : kayit.items()) {
        if (!yalin_ad_mi(dosya) || !fs::exists(kullanici_ / u8(dosya), hata)) continue;
        liste.push_back(
            {dosya, ad.is_string() ? ad.get<std::string>() : kok_ve_uzanti(dosya).first, true});
    }
    return liste;
}

std::string SesKatalogu::kopyala(const fs::path& kaynak) {
    const std::string kaynak_adi = ad_metni(kaynak.filename());
    const auto [kok, uzanti] = kok_ve_uzanti(kaynak_adi);
    std::string hedef = kaynak_adi;
    for (int n = 1; fs::exists(kullanici_ / u8(hedef)); ++n)
        hedef = kok + "_" + std::to_string(n) + uzanti;
    fs::create_directories(kullanici_);
    // Copied under a name no list shows and renamed when complete, so a copy that fails half way
    // (a full disk) leaves nothing behind.
    const fs::path gecici = kullanici_ / u8(hedef + GECICI_UZANTI);
    try {
        fs::copy_file(kaynak, gecici, fs::copy_options::overwrite_existing);
        platform::zamanlari_kopyala(kaynak, gecici);
        fs::rename(gecici, kullanici_ / u8(hedef));
    } catch (...) {
        std::error_code yok_say;
        fs::remove(gecici, yok_say);
        throw;
    }
    return hedef;
}

std::string SesKatalogu::ses_ice_aktar(const fs::path& kaynak) { return kopyala(kaynak); }

std::string SesKatalogu::toren_ses_ekle(const fs::path& kaynak) {
    const std::string hedef = kopyala(kaynak);
    ordered_json kayit = _toren_kullanici();
    kayit[hedef] = kok_ve_uzanti(ad_metni(kaynak.filename())).first;
    _toren_kullanici_yaz(kayit);
    return hedef;
}

bool SesKatalogu::ses_sil(const std::string& ad) {
    // Only a bare name can name a user's file; anything else exists nowhere.
    if (!yalin_ad_mi(ad) || _manifest().contains(ad)) return false;
    const fs::path yol = kullanici_ / u8(ad);
    if (!fs::is_regular_file(yol)) return false;
    return fs::remove(yol);
}

bool SesKatalogu::toren_ses_sil(const std::string& dosya) {
    ordered_json kayit = _toren_kullanici();
    if (!kayit.contains(dosya)) return false;
    kayit.erase(dosya);
    _toren_kullanici_yaz(kayit);
    if (yalin_ad_mi(dosya)) {
        const fs::path yol = kullanici_ / u8(dosya);
        if (fs::is_regular_file(yol)) fs::remove(yol);
    }
    return true;
}

std::string SesKatalogu::gorunen_ad(const std::string& ad) {
    const ordered_json& manifest = _manifest();
    if (manifest.contains(ad)) {
        const std::string gorunen = uye_metni(manifest[ad], "ad");
        return gorunen.empty() ? ad : gorunen;
    }
    if (ad.empty()) return "—";
    return kok_ve_uzanti(ad).first;
}

SesKatalogu& katalog() {
    static SesKatalogu tek(paketli_dizin(), KULLANICI_SES_DIZINI(), TOREN_KAYIT_YOLU());
    return tek;
}

}  // namespace vz
