// Holiday dates without the store: date texts, the national holidays and iCalendar files.

#include <gtest/gtest.h>

#include <fstream>

#include "tatil_takvimi.h"
#include "yardimci.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

fs::path takvim(const char* ad) { return fs::path(VZ_TEST_FIXTURES) / "takvim" / ad; }

}  // namespace

TEST(TatilTakvimi, TarihMetinleriVeGunSayisi) {
    EXPECT_EQ(tarih_yaz(*tarih_coz("2028-02-29")), "2028-02-29");
    for (const char* kotu :
         {"2027-02-29", "2027-4-23", "2027-13-01", "2027/04/23", "", "abcd-ef-gh", "2027-04-23x"})
        EXPECT_FALSE(tarih_coz(kotu)) << kotu;

    struct Durum {
        const char *tarih, *bitis;
        int gun;
    };
    for (const Durum& d : std::initializer_list<Durum>{{"2027-01-19", "2027-01-30", 12},
                                                       {"2027-04-23", "2027-04-23", 1},
                                                       {"2027-12-30", "2028-01-02", 4},
                                                       {"2028-02-28", "2028-03-01", 3},
                                                       {"2027-01-30", "2027-01-19", 0},
                                                       {"bozuk-tarih", "bozuk-tarih", 0}})
        EXPECT_EQ(gun_sayisi(d.tarih, d.bitis), d.gun) << d.tarih << " " << d.bitis;
}

TEST(TatilTakvimi, ResmiTatillerSabitGunler) {
    const auto liste = resmi_tatiller(2027);
    ASSERT_EQ(liste.size(), 7u);
    std::vector<std::string> tarihler;
    for (const TatilDonemi& t : liste) {
        EXPECT_EQ(t.tarih, t.bitis);
        tarihler.push_back(t.tarih);
    }
    EXPECT_EQ(tarihler,
              (std::vector<std::string>{"2027-01-01", "2027-04-23", "2027-05-01", "2027-05-19",
                                        "2027-07-15", "2027-08-30", "2027-10-29"}));
    EXPECT_EQ(liste[0].aciklama, "Yılbaşı");
    EXPECT_EQ(liste[3].aciklama, "Atatürk'ü Anma, Gençlik ve Spor Bayramı");
    EXPECT_EQ(liste[4].aciklama, "Demokrasi ve Millî Birlik Günü");
    EXPECT_EQ(resmi_tatiller(2030).back().tarih, "2030-10-29");
}

TEST(TatilTakvimi, DosyaTablosu) {
    struct Durum {
        const char* dosya;
        std::vector<TatilDonemi> tatiller;
        int yok_sayilan;
    };
    const std::vector<Durum> durumlar{
        // CRLF, folding (one fold inside the bytes of a Turkish letter), escapes, a parameter on
        // a lower-case name, and an alarm whose own DTSTART must not touch the event's.
        {"katlanmis_crlf.ics",
         {{"2027-01-19", "2027-01-30", "Yarıyıl Tatili"},
          {"2027-03-09", "2027-03-12",
           "Ramazan Bayramı, arife dahil; okul kapalı \\ idare kararı - Ramazan Bayramı tatili "
           "ile birleşik"},
          {"2027-04-29", "2027-04-29", "Karne Günü"}},
         0},
        // LF with a byte order mark: a timed event, a yearly rule, DTEND before DTSTART, a line
        // without a colon, no DTSTART, a cancelled event, 30 February and a two-year period are
        // ignored; a missing DTEND, DTEND equal to DTSTART and DURATION give days.
        {"lf_karisik.ics",
         {{"2027-06-10", "2027-06-10", "Tek gün"},
          {"2027-07-01", "2027-07-01", "Aynı gün biten"},
          {"2027-07-05", "2027-07-09", "Beş gün"},
          {"2027-09-01", "2027-09-01", "Tırnaklı parametre"}},
         8},
        // The file ends inside its second event.
        {"yarim.ics", {{"2027-05-01", "2027-05-01", "Tam"}}, 1},
        // A single-byte encoding where UTF-8 belongs: the odd byte shows as U+FFFD.
        {"latin.ics", {{"2027-10-29", "2027-10-29", "Cumhuriyet Bayram\xEF\xBF\xBD"}}, 0},
    };
    for (const Durum& d : durumlar) {
        const TakvimOkumasi okuma = takvim_dosyasi_oku(takvim(d.dosya));
        EXPECT_EQ(okuma.tatiller, d.tatiller) << d.dosya;
        EXPECT_EQ(okuma.yok_sayilan, d.yok_sayilan) << d.dosya;
    }
}

TEST(TatilTakvimi, TakvimOlmayanDosyaReddedilir) {
    const fs::path dizin = test::yeni_dizin("takvim");
    const fs::path bos = dizin / "bos.ics";
    std::ofstream(bos).close();
    const fs::path html = dizin / "sayfa.ics";
    std::ofstream(html) << "<html><body>BEGIN:VCALENDAR</body></html>\n";
    const fs::path buyuk = dizin / "buyuk.ics";
    std::ofstream(buyuk).close();
    fs::resize_file(buyuk, EN_BUYUK_TAKVIM_BAYT + 1);
    for (const fs::path& yol : {takvim("cop.ics"), bos, html, buyuk})
        EXPECT_THROW(takvim_dosyasi_oku(yol), TakvimHatasi) << yol;
    for (const fs::path& yol : {dizin / "yok.ics", dizin})
        EXPECT_THROW(takvim_dosyasi_oku(yol), fs::filesystem_error) << yol;
}

TEST(TatilTakvimi, BuyukTakvimTamOkunur) {
    // Four thousand all-day events with long folded descriptions, over 1 MB.
    std::string metin = "BEGIN:VCALENDAR\r\n";
    const std::string uzun(60, 'x');
    for (int i = 0; i < 4000; ++i) {
        const std::string gun = tarih_yaz(*tarih_coz("2027-01-01") + std::chrono::days{i % 365});
        const std::string ics = gun.substr(0, 4) + gun.substr(5, 2) + gun.substr(8, 2);
        metin += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + ics + "\r\nSUMMARY:" + uzun + "\r\n " +
                 uzun + "\r\n " + uzun + "\r\n " + uzun + "\r\nEND:VEVENT\r\n";
    }
    metin += "END:VCALENDAR\r\n";
    const TakvimOkumasi okuma = takvim_oku(metin);
    ASSERT_EQ(okuma.tatiller.size(), 4000u);
    EXPECT_EQ(okuma.yok_sayilan, 0);
    EXPECT_EQ(okuma.tatiller.back().tarih, "2027-12-16");
    EXPECT_EQ(okuma.tatiller.back().aciklama.size(), 120u) << "descriptions are cut to 120";
}
