// Holiday dates without the store: date texts, the national holidays and iCalendar files.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "ortak/yardimci.h"
#include "takvim/tatil_takvimi.h"

namespace fs = std::filesystem;
using namespace vz;

namespace {

fs::path takvim(const char* ad) { return fs::path(VZ_TEST_FIXTURES) / "takvim" / ad; }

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

// The one-off events of a reading, as the holidays they give.
std::vector<TatilDonemi> tek_seferlik(const TakvimOkumasi& okuma) {
    std::vector<TatilDonemi> liste;
    for (const TakvimOlayi& o : okuma.olaylar)
        if (!o.yillik) liste.push_back(o.donem);
    return liste;
}

}  // namespace

TEST(TatilTakvimi, DosyaTablosu) {
    struct Durum {
        const char* dosya;
        std::vector<TatilDonemi> tatiller;
        std::vector<AtlananOlay> atlananlar;
        int hatali_satir;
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
         {},
         0},
        // LF with a byte order mark: each event that gives no holiday is listed with its reason;
        // a missing DTEND, DTEND equal to DTSTART and DURATION give days.
        {"lf_karisik.ics",
         {{"2027-06-10", "2027-06-10", "Tek gün"},
          {"2027-07-01", "2027-07-01", "Aynı gün biten"},
          {"2027-07-05", "2027-07-09", "Beş gün"},
          {"2027-09-01", "2027-09-01", "Tırnaklı parametre"}},
         {{"Veli toplantısı", "saatli etkinlik"},
          {"Ters", "bitişi başlangıcından önce"},
          {"Tarihsiz", "başlangıç tarihi yok"},
          {"İptal", "iptal edilmiş"},
          {"Olmayan gün", "hatalı başlangıç tarihi"},
          {"İki yıl", "bir yıldan uzun"}},
         1},
        // The file ends inside its second event.
        {"yarim.ics",
         {{"2027-05-01", "2027-05-01", "Tam"}},
         {{"Yarım kal", "dosya etkinliğin ortasında bitiyor"}},
         0},
        // Not UTF-8, without a mark: read as Turkish Windows' code page, where 0xFD is "ı".
        {"latin.ics", {{"2027-10-29", "2027-10-29", "Cumhuriyet Bayramı"}}, {}, 0},
        // Outlook: all-day events from local midnight to midnight; a midnight without the all-day
        // flag, or written in UTC, is a timed event.
        {"outlook_1254.ics",
         {{"2027-01-19", "2027-01-29", "Yarıyıl Tatili — Şubat'a dek"},
          {"2027-04-29", "2027-04-29", "Öğretmenler Kurulu Günü"},
          {"2027-10-01", "2027-10-01", ""},
          {"2027-10-02", "2027-10-02", ""}},
         {{"Gece yarısı başlayan toplantı", "saatli etkinlik"},
          {"UTC yazılmış gün", "saatli etkinlik"}},
         0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.dosya);
        const TakvimOkumasi okuma = takvim_dosyasi_oku(takvim(d.dosya));
        std::vector<TatilDonemi> tatiller = tek_seferlik(okuma);
        // The code page's two lines are checked against the encoder's own table below.
        if (std::string(d.dosya) == "outlook_1254.ics")
            for (TatilDonemi& t : tatiller)
                if (t.tarih >= "2027-10-01") t.aciklama.clear();
        EXPECT_EQ(tatiller, d.tatiller);
        EXPECT_EQ(okuma.atlananlar, d.atlananlar);
        EXPECT_EQ(okuma.hatali_satir, d.hatali_satir);
    }
}

TEST(TatilTakvimi, KodSayfasiVeUtf16) {
    // Every character of Windows-1254's upper half, against the text the encoder gave.
    std::ifstream beklenen_dosya(takvim("outlook_1254_kod_sayfasi.txt"));
    std::string ilk, ikinci;
    std::getline(beklenen_dosya, ilk);
    std::getline(beklenen_dosya, ikinci);
    const TakvimOkumasi outlook = takvim_dosyasi_oku(takvim("outlook_1254.ics"));
    ASSERT_EQ(outlook.olaylar.size(), 4u);
    EXPECT_EQ(outlook.olaylar[2].donem.aciklama, ilk);
    EXPECT_EQ(outlook.olaylar[3].donem.aciklama, ikinci);

    // UTF-16 with its mark, either byte order, with a character outside the basic plane.
    const std::u16string metin =
        u"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20271124\r\n"
        u"SUMMARY:Öğretmenler Günü ğüşıöç İĞÜŞÖÇ \U0001D11E\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    for (bool buyuk_sonlu : {false, true}) {
        std::string bayt = buyuk_sonlu ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t k : metin) {
            const char yuksek = static_cast<char>(k >> 8), alcak = static_cast<char>(k & 0xFF);
            bayt += buyuk_sonlu ? std::string{yuksek, alcak} : std::string{alcak, yuksek};
        }
        const TakvimOkumasi okuma = takvim_oku(bayt);
        ASSERT_EQ(okuma.olaylar.size(), 1u) << buyuk_sonlu;
        EXPECT_EQ(
            okuma.olaylar[0].donem,
            (TatilDonemi{"2027-11-24", "2027-11-24", "Öğretmenler Günü ğüşıöç İĞÜŞÖÇ \U0001D11E"}));
    }
    // A lone surrogate and a last odd byte show as U+FFFD instead of stopping the reading.
    std::string bozuk = "\xFF\xFE";
    for (char c : std::string("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20271124\nSUMMARY:a"))
        bozuk += std::string{c, '\0'};
    bozuk += std::string("\x00\xD8", 2);
    for (char c : std::string("\nEND:VEVENT\nEND:VCALENDAR\n")) bozuk += std::string{c, '\0'};
    bozuk += "x";
    EXPECT_EQ(takvim_oku(bozuk).olaylar.at(0).donem.aciklama, "a\xEF\xBF\xBD");
}

TEST(TatilTakvimi, YillikOlaylarSecilenYillaraAcilir) {
    const TakvimOkumasi okuma = takvim_dosyasi_oku(takvim("yillik_tatiller.ics"));
    // A rule that moves the date (second Sunday of May) is no fixed holiday.
    EXPECT_EQ(okuma.atlananlar,
              (std::vector<AtlananOlay>{{"Anneler Günü", "her yıl aynı günde olmayan tekrar"}}));
    std::vector<std::string> adlar;
    for (const TakvimOlayi& o : okuma.olaylar) adlar.push_back(o.donem.aciklama);
    EXPECT_EQ(adlar, (std::vector<std::string>{
                         "Yılbaşı", "Ulusal Egemenlik ve Çocuk Bayramı", "Sevgililer Günü",
                         "Yılbaşı Gecesi", "Ramazan Bayramı", "Demokrasi ve Millî Birlik Günü"}));
    auto ac = [&](std::size_t i, std::vector<int> yillar) {
        return yillara_ac(okuma.olaylar.at(i), yillar);
    };
    EXPECT_EQ(ac(0, {2028, 2026, 2027}),
              (std::vector<TatilDonemi>{{"2026-01-01", "2026-01-01", "Yılbaşı"},
                                        {"2027-01-01", "2027-01-01", "Yılbaşı"},
                                        {"2028-01-01", "2028-01-01", "Yılbaşı"}}));
    EXPECT_EQ(ac(3, {2027}),
              (std::vector<TatilDonemi>{{"2027-12-31", "2027-12-31", "Yılbaşı Gecesi"}}));
    EXPECT_EQ(ac(4, {2026, 2028}),
              (std::vector<TatilDonemi>{{"2027-03-09", "2027-03-11", "Ramazan Bayramı"}}))
        << "a one-off event stays as it is";
    // UNTIL 2027 and 2027 excluded by EXDATE.
    EXPECT_EQ(
        ac(5, {2026, 2027, 2028}),
        (std::vector<TatilDonemi>{{"2026-07-15", "2026-07-15", "Demokrasi ve Millî Birlik Günü"}}));

    // The rule's own limits, on a three-day period.
    auto olay = [](const char* tarih, YillikKural k) {
        return TakvimOlayi{{tarih, tarih, "x"}, k};
    };
    auto yillar = [](const std::vector<TatilDonemi>& l) {
        std::vector<std::string> t;
        for (const auto& d : l) t.push_back(d.tarih + ".." + d.bitis);
        return t;
    };
    const std::vector<int> hepsi{2023, 2024, 2025, 2026, 2027, 2028};
    EXPECT_EQ(yillar(yillara_ac(TakvimOlayi{{"2025-06-01", "2025-06-03", "x"}, YillikKural{}},
                                {2024, 2026})),
              (std::vector<std::string>{"2026-06-01..2026-06-03"}))
        << "not before the first";
    EXPECT_EQ(yillar(yillara_ac(olay("2024-02-29", {}), hepsi)),
              (std::vector<std::string>{"2024-02-29..2024-02-29", "2028-02-29..2028-02-29"}));
    EXPECT_EQ(yillar(yillara_ac(
                  olay("2024-05-01", {.aralik = 2, .adet = {}, .son = {}, .haric = {}}), hepsi)),
              (std::vector<std::string>{"2024-05-01..2024-05-01", "2026-05-01..2026-05-01",
                                        "2028-05-01..2028-05-01"}));
    EXPECT_EQ(yillar(yillara_ac(
                  olay("2024-05-01", {.aralik = 2, .adet = 2, .son = {}, .haric = {}}), hepsi)),
              (std::vector<std::string>{"2024-05-01..2024-05-01", "2026-05-01..2026-05-01"}));
}

TEST(TatilTakvimi, OkumaDogrusalVeIptalEdilebilir) {
    // Components opened and never closed, then ENDs that close none of them: each END once
    // walked the whole stack of open components.
    std::string metin = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 131072; ++i) metin += "BEGIN:X\r\n";
    for (int i = 0; i < 131072; ++i) metin += "END:Y\r\n";
    const auto bas = std::chrono::steady_clock::now();
    const TakvimOkumasi okuma = takvim_oku(metin);
    const auto sure = std::chrono::steady_clock::now() - bas;
    EXPECT_EQ(okuma.hatali_satir, 131072);
    // Linear reading takes a fraction of a second even under the sanitizers; the stack walk took
    // a minute.
    EXPECT_LT(sure, std::chrono::seconds(10));

    std::vector<double> paylar;
    EXPECT_NO_THROW(takvim_oku(metin, [&](double pay) {
        paylar.push_back(pay);
        return true;
    }));
    ASSERT_GT(paylar.size(), 10u);
    EXPECT_TRUE(std::is_sorted(paylar.begin(), paylar.end()));
    EXPECT_EQ(paylar.back(), 1.0);
    int cagri = 0;
    EXPECT_THROW(takvim_oku(metin, [&](double) { return ++cagri < 3; }), TakvimIptali);
    EXPECT_EQ(cagri, 3) << "stops at the first refusal";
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
    ASSERT_EQ(okuma.olaylar.size(), 4000u);
    EXPECT_TRUE(okuma.atlananlar.empty());
    EXPECT_EQ(okuma.olaylar.back().donem.tarih, "2027-12-16");
    EXPECT_EQ(okuma.olaylar.back().donem.aciklama.size(), 120u) << "descriptions are cut to 120";
}

TEST(TatilTakvimi, KesilenAciklamaBoslukleBitmez) {
    const std::string onceki(119, 'a');
    const std::string metin = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20270101\nSUMMARY:" + onceki +
                              " sonraki\nEND:VEVENT\nEND:VCALENDAR\n";
    EXPECT_EQ(takvim_oku(metin).olaylar.at(0).donem.aciklama, onceki);
}
