/*
 * Checks the quick fill of a bell table from a start time, lesson and break lengths, a lesson
 * count, an optional lunch break and how many minutes early the teacher bell rings. hizli_doldur
 * returns either an empty error text with a filled table, or an error text with no cells. In the
 * table, each lesson is a row whose columns 0, 1 and 2 hold the student bell, the teacher bell and
 * the dismissal as "HH:MM". tablodan_kopyala is checked on how it sets the row count and which
 * cells it keeps.
 */
#include <gtest/gtest.h>

#include "takvim/hizli_doldur.h"

using namespace vz;

namespace {

// (student, teacher, dismissal) of each lesson, in order.
using Satirlar = std::vector<std::array<std::string, 3>>;

// Turns the table's cells into rows, so a whole schedule compares in one expectation.
Satirlar satirlar(const TabloSaatleri& t) {
    Satirlar sonuc;
    // Stops at the first lesson with no student bell, so a table without cells yields no rows.
    for (int ders = 1; t.saatler.contains({ders, 0}); ++ders)
        sonuc.push_back(
            {t.saatler.at({ders, 0}), t.saatler.at({ders, 1}), t.saatler.at({ders, 2})});
    return sonuc;
}

}  // namespace

TEST(HizliDoldur, OrnekProgramOgleArasiTeneffusunYerineGecer) {
    // 08:30, 40 min lessons, 10 min breaks, 7 lessons, a 50 min lunch break after lesson 4: the
    // lunch break takes the place of the break after lesson 4, which ends at 11:40, so lesson 5
    // starts at 12:30.
    const auto sonuc = hizli_doldur({.baslangic = 8 * 60 + 30,
                                     .ders_suresi = 40,
                                     .teneffus = 10,
                                     .ders_sayisi = 7,
                                     .ogle_sonrasi = 4,
                                     .ogle_suresi = 50,
                                     .ogretmen_once = 1});
    // An error leaves the table without cells, so the checks below would tell nothing more.
    ASSERT_EQ(sonuc.hata, "");
    EXPECT_EQ(sonuc.tablo.sayi, 7);
    EXPECT_EQ(satirlar(sonuc.tablo), (Satirlar{{"08:30", "08:29", "09:10"},
                                               {"09:20", "09:19", "10:00"},
                                               {"10:10", "10:09", "10:50"},
                                               {"11:00", "10:59", "11:40"},
                                               {"12:30", "12:29", "13:10"},
                                               {"13:20", "13:19", "14:00"},
                                               {"14:10", "14:09", "14:50"}}));
    // Seven lessons times three columns: the lunch break and the rows past the last lesson get no
    // cells.
    EXPECT_EQ(sonuc.tablo.saatler.size(), 21u);
}

TEST(HizliDoldur, Kenarlar) {
    struct Durum {
        const char* ad;
        HizliDoldurGirdisi girdi;
        Satirlar beklenen;
    };
    // In the third case lesson 1 ends at 08:40, and lesson 2's teacher bell is 08:50 minus 9,
    // which is 08:41, one minute after that dismissal; 10 minutes early would fall in the
    // dismissal's minute, which the invalid cases reject.
    const Durum durumlar[] = {
        {"one lesson: still two rows, the second empty",
         {.baslangic = 9 * 60, .ders_suresi = 45, .teneffus = 5, .ders_sayisi = 1},
         {{"09:00", "08:59", "09:45"}}},
        {"the last dismissal at 23:59 is still a time",
         {.baslangic = 23 * 60, .ders_suresi = 59, .teneffus = 0, .ders_sayisi = 1},
         {{"23:00", "22:59", "23:59"}}},
        {"teacher bell as early as the break allows",
         {.baslangic = 8 * 60,
          .ders_suresi = 40,
          .teneffus = 10,
          .ders_sayisi = 2,
          .ogretmen_once = 9},
         {{"08:00", "07:51", "08:40"}, {"08:50", "08:41", "09:30"}}},
    };
    for (const Durum& d : durumlar) {
        const auto sonuc = hizli_doldur(d.girdi);
        EXPECT_EQ(sonuc.hata, "") << d.ad;
        EXPECT_EQ(satirlar(sonuc.tablo), d.beklenen) << d.ad;
        // In these cases the row count is at least 2: one lesson gives 2 rows, two lessons give 2.
        EXPECT_EQ(sonuc.tablo.sayi, std::max(2, d.girdi.ders_sayisi)) << d.ad;
    }
}

TEST(HizliDoldur, GecersizGirdiReddedilirVeTabloBosKalir) {
    const HizliDoldurGirdisi iyi{
        .baslangic = 8 * 60, .ders_suresi = 40, .teneffus = 10, .ders_sayisi = 6};
    struct Durum {
        const char* ad;
        HizliDoldurGirdisi girdi;
        const char* mesajda;
    };
    // Each invalid case is the valid input with only the fields its lambda sets changed, so each
    // message can be tied to that change.
    auto ile = [&](auto degistir) {
        HizliDoldurGirdisi g = iyi;
        degistir(g);
        return g;
    };
    const Durum durumlar[] = {
        {"past midnight", ile([](auto& g) {
             // 20:00 plus four lessons and four breaks, 50 minutes each, puts lesson 5 at 23:20,
             // and its 40 minutes end at 24:00.
             g.baslangic = 20 * 60;
             g.ders_sayisi = 5;
         }),
         "5. dersin çıkış zili 23:59'u geçiyor"},
        {"dismissal exactly at 24:00", ile([](auto& g) {
             g.baslangic = 23 * 60;
             g.ders_suresi = 60;
             g.ders_sayisi = 1;
         }),
         "23:59'u geçiyor"},
        {"teacher bell before midnight", ile([](auto& g) { g.baslangic = 0; }), "gece yarısından"},
        {"no lessons", ile([](auto& g) { g.ders_sayisi = 0; }), "Ders sayısı 1 ile 16"},
        {"too many lessons", ile([](auto& g) { g.ders_sayisi = 17; }), "Ders sayısı 1 ile 16"},
        {"zero-length lesson", ile([](auto& g) { g.ders_suresi = 0; }), "Ders süresi"},
        {"negative break", ile([](auto& g) { g.teneffus = -1; }), "Teneffüs"},
        {"lunch after the last lesson", ile([](auto& g) {
             g.ogle_sonrasi = 6;
             g.ogle_suresi = 40;
         }),
         "en çok 5. dersten sonra"},
        {"lunch without length", ile([](auto& g) { g.ogle_sonrasi = 3; }), "Öğle arası en az"},
        {"teacher bell inside the previous lesson", ile([](auto& g) { g.ogretmen_once = 11; }),
         "önceki dersin çıkış ziliyle"},
        // Two bells in one minute: only the later one would be heard.
        {"teacher bell with the previous dismissal", ile([](auto& g) { g.ogretmen_once = 10; }),
         "önceki dersin çıkış ziliyle aynı dakikaya"},
        {"teacher bell with the student bell", ile([](auto& g) { g.ogretmen_once = 0; }),
         "öğrenci ziliyle aynı dakikaya"},
        {"no break", ile([](auto& g) {
             g.teneffus = 0;
             // With no break and no lead, the teacher and student bells share a minute; the next
             // case keeps the default lead and gets a different message.
             g.ogretmen_once = 0;
         }),
         "öğrenci ziliyle aynı dakikaya"},
        {"no break, teacher bell earlier", ile([](auto& g) { g.teneffus = 0; }), "en az 2 dakika"},
        {"lunch break as short as the teacher bell", ile([](auto& g) {
             g.ogle_sonrasi = 3;
             g.ogle_suresi = 1;
         }),
         "en az 2 dakika"},
        {"start out of the day", ile([](auto& g) { g.baslangic = 24 * 60; }), "başlangıç saati"},
    };
    for (const Durum& d : durumlar) {
        const auto sonuc = hizli_doldur(d.girdi);
        // Only a fragment of each message is matched, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(sonuc.hata.find(d.mesajda), std::string::npos) << d.ad << ": " << sonuc.hata;
        // A rejected input must leave no cells.
        EXPECT_TRUE(sonuc.tablo.saatler.empty()) << d.ad;
    }
}

TEST(TablodanKopyala, SatirSayisiVeGorunenHucreler) {
    // Cell (12, 1) lies in row 12, past the source's 10 rows.
    TabloSaatleri kaynak{10, {{{1, 0}, "08:30"}, {{10, 2}, "16:00"}, {{12, 1}, "17:00"}}};
    EXPECT_EQ(tablodan_kopyala(kaynak),
              (TabloSaatleri{10, {{{1, 0}, "08:30"}, {{10, 2}, "16:00"}}}))
        << "a cell beyond the source's rows is not shown there and is not copied";
    // An empty source copies as 8 rows with no cells.
    EXPECT_EQ(tablodan_kopyala({}), (TabloSaatleri{8, {}}));
    // A row count of 40 comes back as 16, and the cell in row 16 is kept.
    EXPECT_EQ(tablodan_kopyala({40, {{{16, 0}, "18:00"}}}),
              (TabloSaatleri{16, {{{16, 0}, "18:00"}}}));
}
