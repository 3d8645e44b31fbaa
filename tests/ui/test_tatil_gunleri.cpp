// The holidays page, headless through its widgets: single days and periods, the official
// holidays of a year and events taken from a calendar file.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <fstream>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/takvim_alma.h"
#include "sayfalar/tatil_gunleri.h"

namespace fs = std::filesystem;
using namespace vz;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;
using test::sayfa;
using test::sec;

namespace {

// Collects one (date, description) pair per row: the text of the first and second QLabel inside
// each direct child named "tatilSatiri". The order is the order findChildren returns. The
// empty-list label "tatilBos" is not a row, so an empty page gives an empty vector. A row with
// fewer than two labels would make at() throw.
std::vector<std::pair<QString, QString>> tatil_satirlari(TatilSayfa& p) {
    std::vector<std::pair<QString, QString>> satirlar;
    for (QWidget* s : p.liste->findChildren<QWidget*>("tatilSatiri", Qt::FindDirectChildrenOnly)) {
        const auto e = s->findChildren<QLabel*>();
        satirlar.emplace_back(e.at(0)->text(), e.at(1)->text());
    }
    return satirlar;
}

}  // namespace

// Covers single-day entries: the pickers start at the clock's date, impossible dates are refused,
// repeats are reported, rows are sorted with their weekday, a stored date that cannot be read is
// shown raw, rows are deleted without a question, and the typed text survives a refresh.
TEST(TatilSayfa, EkleSiralaBicimSil) {
    PencereKurulumu k;  // the clock reads Monday 14.12.2026
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    EXPECT_EQ(p.gun->gosterilen(), "14");
    EXPECT_EQ(p.ay->gosterilen(), "12");
    EXPECT_EQ(p.yil->gosterilen(), "2026");
    // The year picker holds three years, from the clock's year to two years ahead: 2026, 2027 and
    // 2028.
    EXPECT_EQ(p.yil->count(), 3);
    EXPECT_EQ(p.yil->itemText(2), "2028");
    EXPECT_EQ(p.liste->findChild<QLabel*>("tatilBos")->text(), "Henüz tatil günü eklenmedi.");

    // Sets the day before the month. The day picker therefore accepts "29" or "31" whatever month
    // follows, and the date is only judged when "+ Ekle" is pressed.
    auto ekle = [&](const char* g, const char* a, const char* y, const QString& aciklama) {
        sec(p.gun, g);
        sec(p.ay, a);
        sec(p.yil, y);
        p.aciklama->setText(aciklama);
        dugme(&p, "+ Ekle")->click();
    };
    ekle("23", "04", "2027", "Ulusal Egemenlik");
    // A description of spaces only is stored as blank, and its row shows "—" (see the 01.01.2027
    // row below).
    ekle("01", "01", "2027", "   ");
    // 2028 is a leap year, so 29.02.2028 is accepted. The same day in 2027 is refused on the next
    // line.
    ekle("29", "02", "2028", "artık yıl");
    ekle("29", "02", "2027", "olmaz");
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"uyari", "Uyarı", "Geçersiz tarih."}));
    EXPECT_EQ(p.aciklama->text(), "olmaz") << "a refused date keeps the description";
    ekle("31", "04", "2027", "olmaz");
    // Two boxes: the 29.02.2027 warning and this 31.04.2027 warning. A refused day therefore adds
    // a box each time.
    EXPECT_EQ(k.diyalog->kutular.size(), 2u);
    // 23.04.2027 is already stored. Only an information box follows, naming the stored description
    // rather than the new one, and the box count becomes three.
    ekle("23", "04", "2027", "başka açıklama");
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"bilgi", "Zaten tatil",
                                    "23.04.2027 zaten tatil (Ulusal Egemenlik).\nYeni kayıt "
                                    "eklenmedi."}));
    EXPECT_EQ(p.aciklama->text(), "başka açıklama") << "the description is not lost";
    EXPECT_EQ(p.gun->gosterilen(), "23") << "the pickers keep their choice";
    // Enter in the description adds, as the button does.
    sec(p.gun, "24");
    p.aciklama->setText("Enter ile");
    // Return in the description field triggers the same add as the button. A successful add clears
    // the field, unlike the refusals above.
    QTest::keyClick(p.aciklama, Qt::Key_Return);
    EXPECT_EQ(k.app().depo.tatil("2027-04-24")->aciklama, "Enter ile");
    EXPECT_EQ(p.aciklama->text(), "");

    // The rows were added in the order 23.04, 01.01, 29.02.2028, 24.04 but are listed by date.
    // Each row carries its weekday after a "·" separator.
    EXPECT_EQ(tatil_satirlari(p), (std::vector<std::pair<QString, QString>>{
                                      {"01.01.2027  ·  Cuma", "—"},
                                      {"23.04.2027  ·  Cuma", "Ulusal Egemenlik"},
                                      {"24.04.2027  ·  Cumartesi", "Enter ile"},
                                      {"29.02.2028  ·  Salı", "artık yıl"},
                                  }));
    // Writing to the store directly skips the page's date checks. After yenile() the row shows the
    // stored text as it is and comes last here.
    k.app().depo.tatil_ekle("bozuk-tarih");
    p.yenile();
    EXPECT_EQ(tatil_satirlari(p).back().first, "bozuk-tarih");

    auto satirlar = p.liste->findChildren<QWidget*>("tatilSatiri", Qt::FindDirectChildrenOnly);
    // Index 1 is the 23.04.2027 row in the sorted order above. Five rows before the delete leave
    // four.
    dugme(satirlar[1], "Sil")->click();
    EXPECT_EQ(tatil_satirlari(p).size(), 4u) << "deleted at once, without a question";
    EXPECT_FALSE(k.app().depo.tatil_mi("2027-04-23"));
    // The count stays at three, so deleting opened no confirmation box.
    EXPECT_EQ(k.diyalog->kutular.size(), 3u);

    p.aciklama->setText("yazılan");
    // Leaving the page and coming back refreshes it, yet the text typed into the description is
    // kept.
    k.app().git("dashboard");
    k.app().git("tatil");
    EXPECT_EQ(p.aciklama->text(), "yazılan") << "a refresh rebuilds only the list";
}

// Covers periods: the last-day pickers follow the first day, wrong or too-long ranges are refused,
// a day inside a stored period is reported, and one delete removes the whole range.
TEST(TatilSayfa, DonemEkleGosterSil) {
    PencereKurulumu k;  // the clock reads Monday 14.12.2026
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    EXPECT_EQ(p.bitis_gun->gosterilen(), "14");
    // Drives one of the two picker triples, either start or end, by picking the year, then the
    // month, then the day.
    auto tarih = [](TuruncuSecici* g, TuruncuSecici* a, TuruncuSecici* y, const char* gun,
                    const char* ay, const char* yil) {
        sec(y, yil);
        sec(a, ay);
        sec(g, gun);
    };
    tarih(p.gun, p.ay, p.yil, "19", "01", "2027");
    // Picking a start date copies it into the end pickers. The cases below therefore only change
    // the end day and keep June 2027 as the end month.
    EXPECT_EQ(p.bitis_gun->gosterilen() + p.bitis_ay->gosterilen() + p.bitis_yil->gosterilen(),
              "19012027")
        << "the last day follows the first";
    // 19.01 to 30.01 counted with both ends is 12 days, the count the row shows below.
    tarih(p.bitis_gun, p.bitis_ay, p.bitis_yil, "30", "01", "2027");
    p.aciklama->setText("Yarıyıl Tatili");
    dugme(&p, "+ Ekle")->click();
    EXPECT_EQ(p.aciklama->text(), "");

    // Each case holds a start day, an end day and the expected warning, all in June 2027. 10 to 09
    // ends before it starts, and 31 June does not exist.
    struct Ret {
        const char *bas, *bit, *mesaj;
    };
    for (const Ret& r : {Ret{"10", "09", "Bitiş tarihi başlangıçtan önce olamaz."},
                         Ret{"10", "31", "Geçersiz bitiş tarihi."}}) {
        tarih(p.gun, p.ay, p.yil, r.bas, "06", "2027");
        sec(p.bitis_gun, r.bit);
        p.aciklama->setText("olmaz");
        dugme(&p, "+ Ekle")->click();
        EXPECT_EQ(k.diyalog->kutular.back(), (KayitciDiyalog::Kutu{"uyari", "Uyarı", r.mesaj}));
        EXPECT_EQ(p.aciklama->text(), "olmaz");
    }
    // 01.01.2027 to 02.01.2028 counted with both ends is 365 + 2 = 367 days, one over the 366
    // allowed. The store keeps only the January period.
    tarih(p.gun, p.ay, p.yil, "01", "01", "2027");
    tarih(p.bitis_gun, p.bitis_ay, p.bitis_yil, "02", "01", "2028");
    dugme(&p, "+ Ekle")->click();
    EXPECT_EQ(
        k.diyalog->kutular.back(),
        (KayitciDiyalog::Kutu{"uyari", "Uyarı", "Bir tatil dönemi en çok 366 gün olabilir."}));
    EXPECT_EQ(k.app().depo.tatiller().size(), 1u);

    // The end follows the start, so this is a one-day entry on 25.01.2027. That day falls inside
    // the stored 19–30 January period.
    tarih(p.gun, p.ay, p.yil, "25", "01", "2027");
    p.aciklama->setText("Karne");
    dugme(&p, "+ Ekle")->click();  // a day inside the period: nothing new, and it says so
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"bilgi", "Zaten tatil",
                                    "25.01.2027 zaten tatil: 19.01.2027 – 30.01.2027 dönemi "
                                    "içinde (Yarıyıl Tatili).\nYeni kayıt eklenmedi."}));
    EXPECT_EQ(p.aciklama->text(), "Karne");
    // A period is one row, "first – last · N gün". The store still treats its last day,
    // 30.01.2027, as a holiday.
    EXPECT_EQ(tatil_satirlari(p), (std::vector<std::pair<QString, QString>>{
                                      {"19.01.2027 – 30.01.2027 · 12 gün", "Yarıyıl Tatili"}}));
    EXPECT_TRUE(k.app().depo.tatil_mi("2027-01-30"));

    auto satirlar = p.liste->findChildren<QWidget*>("tatilSatiri", Qt::FindDirectChildrenOnly);
    // One delete removes every day of the period, and the empty-list label "tatilBos" comes back.
    dugme(satirlar[0], "Sil")->click();
    EXPECT_FALSE(k.app().depo.tatil_mi("2027-01-25"));
    EXPECT_NE(p.liste->findChild<QLabel*>("tatilBos"), nullptr);
}

// The store is seeded with 23.04.2027 under a hand-written description, so the import of that year
// meets one day it already has.
TEST(TatilSayfa, ResmiTatillerSecilenYilaEklenir) {
    PencereKurulumu k(false, {}, [](Depo& d) { d.tatil_ekle("2027-04-23", "Elle eklenen"); });
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    // Answers for the two year questions in turn. The first, empty answer cancels, as the next
    // line notes.
    k.diyalog->secimler = {"", "2027"};
    dugme(&p, "Resmi tatilleri ekle")->click();  // cancelled
    EXPECT_EQ(k.app().depo.tatiller().size(), 1u);
    // The year question offers the same three years as the year picker.
    EXPECT_EQ(k.diyalog->son_secenekler, (QStringList{"2026", "2027", "2028"}));
    dugme(&p, "Resmi tatilleri ekle")->click();
    // Six days are added and the seeded 23.04.2027 is skipped, giving 6 + 1 = 7 rows. The skipped
    // day keeps its hand-written description in row 1.
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"bilgi", "Tamam",
                                    "2027 yılının resmi tatilleri:\n\nEklenen: 6\nZaten kayıtlı "
                                    "olduğu için atlanan: 1"}));
    const auto satirlar = tatil_satirlari(p);
    ASSERT_EQ(satirlar.size(), 7u);
    EXPECT_EQ(satirlar[0], (std::pair<QString, QString>{"01.01.2027  ·  Cuma", "Yılbaşı"}));
    EXPECT_EQ(satirlar[1].second, "Elle eklenen");
    EXPECT_EQ(satirlar[6],
              (std::pair<QString, QString>{"29.10.2027  ·  Cuma", "Cumhuriyet Bayramı"}));
}

namespace {

// Builds the path of a calendar fixture under the VZ_TEST_FIXTURES folder, in its "takvim"
// subfolder.
QString takvim_yolu(const char* ad) {
    return QString::fromStdString((fs::path(VZ_TEST_FIXTURES) / "takvim" / ad).string());
}

// Lets the reading end, as a user waits for the progress bar.
std::function<bool(QDialog&)> okumayi_bekle() {
    // Handles the reading window: it waits until bitti() reports the end and checks that the bar
    // stands at 1000. It returns true to let the import go on, or false, with a failed
    // expectation, when the dialog is some other window.
    return [](QDialog& d) {
        auto* okuyucu = dynamic_cast<TakvimOkumaPenceresi*>(&d);
        EXPECT_NE(okuyucu, nullptr);
        if (!okuyucu) return false;
        EXPECT_TRUE(QTest::qWaitFor([&] { return okuyucu->bitti(); }, test::BEKLEME_MS));
        EXPECT_EQ(okuyucu->ilerleme->value(), 1000);
        return true;
    };
}

// Collects the text of every item in a QListWidget, in list order.
QStringList satirlar(const QListWidget* liste) {
    QStringList metinler;
    for (int i = 0; i < liste->count(); ++i) metinler << liste->item(i)->text();
    return metinler;
}

// Fills the selection in through `doldur`, which returns whether the user accepts.
std::function<bool(QDialog&)> secimde(std::function<bool(TakvimSecimPenceresi&)> doldur) {
    // If the dialog is not the selection window, the expectation fails and false is returned
    // without calling doldur.
    return [doldur](QDialog& d) {
        auto* secim = dynamic_cast<TakvimSecimPenceresi*>(&d);
        EXPECT_NE(secim, nullptr);
        return secim && doldur(*secim);
    };
}

}  // namespace

// Covers importing from an .ics file: a cancelled chooser, a look at the selection that is then
// dropped, an import with one event unticked, and a second import of the same file.
TEST(TatilSayfa, TakvimOlaylariSecilerekAlinir) {
    PencereKurulumu k(false, {}, [](Depo& d) { d.tatil_ekle("2027-01-19", "Elle"); });
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    // One answer for each call of al(). The first, empty path is the cancelled chooser, and the
    // same file serves the three later calls.
    k.diyalog->dosyalar = {"", takvim_yolu("katlanmis_crlf.ics"), takvim_yolu("katlanmis_crlf.ics"),
                           takvim_yolu("katlanmis_crlf.ics")};
    auto al = [&] { dugme(&p, "Takvim dosyasından al")->click(); };
    al();  // cancelled
    // Even a cancelled chooser is logged as a "dosya" box, and it offered only .ics files.
    EXPECT_EQ(k.diyalog->kutular.back().tur, "dosya");
    EXPECT_EQ(k.diyalog->son_suzgecler.front(), "Takvim dosyaları (*.ics)");

    // Listed before anything is stored; "Vazgeç" adds nothing.
    k.diyalog->pencereler = {okumayi_bekle(), secimde([](TakvimSecimPenceresi& s) {
                                 // A period is listed with its days counted from both ends. A
                                 // single day is listed with its weekday.
                                 EXPECT_EQ(satirlar(s.olay_listesi).at(0),
                                           "19.01.2027 – 30.01.2027 (12 gün) · Yarıyıl Tatili");
                                 // No events were skipped and none repeat yearly, so neither the
                                 // skipped list nor the year boxes are built.
                                 EXPECT_EQ(satirlar(s.olay_listesi).at(2),
                                           "29.04.2027 Perşembe · Karne Günü");
                                 EXPECT_EQ(s.atlanan_listesi, nullptr) << "nothing skipped";
                                 EXPECT_TRUE(s.yil_kutulari.empty()) << "nothing yearly";
                                 return false;
                             })};
    al();
    // Returning false from the selection window is "Vazgeç": the store still holds only the seeded
    // day.
    EXPECT_EQ(k.app().depo.tatiller().size(), 1u);

    // The unticked event is left out.
    k.diyalog->pencereler = {okumayi_bekle(), secimde([](TakvimSecimPenceresi& s) {
                                 s.olay_listesi->item(1)->setCheckState(Qt::Unchecked);
                                 return true;
                             })};
    al();
    // Two events are added. The seeded 19.01.2027 entry does not make the period that starts on
    // that day count as skipped.
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"bilgi", "Tamam",
                                    "katlanmis_crlf.ics dosyasından:\n\nEklenen: 2\nZaten kayıtlı "
                                    "olduğu için atlanan: 0"}));
    EXPECT_FALSE(k.app().depo.tatil_mi("2027-03-10"));
    // The period becomes its own row at index 1, while the seeded single day stays a separate row.
    EXPECT_EQ(tatil_satirlari(p).at(1),
              (std::pair<QString, QString>{"19.01.2027 – 30.01.2027 · 12 gün", "Yarıyıl Tatili"}));

    // With nothing ticked there is nothing to add.
    k.diyalog->pencereler = {okumayi_bekle(), secimde([](TakvimSecimPenceresi& s) {
                                 // With nothing ticked the add button is disabled. "Tümünü seç"
                                 // ticks all three and enables it again.
                                 dugme(&s, "Hiçbirini seçme")->click();
                                 EXPECT_FALSE(s.ekle_btn->isEnabled());
                                 dugme(&s, "Tümünü seç")->click();
                                 EXPECT_TRUE(s.ekle_btn->isEnabled());
                                 return true;
                             })};
    al();  // the same file again
    // Of the three, the two imported before are skipped and only the formerly unticked one is
    // added. The rows go from 3 to 4.
    EXPECT_NE(
        k.diyalog->kutular.back().mesaj.find("Eklenen: 1\nZaten kayıtlı olduğu için atlanan: 2"),
        std::string::npos);
    EXPECT_EQ(tatil_satirlari(p).size(), 4u);
}

// A holiday feed: fixed holidays repeat yearly and come for the years ticked, observances are
// unticked by the user, and a rule that moves the date is listed with its reason.
TEST(TatilSayfa, TatilBeslemesiYillaraAcilir) {
    // The clock's year is 2026. The year boxes cover 2026–2028, and only the first two start
    // ticked.
    PencereKurulumu k;  // 2026
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    k.diyalog->dosyalar = {takvim_yolu("yillik_tatiller.ics")};
    k.diyalog->pencereler = {
        okumayi_bekle(), secimde([](TakvimSecimPenceresi& s) {
            std::vector<std::pair<QString, bool>> yillar;
            for (QCheckBox* kutu : s.yil_kutulari)
                yillar.emplace_back(kutu->text(), kutu->isChecked());
            EXPECT_EQ(yillar, (std::vector<std::pair<QString, bool>>{
                                  {"2026", true}, {"2027", true}, {"2028", false}}));
            EXPECT_EQ(
                satirlar(s.olay_listesi),
                (QStringList{"Her yıl 01.01 · Yılbaşı",
                             "Her yıl 23.04 · Ulusal Egemenlik ve Çocuk Bayramı",
                             "Her yıl 14.02 · Sevgililer Günü", "Her yıl 31.12 · Yılbaşı Gecesi",
                             "09.03.2027 – 11.03.2027 (3 gün) · Ramazan Bayramı",
                             "Her yıl 15.07 · Demokrasi ve Millî Birlik Günü"}));
            EXPECT_EQ(satirlar(s.atlanan_listesi),
                      (QStringList{"Anneler Günü — her yıl aynı günde olmayan tekrar"}));
            // Items 2 and 3 (Sevgililer Günü, Yılbaşı Gecesi) are unticked, 2026 is dropped and
            // 2028 is added.
            s.olay_listesi->item(2)->setCheckState(Qt::Unchecked);
            s.olay_listesi->item(3)->setCheckState(Qt::Unchecked);
            s.yil_kutulari[0]->setChecked(false);
            s.yil_kutulari[2]->setChecked(true);
            return true;
        })};
    dugme(&p, "Takvim dosyasından al")->click();
    std::vector<std::string> tarihler;
    for (const Tatil& t : k.app().depo.tatiller()) tarihler.push_back(t.tarih + " " + t.aciklama);
    // The two ticked fixed holidays for the two ticked years give 2 × 2 = 4 days. The Ramazan
    // Bayramı period is stored once, under its first day, for 5 entries in all.
    EXPECT_EQ(tarihler, (std::vector<std::string>{
                            "2027-01-01 Yılbaşı", "2027-03-09 Ramazan Bayramı",
                            "2027-04-23 Ulusal Egemenlik ve Çocuk Bayramı", "2028-01-01 Yılbaşı",
                            "2028-04-23 Ulusal Egemenlik ve Çocuk Bayramı"}));
}

// Cancels the reading window: no selection window follows, nothing is stored, and the status line
// gives the reason.
TEST(TatilSayfa, TakvimOkumasiIptalEdilirseHicbirSeyEklenmez) {
    PencereKurulumu k;
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    // A file that takes a while: many events, read while the window keeps answering.
    const fs::path dosya = test::yeni_dizin("takvim") / "buyuk.ics";
    {
        // Binary mode writes "\r\n" exactly as given. The file holds 100000 events, each on
        // 2027-01-01.
        std::ofstream akis(dosya, std::ios::binary);
        akis << "BEGIN:VCALENDAR\r\n";
        for (int i = 0; i < 100000; ++i)
            akis << "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270101\r\nSUMMARY:Olay\r\nEND:VEVENT\r\n";
        akis << "END:VCALENDAR\r\n";
    }
    k.diyalog->dosyalar = {QString::fromStdString(dosya.string())};
    // The only handler clicks "İptal" and returns false. An empty queue afterwards shows that no
    // second window was asked for.
    k.diyalog->pencereler = {[](QDialog& d) {
        dugme(&d, "İptal")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        return false;
    }};
    dugme(&p, "Takvim dosyasından al")->click();
    EXPECT_TRUE(k.diyalog->pencereler.empty()) << "no list after a cancel";
    EXPECT_TRUE(k.app().depo.tatiller().empty());
    EXPECT_EQ(k.app().durum->text(), "Takvim dosyası alınmadı: okuma iptal edildi");
}

// Covers two unreadable files: one that is not a calendar and one that does not exist in a fresh
// folder. Each passes through a reading window that runs to its end before the error box.
TEST(TatilSayfa, OkunamayanTakvimHicbirSeyEklemez) {
    PencereKurulumu k;
    auto& p = sayfa<TatilSayfa>(k, "tatil");
    const fs::path dizin = test::yeni_dizin("takvim");
    k.diyalog->dosyalar = {takvim_yolu("cop.ics"),
                           QString::fromStdString((dizin / "yok.ics").string())};
    // Both files still open the reading window, so each needs a handler that waits for it to
    // finish.
    k.diyalog->pencereler = {okumayi_bekle(), okumayi_bekle()};
    dugme(&p, "Takvim dosyasından al")->click();
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"hata", "Hata",
                                    "Takvim dosyası alınamadı:\nDosya bir iCalendar takvimi (.ics) "
                                    "değil."}));
    dugme(&p, "Takvim dosyasından al")->click();
    EXPECT_EQ(k.diyalog->kutular.back().tur, "hata");
    // The error box for the missing file names the cause, and neither attempt stored anything.
    EXPECT_NE(k.diyalog->kutular.back().mesaj.find("Dosya bulunamadı."), std::string::npos);
    EXPECT_TRUE(k.app().depo.tatiller().empty());
}
