// The dashboard through its real widgets, on a fixed clock and a recording sound layer.

#include <gtest/gtest.h>

#include <QLabel>

#include "arayuz_yardimci.h"
#include "config.h"
#include "dashboard.h"

using namespace vz;
using test::Calinan;
using test::PencereKurulumu;

namespace {

// Looks the page up by its key; at() throws when there is none, and the cast assumes the entry is
// a DashboardSayfa.
DashboardSayfa& pano(PencereKurulumu& k) {
    return *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
}

// One row of today's list: time text, name text, and whether the name label's style contains
// TEXT_MUTED.
struct Satir {
    QString saat, ad;
    bool soluk;
    bool operator==(const Satir&) const = default;
};

// Takes only direct children named "bugunSatiri", in child order. The first label of each row is
// read as the time and the second as the name.
std::vector<Satir> bugun(DashboardSayfa& p) {
    std::vector<Satir> satirlar;
    for (QWidget* satir :
         p.bugun_liste->findChildren<QWidget*>("bugunSatiri", Qt::FindDirectChildrenOnly)) {
        const auto etiketler = satir->findChildren<QLabel*>();
        satirlar.push_back({etiketler.at(0)->text(), etiketler.at(1)->text(),
                            etiketler.at(1)->styleSheet().contains(TEXT_MUTED)});
    }
    return satirlar;
}

}  // namespace

// Masks are read by position with Monday first, as the Saturday case below shows. The expectation
// shows that past bells are muted while the bell at the current minute is not. An empty name shows
// as "Zil", and inactive bells or bells not set for the day are left out.
TEST(Pano, BugununZilleriListesi) {
    // Monday 10:00:30.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("09:00", "Sabah", "1111100", "", 1, "ogrenci", 1);
        d.zil_ekle("10:00", "", "1111111", "", 1, "ogretmen", 1);         // now: not muted, "Zil"
        d.zil_ekle("11:00", "Her gün", "11", "", 1, "cikis", 1);          // odd mask: every day
        d.zil_ekle("12:00", "Kapalı", "1111111", "", 0, "cikis", 1);      // inactive: never
        d.zil_ekle("13:00", "Hafta sonu", "0000011", "", 1, "cikis", 1);  // not on Monday
    });
    EXPECT_EQ(bugun(pano(k)), (std::vector<Satir>{
                                  {"09:00", "Sabah", true},
                                  {"10:00", "Zil", false},
                                  {"11:00", "Her gün", false},
                              }));
    // With rows present, the empty-list label must not exist.
    EXPECT_EQ(pano(k).bugun_liste->findChild<QLabel*>("bugunBos"), nullptr);

    // On Saturday at 12:00 the 09:00 bell drops out, because its sixth mask character is 0. The
    // 10:00 and 11:00 bells are past and muted, and 13:00 is still ahead. yenile is called so the
    // list is rebuilt for the new clock.
    k.saat(yerel_an_olustur(2026, 12, 19, 12, 0));  // Saturday
    pano(k).yenile();
    EXPECT_EQ(bugun(pano(k)), (std::vector<Satir>{{"10:00", "Zil", true},
                                                  {"11:00", "Her gün", true},
                                                  {"13:00", "Hafta sonu", false}}));
}

TEST(Pano, BosListeMetni) {
    // The only bell is inactive, so there are no rows and only the empty-list label remains.
    PencereKurulumu k(false, {}, [](Depo& d) { d.zil_ekle("09:00", "Kapalı", "1111111", "", 0); });
    EXPECT_TRUE(bugun(pano(k)).empty());
    auto* bos = pano(k).bugun_liste->findChild<QLabel*>("bugunBos");
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->text(), "Bugün için tanımlı zil yok.");
}

TEST(Pano, SaatTarihSonrakiVeSonCalan) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("10:00", "Şimdiki", "1111111", "", 1, "ogrenci", 1);
        d.zil_ekle("10:40", "2. Ders Öğrenci", "1111111", "", 1, "ogrenci", 2);
    });
    DashboardSayfa& p = pano(k);
    // The date is shown as day.month.year, followed by the Turkish weekday name.
    EXPECT_EQ(p.tarih_etiket->text(), "14.12.2026 — Pazartesi");
    EXPECT_EQ(p.saat_etiket->text(), "10:00:30");
    // Waited for rather than read at once, because the last-played text is set after construction.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.son_calan->text() == "10:00 — Şimdiki"; }, test::BEKLEME_MS))
        << p.son_calan->text().toStdString();
    EXPECT_EQ(p.sonraki_saat->text(), "10:40");
    EXPECT_EQ(p.sonraki_ad->text(), "2. Ders Öğrenci");

    // After the day's last bell, the next-bell name switches to a text saying there is none and
    // the time shows "—".
    k.saat(yerel_an_olustur(2027, 9, 1, 23, 59, 5));  // a Wednesday, after the last bell
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.sonraki_ad->text() == "Bugün başka zil yok"; },
                                test::BEKLEME_MS));
    EXPECT_EQ(p.sonraki_saat->text(), "—");
    EXPECT_EQ(p.tarih_etiket->text(), "01.09.2027 — Çarşamba");
    EXPECT_EQ(p.saat_etiket->text(), "23:59:05");
}

// With no bells at all, both the last-played and the next-bell time show "—".
TEST(Pano, SonCalanBaslangictaTire) {
    PencereKurulumu k;
    EXPECT_EQ(pano(k).son_calan->text(), "—");
    EXPECT_EQ(pano(k).sonraki_saat->text(), "—");
}

TEST(Pano, DuraklatmaRozetButonVeAyar) {
    PencereKurulumu k;
    DashboardSayfa& p = pano(k);
    EXPECT_EQ(p.rozet->text(), "●  SİSTEM AKTİF");
    EXPECT_TRUE(p.rozet->styleSheet().contains("#E4F5EC"));
    EXPECT_TRUE(p.rozet->styleSheet().contains(OK_GREEN));
    EXPECT_EQ(p.duraklat_btn->text(), "Duraklat");

    // Each click flips the sistem_aktif setting between "0" and "1" and restyles the badge. The
    // second click restores the active text.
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

// The system is paused and the exit level is not a number. Manual play must still sound the first
// two types, must leave zamanlayici.son_calan empty, and must leave the label at "—".
TEST(Pano, HemenCalDuraklatilmiskenDeCalarSonCalaniDegistirmez) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("sistem_aktif", "0");
        d.ayar_kaydet("sev_ogretmen", 35);
        d.ayar_kaydet("ses_cikis", "klasik_zil.wav");
        d.ayar_kaydet("sev_cikis", "bozuk");
    });
    DashboardSayfa& p = pano(k);
    ASSERT_EQ(p.tur_butonlari.size(), 3u);
    EXPECT_EQ(p.tur_butonlari[0]->text(), "Öğrenci Zili");
    EXPECT_EQ(p.tur_butonlari[1]->text(), "Öğretmen Zili");
    EXPECT_EQ(p.tur_butonlari[2]->text(), "Çıkış Zili");
    EXPECT_EQ(p.tur_butonlari[0]->width(), 125);
    p.tur_butonlari[0]->click();
    p.tur_butonlari[1]->click();
    p.tur_butonlari[2]->click();  // a level that is not a whole number: nothing plays
    EXPECT_EQ(k.ses.calinanlar(),
              (std::vector<Calinan>{{"melodik_carpan.wav", 90}, {"klasik_zil.wav", 35}}));
    EXPECT_EQ(k.app().zamanlayici.son_calan(), std::nullopt);
    EXPECT_EQ(p.son_calan->text(), "—");

    EXPECT_EQ(p.durdur_btn->text(), "Durdur");
    p.durdur_btn->click();
    // Durdur must reach the sound layer exactly once.
    EXPECT_EQ(k.ses.dur_sayisi(), 1);
}
