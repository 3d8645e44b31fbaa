// A school week on the scheduler: its clock moved every half second of simulated time for ten
// days over a full weekday table and a weekend table, with a holiday, an hour's pause, the clock
// set back and forward, and the computer asleep for 40 minutes; then an exam day (an exam window
// letting only dismissal bells ring, and one bell skipped), a half day (a short plan assigned) and
// a double-shift day (two plans assigned, overlapping for four hours). The bells that must ring,
// be recorded as missed and be recorded as silenced follow from the scenario below, worked out
// here on their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ortak/yardimci.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

constexpr std::int64_t DAKIKA = 60;
constexpr std::int64_t GUN = 24 * 60 * DAKIKA;
constexpr std::array<const char*, 10> TARIHLER = {
    "2026-12-14", "2026-12-15", "2026-12-16", "2026-12-17", "2026-12-18",
    "2026-12-19", "2026-12-20", "2026-12-21", "2026-12-22", "2026-12-23"};  // Monday to Wednesday
constexpr int GUN_SAYISI = static_cast<int>(TARIHLER.size());
constexpr int TATIL_GUNU = 2;  // Wednesday
constexpr int SINAV_GUNU = 7;  // Monday: only dismissal bells from 09:00 to 12:00
constexpr int YARIM_GUN = 8;   // Tuesday: the half-day plan
constexpr int IKILI_GUN = 9;   // Wednesday: the weekday plan and the afternoon shift
constexpr int SINAV_BAS = 9 * 60, SINAV_SON = 12 * 60;
constexpr int ATLANAN = 13 * 60;  // skipped on the exam day

// Seconds from Monday 00:00 of a day, hour, minute and second.
constexpr std::int64_t an(int gun, int saat, int dakika, int saniye = 0) {
    return gun * GUN + (saat * 60 + dakika) * DAKIKA + saniye;
}

// What happens, each when the scheduler's clock first reads its moment.
constexpr std::int64_t GERI_ALMA = an(1, 9, 30, 30);  // Tuesday: set back one minute
constexpr std::int64_t GERI_SURE = 60;
constexpr std::int64_t ILERI_ALMA = an(3, 10, 3, 30);  // Thursday: set forward three minutes
constexpr std::int64_t ILERI_SURE = 3 * DAKIKA;
constexpr std::int64_t UYKU = an(3, 11, 2, 30);  // Thursday: the computer sleeps 40 minutes
constexpr std::int64_t UYKU_SURE = 40 * DAKIKA;
constexpr std::int64_t DURAKLAT = an(4, 12, 59, 30);  // Friday: paused for an hour
constexpr std::int64_t DEVAM = an(4, 13, 59, 30);

// The timetable: 96 weekday bells every five minutes from 08:00, 24 weekend bells from 10:00.
std::vector<int> hafta_ici_dakikalari() {
    std::vector<int> d;
    for (int k = 0; k < 96; ++k) d.push_back(8 * 60 + 5 * k);
    return d;
}
std::vector<int> hafta_sonu_dakikalari() {
    std::vector<int> d;
    for (int k = 0; k < 24; ++k) d.push_back(10 * 60 + 5 * k);
    return d;
}
// The half day: 60 bells from 08:00 to 12:55. The afternoon shift: 72 from 12:00 to 17:55, the
// first 48 in the same minutes as weekday bells.
std::vector<int> yarim_gun_dakikalari() {
    std::vector<int> d;
    for (int k = 0; k < 60; ++k) d.push_back(8 * 60 + 5 * k);
    return d;
}
std::vector<int> oglen_dakikalari() {
    std::vector<int> d;
    for (int k = 0; k < 72; ++k) d.push_back(12 * 60 + 5 * k);
    return d;
}
const char* const TURLER[] = {"ogrenci", "ogretmen", "cikis"};

std::string saat_metni(int gunde) {
    char m[32];
    std::snprintf(m, sizeof m, "%02d:%02d", gunde / 60, gunde % 60);
    return m;
}

// "YYYY-MM-DD HH:MM" of a moment of the week.
std::string zaman_metni(std::int64_t sn) {
    return std::string(TARIHLER[static_cast<size_t>(sn / GUN)]) + " " +
           saat_metni(static_cast<int>(sn % GUN / DAKIKA));
}

// The clock minute a moment falls in, counted from Monday 00:00.
std::int64_t dakikasi(std::int64_t sn) { return sn / DAKIKA; }

}  // namespace

TEST(OkulHaftasi, HerZilBirKezKacanlarKaydedilir) {
    // The expectation. A bell rings when the clock reaches its minute, unless the day is a
    // holiday or the minute passed while paused (from the first whole minute after the pause to
    // the minute of the resume, whose start was still paused): those are recorded as silenced. A
    // minute the clock jumped over,
    // forward or in sleep, is missed: the minutes strictly between the jump's two readings. The
    // minutes the set-back shows again were rung the first time.
    auto atlandi = [](std::int64_t dakika) {
        const auto arasinda = [&](std::int64_t bas, std::int64_t son) {
            return dakika > dakikasi(bas) && dakika < dakikasi(son);
        };
        return arasinda(ILERI_ALMA, ILERI_ALMA + ILERI_SURE) || arasinda(UYKU, UYKU + UYKU_SURE);
    };
    auto duraklatildi = [](std::int64_t dakika) {
        return dakika > dakikasi(DURAKLAT) && dakika <= dakikasi(DEVAM);
    };
    std::vector<std::string> beklenen_calan, beklenen_kacan, beklenen_susan, beklenen_birlesen;
    for (int gun = 0; gun < GUN_SAYISI; ++gun) {
        const int haftanin_gunu = gun % 7;
        std::vector<int> dakikalar =
            haftanin_gunu < 5 ? hafta_ici_dakikalari() : hafta_sonu_dakikalari();
        if (gun == YARIM_GUN) dakikalar = yarim_gun_dakikalari();
        if (gun == IKILI_GUN) {
            // Each minute of either shift rings once; the afternoon's bells in the morning's
            // minutes are merged.
            for (int gunde : oglen_dakikalari()) {
                if (std::find(dakikalar.begin(), dakikalar.end(), gunde) != dakikalar.end())
                    beklenen_birlesen.push_back(zaman_metni(gun * GUN + gunde * DAKIKA));
                else
                    dakikalar.push_back(gunde);
            }
        }
        for (size_t k = 0; k < dakikalar.size(); ++k) {
            const int gunde = dakikalar[k];
            const std::int64_t dakika = (gun * GUN) / DAKIKA + gunde;
            const std::string zaman = zaman_metni(dakika * DAKIKA);
            if (gun == TATIL_GUNU || duraklatildi(dakika)) {
                beklenen_susan.push_back(zaman);
                continue;
            }
            if (gun == SINAV_GUNU && ((gunde >= SINAV_BAS && gunde < SINAV_SON &&
                                       std::string(TURLER[k % 3]) != "cikis") ||
                                      gunde == ATLANAN)) {
                beklenen_susan.push_back(zaman);
                continue;
            }
            (atlandi(dakika) ? beklenen_kacan : beklenen_calan).push_back(zaman);
        }
    }

    Depo depo(test::yeni_dizin("hafta") / "z.db");
    const char* const* turler = TURLER;
    int k = 0;
    for (int gunde : hafta_ici_dakikalari()) {
        depo.zil_ekle(saat_metni(gunde), "Hİ " + std::to_string(k), "1111100", "", 1, turler[k % 3],
                      k / 3 + 1, "ici");
        ++k;
    }
    k = 0;
    for (int gunde : hafta_sonu_dakikalari()) {
        depo.zil_ekle(saat_metni(gunde), "HS " + std::to_string(k), "0000011", "", 1, turler[k % 3],
                      k / 3 + 1, "sonu");
        ++k;
    }
    depo.tatil_ekle(TARIHLER[TATIL_GUNU], "Tatil");
    // New plans ring on no weekday: only where assigned.
    const std::string arife = depo.plan_ekle("Arife (Yarım Gün)", "#aa5500");
    const std::string oglenci = depo.plan_ekle("Öğlenci", "#0055aa");
    k = 0;
    for (int gunde : yarim_gun_dakikalari()) {
        depo.zil_ekle(saat_metni(gunde), "Y " + std::to_string(k), "0000000", "", 1, turler[k % 3],
                      k / 3 + 1, arife);
        ++k;
    }
    k = 0;
    for (int gunde : oglen_dakikalari()) {
        depo.zil_ekle(saat_metni(gunde), "Ö " + std::to_string(k), "0000000", "", 1, turler[k % 3],
                      k / 3 + 1, oglenci);
        ++k;
    }
    depo.plan_ata(TARIHLER[YARIM_GUN], TARIHLER[YARIM_GUN], arife);
    depo.plan_ata(TARIHLER[IKILI_GUN], TARIHLER[IKILI_GUN], HAFTA_ICI_PLANI);
    depo.plan_ata(TARIHLER[IKILI_GUN], TARIHLER[IKILI_GUN], oglenci);
    depo.sinav_penceresi_ekle(std::string(TARIHLER[SINAV_GUNU]) + " " + saat_metni(SINAV_BAS),
                              std::string(TARIHLER[SINAV_GUNU]) + " " + saat_metni(SINAV_SON),
                              "cikis");
    depo.ayar_kaydet(ATLANAN_ZIL_AYARI,
                     std::string(TARIHLER[SINAV_GUNU]) + " " + saat_metni(ATLANAN));

    // The clock reads the simulated moment plus its offset; a new minute is read from the
    // calendar once, the seconds within it are set directly.
    const YerelAn pazartesi = yerel_an_olustur(2026, 12, 14, 0, 0);
    std::int64_t saat_sn = 0;
    int milisaniye = 0;
    YerelAn okuma = pazartesi;
    std::int64_t okunan_dakika = -1;
    auto saati_kur = [&](std::int64_t sn, int ms) {
        saat_sn = sn;
        milisaniye = ms;
        if (dakikasi(sn) != okunan_dakika) {
            okunan_dakika = dakikasi(sn);
            okuma = dakika_sirasindan(pazartesi.dakika_sirasi() + okunan_dakika);
        }
        okuma.saniye = static_cast<int>(sn % DAKIKA);
        okuma.milisaniye = ms;
    };
    std::vector<std::string> calan;
    Zamanlayici zamanlayici(
        depo, nullptr, [&] { return okuma; },
        [&](const fs::path&, int) {
            calan.push_back(zaman_metni(saat_sn));
            return true;
        });

    std::int64_t ofset = 0;
    std::int64_t uyanis = -1;  // the simulated moment the computer wakes, while asleep
    bool geri = false, ileri = false, uyudu = false, durdu = false, devam = false;
    for (std::int64_t yarim = 0; yarim < GUN_SAYISI * GUN * 2; ++yarim) {
        const std::int64_t gercek = yarim / 2;
        if (gercek < uyanis) continue;
        std::int64_t saat = gercek + ofset;
        if (!geri && saat >= GERI_ALMA) geri = true, ofset -= GERI_SURE;
        if (!ileri && saat >= ILERI_ALMA) ileri = true, ofset += ILERI_SURE;
        if (!uyudu && saat >= UYKU) {
            uyudu = true;
            uyanis = gercek + UYKU_SURE;
            continue;
        }
        if (!durdu && saat >= DURAKLAT) durdu = true, depo.ayar_kaydet("sistem_aktif", "0");
        if (!devam && saat >= DEVAM) devam = true, depo.ayar_kaydet("sistem_aktif", "1");
        saat = gercek + ofset;
        saati_kur(saat, yarim % 2 == 0 ? 0 : 500);
        zamanlayici._kontrol();
    }
    ASSERT_TRUE(geri && ileri && uyudu && durdu && devam) << "every event of the week happened";

    // Missing and extra rings, counted as multisets.
    auto fark = [](std::vector<std::string> a, std::vector<std::string> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        std::vector<std::string> f;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(f));
        return f;
    };
    const auto eksik = fark(beklenen_calan, calan);
    const auto fazla = fark(calan, beklenen_calan);
    std::vector<std::string> kacan, susan, birlesen;
    size_t gecmiste_calan = 0, sinavda = 0, atlanan = 0, tatilde = 0, duraklatilmis = 0;
    for (const CalmaKaydi& kayit : depo.gecmis("2026-12-14")) {
        if (kayit.durum == ZilDurumu::Kacirildi) {
            kacan.push_back(kayit.zaman);
            EXPECT_EQ(kayit.neden, KACIRMA_NEDENI);
        }
        if (kayit.durum == ZilDurumu::Susturuldu) {
            susan.push_back(kayit.zaman);
            if (kayit.neden.starts_with("sınav modu"))
                ++sinavda;
            else if (kayit.neden == "sonraki zil atlandı")
                ++atlanan;
            else if (kayit.neden == "tatil: Tatil")
                ++tatilde;
            else if (kayit.neden == DURAKLATMA_NEDENI)
                ++duraklatilmis;
            else
                ADD_FAILURE() << "silenced without a known reason: " << kayit.neden;
        }
        if (kayit.durum == ZilDurumu::Birlesti) {
            birlesen.push_back(kayit.zaman);
            EXPECT_TRUE(kayit.neden.starts_with("aynı dakikada")) << kayit.neden;
        }
        if (kayit.durum == ZilDurumu::Calindi) ++gecmiste_calan;
    }
    for (auto* liste : {&kacan, &susan, &birlesen, &beklenen_susan, &beklenen_birlesen})
        std::sort(liste->begin(), liste->end());

    std::string gunluk;
    for (int gun = 0; gun < GUN_SAYISI; ++gun) {
        const auto adet = std::count_if(calan.begin(), calan.end(), [&](const std::string& z) {
            return z.starts_with(TARIHLER[static_cast<size_t>(gun)]);
        });
        gunluk += (gun ? " " : "") + std::to_string(adet);
    }
    std::printf(
        "school week: %zu rings (expected %zu), %zu missing, %zu extra, %zu recorded as "
        "missed (expected %zu), %zu silenced (%zu holiday, %zu paused, %zu exam mode, %zu skipped; "
        "expected %zu), %zu "
        "merged (expected %zu); rings per day Mon..Wed: %s\n",
        calan.size(), beklenen_calan.size(), eksik.size(), fazla.size(), kacan.size(),
        beklenen_kacan.size(), susan.size(), tatilde, duraklatilmis, sinavda, atlanan,
        beklenen_susan.size(), birlesen.size(), beklenen_birlesen.size(), gunluk.c_str());
    testing::Test::RecordProperty("zil", static_cast<int>(calan.size()));
    testing::Test::RecordProperty("kacan", static_cast<int>(kacan.size()));
    testing::Test::RecordProperty("gunluk", gunluk);

    EXPECT_EQ(eksik, std::vector<std::string>{}) << "bells that did not ring";
    EXPECT_EQ(fazla, std::vector<std::string>{}) << "bells that rang unasked or twice";
    EXPECT_EQ(kacan, beklenen_kacan);
    EXPECT_EQ(susan, beklenen_susan);
    EXPECT_EQ(birlesen, beklenen_birlesen);
    EXPECT_EQ(atlanan, 1u);
    EXPECT_EQ(tatilde, 96u);
    EXPECT_EQ(duraklatilmis, 12u);
    EXPECT_EQ(gecmiste_calan, calan.size()) << "every ring is in the history";
    // The scenario reaches what it is meant to: the set-back shows a bell minute again, and the
    // jumps skip bells.
    EXPECT_EQ(GERI_ALMA % GUN / DAKIKA % 5, 0) << "the repeated minute holds a bell";
    EXPECT_EQ(beklenen_kacan.size(), 9u);
    EXPECT_EQ(beklenen_susan.size(), 96u + 12 + 24 + 1)
        << "a holiday, an hour's pause, two of three bells in three hours, and one";
    EXPECT_EQ(beklenen_birlesen.size(), 48u);
    EXPECT_EQ(beklenen_calan.size(), 96u * 4 - 9 - 12 + 2 * 24 + (96 - 25) + 60 + (96 + 72 - 48));
}
