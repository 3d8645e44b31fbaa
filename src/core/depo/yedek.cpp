/*
 * Turns the store's content into a versioned JSON backup text and reads such a text back, checking
 * every section before anything is returned. yedek_topla gathers the store's data with the
 * catalog's own sounds and ceremony registry. yedek_metni drops computer-bound settings,
 * serializes each section through the *_json helpers and appends a CRC-32 "saglama";
 * yedek_dosyasi_yaz writes that text beside the target and renames it over the target. Reading
 * runs the other way: yedek_dosyasi_oku bounds the size, and yedek_coz parses with limits and
 * checks format, version, checksum and then each section through the *_oku helpers, which all fail
 * through hasarli. yedegi_uygula puts a read backup into the store in one call and hands the
 * merged ceremony registry to the store, and toren_kaydini_tamamla later writes that registry to
 * the catalog.
 */
#include "depo/yedek.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "ortak/muzik_ayarlari.h"
#include "ortak/saat_ayarlari.h"
#include "ortak/sinirli_json.h"
#include "ses/konusma.h"
#include "ses/ses_dosyalari.h"
#include "ses/ses_katalogu.h"
#include "sistem/yollar.h"
#include "takvim/hizli_doldur.h"
#include "zamanlama/saat_coz.h"
#include "zamanlama/zil_turleri.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace vz {

namespace {

// A real backup is a few dozen kilobytes; anything far beyond is no backup of this program.
constexpr std::uintmax_t EN_BUYUK_BOYUT = 8u << 20;
// Nesting depth allowed to sinirli_ayristir; the limits below cap each section's array, checked by
// dizi before any element is read.
constexpr int EN_BUYUK_DERINLIK = 8;
constexpr size_t EN_COK_ZIL = 2000;
constexpr size_t EN_COK_TATIL = 5000;
constexpr size_t EN_COK_SES = 5000;
constexpr size_t EN_COK_PLAN = 200;
constexpr size_t EN_COK_ATAMA = 5000;
constexpr size_t EN_COK_PENCERE = 5000;
constexpr size_t EN_UZUN_PLAN_ADI = 60;
constexpr size_t EN_COK_ANONS = 1000;
// No object or array of a backup holds more; a longer one stops the parse at once.
constexpr size_t EN_COK_OGE = std::max({EN_COK_ZIL, EN_COK_TATIL, EN_COK_SES, EN_COK_TOREN_KAYDI});

// Name of the document member holding the checksum; its value is SAGLAMA_ONEKI followed by eight
// lowercase hex digits.
constexpr const char* SAGLAMA = "saglama";
constexpr const char* SAGLAMA_ONEKI = "crc32:";

// Settings tied to this computer or to its moment rather than to the school. A drill alarm's
// state ("tatbikat_…") is this computer's moment: a restored backup must not start an alarm.
bool bilgisayara_ozgu(const std::string& anahtar) {
    // Used on all three paths: yedek_metni leaves these out, yedek_coz skips them when reading,
    // and yedek_topla removes them when gathering.
    return anahtar == "otomatik_baslat" || anahtar == "sistem_aktif" ||
           anahtar == AYAR_SON_CALISMA || anahtar == BASLANGIC_NOTU_AYARI ||
           anahtar == SES_CIKISI_AYARI || anahtar.starts_with("tatbikat_");
}

// The clock and music checks are asked with an empty value only to learn whether the key is
// theirs: has_value() is true for their keys whether or not "" would pass.
bool bilinen_ayar(const std::string& anahtar) {
    for (const auto& ayar : VARSAYILAN_AYARLAR)
        if (anahtar == ayar.anahtar) return true;
    // Every plan's days and row count, and the counter its keys come from; the clock check's
    // settings, which have no row until the user sets them.
    return anahtar.starts_with("program_gunler_") || anahtar.starts_with("ders_sayisi_") ||
           anahtar == "plan_sayaci" || saat_ayari_gecerli(anahtar, "").has_value() ||
           muzik_ayari_gecerli(anahtar, "").has_value();
}

// Settings that name a sound file.
bool ses_ayari(const std::string& anahtar) {
    if (anahtar == "varsayilan_ses") return true;
    for (const ZilTuru& tur : ZIL_TURLERI)
        if (anahtar == tur.ses_ayari) return true;
    return false;
}

// Settings holding a level 0..100.
bool seviye_ayari(const std::string& anahtar) {
    if (anahtar == "ses_seviyesi") return true;
    for (const ZilTuru& tur : ZIL_TURLERI)
        if (anahtar == tur.seviye_ayari) return true;
    return false;
}

// Empty for a key with no row in VARSAYILAN_AYARLAR; yedegi_uygula falls back to this when a sound
// file is missing.
std::string varsayilan(const std::string& anahtar) {
    for (const auto& ayar : VARSAYILAN_AYARLAR)
        if (anahtar == ayar.anahtar) return ayar.deger;
    return {};
}

// Every reader fails through here, so the first bad field aborts the whole parse and nothing
// partial is returned.
[[noreturn]] void hasarli(const std::string& bolum) {
    throw YedekHatasi("Yedek dosyası hasarlı: \"" + bolum + "\" bölümü okunamadı.");
}

// Fails both for a missing member and for a parent that is not an object; the section named in the
// message is the caller's, not the member's.
const ordered_json& uye(const ordered_json& nesne, const char* anahtar, const std::string& bolum) {
    if (!nesne.is_object() || !nesne.contains(anahtar)) hasarli(bolum);
    return nesne[anahtar];
}

std::string metin(const ordered_json& nesne, const char* anahtar, const std::string& bolum) {
    const ordered_json& deger = uye(nesne, anahtar, bolum);
    if (!deger.is_string()) hasarli(bolum);
    return deger.get<std::string>();
}

// Floats and strings are refused. The value is read as long long before the range check, so a huge
// number such as 2^40 is refused by the range and never truncated by the int cast.
int tam(const ordered_json& nesne, const char* anahtar, const std::string& bolum, int en_az,
        int en_cok) {
    const ordered_json& deger = uye(nesne, anahtar, bolum);
    if (!deger.is_number_integer()) hasarli(bolum);
    const auto sayi = deger.get<long long>();
    if (sayi < en_az || sayi > en_cok) hasarli(bolum);
    return static_cast<int>(sayi);
}

// The member name doubles as the section name in the message. The size is checked before any
// element is read, so an oversized array costs no per-element work.
const ordered_json& dizi(const ordered_json& nesne, const char* anahtar, size_t en_cok) {
    const ordered_json& deger = uye(nesne, anahtar, anahtar);
    if (!deger.is_array() || deger.size() > en_cok) hasarli(anahtar);
    return deger;
}

// The shape is checked first so stoi only ever sees digits; then the calendar decides:
// "2024-02-29" passes, while "2023-02-29" and "2023-13-01" fail ok().
bool tarih_mi(const std::string& t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    const std::chrono::year_month_day gun{std::chrono::year{std::stoi(t.substr(0, 4))},
                                          std::chrono::month{unsigned(std::stoi(t.substr(5, 2)))},
                                          std::chrono::day{unsigned(std::stoi(t.substr(8, 2)))}};
    return gun.ok();
}

bool gun_maskesi_mi(const std::string& m) {
    return m.size() == 7 && m.find_first_not_of("01") == std::string::npos;
}

// A whole number in [en_az, en_cok] written as the pages write one: digits, no leading zero.
bool sayi_mi(const std::string& d, int en_az, int en_cok) {
    // At most three digits keeps stoi far from overflow; "0" passes, "007" and "-1" fail. With the
    // range 0..100, "100" passes and "101" fails.
    if (d.empty() || d.size() > 3 || d.find_first_not_of("0123456789") != std::string::npos ||
        (d.size() > 1 && d[0] == '0'))
        return false;
    const int n = std::stoi(d);
    return n >= en_az && n <= en_cok;
}

// Space and the bytes \t through \r (9..13), with no dependence on the locale.
bool bosluk(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A bell may name no sound at all; a non-empty name must be a plain file name.
bool ses_adi_mi(const std::string& ad) { return ad.empty() || yalin_ad_mi(ad); }

// One place for how a holiday is written and read, so a holiday that gains fields changes here.
ordered_json tatil_json(const Tatil& t) {
    return {{"tarih", t.tarih}, {"bitis", t.bitis}, {"aciklama", t.aciklama}};
}

// Only "bitis" is optional. Comparing the strings orders the dates because YYYY-MM-DD has a fixed
// width with zero padding.
Tatil tatil_oku(const ordered_json& j) {
    Tatil t;
    t.tarih = metin(j, "tarih", "tatiller");
    t.aciklama = metin(j, "aciklama", "tatiller");
    // A single day may leave out its last day.
    t.bitis = j.contains("bitis") ? metin(j, "bitis", "tatiller") : t.tarih;
    if (!tarih_mi(t.tarih) || !tarih_mi(t.bitis) || t.bitis < t.tarih) hasarli("tatiller");
    return t;
}

ordered_json zil_json(const Zil& z) {
    return {{"saat", z.saat},   {"etiket", z.etiket}, {"gunler", z.gunler}, {"ses", z.ses},
            {"aktif", z.aktif}, {"sira", z.sira},     {"tur", z.tur},       {"kapsam", z.kapsam}};
}

// The key of a built-in plan or of one the store made ("p" and a number).
bool plan_anahtari_mi(const std::string& a) {
    // "p" followed by 1 to 8 digits, for example "p12"; "p", "px" and "p123456789" fail.
    return yerlesik_plan(a) || (a.size() > 1 && a.size() < 10 && a[0] == 'p' &&
                                a.find_first_not_of("0123456789", 1) == std::string::npos);
}

// Empty, or "#" with six hex digits in either case.
bool renk_mi(const std::string& r) {
    return r.empty() || (r.size() == 7 && r[0] == '#' &&
                         r.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos);
}

// "YYYY-MM-DD HH:MM".
bool an_mi(const std::string& t) {
    // The time part must come back from saat_coz unchanged, so only times already in its own form
    // pass.
    return t.size() == 16 && t[10] == ' ' && tarih_mi(t.substr(0, 10)) &&
           saat_coz(t.substr(11)) == t.substr(11);
}

// A comma-separated list in which every piece must be a bell type; an empty string passes. Tracing
// "a,b": bas=0 gives "a", bas=2 gives "b", then bas=4 ends the loop. With "a," the condition bas
// <= size lets the empty last piece reach zil_turu, which then decides it.
bool turler_mi(const std::string& turler) {
    size_t bas = 0;
    while (!turler.empty() && bas <= turler.size()) {
        const size_t son = std::min(turler.find(',', bas), turler.size());
        if (!zil_turu(turler.substr(bas, son - bas))) return false;
        bas = son + 1;
    }
    return true;
}

ordered_json plan_json(const Plan& p) {
    return {{"anahtar", p.anahtar}, {"ad", p.ad}, {"renk", p.renk}, {"sira", p.sira}};
}

// A name of 1 to EN_UZUN_PLAN_ADI bytes with no surrounding whitespace; whether the key is a
// duplicate is checked by yedek_coz.
Plan plan_oku(const ordered_json& j) {
    Plan p;
    p.anahtar = metin(j, "anahtar", "planlar");
    p.ad = metin(j, "ad", "planlar");
    p.renk = metin(j, "renk", "planlar");
    p.sira = tam(j, "sira", "planlar", 0, 1000);
    if (!plan_anahtari_mi(p.anahtar) || p.ad.empty() || p.ad.size() > EN_UZUN_PLAN_ADI ||
        bosluk(p.ad.front()) || bosluk(p.ad.back()) || !renk_mi(p.renk))
        hasarli("planlar");
    return p;
}

ordered_json atama_json(const PlanAtamasi& a) {
    return {{"tarih", a.tarih}, {"bitis", a.bitis}, {"plan", a.plan}};
}

// The plan key's existence is checked by yedek_coz against the plans it has read, since only it
// holds that set.
PlanAtamasi atama_oku(const ordered_json& j) {
    PlanAtamasi a;
    a.tarih = metin(j, "tarih", "plan_atamalari");
    a.bitis = metin(j, "bitis", "plan_atamalari");
    a.plan = metin(j, "plan", "plan_atamalari");
    if (!tarih_mi(a.tarih) || !tarih_mi(a.bitis) || a.bitis < a.tarih) hasarli("plan_atamalari");
    return a;
}

ordered_json pencere_json(const SinavPenceresi& p) {
    return {{"baslangic", p.baslangic}, {"bitis", p.bitis}, {"turler", p.turler}};
}

// The end must lie strictly after the start; the fixed-width "YYYY-MM-DD HH:MM" form makes the
// string comparison chronological.
SinavPenceresi pencere_oku(const ordered_json& j) {
    SinavPenceresi p;
    p.baslangic = metin(j, "baslangic", "sinav_pencereleri");
    p.bitis = metin(j, "bitis", "sinav_pencereleri");
    p.turler = metin(j, "turler", "sinav_pencereleri");
    if (!an_mi(p.baslangic) || !an_mi(p.bitis) || p.bitis <= p.baslangic || !turler_mi(p.turler))
        hasarli("sinav_pencereleri");
    return p;
}

ordered_json anons_json(const Anons& a) {
    return {{"ad", a.ad},         {"metin", a.metin}, {"dosya", a.dosya}, {"tarih", a.tarih},
            {"gunler", a.gunler}, {"saat", a.saat},   {"aktif", a.aktif}};
}

// As the page saves one: a name, a file in the announcements' folder, a text within what is
// spoken, and either a date or a day mask with a time.
Anons anons_oku(const ordered_json& j) {
    const std::string bolum = "anonslar";
    Anons a;
    a.ad = metin(j, "ad", bolum);
    a.metin = metin(j, "metin", bolum);
    a.dosya = metin(j, "dosya", bolum);
    a.tarih = metin(j, "tarih", bolum);
    a.gunler = metin(j, "gunler", bolum);
    a.saat = metin(j, "saat", bolum);
    a.aktif = tam(j, "aktif", bolum, 0, 1);
    // With an empty date the day mask must be valid; with a date, the date must be valid and the
    // mask is not checked.
    const bool zaman_dogru = a.tarih.empty() ? gun_maskesi_mi(a.gunler) : tarih_mi(a.tarih);
    if (a.ad.empty() || a.ad.size() > EN_UZUN_ANONS_ADI || bosluk(a.ad.front()) ||
        bosluk(a.ad.back()) || a.metin.size() > EN_UZUN_KONUSMA_METNI || !yalin_ad_mi(a.dosya) ||
        !zaman_dogru || saat_coz(a.saat) != a.saat || a.saat.empty())
        hasarli(bolum);
    return a;
}

// kapsam is checked here only for its form; yedek_coz then requires it to name a plan of this
// backup.
Zil zil_oku(const ordered_json& j) {
    const std::string bolum = "ziller";
    Zil z;
    z.saat = metin(j, "saat", bolum);
    z.etiket = metin(j, "etiket", bolum);
    z.gunler = metin(j, "gunler", bolum);
    z.ses = metin(j, "ses", bolum);
    z.aktif = tam(j, "aktif", bolum, 0, 1);
    z.sira = tam(j, "sira", bolum, 0, 1000);
    z.tur = metin(j, "tur", bolum);
    z.kapsam = metin(j, "kapsam", bolum);
    if (saat_coz(z.saat) != z.saat || z.saat.empty() || !gun_maskesi_mi(z.gunler) ||
        !ses_adi_mi(z.ses) || (!z.tur.empty() && !zil_turu(z.tur)) || !plan_anahtari_mi(z.kapsam))
        hasarli(bolum);
    return z;
}

// CRC-32 (the polynomial of zip and PNG): catches the accidental change of a copied file.
std::uint32_t crc32(const std::string& veri) {
    // Reflected CRC-32 with an all-ones start and a final inversion. 0u - (crc & 1u) is all ones
    // when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : veri) {
        crc ^= c;
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The checksum of a document without its "saglama": over the compact text with members sorted,
// so layout and member order, which carry no data, do not count.
std::string saglama(const ordered_json& belge) {
    // Copying into nlohmann::json, whose objects are sorted maps, orders the members by key at
    // every level. The checksum member is erased so the sum never covers itself; this works both
    // on writing, before the member exists, and on reading.
    nlohmann::json icerik = belge;
    icerik.erase(SAGLAMA);
    char yazi[16];
    // Zero-padded and lowercase, so a sum of 0x1a2b becomes "crc32:00001a2b"; the reader compares
    // strings exactly, so the same digits in uppercase do not match.
    std::snprintf(yazi, sizeof yazi, "%08x", static_cast<unsigned>(crc32(icerik.dump())));
    return SAGLAMA_ONEKI + std::string(yazi);
}

// The depth limit, the element count limit and the cancel flag all go to sinirli_ayristir; an
// empty result becomes one message for the user.
ordered_json ayrist(const std::string& metin_, const std::atomic<bool>* iptal) {
    std::optional<ordered_json> belge =
        sinirli_ayristir(metin_, {EN_BUYUK_DERINLIK, EN_COK_OGE, iptal});
    if (!belge)
        throw YedekHatasi(
            "Bu dosya bir Velmora Zil yedeği değil ya da hasarlı: içeriği okunamadı.");
    return std::move(*belge);
}

// The setting as the pages name it, for a message about a backup's value.
std::string ayar_adi(const std::string& anahtar) {
    // Keys missing from this table and from the bell types are shown as the raw key.
    static const std::pair<const char*, const char*> ADLAR[] = {
        {"okul_adi", "Okul / kurum adı"},
        {"ses_seviyesi", "Genel ses seviyesi"},
        {"tema", "Tema"},
        {"otomatik_baslat", "Açılışta otomatik başlat"},
        {"kucuk_basla", "Uygulamayı tepside (küçük) başlat"},
        {"tepsiye_kapat", "Kapatınca sistem tepsisine küçült"},
        {"varsayilan_ses", "Varsayılan zil sesi"},
        {"uyanik_tut", "Bilgisayarı ders saatlerinde uyanık tut"},
        {MUZIK_ACIK_AYARI, "Teneffüslerde müzik çal"},
        {MUZIK_KLASORU_AYARI, "Müzik klasörü"},
        {MUZIK_KARISIK_AYARI, "Karışık çal"},
        {MUZIK_SEVIYESI_AYARI, "Müzik ses seviyesi"},
        {AYAR_SAAT_SUNUCULARI, "Saat sunucuları"},
        {AYAR_SAAT_DENETIMI, "Saati saat sunucularıyla denetle"},
        {AYAR_DOGRU_SAATLE_CAL, "Zilleri doğru saate göre çal"},
        {AYAR_ZIL_SAATI_DUZELTMESI, "Zil saati düzeltmesi (sn)"},
    };
    for (const auto& [a, ad] : ADLAR)
        if (anahtar == a) return ad;
    for (const ZilTuru& tur : ZIL_TURLERI) {
        if (anahtar == tur.seviye_ayari) return std::string(tur.ad) + " ses seviyesi";
        if (anahtar == tur.ses_ayari) return std::string(tur.ad) + " sesi";
    }
    if (anahtar.starts_with("program_gunler_")) return "Zil planının günleri";
    if (anahtar.starts_with("ders_sayisi_")) return "Zil planının ders sayısı";
    return anahtar;
}

// A value as the message shows it: short, on one line.
std::string deger_metni(const ordered_json& deger) {
    // Strings are shown without their JSON quotes; any other value is shown as its JSON text.
    std::string d = deger.is_string() ? deger.get<std::string>() : deger.dump();
    for (char& c : d)
        if (bosluk(c)) c = ' ';
    // The cut falls at 40 bytes and then steps back over UTF-8 continuation bytes (10xxxxxx). If
    // byte 40 is the second byte of "ş", kes becomes 39 and the whole character is dropped rather
    // than split.
    constexpr size_t EN_COK = 40;
    if (d.size() > EN_COK) {
        size_t kes = EN_COK;
        while (kes > 0 && (static_cast<unsigned char>(d[kes]) & 0xC0) == 0x80) --kes;  // UTF-8
        d = d.substr(0, kes) + "…";
    }
    return d;
}

}  // namespace

// Order matters: specific keys and the bell types' keys are tried before the prefixes and the
// clock and music checks. Any key matched by none is judged as a 0/1 switch, which is why
// yedek_coz filters unknown keys first.
bool ayar_gecerli(const std::string& anahtar, const std::string& d) {
    if (anahtar == "okul_adi") return !d.empty() && !bosluk(d.front()) && !bosluk(d.back());
    if (anahtar == "tema") return d == "light" || d == "dark";
    if (seviye_ayari(anahtar)) return sayi_mi(d, 0, 100);
    if (ses_ayari(anahtar)) return yalin_ad_mi(d);
    if (anahtar == "plan_sayaci") return sayi_mi(d, 0, 999);
    if (anahtar.starts_with("program_gunler_")) return gun_maskesi_mi(d);
    if (anahtar.starts_with("ders_sayisi_")) return sayi_mi(d, EN_AZ_SATIR, EN_COK_SATIR);
    if (const std::optional<bool> saat = saat_ayari_gecerli(anahtar, d)) return *saat;
    if (const std::optional<bool> muzik = muzik_ayari_gecerli(anahtar, d)) return *muzik;
    // The switches.
    return d == "0" || d == "1";
}

std::string yedek_metni(const Yedek& yedek) {
    // Only computer-bound keys are dropped here; yedek_topla has already removed unknown ones.
    ordered_json ayarlar = ordered_json::object();
    for (const auto& [anahtar, deger] : yedek.depo.ayarlar)
        if (!bilgisayara_ozgu(anahtar)) ayarlar[anahtar] = deger;
    ordered_json ziller = ordered_json::array();
    for (const Zil& z : yedek.depo.ziller) ziller.push_back(zil_json(z));
    ordered_json tatiller = ordered_json::array();
    for (const Tatil& t : yedek.depo.tatiller) tatiller.push_back(tatil_json(t));
    ordered_json planlar = ordered_json::array();
    for (const Plan& p : yedek.depo.planlar) planlar.push_back(plan_json(p));
    ordered_json atamalar = ordered_json::array();
    for (const PlanAtamasi& a : yedek.depo.atamalar) atamalar.push_back(atama_json(a));
    ordered_json pencereler = ordered_json::array();
    for (const SinavPenceresi& p : yedek.depo.pencereler) pencereler.push_back(pencere_json(p));
    ordered_json anonslar = ordered_json::array();
    // A store with no announcements loaded still writes an empty array, so every written file has
    // the section.
    if (yedek.depo.anonslar)
        for (const Anons& a : *yedek.depo.anonslar) anonslar.push_back(anons_json(a));
    ordered_json belge = {
        {"bicim", YEDEK_BICIMI},
        {"surum", YEDEK_SURUMU},
        {"tarih", yedek.tarih},
        {"ayarlar", ayarlar},
        {"ziller", ziller},
        {"tatiller", tatiller},
        {"planlar", planlar},
        {"plan_atamalari", atamalar},
        {"sinav_pencereleri", pencereler},
        {"anonslar", anonslar},
        {"kendi_sesler", yedek.kendi_sesler},
        {"toren_kaydi", yedek.toren_kaydi},
    };
    // The sum is taken before the member is added, over the same sorted compact text that
    // yedek_coz recomputes.
    belge[SAGLAMA] = saglama(belge);
    return belge.dump(2);
}

// Order of checks: format, then version, then checksum, then the sections. Plans come before
// assignments and bells, because both are checked against the set of plan keys read.
Yedek yedek_coz(const std::string& metin_, const std::atomic<bool>* iptal) {
    const ordered_json belge = ayrist(metin_, iptal);
    // The format is checked before the version, so a JSON file that is not a backup gets the
    // plainer message.
    if (!belge.is_object() || !belge.contains("bicim") || belge["bicim"] != YEDEK_BICIMI)
        throw YedekHatasi("Bu dosya bir Velmora Zil yedeği değil.");
    Yedek yedek;
    // Must be an integer from 1 to 1'000'000; anything above YEDEK_SURUMU is refused just below.
    yedek.surum = tam(belge, "surum", "surum", 1, 1'000'000);
    if (yedek.surum > YEDEK_SURUMU)
        throw YedekHatasi("Bu yedek Velmora Zil'in daha yeni bir sürümüyle alınmış (yedek sürümü " +
                          std::to_string(yedek.surum) + "; bu sürüm en çok " +
                          std::to_string(YEDEK_SURUMU) +
                          "'i okuyabilir). Programı güncelleyip yeniden deneyin.");
    // Files of version 1 have no checksum; one that has it is checked whatever its version says.
    if (yedek.surum >= 2 || belge.contains(SAGLAMA)) {
        // A checksum member that is not a string fails as a damaged "saglama" section through
        // metin.
        if (metin(belge, SAGLAMA, SAGLAMA) != saglama(belge))
            throw YedekHatasi(
                "Yedek dosyası hasarlı: içeriği yedek alındıktan sonra değişmiş (sağlama "
                "toplamı tutmuyor).");
    }
    yedek.tarih = metin(belge, "tarih", "tarih");

    // Settings keep the file's order. A known key with a non-string or invalid value stops the
    // read, with a message naming both the page's label and the key.
    const ordered_json& ayarlar = uye(belge, "ayarlar", "ayarlar");
    if (!ayarlar.is_object()) hasarli("ayarlar");
    for (const auto& [anahtar, deger] : ayarlar.items()) {
        // A key this version does not know has no place in its store.
        if (!bilinen_ayar(anahtar) || bilgisayara_ozgu(anahtar)) continue;
        if (!deger.is_string() || !ayar_gecerli(anahtar, deger.get<std::string>()))
            throw YedekHatasi("Yedek dosyası hasarlı: \"" + ayar_adi(anahtar) + "\" (\"" + anahtar +
                              "\" ayarı) değeri \"" + deger_metni(deger) +
                              "\"; program bu ayara böyle bir değer yazmaz.");
        yedek.depo.ayarlar.emplace_back(anahtar, deger.get<std::string>());
    }
    // Before the day plans the two tables were the built-in plans, as a new store makes them.
    std::set<std::string> plan_anahtarlari{HAFTA_ICI_PLANI, HAFTA_SONU_PLANI};
    // Older files bring no plans: the two built-in plans are made, assignments and windows stay
    // empty, and the bells must be scoped to the two built-in keys.
    if (yedek.surum < 3)
        yedek.depo.planlar = {{HAFTA_ICI_PLANI, "Hafta İçi", "#2f6fdf", 0},
                              {HAFTA_SONU_PLANI, "Hafta Sonu", "#2e9d5b", 1}};
    else {
        std::set<std::string> gorulen;
        for (const ordered_json& p : dizi(belge, "planlar", EN_COK_PLAN)) {
            yedek.depo.planlar.push_back(plan_oku(p));
            // A repeated plan key makes the section damaged.
            if (!gorulen.insert(yedek.depo.planlar.back().anahtar).second) hasarli("planlar");
        }
        // Both built-in plans must be among those read.
        if (!gorulen.contains(HAFTA_ICI_PLANI) || !gorulen.contains(HAFTA_SONU_PLANI))
            hasarli("planlar");
        plan_anahtarlari = gorulen;
        // Read after the plans so that each assignment's plan key can be checked against the full
        // set.
        for (const ordered_json& a : dizi(belge, "plan_atamalari", EN_COK_ATAMA)) {
            yedek.depo.atamalar.push_back(atama_oku(a));
            if (!plan_anahtarlari.contains(yedek.depo.atamalar.back().plan))
                hasarli("plan_atamalari");
        }
        for (const ordered_json& p : dizi(belge, "sinav_pencereleri", EN_COK_PENCERE))
            yedek.depo.pencereler.push_back(pencere_oku(p));
    }
    // Before announcements a restore leaves the stored ones as they are.
    if (yedek.surum >= 4) {
        // emplace makes the list present even when it is empty, so applying replaces the stored
        // announcements; for version 3 and below it stays empty-optional.
        yedek.depo.anonslar.emplace();
        for (const ordered_json& a : dizi(belge, "anonslar", EN_COK_ANONS))
            yedek.depo.anonslar->push_back(anons_oku(a));
    }
    // Each bell's kapsam must be one of the plan keys: the two built-ins for old files, or every
    // plan read.
    for (const ordered_json& z : dizi(belge, "ziller", EN_COK_ZIL)) {
        yedek.depo.ziller.push_back(zil_oku(z));
        if (!plan_anahtarlari.contains(yedek.depo.ziller.back().kapsam)) hasarli("ziller");
    }
    // Holidays are unique by their (start, end) pair; two with the same range and different
    // descriptions make the section damaged.
    std::set<std::pair<std::string, std::string>> donemler;
    for (const ordered_json& t : dizi(belge, "tatiller", EN_COK_TATIL)) {
        yedek.depo.tatiller.push_back(tatil_oku(t));
        const Tatil& son = yedek.depo.tatiller.back();
        if (!donemler.insert({son.tarih, son.bitis}).second) hasarli("tatiller");
    }
    for (const ordered_json& s : dizi(belge, "kendi_sesler", EN_COK_SES)) {
        if (!s.is_string() || !yalin_ad_mi(s.get<std::string>())) hasarli("kendi_sesler");
        yedek.kendi_sesler.push_back(s.get<std::string>());
    }
    const ordered_json& toren = uye(belge, "toren_kaydi", "toren_kaydi");
    // The registry must be an object passing toren_kaydi_sigar, with plain file names as keys and
    // strings as values.
    if (!toren.is_object() || !toren_kaydi_sigar(toren)) hasarli("toren_kaydi");
    for (const auto& [dosya, ad] : toren.items())
        if (!yalin_ad_mi(dosya) || !ad.is_string()) hasarli("toren_kaydi");
    yedek.toren_kaydi = toren;
    return yedek;
}

// The text is built before the file is touched. Stream errors are checked after close, so a failed
// final flush also counts; errno may be zero, in which case EIO is reported.
void yedek_dosyasi_yaz(const fs::path& yol, const Yedek& yedek) {
    fs::path gecici = yol;
    gecici += ".yaziliyor";
    {
        std::ofstream akis(gecici, std::ios::binary | std::ios::trunc);
        const std::string metin_ = yedek_metni(yedek);
        akis.write(metin_.data(), static_cast<std::streamsize>(metin_.size()));
        akis.close();
        if (!akis) {
            const std::error_code kod(errno ? errno : EIO, std::generic_category());
            std::error_code yok;
            fs::remove(gecici, yok);
            throw fs::filesystem_error("Yedek dosyası yazılamadı", yol, kod);
        }
    }
    // rename replaces an existing target. On failure the temporary file is removed, ignoring
    // errors, and the original exception is rethrown.
    try {
        fs::rename(gecici, yol);
    } catch (const fs::filesystem_error&) {
        std::error_code yok;
        fs::remove(gecici, yok);
        throw;
    }
}

// When file_size fails, as it can for a file without a regular size, the read loop alone enforces
// the limit.
Yedek yedek_dosyasi_oku(const fs::path& yol, const std::atomic<bool>* iptal) {
    // Refused at once by its size when it has one; anything else is bounded while read.
    std::error_code hata;
    const auto boyut = fs::file_size(yol, hata);
    if (!hata && boyut > EN_BUYUK_BOYUT)
        throw YedekHatasi("Bu dosya bir Velmora Zil yedeği değil: bir yedek için fazla büyük.");
    std::ifstream akis(yol, std::ios::binary);
    if (!akis) throw YedekHatasi("Dosya okunamadı.");
    // Read in pieces, up to one byte past the limit, so a file that grew meanwhile is caught.
    std::string metin_;
    // A 64 KiB buffer; at most one such piece beyond EN_BUYUK_BOYUT is read before the throw.
    char parca[65536];
    // read() fails on the last short piece, but gcount() is still above zero, so that piece is
    // appended; the loop ends when a read returns nothing.
    while (akis.read(parca, sizeof parca) || akis.gcount() > 0) {
        if (iptal && iptal->load()) throw IptalEdildi();
        metin_.append(parca, static_cast<size_t>(akis.gcount()));
        if (metin_.size() > EN_BUYUK_BOYUT)
            throw YedekHatasi("Bu dosya bir Velmora Zil yedeği değil: bir yedek için fazla büyük.");
    }
    // bad() marks a real I/O error; the failbit set by the final short read is expected and not an
    // error.
    if (akis.bad()) throw YedekHatasi("Dosya okunamadı.");
    return yedek_coz(metin_, iptal);
}

Yedek yedek_topla(const Depo& depo, SesKatalogu& katalog, const std::string& tarih) {
    Yedek yedek;
    yedek.tarih = tarih;
    // The copy is filtered here, so the caller's store keeps its computer-bound and unknown
    // settings.
    yedek.depo = depo.icerik();
    std::erase_if(yedek.depo.ayarlar, [](const auto& a) {
        return bilgisayara_ozgu(a.first) || !bilinen_ayar(a.first);
    });
    // Only entries flagged kullanici are listed as own sounds.
    for (const SesGirdisi& ses : katalog.tum_sesler(true))
        if (ses.kullanici) yedek.kendi_sesler.push_back(ses.dosya);
    yedek.toren_kaydi = katalog._toren_kullanici();
    return yedek;
}

namespace {

// An error while checking counts as the file missing.
bool ses_var(const std::string& ad) {
    std::error_code hata;
    return fs::exists(ses_yolu(ad), hata);
}

}  // namespace

// Own sounds come first, then the values of the sound settings; the set reports each name once, in
// the order it first appears.
std::vector<std::string> bulunmayan_sesler(const Yedek& yedek) {
    std::vector<std::string> adlar = yedek.kendi_sesler;
    for (const auto& [anahtar, deger] : yedek.depo.ayarlar)
        if (ses_ayari(anahtar)) adlar.push_back(deger);
    std::vector<std::string> eksik;
    std::set<std::string> gorulen;
    for (const std::string& ad : adlar)
        if (gorulen.insert(ad).second && !ses_var(ad)) eksik.push_back(ad);
    // A recorded announcement's file is not in the backup; a text one is spoken again.
    if (yedek.depo.anonslar)
        for (const Anons& a : *yedek.depo.anonslar) {
            std::error_code hata;
            const fs::path yol = KULLANICI_SES_DIZINI() / "anonslar" /
                                 fs::path(std::u8string(a.dosya.begin(), a.dosya.end()));
            // Only announcements without text need their file, which is looked up in the
            // "anonslar" folder under KULLANICI_SES_DIZINI(). The name is turned into a u8string
            // so its bytes are read as UTF-8.
            if (a.metin.empty() && gorulen.insert(a.dosya).second && !fs::exists(yol, hata))
                eksik.push_back(a.dosya);
        }
    return eksik;
}

void yedegi_uygula(Depo& depo, SesKatalogu& katalog, const Yedek& yedek,
                   const std::function<bool()>& iptal) {
    DepoIcerigi yeni = yedek.depo;
    // A sound setting whose file is missing here is reset to its default from VARSAYILAN_AYARLAR,
    // or to an empty string when the key has no default row.
    for (auto& [anahtar, deger] : yeni.ayarlar)
        if (ses_ayari(anahtar) && !ses_var(deger)) deger = varsayilan(anahtar);

    // The registry describes files on this computer: entries of files the backup does not know
    // stay, the backup's names win for the rest.
    const ordered_json eski = katalog._toren_kullanici();
    // The backup's entries overwrite entries with the same file name; entries for files it does
    // not mention are kept.
    ordered_json kayit = eski;
    for (const auto& [dosya, ad] : yedek.toren_kaydi.items()) kayit[dosya] = ad;
    // The size check happens before the store is touched, so a registry that is too large leaves
    // everything unchanged.
    if (!toren_kaydi_sigar(kayit))
        throw YedekHatasi("Bu bilgisayarın tören kayıtlarıyla yedektekiler birlikte en çok " +
                          std::to_string(EN_COK_TOREN_KAYDI) +
                          " kaydı aşıyor. Kullanmadığınız tören seslerini silip yeniden deneyin.");
    std::optional<std::string> bekleyen;
    // The registry is passed only when the merge changed it; an empty optional leaves the store
    // with no pending registry.
    if (kayit != eski) bekleyen = kayit.dump();
    depo.icerigi_degistir(yeni, bekleyen, iptal);
    try {
        // This runs after the store has committed. Any exception is rethrown as
        // TorenKaydiYazilamadi, so the caller knows the data changed even though the file did not.
        toren_kaydini_tamamla(depo, katalog);
    } catch (const std::exception& hata) {
        throw TorenKaydiYazilamadi(hata.what());
    }
}

bool toren_kaydini_tamamla(Depo& depo, SesKatalogu& katalog) {
    const std::optional<std::string> bekleyen = depo.bekleyen_toren_kaydi();
    if (!bekleyen) return false;
    // Written by this program within the registry's limits; anything else is no registry.
    std::optional<ordered_json> kayit =
        sinirli_ayristir(*bekleyen, {EN_BUYUK_DERINLIK, EN_COK_TOREN_KAYDI});
    if (kayit && kayit->is_object()) katalog._toren_kullanici_yaz(*kayit);
    // The pending copy is forgotten whether or not it could be read, so a bad one is not retried
    // at every start; the throw comes only after that.
    depo.bekleyen_toren_kaydini_sil();
    if (!kayit || !kayit->is_object())
        throw YedekHatasi(
            "Geri yüklenen tören kayıtları okunamadı; tören seslerinin adları "
            "eskisi gibi kaldı.");
    return true;
}

}  // namespace vz
