// The dashboard through its real widgets, on a fixed clock and a recording sound layer.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTimeEdit>
#include <QTimer>

#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/genel_bakis.h"

using namespace vz;
using test::Bildirim;
using test::Calinan;
using test::PencereKurulumu;

namespace {

// Looks up the page stored under "dashboard" in the app's page map. at() throws if no such page
// exists, and the static_cast assumes that entry is a DashboardSayfa.
DashboardSayfa& pano(PencereKurulumu& k) {
    return *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
}

// One row of today's list as the tests read it: the time label, the name label, and whether the
// name is styled with TEXT_MUTED. The defaulted equality lets EXPECT_EQ compare whole lists.
struct Satir {
    QString saat, ad;
    bool soluk;
    bool operator==(const Satir&) const = default;
};

// Collects only direct children named "bugunSatiri", in child order, so the empty-list label and
// silenced rows are never counted here.
std::vector<Satir> bugun(DashboardSayfa& p) {
    std::vector<Satir> satirlar;
    for (QWidget* satir :
         p.bugun_liste->findChildren<QWidget*>("bugunSatiri", Qt::FindDirectChildrenOnly)) {
        // Relies on the row's first label holding the time and its second the name; a row with
        // fewer than two labels fails the at() calls.
        const auto etiketler = satir->findChildren<QLabel*>();
        satirlar.push_back({etiketler.at(0)->text(), etiketler.at(1)->text(),
                            etiketler.at(1)->styleSheet().contains(TEXT_MUTED)});
    }
    return satirlar;
}

}  // namespace

// Checks which bells today's list shows and which it mutes: a bell whose minute has passed is
// muted, while the bell of the current minute is not.
TEST(Pano, BugununZilleriListesi) {
    // Monday 10:00:30.
    PencereKurulumu k(false, {}, [](Depo& d) {
        // Day masks start at Monday, so "1111100" covers Monday to Friday; this bell is listed on
        // Monday but not on the Saturday below.
        d.zil_ekle("09:00", "Sabah", "1111100", "", 1, "ogrenci", 1);
        d.zil_ekle("10:00", "", "1111111", "", 1, "ogretmen", 1);         // now: not muted, "Zil"
        d.zil_ekle("11:00", "Her gün", "11", "", 1, "cikis", 1);          // odd mask: every day
        // The fifth argument 0 marks the bell inactive, so it is left out on both days.
        d.zil_ekle("12:00", "Kapalı", "1111111", "", 0, "cikis", 1);      // inactive: never
        d.zil_ekle("13:00", "Hafta sonu", "0000011", "", 1, "cikis", 1);  // not on Monday
    });
    EXPECT_EQ(bugun(pano(k)), (std::vector<Satir>{
                                  {"09:00", "Sabah", true},
                                  {"10:00", "Zil", false},
                                  {"11:00", "Her gün", false},
                              }));
    // While at least one row is listed, no "bugunBos" label exists at all.
    EXPECT_EQ(pano(k).bugun_liste->findChild<QLabel*>("bugunBos"), nullptr);

    // 19.12.2026 is the Saturday of the same week. At 12:00 the 10:00 and 11:00 bells have passed
    // and are muted, while the weekend-only 13:00 bell is still ahead.
    k.saat(yerel_an_olustur(2026, 12, 19, 12, 0));  // Saturday
    // Rebuilds the list at the new clock at once instead of waiting for the page to notice the
    // change.
    pano(k).yenile();
    EXPECT_EQ(bugun(pano(k)), (std::vector<Satir>{{"10:00", "Zil", true},
                                                  {"11:00", "Her gün", true},
                                                  {"13:00", "Hafta sonu", false}}));
}

// A single inactive bell leaves the list empty, so the page puts the "bugunBos" explanation label
// in place of rows.
TEST(Pano, BosListeMetni) {
    PencereKurulumu k(false, {}, [](Depo& d) { d.zil_ekle("09:00", "Kapalı", "1111111", "", 0); });
    EXPECT_TRUE(bugun(pano(k)).empty());
    auto* bos = pano(k).bugun_liste->findChild<QLabel*>("bugunBos");
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->text(), "Bugün için tanımlı zil yok.");
}

// Checks the date and clock label formats and the last-rung and next-bell labels, both at start
// and after a jump to late evening.
TEST(Pano, SaatTarihSonrakiVeSonCalan) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("10:00", "Şimdiki", "1111111", "", 1, "ogrenci", 1);
        d.zil_ekle("10:40", "2. Ders Öğrenci", "1111111", "", 1, "ogrenci", 2);
    });
    DashboardSayfa& p = pano(k);
    // The date label is dd.MM.yyyy, then an em dash and the Turkish weekday name.
    EXPECT_EQ(p.tarih_etiket->text(), "14.12.2026 — Pazartesi");
    EXPECT_EQ(p.saat_etiket->text(), "10:00:30");
    // The 10:00 bell's minute is current at start, so it rings and the last-rung label changes
    // later. The test polls up to BEKLEME_MS instead of reading the label at once.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.son_calan->text() == "10:00 — Şimdiki"; }, test::BEKLEME_MS))
        << p.son_calan->text().toStdString();
    // A next bell on the same day shows only its name, with no date prefix.
    EXPECT_EQ(p.sonraki_saat->text(), "10:40");
    EXPECT_EQ(p.sonraki_ad->text(), "2. Ders Öğrenci");

    // At 23:59:05 no bell is left today, so the next bell is the following day's 10:00. Its name
    // gains a "dd.MM.yyyy weekday · " prefix, giving "02.09.2027 Perşembe · Şimdiki".
    k.saat(yerel_an_olustur(2027, 9, 1, 23, 59, 5));  // a Wednesday, after the last bell
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return p.sonraki_ad->text() == "02.09.2027 Perşembe · Şimdiki"; }, test::BEKLEME_MS))
        << p.sonraki_ad->text().toStdString();
    EXPECT_EQ(p.sonraki_saat->text(), "10:00");
    EXPECT_EQ(p.tarih_etiket->text(), "01.09.2027 — Çarşamba");
    EXPECT_EQ(p.saat_etiket->text(), "23:59:05");
}

// "Sonraki Zil" names the bell that will ring: not one on a holiday or outside its days.
TEST(Pano, SonrakiZilTatilVeHaftaSonunuAtlar) {
    // Weekday-only bells with two holiday periods, 14–15 and 21–22 December; each donem_ekle takes
    // a start date, an end date and a description.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("08:30", "1. Ders", "1111100", "", 1, "ogrenci", 1);
        d.zil_ekle("15:00", "Çıkış", "1111100", "", 1, "cikis", 2);
        d.donem_ekle("2026-12-14", "2026-12-15", "Ara Tatil");
        d.donem_ekle("2026-12-21", "2026-12-22", "Kış Tatili");
    });
    // The 14th and 15th fall inside the first period, so the next bell that rings is Wednesday the
    // 16th at 08:30, shown with its date.
    DashboardSayfa& p = pano(k);  // Monday 14.12.2026 10:00, the first day of a holiday
    // Waits until the time and name labels match at the same moment, and prints both on timeout.
    auto bekle = [&](const QString& saat, const QString& ad) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return p.sonraki_saat->text() == saat && p.sonraki_ad->text() == ad; },
            test::BEKLEME_MS))
            << p.sonraki_saat->text().toStdString() << " " << p.sonraki_ad->text().toStdString();
    };
    bekle("08:30", "16.12.2026 Çarşamba · 1. Ders");
    // On Wednesday at 09:00 the 08:30 bell has passed, so the next is that day's 15:00 bell, named
    // without a date.
    k.saat(yerel_an_olustur(2026, 12, 16, 9, 0, 0));
    bekle("15:00", "Çıkış");
    // Friday afternoon: the weekend and the holiday after it are skipped.
    k.saat(yerel_an_olustur(2026, 12, 18, 16, 0, 0));
    // From Friday the 18th at 16:00: the 19th and 20th fall outside the "1111100" mask and the
    // 21st–22nd are the second holiday, so the first bell that rings is Wednesday the 23rd at
    // 08:30.
    bekle("08:30", "23.12.2026 Çarşamba · 1. Ders");
}

// The page's "saatTiki" timer runs only while the dashboard is on screen. Showing the page
// refreshes the clock label right away rather than on the next tick.
TEST(Pano, SaatGizliykenDurGosterilinceHemenGuncel) {
    PencereKurulumu k;
    DashboardSayfa& p = pano(k);
    auto* tik = p.findChild<QTimer*>("saatTiki");
    ASSERT_NE(tik, nullptr);
    EXPECT_TRUE(tik->isActive());

    k.app().hide();  // into the tray
    EXPECT_FALSE(tik->isActive());
    // The clock moves while the window is hidden. The label is read straight after show() with no
    // wait, so a stale "10:00:30" would fail the check.
    k.saat(yerel_an_olustur(2026, 12, 14, 11, 22, 33));
    k.app().show();
    EXPECT_EQ(p.saat_etiket->text(), "11:22:33");
    EXPECT_TRUE(tik->isActive());

    k.app().git("program");  // another page hides the dashboard too
    EXPECT_FALSE(tik->isActive());
}

// With no bells configured, both labels show the em-dash placeholder.
TEST(Pano, SonCalanBaslangictaTire) {
    PencereKurulumu k;
    EXPECT_EQ(pano(k).son_calan->text(), "—");
    EXPECT_EQ(pano(k).sonraki_saat->text(), "—");
}

// The pause button flips the "sistem_aktif" setting between "0" and "1" and restyles the badge.
// Each click is checked against the stored setting, the badge text and its colours.
TEST(Pano, DuraklatmaRozetButonVeAyar) {
    PencereKurulumu k;
    DashboardSayfa& p = pano(k);
    EXPECT_EQ(p.rozet->text(), "●  SİSTEM AKTİF");
    EXPECT_TRUE(p.rozet->styleSheet().contains("#E4F5EC"));
    EXPECT_TRUE(p.rozet->styleSheet().contains(OK_GREEN));
    EXPECT_EQ(p.duraklat_btn->text(), "Duraklat");

    p.duraklat_btn->click();
    EXPECT_EQ(k.app().depo.ayar("sistem_aktif"), "0");
    EXPECT_EQ(p.rozet->text(), "●  DURAKLATILDI");
    EXPECT_TRUE(p.rozet->styleSheet().contains("#FBE7E7"));
    EXPECT_TRUE(p.rozet->styleSheet().contains(WARN_RED));
    EXPECT_EQ(p.duraklat_btn->text(), "Devam Et");

    p.duraklat_btn->click();
    EXPECT_EQ(k.app().depo.ayar("sistem_aktif"), "1");
    EXPECT_EQ(p.rozet->text(), "●  SİSTEM AKTİF");
}

// Ring-now buttons play even while the system is paused, one button per bell kind, and they never
// touch the scheduler's last-rung record.
TEST(Pano, HemenCalDuraklatilmiskenDeCalarSonCalaniDegistirmez) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("sistem_aktif", "0");
        // sev_ogretmen is stored as the number 35, while sev_cikis holds text that is not a whole
        // number.
        d.ayar_kaydet("sev_ogretmen", 35);
        d.ayar_kaydet("ses_cikis", "klasik_zil.wav");
        d.ayar_kaydet("sev_cikis", "bozuk");
    });
    DashboardSayfa& p = pano(k);
    // Exactly three kind buttons exist; the checks below address them by position.
    ASSERT_EQ(p.tur_butonlari.size(), 3u);
    EXPECT_EQ(p.tur_butonlari[0]->text(), "Öğrenci Zili");
    EXPECT_EQ(p.tur_butonlari[1]->text(), "Öğretmen Zili");
    EXPECT_EQ(p.tur_butonlari[2]->text(), "Çıkış Zili");
    // The kind buttons have a fixed width of 125 pixels.
    EXPECT_EQ(p.tur_butonlari[0]->width(), 125);
    p.tur_butonlari[0]->click();
    p.tur_butonlari[1]->click();
    p.tur_butonlari[2]->click();  // a level that is not a whole number: nothing plays
    // Only two plays are recorded. With no student settings stored, the student button plays
    // "melodik_carpan.wav" at 90. The teacher button plays at its stored level 35, and the
    // dismissal button adds nothing.
    EXPECT_EQ(k.ses.calinanlar(),
              (std::vector<Calinan>{{"melodik_carpan.wav", 90}, {"klasik_zil.wav", 35}}));
    // The unreadable level is reported in a single "Uyarı" box rather than being dropped silently.
    ASSERT_EQ(k.diyalog->kutular.size(), 1u) << "said, not silent";
    EXPECT_EQ(k.diyalog->kutular[0].baslik, "Uyarı");
    EXPECT_TRUE(k.diyalog->kutular[0].mesaj.starts_with(
        "Çıkış Zili çalınamadı: ses seviyesi ayarı geçerli bir sayı değil."));
    // Manual rings leave both the scheduler's son_calan and the page label in their empty states.
    EXPECT_EQ(k.app().zamanlayici.son_calan(), std::nullopt);
    EXPECT_EQ(p.son_calan->text(), "—");

    EXPECT_EQ(p.durdur_btn->text(), "Durdur");
    // Durdur stops playback once through the sound layer, as counted by k.ses.dur_sayisi.
    p.durdur_btn->click();
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
}

namespace {

// Lets the scheduler reach a bell's minute and waits until the dashboard shows that bell.
void zil_dakikasi(PencereKurulumu& k, int saat, int dakika, const QString& beklenen) {
    // The date is fixed to Monday 14.12.2026 and the seconds to 5, so the clock lands inside the
    // bell's minute.
    k.saat(yerel_an_olustur(2026, 12, 14, saat, dakika, 5));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pano(k).son_calan->text() == beklenen; }, test::BEKLEME_MS))
        << pano(k).son_calan->text().toStdString();
}

// A plain substring test on the label's style sheet, so any occurrence of the colour string
// counts.
bool renkli(QLabel* e, const char* renk) { return e->styleSheet().contains(renk); }

}  // namespace

// What became of the last bell: heard as chosen, heard with the built-in sound, or silent.
TEST(Pano, SonCalanSonucuVeNedeniniGosterir) {
    // A custom student sound and three student bells, one a minute from 10:01, so each table row
    // below drives one bell.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("ses_ogrenci", "kendi_sesim.wav");
        d.zil_ekle("10:01", "1. Ders Öğrenci", "1111111", "", 1, "ogrenci", 1);
        d.zil_ekle("10:02", "2. Ders Öğrenci", "1111111", "", 1, "ogrenci", 2);
        d.zil_ekle("10:03", "3. Ders Öğrenci", "1111111", "", 1, "ogrenci", 3);
    });
    // One case per bell: which sound to break and the reason, the minute, the expected detail
    // text, and the colours of the last-rung and detail labels.
    struct Durum {
        std::string bozuk;
        CalmaNedeni neden;
        int dakika;
        QString ayrinti;  // empty: not shown
        const char* renk;
        const char* ayrinti_rengi;
    };
    // Breakages pile up because none is undone. Minute 1 plays as chosen. Minute 2 falls back to
    // the built-in sound once kendi_sesim.wav is broken. Minute 3 stays silent once "*" is broken
    // with AygitYok.
    const Durum durumlar[] = {
        {"", CalmaNedeni::Yok, 1, "", BRAND_BROWN, nullptr},
        {"kendi_sesim.wav", CalmaNedeni::DosyaYok, 2,
         "Yerleşik sesle çalındı: ses dosyası bulunamadı", BRAND_BROWN, TEXT_MUTED},
        {"*", CalmaNedeni::AygitYok, 3, "Çalınamadı: ses aygıtı bulunamadı", WARN_RED, WARN_RED},
    };
    DashboardSayfa& p = pano(k);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.dakika);
        // An empty bozuk leaves the sound layer untouched for that case.
        if (!d.bozuk.empty()) k.ses.bozuk(d.bozuk, d.neden);
        // For dakika 2 the expected label is "10:02 — 2. Ders Öğrenci"; this single-digit format
        // works only because the minutes stay below 10.
        zil_dakikasi(k, 10, d.dakika,
                     QString("10:0%1 — %2. Ders Öğrenci").arg(d.dakika).arg(d.dakika));
        EXPECT_TRUE(renkli(p.son_calan, d.renk)) << p.son_calan->styleSheet().toStdString();
        // isVisibleTo(&p) judges visibility relative to the page, so the check holds even if the
        // window itself is never shown.
        EXPECT_EQ(p.son_ayrinti->isVisibleTo(&p), !d.ayrinti.isEmpty());
        // Text and colour are checked only where the case expects a detail line.
        if (d.ayrinti_rengi) {
            EXPECT_EQ(p.son_ayrinti->text(), d.ayrinti);
            EXPECT_TRUE(renkli(p.son_ayrinti, d.ayrinti_rengi));
        }
    }
    // The page label showed the silent 10:03 bell above, but the scheduler's record still names
    // 10:02.
    EXPECT_EQ(k.app().zamanlayici.son_calan(), "10:02 — 2. Ders Öğrenci")
        << "the silent bell is not the last one heard";
}

// Each bell that was not rung as chosen is notified once, also when two ring in one minute.
TEST(Pano, TepsiHerSorunluZiliBirKezBildirir) {
    // Two bells share 10:01: the student bell uses the broken custom sound and falls back, while
    // the teacher bell plays normally. The 10:02 dismissal bell meets the missing device.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("ses_ogrenci", "kendi_sesim.wav");
        d.zil_ekle("10:01", "1. Ders Öğrenci", "1111111", "", 1, "ogrenci", 1);
        d.zil_ekle("10:01", "1. Ders Öğretmen", "1111111", "", 1, "ogretmen", 2);
        d.zil_ekle("10:02", "1. Ders Çıkış", "1111111", "", 1, "cikis", 1);
    });
    k.ses.bozuk("kendi_sesim.wav", CalmaNedeni::DosyaYok);
    // After both 10:01 bells ring, the dashboard ends on the teacher bell.
    zil_dakikasi(k, 10, 1, "10:01 — 1. Ders Öğretmen");
    k.ses.bozuk("*", CalmaNedeni::AygitYok);
    zil_dakikasi(k, 10, 2, "10:02 — 1. Ders Çıkış");
    // Only the two troubled bells are notified, in order. The third field is false for the
    // fallback and true for the bell that stayed silent.
    const std::vector<Bildirim> beklenen{
        {"Zil yerleşik sesle çalındı",
         "10:01 — 1. Ders Öğrenci\nYerleşik sesle çalındı: ses dosyası bulunamadı", false},
        {"Zil çalınamadı", "10:02 — 1. Ders Çıkış\nÇalınamadı: ses aygıtı bulunamadı", true},
    };
    // Notifications arrive asynchronously, so the test waits until two are in before checking.
    EXPECT_TRUE(QTest::qWaitFor([&] { return k.bildirimler->size() >= 2; }, test::BEKLEME_MS));
    // Three extra calls must add nothing, so a result that was already notified is never notified
    // again.
    for (int i = 0; i < 3; ++i) k.app()._sonuclari_bildir();  // looking again repeats nothing
    EXPECT_EQ(*k.bildirimler, beklenen);
}

// Ring-now goes through the same fallback as the bells, and says what became of it.
TEST(Pano, HemenCalYedekVeHatayiSoyler) {
    // Each case breaks some sounds, presses the student ring-now button, and checks the status
    // line, what played and the warning box.
    struct Durum {
        const char* ad;
        std::vector<std::pair<std::string, CalmaNedeni>> bozuklar;
        QString durum_satiri;
        std::string kutu;  // the start of the "Uyarı" box; empty: no box
        std::vector<Calinan> calinan;
    };
    // A fallback that still plays gives only a status line. A silence also opens one warning box
    // whose message starts with the given text.
    const Durum durumlar[] = {
        {"kendi sesi yok",
         {{"kendi_sesim.wav", CalmaNedeni::DosyaYok}},
         "Öğrenci Zili — Yerleşik sesle çalındı: ses dosyası bulunamadı",
         "",
         {{"melodik_carpan.wav", 70}}},
        {"aygıt yok",
         {{"*", CalmaNedeni::AygitYok}},
         "Öğrenci Zili — Çalınamadı: ses aygıtı bulunamadı",
         "Öğrenci Zili çalınamadı: ses aygıtı bulunamadı.\nHoparlörün bağlı ve açık olduğunu",
         {}},
        {"iki ses de okunamıyor",
         {{"kendi_sesim.wav", CalmaNedeni::DosyaOkunamadi},
          {"melodik_carpan.wav", CalmaNedeni::DosyaOkunamadi}},
         "Öğrenci Zili — Çalınamadı: ses dosyası okunamadı",
         "Öğrenci Zili çalınamadı: ses dosyası okunamadı.\nYerleşik ses de çalınamadı.",
         {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A fresh window per case, so breakages from one case never reach the next. The student
        // sound is the custom file at level 70.
        PencereKurulumu k(false, {}, [](Depo& depo) {
            depo.ayar_kaydet("ses_ogrenci", "kendi_sesim.wav");
            depo.ayar_kaydet("sev_ogrenci", 70);
        });
        for (const auto& [dosya, neden] : d.bozuklar) k.ses.bozuk(dosya, neden);
        // Button 0 is the student ring-now button, as the previous test shows.
        pano(k).tur_butonlari[0]->click();
        EXPECT_EQ(k.app().durum->text(), d.durum_satiri);
        EXPECT_EQ(k.ses.calinanlar(), d.calinan);
        if (d.kutu.empty()) {
            EXPECT_TRUE(k.diyalog->kutular.empty());
        } else {
            ASSERT_EQ(k.diyalog->kutular.size(), 1u);
            EXPECT_EQ(k.diyalog->kutular[0].tur, "uyari");
            EXPECT_EQ(k.diyalog->kutular[0].baslik, "Uyarı");
            EXPECT_TRUE(k.diyalog->kutular[0].mesaj.starts_with(d.kutu))
                << k.diyalog->kutular[0].mesaj;
        }
        EXPECT_EQ(k.app().zamanlayici.son_sonuc(), std::nullopt) << "not a bell of the timetable";
    }
}

// The warning stays while no device can be opened and goes when one is back; a layer that cannot
// tell shows none.
TEST(Pano, SesAygitiUyarisiGelirVeGider) {
    // The expected no-device text, shared by the page label and the tray tooltip checks.
    const QString uyari = "Ses aygıtı bulunamadı — ziller duyulmayacak";
    {
        // aygit_var answering false means no device is found from the start.
        PencereKurulumu k(false, {}, {},
                          [](AppOrtami& o) { o.ses.aygit_var = [] { return false; }; });
        DashboardSayfa& p = pano(k);
        EXPECT_TRUE(p.aygit_uyari->isVisibleTo(&p)) << "checked at start";
        EXPECT_EQ(p.aygit_uyari->text(), uyari);
        EXPECT_TRUE(p.aygit_uyari->styleSheet().contains(WARN_RED));
        EXPECT_EQ(k.app().tepsi.ipucu(), "Velmora Zil\n" + uyari);
        // A device-check timer exists and repeats every 3 * 60 * 1000 = 180000 ms.
        ASSERT_NE(k.app().aygit_saati, nullptr);
        EXPECT_TRUE(k.app().aygit_saati->isActive());
        EXPECT_EQ(k.app().aygit_saati->interval(), 3 * 60 * 1000);
    }
    {
        // An empty aygit_var function means the layer cannot tell. That must show no warning and
        // leave the tooltip as the bare first line.
        PencereKurulumu k(false, {}, {}, [](AppOrtami& o) { o.ses.aygit_var = {}; });
        EXPECT_FALSE(pano(k).aygit_uyari->isVisibleTo(&pano(k))) << "cannot tell: no warning";
        EXPECT_EQ(k.app().tepsi.ipucu(), "Velmora Zil");
    }
    PencereKurulumu k;
    DashboardSayfa& p = pano(k);
    EXPECT_FALSE(p.aygit_uyari->isVisibleTo(&p));
    // k.ses.aygit switches the answer, and _aygit_kontrol is called directly instead of waiting
    // 180000 ms for the timer.
    k.ses.aygit(false);  // unplugged
    k.app()._aygit_kontrol();
    EXPECT_TRUE(p.aygit_uyari->isVisibleTo(&p));
    EXPECT_EQ(k.app().tepsi.ipucu(), "Velmora Zil\n" + uyari);
    // No tray icon can be made here, so icon() stays null while ipucu() keeps the warning text.
    k.app().tepsi.basla();  // an icon put up later takes the tooltip too
    EXPECT_EQ(k.app().tepsi.icon(), nullptr) << "no tray in this window";
    k.ses.aygit(true);  // back
    k.app()._aygit_kontrol();
    EXPECT_FALSE(p.aygit_uyari->isVisibleTo(&p));
    EXPECT_EQ(k.app().tepsi.ipucu(), "Velmora Zil");
}

// A chosen output that is missing is named on the dashboard and in the tray while the default
// plays; a missing device altogether says that instead.
TEST(Pano, EksikSesCikisiAdiylaUyarilir) {
    // Shared pointers let the lambdas copied into AppOrtami see the test's later changes to *var
    // and *eksik.
    auto eksik = std::make_shared<std::string>("HDMI Ekran");
    auto var = std::make_shared<bool>(true);
    PencereKurulumu k(false, {}, {}, [=](AppOrtami& o) {
        o.ses.aygit_var = [var] { return *var; };
        o.ses.eksik_cikis = [eksik] { return *eksik; };
    });
    DashboardSayfa& p = pano(k);
    // A named missing output shows its own warning, quoting the name in «» on the label, its
    // tooltip and the tray tooltip.
    EXPECT_TRUE(p.aygit_uyari->isVisibleTo(&p));
    EXPECT_EQ(p.aygit_uyari->text(),
              "«HDMI Ekran» bulunamadı — ziller varsayılan çıkıştan çalıyor");
    EXPECT_TRUE(p.aygit_uyari->toolTip().contains("«HDMI Ekran»"));
    EXPECT_EQ(k.app().tepsi.ipucu(),
              "Velmora Zil\nSes çıkışı «HDMI Ekran» bulunamadı — varsayılan çıkış kullanılıyor");
    *var = false;
    // With no device at all, the device warning replaces the missing-output one.
    k.app()._aygit_kontrol();
    EXPECT_EQ(p.aygit_uyari->text(), "Ses aygıtı bulunamadı — ziller duyulmayacak");
    *var = true;
    // With the name cleared and a device present, neither warning remains and the tooltip returns
    // to its first line.
    eksik->clear();  // back
    k.app()._aygit_kontrol();
    EXPECT_FALSE(p.aygit_uyari->isVisibleTo(&p));
    EXPECT_EQ(k.app().tepsi.ipucu(), "Velmora Zil");
}

// Each case stores one period, then checks the badge and the description label.
TEST(Pano, TatilRozeti) {
    const std::string uzun =
        "Ulusal Egemenlik ve Çocuk Bayramı ile birleştirilmiş ara tatil ve öğretmenler kurulu günü";
    // rozet is the expected badge text; aciklama_gorunur says whether the description label shows.
    struct Durum {
        const char* ad;
        std::string tarih, bitis, aciklama;
        bool duraklatildi;
        QString rozet;
        bool aciklama_gorunur;
    };
    // Periods include both ends, so 01–14 still counts on the 14th while 01–13 does not. A pause
    // replaces the holiday badge and hides the description. A holiday tomorrow changes nothing
    // today.
    const Durum durumlar[] = {
        {"tatil", "2026-12-14", "2026-12-14", "Yılbaşı Öncesi", false, "●  BUGÜN TATİL", true},
        {"açıklamasız tatil", "2026-12-14", "2026-12-14", "", false, "●  BUGÜN TATİL", false},
        {"uzun açıklama", "2026-12-14", "2026-12-14", uzun, false, "●  BUGÜN TATİL", true},
        {"tatilde duraklatılmış", "2026-12-14", "2026-12-14", "Yılbaşı Öncesi", true,
         "●  DURAKLATILDI", false},
        {"yarın tatil", "2026-12-15", "2026-12-15", "Yılbaşı Öncesi", false, "●  SİSTEM AKTİF",
         false},
        {"a period's middle day", "2026-12-10", "2026-12-20", "Ara Tatil", false, "●  BUGÜN TATİL",
         true},
        {"a period's last day", "2026-12-01", "2026-12-14", "Ara Tatil", false, "●  BUGÜN TATİL",
         true},
        {"a period that ended yesterday", "2026-12-01", "2026-12-13", "Ara Tatil", false,
         "●  SİSTEM AKTİF", false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // d is captured by reference; it outlives k, since both belong to the same loop iteration.
        PencereKurulumu k(false, {}, [&](Depo& depo) {
            depo.donem_ekle(d.tarih, d.bitis, d.aciklama);
            if (d.duraklatildi) depo.ayar_kaydet("sistem_aktif", "0");
        });
        DashboardSayfa& p = pano(k);
        EXPECT_EQ(p.rozet->text(), d.rozet);
        ASSERT_EQ(p.tatil_etiket->isVisibleTo(&p), d.aciklama_gorunur);
        if (!d.aciklama_gorunur) continue;
        // The static_cast assumes tatil_etiket is a KisaltanEtiket.
        auto* aciklama = static_cast<KisaltanEtiket*>(p.tatil_etiket);
        EXPECT_EQ(aciklama->text(), QString::fromStdString(d.aciklama));
        // Only the long description is shortened, and only a shortened one carries its full text
        // as a tooltip.
        EXPECT_EQ(aciklama->kisaltildi(), d.aciklama == uzun);
        EXPECT_EQ(aciklama->toolTip(), d.aciklama == uzun ? aciklama->text() : QString());
        // A holiday leaves the pause button in its unpaused state.
        EXPECT_EQ(p.duraklat_btn->text(), "Duraklat") << "a holiday is no pause";
    }
}

// The page stays open over midnight: the next day's holiday shows without a visit to the page.
TEST(Pano, TatilRozetiGunDegisinceGelir) {
    // A holiday on the 15th only, while the window starts on the 14th.
    PencereKurulumu k(false, {}, [](Depo& d) { d.tatil_ekle("2026-12-15", "Yılbaşı Öncesi"); });
    DashboardSayfa& p = pano(k);
    EXPECT_EQ(p.rozet->text(), "●  SİSTEM AKTİF");
    // One second past midnight. The badge must change by itself, so the test polls instead of
    // calling yenile.
    k.saat(yerel_an_olustur(2026, 12, 15, 0, 0, 1));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.rozet->text() == "●  BUGÜN TATİL"; }, test::BEKLEME_MS));
    EXPECT_EQ(p.tatil_etiket->text(), "Yılbaşı Öncesi");
}

// A level setting the scheduler cannot read (a store edited by hand) rings at 90 and says so on
// the dashboard and in a notification, once for the same text.
TEST(Pano, OkunamayanSeviyeyleCalanZilUyarir) {
    // sev_ogrenci holds text the scheduler cannot read as a level, and two student bells ring a
    // minute apart.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("sev_ogrenci", "yüksek");
        d.zil_ekle("10:01", "1. Ders", "1111111", "", 1, "ogrenci");
        d.zil_ekle("10:02", "2. Ders", "1111111", "", 1, "ogrenci");
    });
    zil_dakikasi(k, 10, 1, "10:01 — 1. Ders");
    zil_dakikasi(k, 10, 2, "10:02 — 2. Ders");
    // Both bells play the student sound at 90.
    EXPECT_EQ(k.ses.calinanlar(),
              (std::vector<Calinan>{{"melodik_carpan.wav", 90}, {"melodik_carpan.wav", 90}}));
    // The warning card keyed "seviye" appears once the report is handled; its text quotes the
    // stored value.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pano(k).uyarilar.contains("seviye"); }, test::BEKLEME_MS));
    EXPECT_TRUE(pano(k)
                    .uyarilar.at("seviye")
                    ->findChild<QLabel*>("uyariMetni")
                    ->text()
                    .startsWith("Öğrenci Zili ses seviyesi ayarı okunamadı (\"yüksek\"); "
                                "varsayılan %90 ile çalındı."));
    EXPECT_TRUE(pano(k).uyarilar.at("seviye")->isVisible());
    // The second bell's report may still be queued: delivered before the notifications are counted.
    QCoreApplication::processEvents();
    // Counts only notifications with this title: two bells with the same text must give one.
    const auto seviye_bildirimleri = std::count_if(
        k.bildirimler->begin(), k.bildirimler->end(),
        [](const Bildirim& b) { return b.baslik == "Zil varsayılan seviyeyle çalındı"; });
    EXPECT_EQ(seviye_bildirimleri, 1);
}

// Exam mode and skipping the next bell: each shown where the user looks, each ending by itself,
// and "Sonraki Zil" and today's list never naming a bell that will not ring.
TEST(Pano, SinavModuVeSonrakiZilAtlama) {
    PencereKurulumu k(false, {}, [](Depo& d) {  // Monday 10:00:30
        d.zil_ekle("10:40", "2. Ders", "1111100", "", 1, "ogrenci", 2);
        d.zil_ekle("11:20", "Çıkış", "1111100", "", 1, "cikis", 3);
        d.zil_ekle("11:30", "Toplantı", "1111100", "", 1, "ogretmen", 3);
    });
    DashboardSayfa& p = pano(k);
    // Returns the name labels of silenced rows, each ending in " — çalmaz: " and a reason.
    auto susan = [&] {
        QStringList adlar;
        for (QWidget* satir :
             p.bugun_liste->findChildren<QWidget*>("bugunSusturulan", Qt::FindDirectChildrenOnly))
            adlar << satir->findChildren<QLabel*>().at(1)->text();
        return adlar;
    };
    // Returns true once the next-bell time matches within BEKLEME_MS.
    auto sonraki = [&](const QString& saat) {
        return QTest::qWaitFor([&] { return p.sonraki_saat->text() == saat; }, test::BEKLEME_MS);
    };
    ASSERT_TRUE(sonraki("10:40"));

    // Skipped: named under the next bell, which moves on; undone, it comes back.
    QTest::mouseClick(p.atla_btn, Qt::LeftButton);
    // The skip is stored as the skipped bell's date and minute, "2026-12-14 10:40".
    EXPECT_EQ(k.app().depo.ayar(ATLANAN_ZIL_AYARI, ""), "2026-12-14 10:40");
    EXPECT_EQ(p.atlama_etiket->text(), "Atlanacak: 10:40 — 2. Ders");
    EXPECT_EQ(p.atla_btn->text(), "Atlamayı Geri Al");
    EXPECT_EQ(susan(), QStringList{"2. Ders — çalmaz: sonraki zil atlandı"});
    // With 10:40 skipped, the next bell becomes 11:20.
    EXPECT_TRUE(sonraki("11:20")) << p.sonraki_saat->text().toStdString();
    QTest::mouseClick(p.atla_btn, Qt::LeftButton);
    // Undoing stores an empty value and hides the skip label.
    EXPECT_EQ(k.app().depo.ayar(ATLANAN_ZIL_AYARI, ""), "");
    EXPECT_TRUE(p.atlama_etiket->isHidden());
    EXPECT_TRUE(sonraki("10:40"));
    // Skipped again, it stands until its minute has passed.
    QTest::mouseClick(p.atla_btn, Qt::LeftButton);
    // 10:40:30 is still inside the skipped minute, so the skip stays. _tik is called directly so
    // the page checks at once.
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 40, 30));
    p._tik();
    EXPECT_EQ(p.atla_btn->text(), "Atlamayı Geri Al");
    // From 10:41 that minute has passed, and the skip clears by itself.
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 41, 0));
    p._tik();
    EXPECT_EQ(p.atla_btn->text(), "Sonraki Zili Atla");
    EXPECT_TRUE(p.atlama_etiket->isHidden());

    // Exam mode until 11:25 with the dismissal bells ringing.
    k.diyalog->pencereler.push_back([](QDialog& d) {
        // Each queued callback handles the next dialog that opens. This one sets the end to 11:25
        // and ticks only the cikis kind.
        d.findChild<QTimeEdit*>("sinavBitisi")->setTime(QTime(11, 25));
        d.findChild<QCheckBox*>("sinavTuru_cikis")->setChecked(true);
        return true;
    });
    // Opening exam mode turns the badge and the holiday label into exam notices, while the earlier
    // skipped row still shows.
    QTest::mouseClick(p.sinav_btn, Qt::LeftButton);
    EXPECT_EQ(p.rozet->text(), "●  SINAV MODU");
    EXPECT_EQ(p.tatil_etiket->text(), "Sınav modu: 11:25'e kadar yalnızca Çıkış zilleri çalar");
    EXPECT_EQ(p.sinav_btn->text(), "Sınav Modunu Bitir");
    EXPECT_EQ(susan(), QStringList{"2. Ders — çalmaz: sonraki zil atlandı"});
    // Only dismissal bells are allowed, so 11:20 stays next ahead of the 11:30 teacher bell.
    EXPECT_TRUE(sonraki("11:20"));
    EXPECT_EQ(p.sonraki_ad->text(), "Çıkış");
    // It ends by itself; the teachers' bell after it rings.
    k.saat(yerel_an_olustur(2026, 12, 14, 11, 25, 0));
    // At 11:25:00 the window's end is reached, and this tick closes it.
    p._tik();
    EXPECT_EQ(p.rozet->text(), "●  SİSTEM AKTİF");
    EXPECT_EQ(p.sinav_btn->text(), "Sınav Modu…");
    EXPECT_TRUE(sonraki("11:30"));

    // No kind allowed, then ended by hand.
    k.diyalog->pencereler.push_back([](QDialog& d) {
        // No kind box is ticked, so no bell rings until 12:00 and the 11:30 bell is listed as
        // silenced.
        d.findChild<QTimeEdit*>("sinavBitisi")->setTime(QTime(12, 0));
        return true;
    });
    QTest::mouseClick(p.sinav_btn, Qt::LeftButton);
    EXPECT_EQ(p.tatil_etiket->text(), "Sınav modu: 12:00'ye kadar hiçbir zil çalmaz");
    EXPECT_TRUE(susan().contains("Toplantı — çalmaz: sınav modu (12:00'ye kadar)"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.sonraki_saat->text() != "11:30"; }, test::BEKLEME_MS));
    // After ending by hand, storage holds only the window that ended by itself, with its 11:25
    // end.
    QTest::mouseClick(p.sinav_btn, Qt::LeftButton);
    EXPECT_EQ(p.rozet->text(), "●  SİSTEM AKTİF");
    ASSERT_EQ(k.app().depo.sinav_pencereleri().size(), 1u) << "the one that ended by itself";
    EXPECT_EQ(k.app().depo.sinav_pencereleri()[0].bitis, "2026-12-14 11:25");
    EXPECT_TRUE(sonraki("11:30"));
    // Both queued dialog callbacks were used up.
    EXPECT_TRUE(k.diyalog->pencereler.empty());
}

// On a holiday today's list says why nothing rings instead of naming bells.
TEST(Pano, TatildeBugununZilleriNedeniSoyler) {
    // A holiday on a Monday that also has a weekday bell.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("10:40", "2. Ders", "1111100", "", 1, "ogrenci", 2);
        d.tatil_ekle("2026-12-14", "Kar Tatili");
    });
    EXPECT_TRUE(bugun(pano(k)).empty());
    auto* bos = pano(k).bugun_liste->findChild<QLabel*>("bugunBos");
    ASSERT_NE(bos, nullptr);
    // The empty-list label names the holiday description instead of the generic no-bell text.
    EXPECT_EQ(bos->text(), "Tatil: Kar Tatili — bu tarihte zil çalmaz.");
}
