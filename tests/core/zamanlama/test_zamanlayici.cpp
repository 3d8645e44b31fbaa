#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "ortak/yardimci.h"
#include "ses/ses_dosyalari.h"
#include "zamanlama/zamanlayici.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

struct Calinan {
    std::string ses;  // file name of the resolved path
    int seviye;
    bool operator==(const Calinan&) const = default;
};

// A store, a clock the test moves and a player that only records.
class ZamanlayiciTest : public testing::Test {
  protected:
    ZamanlayiciTest()
        : depo(test::yeni_dizin("zamanlayici") / "z.db"),
          zamanlayici(
              depo, [this](const std::string& m) { loglar.push_back(m); }, [this] { return an; },
              [this](const fs::path& yol, int seviye) -> CalmaDenemesi {
                  calinanlar.push_back({yol.filename().string(), seviye});
                  const auto bulunan = cevaplar.find(yol.filename().string());
                  if (bulunan == cevaplar.end()) return true;
                  return CalmaDenemesi::basarisiz(bulunan->second);
              }) {}

    // 2026-12-14 is a Monday.
    void saat(int gun, int s, int d, int sn = 0) { an = yerel_an_olustur(2026, 12, gun, s, d, sn); }

    // The history as (time, label, outcome, sound, level, reason) rows, oldest first.
    std::vector<std::string> gecmis() {
        std::vector<std::string> satirlar;
        for (const CalmaKaydi& k : depo.gecmis("2000-01-01"))
            satirlar.insert(satirlar.begin(), k.zaman + " " + k.etiket + " " + durum_kodu(k.durum) +
                                                  " " + k.ses + " " + std::to_string(k.seviye) +
                                                  " " + k.neden);
        return satirlar;
    }

    Depo depo;
    YerelAn an = yerel_an_olustur(2026, 12, 14, 8, 0);
    std::map<std::string, CalmaNedeni> cevaplar;  // files that do not start, and why
    std::vector<Calinan> calinanlar;
    std::vector<std::string> loglar;
    Zamanlayici zamanlayici;
};

}  // namespace

// Whoever writes the bells, the very next check works with what the file holds: a page through
// the store, or another program through its own connection, commits following each other at once
// (within one tick of the file system's clock) included.
TEST_F(ZamanlayiciTest, DepoDegisikligiBirSonrakiKontroldeGorulur) {
    using Sonraki = std::optional<Zamanlayici::SonrakiZil>;
    using Adim = std::pair<std::function<void(std::int64_t)>, Sonraki>;
    auto baska = [this](const std::string& sql) {
        SQLite::Database(depo.yol().string(), SQLite::OPEN_READWRITE).exec(sql);
    };
    std::vector<Adim> art_arda;
    for (int i = 0; i < 20; ++i)
        for (const char* etiket : {"İlk", "Son"})
            art_arda.push_back({[=](std::int64_t) {
                                    baska(std::string("UPDATE ziller SET etiket = '") + etiket +
                                          "'");
                                },
                                Zamanlayici::SonrakiZil{"09:00", etiket, "2026-12-14"}});
    const std::vector<std::pair<const char*, std::vector<Adim>>> durumlar = {
        {"added through the store",
         {{[this](std::int64_t) { depo.zil_ekle("08:30", "Yeni", "1111111", "", 1, "ogrenci"); },
           Zamanlayici::SonrakiZil{"08:30", "Yeni", "2026-12-14"}}}},
        {"changed through the store",
         {{[this](std::int64_t id) {
               depo.zil_guncelle(id, "08:45", "Değişen", "1111111", "", 1, "ogrenci");
           },
           Zamanlayici::SonrakiZil{"08:45", "Değişen", "2026-12-14"}}}},
        {"removed through the store",
         {{[this](std::int64_t id) { depo.zil_sil(id); }, std::nullopt}}},
        {"inserted by another connection",
         {{[&](std::int64_t) {
               baska(
                   "INSERT INTO ziller (saat, etiket, gunler) VALUES ('08:20', 'Dış', '1111111')");
           },
           Zamanlayici::SonrakiZil{"08:20", "Dış", "2026-12-14"}}}},
        {"changed by another connection",
         {{[&](std::int64_t) { baska("UPDATE ziller SET saat = '08:40'"); },
           Zamanlayici::SonrakiZil{"08:40", "Birinci", "2026-12-14"}}}},
        {"removed by another connection",
         {{[&](std::int64_t) { baska("DELETE FROM ziller"); }, std::nullopt}}},
        {"commits of another connection one after the other", art_arda},
    };
    for (const auto& [ad, adimlar] : durumlar) {
        SCOPED_TRACE(ad);
        depo.tum_zilleri_sil();
        const std::int64_t id = depo.zil_ekle("09:00", "Birinci", "1111111", "", 1, "ogrenci");
        saat(14, 8, 0, 0);
        zamanlayici._kontrol();
        ASSERT_EQ(zamanlayici.sonraki(),
                  (Zamanlayici::SonrakiZil{"09:00", "Birinci", "2026-12-14"}));
        int sn = 0;
        for (const auto& [degistir, beklenen] : adimlar) {
            degistir(id);
            saat(14, 8, 0, ++sn % 60);  // the next check, within the same minute
            zamanlayici._kontrol();
            ASSERT_EQ(zamanlayici.sonraki(), beklenen) << "after step " << sn;
        }
    }
}

TEST_F(ZamanlayiciTest, AyniDakikadakiZillerDepoSirasiylaCalarSonuncusuKaydedilir) {
    depo.zil_ekle("08:30", "1. Ders Öğretmen", "1111111", "", 1, "ogretmen", 1);
    depo.zil_ekle("08:30", "1. Ders Öğrenci", "1111111", "", 1, "ogrenci", 0);
    depo.zil_ekle("08:30", "Kapalı", "1111111", "", 0, "cikis", 2);
    depo.ayar_kaydet("sev_ogrenci", 40);
    depo.ayar_kaydet("ses_ogretmen", "elektronik_zil.wav");
    saat(14, 8, 30, 20);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar,
              (std::vector<Calinan>{{"melodik_carpan.wav", 40}, {"elektronik_zil.wav", 90}}));
    EXPECT_EQ(zamanlayici.son_calan(), "08:30 — 1. Ders Öğretmen");
    EXPECT_EQ(loglar, (std::vector<std::string>{"08:30 calindi: 1. Ders Öğrenci",
                                                "08:30 calindi: 1. Ders Öğretmen"}));
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar.size(), 2u) << "a minute rings once";
}

TEST_F(ZamanlayiciTest, GunMaskesiHaftaBoyuncaUygulanir) {
    depo.zil_ekle("09:00", "hafta ici", "1111100", "", 1, "ogrenci");
    depo.zil_ekle("09:00", "hafta sonu", "0000011", "", 1, "ogretmen");
    depo.zil_ekle("09:00", "her gun", "11", "", 1, "cikis");  // not seven long: every day
    depo.zil_ekle("09:00", "bos maske", "", "", 1, "cikis");  // likewise
    depo.zil_ekle("09:00", "carsamba", "0010000", "", 1, "cikis");
    std::vector<std::vector<std::string>> gunluk;
    for (int gun = 14; gun <= 20; ++gun) {  // Monday to Sunday
        saat(gun, 8, 59);
        zamanlayici._kontrol();
        saat(gun, 9, 0);
        loglar.clear();
        zamanlayici._kontrol();
        gunluk.push_back(loglar);
    }
    auto adlar = [](std::initializer_list<const char*> l) {
        std::vector<std::string> v;
        for (const char* e : l) v.push_back(std::string("09:00 calindi: ") + e);
        return v;
    };
    EXPECT_EQ(gunluk[0], adlar({"hafta ici", "her gun", "bos maske"}));
    EXPECT_EQ(gunluk[2], adlar({"hafta ici", "her gun", "bos maske", "carsamba"}));
    EXPECT_EQ(gunluk[4], adlar({"hafta ici", "her gun", "bos maske"}));
    EXPECT_EQ(gunluk[5], adlar({"hafta sonu", "her gun", "bos maske"}));
    EXPECT_EQ(gunluk[6], adlar({"hafta sonu", "her gun", "bos maske"}));
}

TEST_F(ZamanlayiciTest, DuraklatmaVeTatilSusturur) {
    depo.zil_ekle("10:00", "A", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("10:01", "B", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("10:02", "C", "1111111", "", 1, "ogrenci");

    depo.ayar_kaydet("sistem_aktif", "0");
    saat(14, 10, 0, 5);
    zamanlayici._kontrol();
    depo.ayar_kaydet("sistem_aktif", "1");  // resumed within the same minute
    saat(14, 10, 0, 40);
    zamanlayici._kontrol();
    EXPECT_TRUE(calinanlar.empty()) << "the paused minute stays handled";
    saat(14, 10, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(zamanlayici.son_calan(), "10:01 — B");

    depo.tatil_ekle("2026-12-15", "Tatil");
    saat(15, 10, 0);
    zamanlayici._kontrol();
    saat(15, 10, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar.size(), 1u) << "no bell on a holiday";
    EXPECT_EQ(zamanlayici.sonraki(), (Zamanlayici::SonrakiZil{"10:00", "A", "2026-12-16"}))
        << "on a holiday the next bell is the first after it";
    // The history says why each of them was silent, once.
    EXPECT_EQ(gecmis(), (std::vector<std::string>{
                            "2026-12-14 10:00 A susturuldu  0 ziller duraklatılmıştı",
                            "2026-12-14 10:01 B calindi melodik_carpan.wav 90 ",
                            "2026-12-14 10:02 C kacirildi  0 " + std::string(KACIRMA_NEDENI),
                            "2026-12-15 10:00 A susturuldu  0 tatil: Tatil",
                            "2026-12-15 10:01 B susturuldu  0 tatil: Tatil",
                        }));
}

// A minute of a date that a check already handled is not handled again, so a clock set back
// never rings a bell twice; a clock set far back (a wrong date put right) forgets what the wrong
// clock handled.
TEST_F(ZamanlayiciTest, GeriAlinanSaatZiliIkinciKezCalmaz) {
    depo.zil_ekle("08:30", "A", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("02:15", "Gece", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("02:45", "Gece 2", "1111111", "", 1, "ogrenci");
    auto adim = [&](int gun, int s, int d, int sn = 0) {
        saat(gun, s, d, sn);
        zamanlayici._kontrol();
    };
    adim(14, 8, 29, 50);
    adim(14, 8, 30, 0);
    adim(14, 8, 31, 0);
    adim(14, 8, 30, 0);  // a time sync moves the clock back a minute
    adim(14, 8, 30, 30);
    adim(14, 8, 31, 0);
    EXPECT_EQ(calinanlar.size(), 1u) << "08:30 rang once";

    // The hour repeated when daylight saving time ends: 02:59 is followed by 02:00 again.
    for (int tur = 0; tur < 2; ++tur)
        for (int d = 0; d < 60; ++d) adim(15, 2, d);
    adim(15, 3, 0);
    EXPECT_EQ(calinanlar.size(), 3u) << "02:15 and 02:45 rang once each";

    // The date was wrong: a day ahead. Put right, today's 08:30 rings; the next day's 08:30 too.
    adim(17, 8, 30);
    adim(16, 8, 29);
    adim(16, 8, 30);
    EXPECT_EQ(calinanlar.size(), 5u);
    adim(17, 8, 30);
    EXPECT_EQ(calinanlar.size(), 6u) << "what the wrong clock handled is forgotten";
    const auto satirlar = gecmis();
    EXPECT_EQ(std::count_if(satirlar.begin(), satirlar.end(),
                            [](const std::string& s) { return s.find(" calindi ") != s.npos; }),
              6);
}

// A new start within a minute rings its bells unless the run before (quit, or killed before it
// could say goodbye) rang them: the history tells. A bell that was not heard is tried again.
TEST_F(ZamanlayiciTest, YenidenBaslayinCalinmisDakikaTekrarCalmaz) {
    depo.zil_ekle("09:00", "A", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("09:05", "B", "1111111", "", 1, "ogretmen");
    cevaplar["klasik_zil.wav"] = CalmaNedeni::AygitYok;
    auto yeni_calisma = [&](int d, int sn) {
        Zamanlayici z(
            depo, {}, [this] { return an; },
            [this](const fs::path& yol, int sev) {
                calinanlar.push_back({yol.filename().string(), sev});
                return cevaplar.contains(yol.filename().string())
                           ? CalmaDenemesi::basarisiz(cevaplar[yol.filename().string()])
                           : CalmaDenemesi(true);
            });
        saat(14, 9, d, sn);
        z._kontrol();
    };
    yeni_calisma(0, 10);
    yeni_calisma(0, 30);
    yeni_calisma(0, 59);
    EXPECT_EQ(calinanlar.size(), 1u) << "09:00 rang once over three starts";
    yeni_calisma(5, 10);  // not heard: both sounds found no device
    const size_t once = calinanlar.size();
    yeni_calisma(5, 40);
    EXPECT_GT(calinanlar.size(), once) << "a bell that was not heard rings at the next start";
    const auto satirlar = gecmis();
    EXPECT_EQ(std::count_if(satirlar.begin(), satirlar.end(),
                            [](const std::string& s) { return s.find(" 09:00 ") != s.npos; }),
              1);
}

// The clock ran two minutes ahead and was put back: 09:01, first recorded missed, rings when its
// time comes after all, and the history holds one row for it, the true one.
TEST_F(ZamanlayiciTest, IleriGeriAlinanSaatteKacirilanZilCalinincaTekKayit) {
    depo.zil_ekle("09:01", "Ders", "1111111", "", 1, "ogrenci");
    saat(14, 9, 0, 30);
    zamanlayici._kontrol();
    saat(14, 9, 2, 30);  // two minutes ahead
    zamanlayici._kontrol();
    EXPECT_EQ(gecmis(), (std::vector<std::string>{"2026-12-14 09:01 Ders kacirildi  0 " +
                                                  std::string(KACIRMA_NEDENI)}));
    saat(14, 9, 0, 40);  // put back
    zamanlayici._kontrol();
    saat(14, 9, 2, 40);  // and ahead once more: already recorded
    zamanlayici._kontrol();
    saat(14, 9, 0, 50);
    zamanlayici._kontrol();
    saat(14, 9, 1, 0);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar, (std::vector<Calinan>{{"melodik_carpan.wav", 90}}));
    EXPECT_EQ(gecmis(),
              (std::vector<std::string>{"2026-12-14 09:01 Ders calindi melodik_carpan.wav 90 "}));
}

TEST_F(ZamanlayiciTest, TuruBilinmeyenZilKendiSesiyleYaDaVarsayilanlaGenelSeviyede) {
    depo.ayar_kaydet("ses_seviyesi", 35);
    depo.ayar_kaydet("varsayilan_ses", "klasik_zil.wav");
    depo.zil_ekle("11:00", "", "1111111", "melodik_carpan.wav");     // own sound, no type
    depo.zil_ekle("11:01", "Eski", "1111111", "", 1, "bilinmeyen");  // unknown type, no sound
    saat(14, 11, 0);
    zamanlayici._kontrol();
    saat(14, 11, 1);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar,
              (std::vector<Calinan>{{"melodik_carpan.wav", 35}, {"klasik_zil.wav", 35}}));
    EXPECT_EQ(loglar.front(), "11:00 calindi: Zil") << "an empty label reads Zil";
}

// Each bell's outcome is published with a rising number and written to the history; only a bell
// that was heard becomes the last bell rung.
TEST_F(ZamanlayiciTest, SecilenSesCalmayincaYerlesikSesSonucYayinlanirGecmiseYazilir) {
    depo.ayar_kaydet("ses_cikis", "silinmis_dosya.wav");
    depo.ayar_kaydet("sev_cikis", 60);
    depo.zil_ekle("12:00", "Çıkış", "1111111", "", 1, "cikis");
    depo.zil_ekle("12:01", "Öğrenci", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("12:02", "Eski", "1111111", "kendi.wav");  // no type: the general level
    cevaplar["silinmis_dosya.wav"] = CalmaNedeni::DosyaYok;
    cevaplar["kendi.wav"] = CalmaNedeni::DosyaOkunamadi;

    saat(14, 12, 0);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar,
              (std::vector<Calinan>{{"silinmis_dosya.wav", 60}, {"elektronik_zil.wav", 60}}));
    ASSERT_TRUE(zamanlayici.son_sonuc());
    const ZilSonucu ilk = *zamanlayici.son_sonuc();
    EXPECT_EQ(ilk.durum, ZilDurumu::Yedekle);
    EXPECT_EQ(ilk.neden, CalmaNedeni::DosyaYok);
    EXPECT_EQ(ilk.ses, "elektronik_zil.wav");
    EXPECT_EQ(zamanlayici.son_calan(), "12:00 — Çıkış") << "heard through the built-in sound";

    // No device: neither sound starts.
    cevaplar["melodik_carpan.wav"] = CalmaNedeni::AygitYok;
    saat(14, 12, 1);
    zamanlayici._kontrol();
    const ZilSonucu ikinci = *zamanlayici.son_sonuc();
    EXPECT_EQ(ikinci.sira, ilk.sira + 1);
    EXPECT_EQ(ikinci.durum, ZilDurumu::Calinamadi);
    EXPECT_EQ(ikinci.neden, CalmaNedeni::AygitYok);
    EXPECT_EQ(ikinci.etiket, "Öğrenci");
    EXPECT_EQ(zamanlayici.son_calan(), "12:00 — Çıkış") << "a silent bell was not heard";

    // A bell without type falls back to the built-in sound of the empty name.
    saat(14, 12, 2);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar.back(), (Calinan{"elektronik_zil.wav", 90}));
    EXPECT_EQ(zamanlayici.son_sonuc()->durum, ZilDurumu::Yedekle);

    EXPECT_EQ(gecmis(), (std::vector<std::string>{
                            "2026-12-14 12:00 Çıkış yedek elektronik_zil.wav 60 ses dosyası "
                            "bulunamadı",
                            "2026-12-14 12:01 Öğrenci calinamadi melodik_carpan.wav 90 ses "
                            "aygıtı bulunamadı",
                            "2026-12-14 12:02 Eski yedek elektronik_zil.wav 90 ses dosyası "
                            "okunamadı",
                        }));
    EXPECT_EQ(loglar, (std::vector<std::string>{
                          "12:00 calindi: Çıkış (ses dosyası bulunamadı)",
                          "12:01 calinamadi: Öğrenci (ses aygıtı bulunamadı)",
                          "12:02 calindi: Eski (ses dosyası okunamadı)",
                      }));
}

// The computer slept from Monday 23:50 to Tuesday 07:45: the bells it slept through are recorded,
// not rung late; inactive bells, other days' bells and a paused system are no missed bells.
TEST_F(ZamanlayiciTest, UykudaKalanZillerKacirildiOlarakYazilir) {
    depo.zil_ekle("23:55", "Gece", "1111111", "", 1, "cikis");
    depo.zil_ekle("07:30", "Sabah", "1111100", "", 1, "ogrenci");
    depo.zil_ekle("07:35", "Hafta sonu", "0000011", "", 1, "ogrenci");
    depo.zil_ekle("07:40", "Kapalı", "1111111", "", 0, "ogrenci");
    depo.zil_ekle("07:45", "Şimdi", "1111100", "", 1, "ogretmen");
    depo.zil_ekle("7:44", "Biçimsiz", "1111111", "", 1, "ogretmen");

    saat(14, 23, 50);  // the first check after the start looks back at nothing
    zamanlayici._kontrol();
    EXPECT_TRUE(gecmis().empty());

    saat(15, 7, 45, 20);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar, (std::vector<Calinan>{{"klasik_zil.wav", 90}})) << "only 07:45 rings";
    const std::string neden = KACIRMA_NEDENI;
    EXPECT_EQ(gecmis(), (std::vector<std::string>{
                            "2026-12-14 23:55 Gece kacirildi  0 " + neden,
                            "2026-12-15 07:30 Sabah kacirildi  0 " + neden,
                            "2026-12-15 07:45 Şimdi calindi klasik_zil.wav 90 ",
                        }));

    // Asleep until Friday: Wednesday is beyond the day looked back on, Thursday a holiday.
    depo.tatil_ekle("2026-12-17");
    saat(18, 7, 31);
    zamanlayici._kontrol();
    EXPECT_EQ(gecmis().size(), 3u + 1u);
    EXPECT_EQ(gecmis().back(), "2026-12-18 07:30 Sabah kacirildi  0 " + neden);

    depo.ayar_kaydet("sistem_aktif", "0");
    saat(19, 7, 50);
    zamanlayici._kontrol();
    EXPECT_EQ(gecmis().size(), 4u) << "a paused system misses nothing";
}

// A history that cannot be written is reported, to the log and to the window, and stops no bell.
TEST_F(ZamanlayiciTest, GecmisYazilamayincaLogaGiderZillerCalar) {
    std::vector<Aksaklik> aksakliklar;
    zamanlayici.aksaklik_olunca([&](const Aksaklik& a) { aksakliklar.push_back(a); });
    depo.zil_ekle("09:00", "A", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("09:00", "B", "1111111", "", 1, "ogretmen", 1);
    SQLite::Database(depo.yol().string(), SQLite::OPEN_READWRITE)
        .exec(
            "CREATE TRIGGER dolu BEFORE INSERT ON calma_gecmisi "
            "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    saat(14, 9, 0);
    zamanlayici._kontrol();
    EXPECT_EQ(calinanlar.size(), 2u);
    EXPECT_EQ(zamanlayici.son_calan(), "09:00 — B");
    EXPECT_EQ(loglar, (std::vector<std::string>{"09:00 calindi: A", "09:00 calindi: B",
                                                "Hata: geçmiş yazılamadı: disk dolu",
                                                "Hata: geçmiş yazılamadı: disk dolu"}));
    ASSERT_EQ(aksakliklar.size(), 2u);
    EXPECT_EQ(aksakliklar[1].tur, Aksaklik::Tur::GecmisYazilamadi);
    EXPECT_EQ(aksakliklar[1].metin, "2026-12-14 09:00 B (Çalındı)");
    EXPECT_THROW(std::rethrow_exception(aksakliklar[1].hata), std::exception);
}

TEST_F(ZamanlayiciTest, SonrakiZilBuDakikayiDislarEsitlikteEtiketeBakarErtesiGuneGecer) {
    depo.zil_ekle("08:30", "simdiki", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("09:10", "Zeta", "1111111", "", 1, "ogrenci", 1);
    depo.zil_ekle("09:10", "Alfa", "1111111", "", 1, "ogrenci", 2);
    depo.zil_ekle("09:00", "kapali", "1111111", "", 0, "ogrenci");
    depo.zil_ekle("09:05", "pazar", "0000001", "", 1, "ogrenci");
    saat(14, 8, 30);
    zamanlayici._kontrol();
    EXPECT_EQ(zamanlayici.sonraki(), (Zamanlayici::SonrakiZil{"09:10", "Alfa", "2026-12-14"}));
    depo.zil_ekle("23:59", "", "1111111", "", 1, "cikis");
    saat(14, 9, 11);
    zamanlayici._kontrol();
    EXPECT_EQ(zamanlayici.sonraki(), (Zamanlayici::SonrakiZil{"23:59", "Zil", "2026-12-14"}))
        << "bells added while running are seen at the next check";
    saat(14, 23, 59);
    zamanlayici._kontrol();
    EXPECT_EQ(zamanlayici.sonraki(), (Zamanlayici::SonrakiZil{"08:30", "simdiki", "2026-12-15"}))
        << "after the day's last bell, the next day's first";
    depo.zil_ekle("8:30", "bicimsiz", "1111111", "", 1, "ogrenci");
    saat(15, 8, 30);
    loglar.clear();
    zamanlayici._kontrol();
    EXPECT_EQ(loglar, (std::vector<std::string>{"08:30 calindi: simdiki"}))
        << "a time not in HH:MM never rings";
}

// A level the store holds but that is no whole number 0..100 (a store edited by hand) silences no
// bell: it rings at 90, its history row and the window are told which setting it was.
TEST_F(ZamanlayiciTest, OkunamayanSeviyeVarsayilanlaCalarGecmisVePencereOgrenir) {
    std::vector<Aksaklik> aksakliklar;
    zamanlayici.aksaklik_olunca([&](const Aksaklik& a) { aksakliklar.push_back(a); });
    depo.ayar_kaydet("sev_ogrenci", "yüksek");
    depo.ayar_kaydet("sev_ogretmen", "-5");
    depo.ayar_kaydet("sev_cikis", 40);
    depo.ayar_kaydet("ses_seviyesi", "%90");
    depo.zil_ekle("13:00", "A", "1111111", "", 1, "ogrenci");
    depo.zil_ekle("13:00", "B", "1111111", "", 1, "ogretmen", 1);
    depo.zil_ekle("13:00", "C", "1111111", "", 1, "cikis", 2);
    depo.zil_ekle("13:00", "D", "1111111", "kendi.wav", 1, "", 3);
    saat(14, 13, 0);
    EXPECT_NO_THROW(zamanlayici._kontrol());
    EXPECT_EQ(calinanlar, (std::vector<Calinan>{{"melodik_carpan.wav", 90},
                                                {"klasik_zil.wav", 90},
                                                {"elektronik_zil.wav", 40},
                                                {"kendi.wav", 90}}));
    EXPECT_EQ(gecmis(),
              (std::vector<std::string>{
                  "2026-12-14 13:00 A calindi melodik_carpan.wav 90 Öğrenci Zili ses seviyesi "
                  "ayarı okunamadı (\"yüksek\"); varsayılan %90 ile çalındı",
                  "2026-12-14 13:00 B calindi klasik_zil.wav 90 Öğretmen Zili ses seviyesi ayarı "
                  "okunamadı (\"-5\"); varsayılan %90 ile çalındı",
                  "2026-12-14 13:00 C calindi elektronik_zil.wav 40 ",
                  "2026-12-14 13:00 D calindi kendi.wav 90 Genel ses seviyesi ayarı okunamadı "
                  "(\"%90\"); varsayılan %90 ile çalındı",
              }));
    ASSERT_EQ(aksakliklar.size(), 3u);
    for (const Aksaklik& a : aksakliklar) EXPECT_EQ(a.tur, Aksaklik::Tur::AyarOkunamadi);
    EXPECT_EQ(aksakliklar[0].metin,
              "Öğrenci Zili ses seviyesi ayarı okunamadı (\"yüksek\"); varsayılan %90 ile çalındı");
}

TEST(ZamanlayiciDongu, OrtasindaBaslayincaHemenCalarDurdurHemenDoner) {
    Depo depo(test::yeni_dizin("dongu") / "z.db");
    const YerelAn simdi = yerel_an_olustur(2026, 12, 14, 10, 0, 30);
    depo.zil_ekle(simdi.saat_metni(), "Şimdi", "", "", 1, "ogrenci");
    std::atomic<int> calan{0};
    auto zamanlayici = std::make_unique<Zamanlayici>(
        depo, nullptr, [simdi] { return simdi; },
        [&](const fs::path&, int) { return ++calan, true; });
    zamanlayici->basla();
    zamanlayici->basla();  // a second start does nothing
    ASSERT_TRUE(test::bekle([&] { return calan > 0; }));
    // The loop has just gone to sleep for half a second: a stop that did not wake it would take
    // about that long. The bound leaves a busy machine most of that half second (288 ms seen at a
    // load of 25 on two cores).
    const auto once = std::chrono::steady_clock::now();
    zamanlayici->durdur();
    zamanlayici.reset();  // joins the thread before the store goes away
    EXPECT_LT(std::chrono::steady_clock::now() - once, std::chrono::milliseconds(450));
    EXPECT_EQ(calan, 1);
}

TEST(ZamanlayiciDongu, HataLogaGiderDonguSurer) {
    Depo depo(test::yeni_dizin("dongu") / "z.db");
    std::mutex kilit;
    std::vector<std::string> loglar;
    std::atomic<int> dakika{0};
    depo.zil_ekle("07:00", "Bozuk", "", "", 1, "ogrenci");
    depo.zil_ekle("07:01", "Sağlam", "", "", 1, "cikis");
    Zamanlayici zamanlayici(
        depo,
        [&](const std::string& m) {
            std::lock_guard k(kilit);
            loglar.push_back(m);
        },
        [&] { return yerel_an_olustur(2026, 12, 14, 7, dakika.load()); },
        [](const fs::path& yol, int) -> CalmaDenemesi {
            // A player that fails in a way the check does not expect.
            if (yol.filename() == "melodik_carpan.wav")
                throw std::runtime_error("sürücü 9.5 çöktü");
            return true;
        });
    zamanlayici.basla();
    auto loglanana_kadar = [&](size_t adet) {
        return test::bekle([&] {
            std::lock_guard k(kilit);
            return loglar.size() >= adet;
        });
    };
    ASSERT_TRUE(loglanana_kadar(1));
    dakika = 1;
    ASSERT_TRUE(loglanana_kadar(2));
    zamanlayici.durdur();
    std::lock_guard k(kilit);
    ASSERT_EQ(loglar.size(), 2u);
    EXPECT_TRUE(loglar[0].starts_with("Hata: ")) << loglar[0];
    EXPECT_NE(loglar[0].find("9.5"), std::string::npos);
    EXPECT_EQ(loglar[1], "07:01 calindi: Sağlam");
}

TEST(ZamanlayiciDongu, DurdurHemenArdindanBaslaBeklemedenSurerTekDonguCalar) {
    Depo depo(test::yeni_dizin("dongu") / "z.db");
    constexpr int TUR = 20;
    auto an = [](int d) { return yerel_an_olustur(2026, 12, 14, 7, d); };
    for (int d = 0; d <= TUR + 1; ++d)
        depo.zil_ekle(an(d).saat_metni(), std::to_string(d), "", "", 1, "ogrenci");

    // The player holds each bell until the test lets it go, so that a stop and a start can fall
    // in the middle of a check.
    std::mutex kilit;
    std::condition_variable degisti;
    std::vector<int> calanlar;  // the minute of every bell rung
    int serbest = 0;            // how many bells may return
    std::atomic<int> dakika{0};
    Zamanlayici zamanlayici(
        depo, nullptr, [&] { return an(dakika.load()); },
        [&](const fs::path&, int) {
            std::unique_lock k(kilit);
            calanlar.push_back(dakika.load());
            const int sira = static_cast<int>(calanlar.size());
            degisti.notify_all();
            degisti.wait(k, [&] { return serbest >= sira; });
            return true;
        });
    auto birak = [&](int adet) {
        {
            std::lock_guard k(kilit);
            serbest = adet;
        }
        degisti.notify_all();
    };
    // Lets every bell go before the scheduler joins its thread, also when an assertion fails.
    struct Kapi {
        std::function<void()> ac;
        ~Kapi() { ac(); }
    } kapi{[&] { birak(1 << 30); }};
    auto calana_kadar = [&](size_t adet) {
        std::unique_lock k(kilit);
        return degisti.wait_for(k, test::BEKLEME_SURESI, [&] { return calanlar.size() >= adet; });
    };

    zamanlayici.basla();
    ASSERT_TRUE(calana_kadar(1));
    for (int d = 1; d <= TUR; ++d) {  // stopped and started while a bell is being rung
        dakika = d;
        zamanlayici.durdur();
        std::thread birakan(birak, d);
        zamanlayici.basla();
        birakan.join();
        ASSERT_TRUE(calana_kadar(static_cast<size_t>(d) + 1)) << "round " << d;
    }
    birak(TUR + 1);
    for (int i = 0; i < 200; ++i) {  // stopped and started while idle
        zamanlayici.durdur();
        zamanlayici.basla();
    }
    dakika = TUR + 1;
    ASSERT_TRUE(calana_kadar(TUR + 2)) << "still rings after the restarts";
    birak(TUR + 2);
    zamanlayici.durdur();
    zamanlayici.basla();
    zamanlayici.durdur();

    std::vector<int> beklenen;
    for (int d = 0; d <= TUR + 1; ++d) beklenen.push_back(d);
    std::lock_guard k(kilit);
    EXPECT_EQ(calanlar, beklenen) << "every minute rang once, from one loop";
}

// The minute count the scheduler compares readings by agrees with the calendar, across month,
// year and leap-day boundaries, both ways.
TEST(DakikaSirasi, TakvimleAyniGider) {
    using namespace std::chrono;
    const sys_days bas = sys_days{year{2023} / 12 / 25};
    for (int g = 0; g < 800; ++g) {
        const year_month_day t{bas + days{g}};
        const int y = static_cast<int>(t.year());
        const int a = static_cast<int>(unsigned{t.month()});
        const int d = static_cast<int>(unsigned{t.day()});
        const std::int64_t beklenen = (bas + days{g}).time_since_epoch().count() * 1440LL;
        EXPECT_EQ(yerel_an_olustur(y, a, d, 0, 0).dakika_sirasi(), beklenen) << y << a << d;
        const YerelAn geri = dakika_sirasindan(beklenen + 23 * 60 + 59);
        EXPECT_EQ(geri.tarih_metni() + " " + geri.saat_metni(),
                  yerel_an_olustur(y, a, d, 23, 59).tarih_metni() + " 23:59");
        EXPECT_EQ(geri.haftanin_gunu, static_cast<int>(weekday{t}.iso_encoding()) - 1);
    }
    EXPECT_EQ(yerel_an_olustur(1970, 1, 1, 0, 1).dakika_sirasi(), 1);
    EXPECT_EQ(dakika_sirasindan(-1).tarih_metni(), "1969-12-31");
}

TEST(DakikaSirasi, YalnizcaSaatDakikaBicimiGununDakikasidir) {
    EXPECT_EQ(gunun_dakikasi("08:30"), 510);
    EXPECT_EQ(gunun_dakikasi("00:00"), 0);
    EXPECT_EQ(gunun_dakikasi("23:59"), 1439);
    for (const char* bicimsiz : {"8:30", "24:00", "23:60", "08.30", "08:30 ", "ab:cd", ""})
        EXPECT_EQ(gunun_dakikasi(bicimsiz), std::nullopt) << bicimsiz;
}

// The bell the dashboard names next is the one that will ring: a holiday or a day outside the
// mask moves it to a later date.
TEST(SonrakiCalacakZil, TatilVeGunMaskesiniAtlar) {
    auto zil = [](const char* saat, const char* etiket, const char* gunler, int aktif = 1) {
        Zil z;
        z.saat = saat;
        z.etiket = etiket;
        z.gunler = gunler;
        z.aktif = aktif;
        return z;
    };
    auto tatil = [](const char* tarih, const char* bitis) { return Tatil{0, tarih, "", bitis}; };
    const std::vector<Zil> hafta_ici{zil("08:30", "1. Ders", "1111100"),
                                     zil("15:00", "Çıkış", "1111100"),
                                     zil("07:00", "kapalı", "1111111", 0)};
    struct Durum {
        const char* ad;
        std::vector<Zil> ziller;
        std::vector<Tatil> tatiller;
        YerelAn an;
        std::optional<SonrakiZil> beklenen;
    };
    const std::vector<Durum> durumlar{
        {"later today",
         hafta_ici,
         {},
         yerel_an_olustur(2026, 12, 14, 9, 0),
         SonrakiZil{"15:00", "Çıkış", "2026-12-14"}},
        {"Friday evening: Monday",
         hafta_ici,
         {},
         yerel_an_olustur(2026, 12, 18, 16, 0),
         SonrakiZil{"08:30", "1. Ders", "2026-12-21"}},
        {"today is inside a period",
         hafta_ici,
         {tatil("2026-12-10", "2026-12-16")},
         yerel_an_olustur(2026, 12, 14, 7, 0),
         SonrakiZil{"08:30", "1. Ders", "2026-12-17"}},
        {"a period and a weekend after it",
         hafta_ici,
         {tatil("2027-01-18", "2027-01-29")},
         yerel_an_olustur(2027, 1, 15, 15, 0),
         SonrakiZil{"08:30", "1. Ders", "2027-02-01"}},
        {"a single holiday tomorrow",
         hafta_ici,
         {tatil("2026-12-15", "2026-12-15")},
         yerel_an_olustur(2026, 12, 14, 15, 0),
         SonrakiZil{"08:30", "1. Ders", "2026-12-16"}},
        {"the longest period",
         hafta_ici,
         {tatil("2026-12-15", "2027-12-15")},
         yerel_an_olustur(2026, 12, 14, 15, 0),
         SonrakiZil{"08:30", "1. Ders", "2027-12-16"}},
        {"a time not in HH:MM never rings",
         {zil("8:30", "biçimsiz", "1111111")},
         {},
         yerel_an_olustur(2026, 12, 14, 7, 0),
         std::nullopt},
        {"no bell at all", {}, {}, yerel_an_olustur(2026, 12, 14, 7, 0), std::nullopt},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(sonraki_calacak_zil(d.ziller, d.tatiller, d.an), d.beklenen) << d.ad;
}
