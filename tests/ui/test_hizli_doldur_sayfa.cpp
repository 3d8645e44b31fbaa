// "Hızlı Doldur" and the copy between the two tables, through the timetable page's widgets.

#include <gtest/gtest.h>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/hizli_doldur_penceresi.h"
#include "sayfalar/zil_programi.h"

using namespace vz;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;

namespace {

// Every test here works on the page registered under the key "program".
ProgramSayfa& sayfa(PencereKurulumu& k) { return test::sayfa<ProgramSayfa>(k, "program"); }

// hucreler holds (lesson, column, widget) tuples and is searched linearly. A missing cell returns
// "<yok>", so an absent row fails as a wrong value rather than a crash.
QString hucre(ProgramSayfa& p, int ders, int tur) {
    for (const auto& [n, t, k] : p.hucreler)
        if (n == ders && t == tur) return k->text();
    return "<yok>";
}

// Each lesson row contributes three cells (columns 0, 1 and 2), so 21 cells make 7 rows.
int satir(const ProgramSayfa& p) { return static_cast<int>(p.hucreler.size() / 3); }

// The user fills the dialog in and presses "Doldur"; true when the dialog closed accepted.
using Doldurma = std::function<void(HizliDoldurPenceresi&)>;
// The returned callback is pushed onto k.diyalog->pencereler before the button is clicked, so it
// is ready when the page opens its dialog. The reference dynamic_cast throws std::bad_cast if any
// other dialog type arrives.
std::function<bool(QDialog&)> doldur(Doldurma doldurma) {
    return [doldurma](QDialog& d) {
        auto& p = dynamic_cast<HizliDoldurPenceresi&>(d);
        doldurma(p);
        dugme(&p, "Doldur")->click();
        return p.result() == QDialog::Accepted;
    };
}

}  // namespace

// Worked numbers: 40-minute lessons start at 08:30 with 10-minute breaks, so lesson 4 ends at
// 11:40. The 50-minute lunch after it puts lesson 5 at 12:30. Lessons 6 and 7 follow, and lesson 7
// ends at 14:50. The middle column holds one minute before each start (08:29).
TEST(HizliDoldurSayfa, TabloyuDoldururKaydetmedenSaklamaz) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    k.diyalog->pencereler.push_back(doldur([](HizliDoldurPenceresi& d) {
        d.baslangic->setText("830");
        test::sec(d.ders_sayisi, "7");
        test::sec(d.ogle_sonrasi, "4. dersten sonra");
        test::sec(d.ogle_suresi, "50");
    }));
    dugme(&p, "Hızlı Doldur")->click();
    // The dialog itself is recorded as a "pencere" box titled after the button.
    EXPECT_EQ(k.diyalog->kutular.back(), (KayitciDiyalog::Kutu{"pencere", "Hızlı Doldur", ""}));
    EXPECT_EQ(satir(p), 7);
    EXPECT_EQ(p.ders_sayisi->gosterilen(), "7");
    EXPECT_EQ(hucre(p, 1, 0), "08:30");
    EXPECT_EQ(hucre(p, 1, 1), "08:29");
    EXPECT_EQ(hucre(p, 1, 2), "09:10");
    EXPECT_EQ(hucre(p, 5, 0), "12:30");
    EXPECT_EQ(hucre(p, 7, 2), "14:50");
    // Filling only changes the widgets. The store fills on Kaydet with 7 rows × 3 cells = 21
    // bells, and the lesson count is written under "ders_sayisi_ici".
    EXPECT_TRUE(k.app().depo.ziller().empty()) << "nothing is stored before Kaydet";

    dugme(&p, "Kaydet")->click();
    EXPECT_EQ(k.app().depo.ziller().size(), 21u);
    EXPECT_EQ(k.app().depo.ayar("ders_sayisi_ici"), "7");
}

// Five lessons from 21:00 run past 23:59, so the warning cites that limit and the table keeps its
// default eight rows.
TEST(HizliDoldurSayfa, GecersizGirdiUyarirPencereAcikKalirTabloDegismez) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    // The first cell gets a marker value, so any overwrite by a rejected fill shows up.
    std::get<2>(p.hucreler.front())->setText("07:45");
    k.diyalog->pencereler.push_back(doldur([](HizliDoldurPenceresi& d) {
        d.baslangic->setText("21:00");
        test::sec(d.ders_sayisi, "5");
    }));
    dugme(&p, "Hızlı Doldur")->click();
    // At least two boxes are expected: the dialog and the warning raised from it.
    ASSERT_GE(k.diyalog->kutular.size(), 2u);
    const auto& uyari = k.diyalog->kutular.back();
    EXPECT_EQ(uyari.tur, "uyari");
    EXPECT_EQ(uyari.baslik, "Uyarı");
    EXPECT_TRUE(QString::fromStdString(uyari.mesaj).contains("23:59")) << uyari.mesaj;
    EXPECT_EQ(hucre(p, 1, 0), "07:45");
    EXPECT_EQ(satir(p), 8);

    k.diyalog->pencereler.push_back(
        doldur([](HizliDoldurPenceresi& d) { d.baslangic->setText("25:00"); }));
    dugme(&p, "Hızlı Doldur")->click();
    EXPECT_TRUE(QString::fromStdString(k.diyalog->kutular.back().mesaj)
                    .contains("başlangıç saati geçersiz: '25:00'"));

    // "Vazgeç" leaves the table as it was.
    k.diyalog->pencereler.push_back([](QDialog& d) {
        // Vazgeç closes the dialog without accepting it, so the callback returns false.
        dugme(&d, "Vazgeç")->click();
        return d.result() == QDialog::Accepted;
    });
    dugme(&p, "Hızlı Doldur")->click();
    EXPECT_EQ(hucre(p, 1, 0), "07:45");
}

TEST(HizliDoldurSayfa, DigerTablodanKopyalaSaatleriVeSatirSayisiniAlirGunleriDegil) {
    // The seeded weekday plan "ici" has day mask "1111100", 10 lessons and two bells, at 08:30 and
    // 16:00.
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.program_kaydet(
            {{"ici", "1111100", 10, {{"08:30", "", "ogrenci", 1}, {"16:00", "", "cikis", 10}}}});
    });
    ProgramSayfa& p = sayfa(k);
    // The weekday table has unsaved edits; the copy takes them as shown when it was left.
    std::get<2>(p.hucreler.front())->setText("08:40");
    test::sec(p.plan_secici, "Hafta Sonu");
    p.gunler->set("0000010");
    // secimler is the queued answer for the choice dialog that the copy button opens.
    k.diyalog->secimler = {"Hafta İçi"};
    dugme(&p, "Plandan Kopyala…")->click();
    EXPECT_EQ(k.diyalog->son_secenekler, QStringList{"Hafta İçi"}) << "every other plan offered";
    EXPECT_EQ(satir(p), 10);
    EXPECT_EQ(hucre(p, 1, 0), "08:40");
    EXPECT_EQ(hucre(p, 10, 2), "16:00");
    EXPECT_EQ(p.gunler->get(), "0000010") << "the weekend keeps its days";
    // The store still holds only the two seeded bells: the copy is not saved by itself.
    EXPECT_EQ(k.app().depo.ziller().size(), 2u) << "unsaved";

    // The reverse, from a weekend table without times: a warning, nothing changes.
    PencereKurulumu bos;
    ProgramSayfa& q = sayfa(bos);
    std::get<2>(q.hucreler.front())->setText("09:00");
    // An empty choice is treated as a cancelled dialog.
    bos.diyalog->secimler = {""};
    dugme(&q, "Plandan Kopyala…")->click();
    EXPECT_EQ(hucre(q, 1, 0), "09:00") << "cancelled: nothing changes";
    bos.diyalog->secimler = {"Hafta Sonu"};
    dugme(&q, "Plandan Kopyala…")->click();
    EXPECT_EQ(
        bos.diyalog->kutular.back(),
        (KayitciDiyalog::Kutu{"uyari", "Uyarı", "Hafta Sonu tablosunda kopyalanacak saat yok."}));
    EXPECT_EQ(hucre(q, 1, 0), "09:00");
}
