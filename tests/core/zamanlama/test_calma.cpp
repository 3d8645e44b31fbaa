/*
 * Tests playing a bell type's sound with tur_zilini_cal, and the CSV export of the ring history.
 * The player passed in is a fake: it records each path and level it receives and answers from the
 * current table row. The chosen file is tried first, then the built-in file at the same level if
 * the chosen one fails. The CSV test compares exact bytes: a leading byte-order mark, semicolons
 * between fields, CRLF line ends, quoting, and an apostrophe before text that starts like a
 * formula.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "depo/depo.h"
#include "ortak/yardimci.h"
#include "ses/ses_dosyalari.h"
#include "zamanlama/calma.h"
#include "zamanlama/zil_turleri.h"

namespace fs = std::filesystem;
using namespace vz;

namespace vz {
// These overloads sit in namespace vz so gtest finds them by argument-dependent lookup and prints
// a failed comparison as the reason or state text.
void PrintTo(CalmaNedeni n, std::ostream* os) { *os << "'" << neden_metni(n) << "'"; }
void PrintTo(ZilDurumu d, std::ostream* os) { *os << durum_metni(d); }
}  // namespace vz

namespace {

constexpr CalmaNedeni YOK = CalmaNedeni::Yok;
constexpr CalmaNedeni AYGIT = CalmaNedeni::AygitYok;
constexpr CalmaNedeni DOSYA_YOK = CalmaNedeni::DosyaYok;
constexpr CalmaNedeni OKUNAMADI = CalmaNedeni::DosyaOkunamadi;

// A reason of Yok becomes a successful attempt; any other reason becomes a failed attempt that
// carries that reason.
CalmaDenemesi cevap(CalmaNedeni neden) {
    return neden == YOK ? CalmaDenemesi(true) : CalmaDenemesi::basarisiz(neden);
}

}  // namespace

// The student bell's chosen sound is the user's "benim.wav"; its built-in one is
// "melodik_carpan.wav". The player answers by file name.
TEST(TurZiliniCal, SecilenCalmayincaYerlesikSesAyniSeviyede) {
    // Each row holds the player's answer for the chosen file and for the built-in file, then the
    // expected state, reason, reported sound and number of play attempts.
    struct Durum {
        const char* ad;
        CalmaNedeni secilen, yerlesik;
        ZilDurumu durum;
        CalmaNedeni neden;
        const char* ses;
        size_t deneme;
    };
    // When nothing plays, the reported sound stays benim.wav. The reported reason is not always
    // the first failure: "both fail" keeps the chosen file's OKUNAMADI, but "device gone for the
    // fallback" reports the fallback's AYGIT.
    const Durum durumlar[] = {
        {"chosen plays", YOK, YOK, ZilDurumu::Calindi, YOK, "benim.wav", 1},
        {"chosen deleted", DOSYA_YOK, YOK, ZilDurumu::Yedekle, DOSYA_YOK, "melodik_carpan.wav", 2},
        {"chosen unreadable", OKUNAMADI, YOK, ZilDurumu::Yedekle, OKUNAMADI, "melodik_carpan.wav",
         2},
        {"both fail", OKUNAMADI, DOSYA_YOK, ZilDurumu::Calinamadi, OKUNAMADI, "benim.wav", 2},
        {"no device", AYGIT, AYGIT, ZilDurumu::Calinamadi, AYGIT, "benim.wav", 2},
        {"device gone for the fallback", DOSYA_YOK, AYGIT, ZilDurumu::Calinamadi, AYGIT,
         "benim.wav", 2},
        // Only the mp3 device is missing: the WAV fallback plays and the reason says why.
        {"one device missing", AYGIT, YOK, ZilDurumu::Yedekle, AYGIT, "melodik_carpan.wav", 2},
    };
    // Saving ses_ogrenci and sev_ogrenci gives the student bell its sound and level 40, and every
    // row expects that level on both attempts.
    Depo depo(test::yeni_dizin("calma") / "z.db");
    depo.ayar_kaydet("ses_ogrenci", "benim.wav");
    depo.ayar_kaydet("sev_ogrenci", 40);
    const ZilTuru& ogrenci = *zil_turu("ogrenci");
    for (const Durum& d : durumlar) {
        std::vector<std::pair<fs::path, int>> denenen;
        // The fake answers by file name alone, so any path not named benim.wav counts as the
        // built-in file.
        const ZilCalmasi sonuc = tur_zilini_cal(depo, ogrenci, [&](const fs::path& yol, int sev) {
            denenen.emplace_back(yol, sev);
            return cevap(yol.filename() == "benim.wav" ? d.secilen : d.yerlesik);
        });
        EXPECT_EQ(sonuc.durum, d.durum) << d.ad;
        EXPECT_EQ(sonuc.neden, d.neden) << d.ad;
        EXPECT_EQ(sonuc.ses(), d.ses) << d.ad;
        EXPECT_EQ(sonuc.seviye, 40) << d.ad;
        // This is an ASSERT because the check at 74 indexes denenen[1]. A failure here ends the
        // whole test, so the remaining rows are not run.
        ASSERT_EQ(denenen.size(), d.deneme) << d.ad;
        // The chosen file is resolved with ses_yolu, while the fallback is expected under
        // paketli_dizin.
        EXPECT_EQ(denenen[0].first, ses_yolu("benim.wav")) << d.ad;
        if (d.deneme == 2) {
            EXPECT_EQ(denenen[1], std::make_pair(paketli_dizin() / "melodik_carpan.wav", 40))
                << d.ad << ": the built-in file itself, at the same level";
        }
    }
}

// Nothing is saved for the exit bell, so its sound is the built-in elektronik_zil.wav and there is
// no second file to try. A bare false from the player is read as OKUNAMADI.
TEST(TurZiliniCal, SecilenZatenYerlesikseIkinciKezDenenmezBoolCalarDaUyar) {
    Depo depo(test::yeni_dizin("calma") / "z.db");
    int deneme = 0;
    // A player that only says no: the answer reads as a file that did not play.
    const ZilCalmasi sonuc = tur_zilini_cal(depo, *zil_turu("cikis"), [&](const fs::path&, int) {
        ++deneme;
        return false;
    });
    EXPECT_EQ(deneme, 1) << "the default sound is the built-in one";
    EXPECT_EQ(sonuc.durum, ZilDurumu::Calinamadi);
    EXPECT_EQ(sonuc.neden, OKUNAMADI);
    EXPECT_EQ(sonuc.ses(), "elektronik_zil.wav");
}

TEST(GecmisCsv, BomNoktaliVirgulCrlfVeTirnaklama) {
    const std::vector<CalmaKaydi> kayitlar = {
        {1, "2026-12-14 08:30", "1. Ders — Öğrenci", "melodik_carpan.wav", 90, ZilDurumu::Calindi,
         ""},
        {2, "2026-12-14 08:40", "Ders; \"uzun\" ara", "klasik_zil.wav", 45, ZilDurumu::Yedekle,
         "ses dosyası bulunamadı"},
        {3, "2026-12-15 07:05", "iki\nsatır", "", 0, ZilDurumu::Kacirildi, KACIRMA_NEDENI},
        {4, "2027-01-02 12:00", "Çıkış", "elektronik_zil.wav", 100, ZilDurumu::Calinamadi,
         "ses aygıtı bulunamadı"},
    };
    // Dates are rewritten from 2026-12-14 to 14.12.2026. A field holding a semicolon or a quote is
    // wrapped in quotes, with inner quotes doubled. A field holding a line break is quoted and
    // keeps the break.
    EXPECT_EQ(gecmis_csv(kayitlar),
              "\xEF\xBB\xBF"
              "Tarih;Saat;Zil;Ses;Seviye;Sonuç;Neden\r\n"
              "14.12.2026;08:30;1. Ders — Öğrenci;melodik_carpan.wav;90;Çalındı;\r\n"
              "14.12.2026;08:40;\"Ders; \"\"uzun\"\" ara\";klasik_zil.wav;45;"
              "Yerleşik sesle çalındı;ses dosyası bulunamadı\r\n"
              "15.12.2026;07:05;\"iki\nsatır\";;0;Kaçırıldı;"
              "bilgisayar uykudaydı ya da saat ileri alındı\r\n"
              "02.01.2027;12:00;Çıkış;elektronik_zil.wav;100;Çalınamadı;ses aygıtı bulunamadı\r\n");
    // An empty list still yields the byte-order mark and the header line.
    EXPECT_EQ(gecmis_csv({}), "\xEF\xBB\xBFTarih;Saat;Zil;Ses;Seviye;Sonuç;Neden\r\n");

    // A text a spreadsheet would run as a formula is written with a leading apostrophe.
    const std::pair<const char*, const char*> hucreler[] = {
        {"=HYPERLINK(\"http://x\";\"tıkla\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"tıkla\"\")\""},
        {"+1+1", "'+1+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"1. Ders = Öğrenci", "1. Ders = Öğrenci"},
    };
    // The sound starts with @ and the reason with =, so each row checks the apostrophe prefix in
    // three columns. A cell led by \r gets the apostrophe and is also quoted; a cell led by a tab
    // gets only the apostrophe; an = sign later in the text is left unchanged.
    for (const auto& [etiket, hucre] : hucreler) {
        const std::string csv =
            gecmis_csv({{1, "2026-12-14 08:30", etiket, "@ses.wav", 90, ZilDurumu::Calindi, "=x"}});
        // Taking the text after the first CRLF drops the header line, leaving only the data row to
        // compare.
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
                  "14.12.2026;08:30;" + std::string(hucre) + ";'@ses.wav;90;Çalındı;'=x\r\n")
            << etiket;
    }
}
