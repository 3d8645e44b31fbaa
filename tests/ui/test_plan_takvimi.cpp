// The plan calendar through its real widgets, headless, with boxes answered in advance and the
// clock set by the test.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <map>
#include <tuple>

#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/plan_takvimi.h"
#include "takvim/tatil_takvimi.h"
#include "zamanlama/gun_plani.h"

using namespace vz;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;

namespace {

using Gun = YilTakvimi::Gun;

// The colours given to the two added plans. HucreRengiPlaninRengi compares cell pixels against
// them, so a change here changes what that test expects to see.
const char* const SINAV_RENGI = "#c0392b";
const char* const OGLENCI_RENGI = "#8e44ad";

// "Hafta İçi" on weekdays; "Öğlenci", whose first lesson starts in the minute "Hafta İçi" sends
// its pupils home; "Sınav Günü" with a bell of its own minute. The two added plans ring on no
// weekday of their own. A holiday on Christmas.
void okul(Depo& d) {
    // The bells of the weekly plan "ici", rung on the first five days of the mask. The 09:10
    // dismissal is the minute the "Öğlenci" plan shares.
    d.zil_ekle("08:30", "1. Ders — Öğrenci", "1111100", "", 1, "ogrenci", 1, "ici");
    d.zil_ekle("09:10", "1. Ders — Çıkış", "1111100", "", 1, "cikis", 1, "ici");
    // plan_ekle returns the new plan's key. The key, not the name, is what its bells and later
    // assignments refer to.
    const std::string oglenci = d.plan_ekle("Öğlenci", OGLENCI_RENGI);
    // The mask is all zeros, so this bell rings only on days the plan is assigned to. Its 09:10
    // matches the weekly dismissal, which the double-shift question relies on.
    d.zil_ekle("09:10", "Öğlen 1. Ders — Öğrenci", "0000000", "", 1, "ogrenci", 1, oglenci);
    // 13:00 belongs to "Öğlenci" alone. The clash test checks that this minute is left out of the
    // question.
    d.zil_ekle("13:00", "Öğlen Çıkış", "0000000", "", 1, "cikis", 2, oglenci);
    const std::string sinav = d.plan_ekle("Sınav Günü", SINAV_RENGI);
    // 10:00 is a minute no other plan uses. Assigning "Sınav Günü" over the weekly plan therefore
    // asks nothing.
    d.zil_ekle("10:00", "Sınav Bitişi", "0000000", "", 1, "cikis", 1, sinav);
    // The holiday that the preview expects to ring nothing and the cell-colour test expects in
    // DELETE_FILL.
    d.tatil_ekle("2026-12-25", "Yılbaşı Arifesi");
}

// Finds a plan's key by its shown name with a linear scan over the stored plans. It returns a
// default-constructed string when no name matches.
std::string anahtar(Depo& d, const std::string& ad) {
    for (const Plan& p : d.planlar())
        if (p.ad == ad) return p.anahtar;
    return {};
}

// Parses a date written as "YYYY-MM-DD" and unwraps the optional without a check. Each date in
// these tests is written valid.
Gun gun(const char* metin) { return *tarih_coz(metin); }

// Opens the plan calendar through the window's page switch, keyed "plan_takvimi", and returns the
// page.
PlanTakvimiSayfa& sayfa(PencereKurulumu& k) {
    return test::sayfa<PlanTakvimiSayfa>(k, "plan_takvimi");
}

// Selects the days and assigns the plan through the page, as the user does.
void ata(PlanTakvimiSayfa& p, const char* bas, const char* son, const QString& plan) {
    // The first sec sets the selection to one day. The second, with true, extends it to the later
    // day, as Shift does for the user.
    p.takvim->sec(gun(bas));
    p.takvim->sec(gun(son), true);
    test::sec(p.plan_secici, plan);
    dugme(&p, "Plana Ata")->click();
}

// Clicks the centre of a day's cell, so the hit lands inside it at any column count. Passing Shift
// extends the current selection instead of replacing it.
void tikla(YilTakvimi* t, const char* tarih, Qt::KeyboardModifiers tuslar = {}) {
    QTest::mouseClick(t, Qt::LeftButton, tuslar, t->gun_alani(gun(tarih)).center());
}

// Selects the days and sets an exam window on them through the page's dialog; `turler` are the
// kinds ticked, by key.
void sinav_koy(PencereKurulumu& k, PlanTakvimiSayfa& p, const char* bas, const char* son, QTime ilk,
               QTime bitis, QStringList turler = {}) {
    // Selects the date range first: the "Sınav Modu…" button acts on the current selection.
    p.takvim->sec(gun(bas));
    p.takvim->sec(gun(son), true);
    // The dialog's answer is queued before the click because the click opens the dialog. Returning
    // true accepts it after the times and kinds are filled in. Callers check that the queue is
    // empty again to know the dialog was shown.
    k.diyalog->pencereler.push_back([=](QDialog& d) {
        d.findChild<QTimeEdit*>("sinavBaslangici")->setTime(ilk);
        d.findChild<QTimeEdit*>("sinavBitisi")->setTime(bitis);
        // Each kind key ticks the box named "sinavTuru_" plus the key, e.g. "cikis" ticks
        // "sinavTuru_cikis". Kinds not listed stay unticked.
        for (const QString& tur : turler)
            d.findChild<QCheckBox*>("sinavTuru_" + tur)->setChecked(true);
        return true;
    });
    dugme(&p, "Sınav Modu…")->click();
}

// Compares red, green and blue separately and ignores alpha. With the default 10, (100,100,100)
// and (108,95,110) are near. (100,100,100) and (100,100,111) are not.
bool yakin(QColor a, QColor b, int fark = 10) {
    return std::abs(a.red() - b.red()) <= fark && std::abs(a.green() - b.green()) <= fark &&
           std::abs(a.blue() - b.blue()) <= fark;
}

}  // namespace

// Selects a range with the mouse and keyboard, assigns a plan to it, checks that a repeat
// assignment is refused with an info box, and deletes the assignment only after a yes.
TEST(PlanTakvimi, FareVeKlavyeIleSecilenDonemAtanirListelenirSilinir) {
    PencereKurulumu k(false, {}, okul);
    PlanTakvimiSayfa& p = sayfa(k);
    // The setup's clock is 14.12.2026, which falls in the school year 2026–2027.
    EXPECT_EQ(p.yil_etiket->text(), "2026 – 2027") << "the school year of today";
    EXPECT_EQ(p.takvim->secim_basi(), gun("2026-12-14")) << "today selected at first";
    ASSERT_NE(p.atama_liste->findChild<QLabel*>("atamaBos"), nullptr);

    // A click on the 11th and a Shift-click on the 13th select 11–13. Shift+Right then moves the
    // end to the 14th, which gives the 4 days in the label below.
    tikla(p.takvim, "2027-01-11");
    tikla(p.takvim, "2027-01-13", Qt::ShiftModifier);
    QTest::keyClick(p.takvim, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(p.takvim->secim_basi(), gun("2027-01-11"));
    EXPECT_EQ(p.takvim->secim_sonu(), gun("2027-01-14"));
    EXPECT_EQ(p.secim_etiket->text(), "Seçili: 11.01.2027 – 14.01.2027 · 4 gün");
    QTest::keyClick(p.takvim, Qt::Key_Down, Qt::ShiftModifier);  // a week on: up to the 21st
    EXPECT_EQ(p.takvim->secim_sonu(), gun("2027-01-21"));
    // A plain arrow collapses the selection to one day, one step from the cursor: from the 21st to
    // the 20th.
    QTest::keyClick(p.takvim, Qt::Key_Left);  // without shift: one day again
    EXPECT_EQ(p.takvim->secim_basi(), gun("2027-01-20"));
    EXPECT_EQ(p.takvim->secim_sonu(), gun("2027-01-20"));
    // Two Shift+Left presses move the cursor from the 20th to the 18th while the 20th stays the
    // anchor. The selection is 18–20, the period stored below.
    QTest::keyClick(p.takvim, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(p.takvim, Qt::Key_Left, Qt::ShiftModifier);

    test::sec(p.plan_secici, "Sınav Günü");
    dugme(&p, "Plana Ata")->click();
    // kutular records every message box shown. It stays empty when the range overlaps no other
    // plan.
    EXPECT_TRUE(k.diyalog->kutular.empty()) << "no clash, nothing to ask";
    const std::string sinav = anahtar(k.app().depo, "Sınav Günü");
    const auto atamalar = k.app().depo.plan_atamalari();
    ASSERT_EQ(atamalar.size(), 1u);
    EXPECT_EQ(atamalar[0].tarih, "2027-01-18");
    EXPECT_EQ(atamalar[0].bitis, "2027-01-20");
    EXPECT_EQ(atamalar[0].plan, sinav);
    EXPECT_EQ(k.app().durum->text(), "“Sınav Günü” planı atandı: 18.01.2027 – 20.01.2027 · 3 gün.");
    auto satirlar = p.atama_liste->findChildren<QWidget*>("atamaSatiri");
    ASSERT_EQ(satirlar.size(), 1);
    EXPECT_EQ(satirlar[0]->findChild<QLabel*>("atamaPlani")->text(), "Sınav Günü");

    // The same plan on days it already has is not stored twice.
    ata(p, "2027-01-19", "2027-01-19", "Sınav Günü");
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0].tur, "bilgi");
    EXPECT_EQ(k.app().depo.plan_atamalari().size(), 1u);

    // "Sil" asks first; a no keeps it.
    k.diyalog->cevaplar = {false, true};
    dugme(satirlar[0], "Sil")->click();
    EXPECT_EQ(k.app().depo.plan_atamalari().size(), 1u);
    // The rows are looked up again before the second click, so the click goes to the row the list
    // currently shows.
    satirlar = p.atama_liste->findChildren<QWidget*>("atamaSatiri");
    dugme(satirlar[0], "Sil")->click();
    EXPECT_TRUE(k.app().depo.plan_atamalari().empty());
    EXPECT_EQ(k.diyalog->kutular.back().tur, "soru");
    // The question names the period being deleted in the same dd.mm.yyyy form as the status line.
    EXPECT_NE(k.diyalog->kutular.back().mesaj.find("18.01.2027 – 20.01.2027"), std::string::npos);
    EXPECT_NE(p.atama_liste->findChild<QLabel*>("atamaBos"), nullptr);
}

// Each case decides whether the clash question appears and whether the assignment is stored. The
// question appears only when two plans would ring in the same minute on the same days.
TEST(PlanTakvimi, AyniDakikaUyarisiYalnizcaCakismadaVeReddedilinceBirSeyYazilmaz) {
    // "Hafta İçi" assigned first to the week of 11 January; then a second plan.
    struct Durum {
        const char* ad;
        bool onceden_hafta_ici;
        const char* plan;
        bool soru;
        bool cevap;
    } durumlar[] = {
        // Double shift: the 09:10 dismissal of "Hafta İçi" and the first bell of "Öğlenci".
        {"ikili öğretim reddedildi", true, "Öğlenci", true, false},
        {"ikili öğretim onaylandı", true, "Öğlenci", true, true},
        // Exam day bells in minutes of their own.
        {"çakışmayan ikinci plan", true, "Sınav Günü", false, false},
        // Alone on those days, "Öğlenci" replaces the weekly plan: nothing shares a minute.
        {"tek plan", false, "Öğlenci", false, false},
    };
    // Each case builds its own window and store, so one case's assignment cannot cause another
    // case's clash.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        PencereKurulumu k(false, {}, [&](Depo& depo) {
            okul(depo);
            // The weekly plan is assigned over 11–15 January only in the cases that need it to
            // share days with the second plan.
            if (d.onceden_hafta_ici) depo.plan_ata("2027-01-11", "2027-01-15", "ici");
        });
        PlanTakvimiSayfa& p = sayfa(k);
        const size_t once = k.app().depo.plan_atamalari().size();
        // An answer is queued only for cases that expect the question. A box asked in any other
        // case shows up as a non-empty kutular.
        if (d.soru) k.diyalog->cevaplar = {d.cevap};
        ata(p, "2027-01-11", "2027-01-15", d.plan);
        if (d.soru) {
            ASSERT_EQ(k.diyalog->kutular.size(), 1u);
            const auto& kutu = k.diyalog->kutular[0];
            EXPECT_EQ(kutu.tur, "soru");
            EXPECT_EQ(kutu.baslik, "Aynı dakikada iki zil");
            // The message names the minute, which bell rings and which merges into it, and the
            // days. Five days, 11–15, are shown as three dates and "ve 2 gün daha".
            for (const char* parca :
                 {"09:10 — “1. Ders — Çıkış” (Hafta İçi) çalar, “Öğlen 1. Ders — Öğrenci” "
                  "(Öğlenci) onunla birleşir",
                  "11.01.2027, 12.01.2027, 13.01.2027 ve 2 gün daha"})
                EXPECT_NE(kutu.mesaj.find(parca), std::string::npos) << kutu.mesaj;
            EXPECT_EQ(kutu.mesaj.find("13:00"), std::string::npos) << "only the clashing minute";
        } else {
            EXPECT_TRUE(k.diyalog->kutular.empty());
        }
        // A period is written when nothing was asked or the answer was yes. In the refused case
        // the count stays at once, and the status reads "Atama yapılmadı."
        const bool yazildi = !d.soru || d.cevap;
        EXPECT_EQ(k.app().depo.plan_atamalari().size(), once + (yazildi ? 1 : 0));
        if (!yazildi) {
            EXPECT_EQ(k.app().durum->text(), "Atama yapılmadı.");
        }
    }
}

// For each typed date, the preview must list exactly the bells and reasons that gunu_coz gives for
// that day, in the same order, and must say why when nothing rings.
TEST(PlanTakvimi, OnizlemeCozucununZillerininVeNedenlerininAynisi) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        okul(d);
        d.plan_ata("2027-01-11", "2027-01-15", "ici");
        d.plan_ata("2027-01-11", "2027-01-15", anahtar(d, "Öğlenci"));
        d.plan_ata("2027-01-18", "2027-01-18", anahtar(d, "Sınav Günü"));
        // A further bell of the weekly plan, which the plain-Wednesday case expects to appear as
        // not ringing.
        d.zil_ekle("11:00", "Kapalı Zil", "1111100", "", 0, "ogrenci", 2, "ici");
    });
    PlanTakvimiSayfa& p = sayfa(k);
    struct Durum {
        const char* yazilan;
        const char* tarih;
        bool calan_var;
    } durumlar[] = {
        {"25.12.2026", "2026-12-25", false},  // the holiday
        {"12.01.2027", "2027-01-12", true},   // double shift, one bell merged
        {"2027-01-18", "2027-01-18", true},   // exam day: the weekly bells give way
        {"16.12.2026", "2026-12-16", true},   // a plain Wednesday, one bell switched off
        {"19.12.2026", "2026-12-19", false},  // a Saturday without a plan
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tarih);
        // Dates are typed in both dd.mm.yyyy and yyyy-mm-dd forms. The preview and the calendar
        // cursor must accept each of them.
        p.onizleme_tarih->setText(d.yazilan);
        dugme(&p, "Göster")->click();
        EXPECT_EQ(p.takvim->imlec(), gun(d.tarih)) << "the calendar follows the typed date";
        // The expected rows come from the resolver itself. A ringing bell has no reason, and a
        // silent one shows "çalmaz: " followed by the resolver's reason.
        const GunCevabi cevap = gunu_coz(k.app().depo.gun_plani_verisi(), *tarihin_gunu(d.tarih));
        std::vector<std::tuple<QString, QString, QString>> beklenen, gorunen;
        for (const GunZili& g : cevap.ziller)
            beklenen.emplace_back(
                QString::fromStdString(g.zil.saat), QString::fromStdString(g.zil.etiket),
                g.calar() ? QString() : "çalmaz: " + QString::fromStdString(g.neden));
        // The pattern matches both the ringing and the silent rows. The vectors are compared in
        // order, so the preview must list bells in the resolver's order.
        for (QWidget* satir : p.onizleme_liste->findChildren<QWidget*>(
                 QRegularExpression("^onizleme(Calan|Calmayan)$"))) {
            auto* neden = satir->findChild<QLabel*>("onizlemeNeden");
            gorunen.emplace_back(satir->findChild<QLabel*>("onizlemeSaat")->text(),
                                 satir->findChild<QLabel*>("onizlemeEtiket")->text(),
                                 neden ? neden->text() : QString());
        }
        EXPECT_EQ(gorunen, beklenen);
        // The "onizlemeNedenYok" label exists exactly when no bell rings, and its text is the
        // resolver's neden_calmaz().
        auto* yok = p.onizleme_liste->findChild<QLabel*>("onizlemeNedenYok");
        EXPECT_EQ(yok != nullptr, !d.calan_var);
        if (yok) {
            EXPECT_EQ(yok->text().toStdString(), cevap.neden_calmaz());
        }
    }
    // The loop ends on the Saturday 19.12.2026, which has no plan, so the list holds no ringing
    // row.
    EXPECT_EQ(p.onizleme_liste->findChildren<QWidget*>("onizlemeCalan").size(), 0)
        << "the last date rings nothing";

    // 31 February does not exist. "Göster" answers with a warning box that gives an example date.
    p.onizleme_tarih->setText("31.02.2027");
    dugme(&p, "Göster")->click();
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0].mesaj, "Geçersiz tarih. Örnek: 19.05.2027");
}

// Choosing a plan for today stores it, shows it and reveals the remove button. Past midnight the
// page drops the choice by itself, without asking.
TEST(PlanTakvimi, BuguneSecilenPlanKaldirilirVeGeceYarisiKendiligindenBiter) {
    PencereKurulumu k(false, {}, okul);
    PlanTakvimiSayfa& p = sayfa(k);
    EXPECT_FALSE(p.bugun_kaldir->isVisibleTo(&p));
    const std::string sinav = anahtar(k.app().depo, "Sınav Günü");

    test::sec(p.bugun_secici, "Sınav Günü");
    dugme(&p, "Bugüne Uygula")->click();
    // The setting holds today's date, a space and the plan's key. That is how the choice can be
    // tied to one day.
    EXPECT_EQ(k.app().depo.ayar(BUGUN_PLANI_AYARI), "2026-12-14 " + sinav);
    EXPECT_TRUE(p.bugun_etiket->text().contains("“Sınav Günü”"));
    EXPECT_TRUE(p.bugun_kaldir->isVisibleTo(&p));
    EXPECT_EQ(k.app().durum->text(),
              "Bugün için “Sınav Günü” seçildi; gece yarısı kendiliğinden biter.");

    p.bugun_kaldir->click();
    EXPECT_EQ(k.app().depo.ayar(BUGUN_PLANI_AYARI), "");
    EXPECT_FALSE(p.bugun_etiket->text().contains("Sınav Günü"));
    EXPECT_FALSE(p.bugun_kaldir->isVisibleTo(&p));

    dugme(&p, "Bugüne Uygula")->click();
    ASSERT_TRUE(p.bugun_kaldir->isVisibleTo(&p));
    // One second after midnight. No action is taken, so the page must notice the new day on its
    // own, which qWaitFor gives it time to do.
    k.saat(yerel_an_olustur(2026, 12, 15, 0, 0, 1));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !p.bugun_kaldir->isVisibleTo(&p) && !p.bugun_etiket->text().contains("Sınav");
        },
        test::BEKLEME_MS))
        << p.bugun_etiket->text().toStdString();
    // Ending the choice at midnight shows no box.
    EXPECT_TRUE(k.diyalog->kutular.empty());
}

TEST(PlanTakvimi, HucreRengiPlaninRengi) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        okul(d);
        d.plan_ata("2027-01-11", "2027-01-15", "ici");
        d.plan_ata("2027-01-11", "2027-01-15", anahtar(d, "Öğlenci"));
        d.plan_ata("2027-01-18", "2027-01-18", anahtar(d, "Sınav Günü"));
    });
    QColor hafta_ici;
    for (const Plan& plan : k.app().depo.planlar())
        if (plan.anahtar == "ici") hafta_ici = QColor(QString::fromStdString(plan.renk));
    // The two sizes are chosen to fall on either side of 1000 px: 1040 wide gives 4 columns of
    // months, 940 gives 3.
    for (QSize boyut : {QSize(1040, 680), QSize(940, 620)}) {
        k.app().resize(boyut);
        PlanTakvimiSayfa& p = sayfa(k);
        // A few event-loop rounds let the resize and layout finish before column counts and cell
        // positions are read.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(p.takvim->sutun_sayisi(), boyut.width() > 1000 ? 4 : 3);
        // The selected day is drawn with a band of its own. Moving the selection to 1 September
        // keeps that band off the cells sampled here.
        p.takvim->sec(gun("2026-09-01"));  // the selection's band stays off the cells looked at
        // The calendar on its card, as the window draws it.
        QWidget* kart = p.takvim->parentWidget();
        // The calendar's parent card is grabbed, so cells are sampled as they appear on the card.
        // A free day is then expected in CARD_BG.
        const QImage resim = kart->grab().toImage();
        const QPoint konum = p.takvim->mapTo(kart, QPoint(0, 0));
        // Left of the day's number, and right of it for the second plan of a double shift.
        auto sol = [&](const char* tarih) {
            const QRect h = p.takvim->gun_alani(gun(tarih)).translated(konum);
            return resim.pixelColor(h.left() + 4, h.center().y());
        };
        auto sag = [&](const char* tarih) {
            const QRect h = p.takvim->gun_alani(gun(tarih)).translated(konum);
            return resim.pixelColor(h.right() - 4, h.center().y());
        };
        const std::string durum = std::to_string(boyut.width());
        EXPECT_TRUE(yakin(sol("2027-01-18"), QColor(SINAV_RENGI))) << durum;
        EXPECT_TRUE(yakin(sol("2027-01-12"), hafta_ici)) << durum;
        EXPECT_TRUE(yakin(sag("2027-01-12"), QColor(OGLENCI_RENGI))) << durum;
        EXPECT_TRUE(yakin(sol("2026-12-25"), QColor(DELETE_FILL))) << durum << " holiday";
        // The weekly rhythm's days in a paler shade of the plan; a free Saturday plain.
        const QColor haftalik = sol("2027-01-20");
        EXPECT_FALSE(yakin(haftalik, hafta_ici, 30)) << durum;
        EXPECT_GT(haftalik.lightness(), hafta_ici.lightness()) << durum;
        // 16 January 2027 is a Saturday with no plan. It is drawn in the plain card colour.
        EXPECT_TRUE(yakin(sol("2027-01-16"), QColor(CARD_BG))) << durum;
    }
}

TEST(PlanTakvimi, YilDegisirTekerlekSayfayiKaydirir) {
    PencereKurulumu k(false, {}, okul);
    k.app().resize(940, 620);
    PlanTakvimiSayfa& p = sayfa(k);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // "›" moves a school year forward and selects its 1 September.
    dugme(&p, "›")->click();
    EXPECT_EQ(p.yil_etiket->text(), "2027 – 2028");
    EXPECT_EQ(p.takvim->secim_basi(), gun("2027-09-01"));
    dugme(&p, "‹")->click();
    dugme(&p, "‹")->click();
    EXPECT_EQ(p.yil_etiket->text(), "2025 – 2026");

    QScrollBar* cubuk = p.kaydirma->verticalScrollBar();
    // At 940×620 the year's calendar is taller than the page, so the scroll bar has room to move.
    ASSERT_GT(cubuk->maximum(), 0) << "the year is taller than the page";
    cubuk->setValue(0);
    // Two wheel steps over the calendar must reach the page's scroll area.
    test::tekerlek(p.takvim, 2);
    EXPECT_GT(cubuk->value(), 0) << "the wheel over the calendar scrolls the page";

    // The arrows keep the day they reach in sight; a date typed for the preview leaves the page
    // where the user is.
    cubuk->setValue(0);
    p.takvim->sec(gun("2025-09-01"));
    // Forty Down presses move the cursor 40 weeks, 280 days: from 1 September 2025 to 8 June 2026,
    // near the foot of the year.
    for (int i = 0; i < 40; ++i) QTest::keyClick(p.takvim, Qt::Key_Down);
    ASSERT_EQ(p.takvim->imlec(), gun("2026-06-08"));
    const QRect hucre = p.takvim->gun_alani(p.takvim->imlec());
    const QPoint ust = p.takvim->mapTo(p.kaydirma->viewport(), hucre.topLeft());
    // The page has to scroll so that the whole cell of the cursor lies inside the viewport.
    EXPECT_TRUE(p.kaydirma->viewport()->rect().contains(QRect(ust, hucre.size())));
    // With the page scrolled to the bottom, a preview of 1 September moves the cursor there. The
    // scroll position must stay where it is.
    cubuk->setValue(cubuk->maximum());
    p.onizleme_tarih->setText("01.09.2025");
    dugme(&p, "Göster")->click();
    EXPECT_EQ(p.takvim->imlec(), gun("2025-09-01"));
    EXPECT_EQ(cubuk->value(), cubuk->maximum());
}

// Exam windows set ahead on selected dates: one a date, silencing there the kinds not ticked, in
// the resolver and the preview; marked on the calendar, listed until over, removed with "Sil".
TEST(PlanTakvimi, SinavModuSecilenGunlereKonurListelenirSilinir) {
    PencereKurulumu k(false, {}, okul);
    PlanTakvimiSayfa& p = sayfa(k);
    Depo& depo = k.app().depo;
    ASSERT_NE(p.sinav_liste->findChild<QLabel*>("sinavBos"), nullptr);

    // Two days, 08:00–09:30, with only the dismissal kind ticked.
    sinav_koy(k, p, "2027-01-11", "2027-01-12", QTime(8, 0), QTime(9, 30), {"cikis"});
    EXPECT_TRUE(k.diyalog->pencereler.empty());
    // One window is stored per date, each holding "date HH:MM" bounds. The ids are read back from
    // the store, since the store assigns them.
    EXPECT_EQ(
        depo.sinav_pencereleri(),
        (std::vector<SinavPenceresi>{
            {depo.sinav_pencereleri().at(0).id, "2027-01-11 08:00", "2027-01-11 09:30", "cikis"},
            {depo.sinav_pencereleri().at(1).id, "2027-01-12 08:00", "2027-01-12 09:30", "cikis"},
        }));
    EXPECT_EQ(k.app().durum->text(),
              "Sınav modu kaydedildi: 11.01.2027 – 12.01.2027 · 2 gün, 08:00 – 09:30, yalnızca "
              "Çıkış zilleri çalar.");
    // The students' bell is silenced on both dates, the dismissal rings; the day after rings all.
    const GunPlaniVerisi veri = depo.gun_plani_verisi();
    const std::pair<const char*, bool> gunler[] = {
        {"2027-01-11", true}, {"2027-01-12", true}, {"2027-01-13", false}};
    // 08:30 falls inside 08:00–09:30 and is not a ticked kind, so it is silenced with
    // GunNedeni::Sinav. 09:10 is inside too, but its kind "cikis" is ticked. On the 13th there is
    // no window.
    for (const auto& [tarih, susan] : gunler) {
        SCOPED_TRACE(tarih);
        const GunCevabi cevap = gunu_coz(veri, *tarihin_gunu(tarih));
        std::map<std::string, GunNedeni> durum;
        for (const GunZili& z : cevap.ziller) durum[z.zil.saat] = z.durum;
        EXPECT_EQ(durum.at("08:30"), susan ? GunNedeni::Sinav : GunNedeni::Calar);
        EXPECT_EQ(durum.at("09:10"), GunNedeni::Calar);
    }
    // The preview of the selected date says why.
    p.takvim->sec(gun("2027-01-11"));
    QStringList nedenler;
    for (QLabel* l : p.onizleme_liste->findChildren<QLabel*>("onizlemeNeden"))
        nedenler << l->text();
    // Only the 08:30 bell is silenced by the window on the 11th, so the preview shows exactly one
    // such reason, naming the window's end.
    EXPECT_EQ(nedenler.count("çalmaz: sınav modu (09:30'a kadar)"), 1)
        << nedenler.join('|').toStdString();

    // The dashed frame around the day, on the dates of a window only.
    p.takvim->sec(gun("2026-09-01"));
    const QImage resim = p.takvim->grab().toImage();
    // Counts pixels one row below the cell's top that are near BRAND_BROWN, with a wide tolerance
    // of 60. More than 3 counts as a dashed frame, and none as no frame.
    auto cerceve = [&](const char* tarih) {
        const QRect h = p.takvim->gun_alani(gun(tarih));
        int koyu = 0;
        for (int x = h.left() + 4; x <= h.right() - 4; ++x)
            koyu += yakin(resim.pixelColor(x, h.top() + 1), QColor(BRAND_BROWN), 60);
        return koyu;
    };
    EXPECT_GT(cerceve("2027-01-11"), 3);
    EXPECT_GT(cerceve("2027-01-12"), 3);
    EXPECT_EQ(cerceve("2027-01-13"), 0);

    auto satirlar = [&] {
        QStringList metinler;
        for (QWidget* s : p.sinav_liste->findChildren<QWidget*>("sinavSatiri"))
            metinler << s->findChild<QLabel*>("sinavZamani")->text() + " " +
                            s->findChild<QLabel*>("sinavTurleri")->text();
        return metinler;
    };
    EXPECT_EQ(satirlar(), (QStringList{"11.01.2027 · 08:00 – 09:30 yalnızca Çıkış zilleri çalar",
                                       "12.01.2027 · 08:00 – 09:30 yalnızca Çıkış zilleri çalar"}));
    // A window that is over is no longer listed.
    k.saat(yerel_an_olustur(2027, 1, 11, 9, 30, 0));
    // The page is refreshed explicitly after the clock change instead of waiting for it to notice.
    p.yenile();
    EXPECT_EQ(satirlar().size(), 1);
    // "Sil" asks first.
    k.diyalog->cevaplar = {true};
    dugme(p.sinav_liste->findChild<QWidget*>("sinavSatiri"), "Sil")->click();
    EXPECT_EQ(k.diyalog->kutular.back().tur, "soru");
    // The listed row was the 12th, so that is the window removed. The ended window of the 11th
    // stays in the store, only hidden from the list.
    ASSERT_EQ(depo.sinav_pencereleri().size(), 1u);
    EXPECT_EQ(depo.sinav_pencereleri()[0].baslangic, "2027-01-11 08:00");
    EXPECT_EQ(k.app().durum->text(), "Sınav modu silindi (12.01.2027 · 08:00 – 09:30).");
    EXPECT_NE(p.sinav_liste->findChild<QLabel*>("sinavBos"), nullptr);
}

// What the page refuses, before any window is stored.
TEST(PlanTakvimi, SinavModuReddedilenler) {
    const struct {
        const char* tarih;
        QTime ilk, bitis;
        bool pencere;  // the dialog is shown
        const char* uyari;
    } durumlar[] = {
        {"2027-01-11", QTime(10, 0), QTime(10, 0), true,
         "Bitiş saati (10:00) başlangıç saatinden (10:00) sonra olmalı."},
        {"2027-01-11", QTime(11, 0), QTime(9, 0), true,
         "Bitiş saati (09:00) başlangıç saatinden (11:00) sonra olmalı."},
        {"2026-12-13",
         {},
         {},
         false,
         "Geçmiş bir güne sınav modu konamaz (13.12.2026). Bugün ya da sonrasını seçin."},
        {"2026-12-14", QTime(8, 0), QTime(10, 0), true, "Bugün için bitiş saati (10:00) geçti."},
    };
    // The setup's clock is 14.12.2026 10:00, so 13.12 is past, and a window ending at 10:00 today
    // has already ended.
    PencereKurulumu k(false, {}, okul);  // 14.12.2026 10:00
    PlanTakvimiSayfa& p = sayfa(k);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.uyari);
        k.diyalog->kutular.clear();
        // For a past date the page refuses before opening the dialog, so no dialog answer is
        // queued in that case.
        if (d.pencere) {
            sinav_koy(k, p, d.tarih, d.tarih, d.ilk, d.bitis);
        } else {
            p.takvim->sec(gun(d.tarih));
            dugme(&p, "Sınav Modu…")->click();
        }
        ASSERT_FALSE(k.diyalog->kutular.empty());
        // Each refusal is a warning box titled "Sınav Modu" with the exact text of the case.
        EXPECT_EQ(k.diyalog->kutular.back(),
                  (KayitciDiyalog::Kutu{"uyari", "Sınav Modu", d.uyari}));
        // The empty queue shows that the dialog was shown and answered where one was queued. The
        // store must still hold no window.
        EXPECT_TRUE(k.diyalog->pencereler.empty());
        EXPECT_TRUE(k.app().depo.sinav_pencereleri().empty());
    }
}

// A window set for later today starts by itself on the dashboard, with its end, and ends there.
TEST(PlanTakvimi, BugunIcinKonanSinavModuPanodaKendiligindenBaslar) {
    PencereKurulumu k(false, {}, okul);  // 14.12.2026 10:00
    PlanTakvimiSayfa& p = sayfa(k);
    // At 10:00 the window 10:30–11:15 is still ahead, so it is accepted for today.
    sinav_koy(k, p, "2026-12-14", "2026-12-14", QTime(10, 30), QTime(11, 15));
    k.app().git("dashboard");
    auto& pano = *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
    EXPECT_EQ(pano.rozet->text(), "●  SİSTEM AKTİF");
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 30, 0));
    // _tik is called directly, so the dashboard is checked at the new clock without waiting for
    // its timer.
    pano._tik();
    EXPECT_EQ(pano.rozet->text(), "●  SINAV MODU");
    EXPECT_EQ(pano.tatil_etiket->text(), "Sınav modu: 11:15'e kadar hiçbir zil çalmaz");
    // At exactly 11:15 the window has ended, and the badge returns to active.
    k.saat(yerel_an_olustur(2026, 12, 14, 11, 15, 0));
    pano._tik();
    EXPECT_EQ(pano.rozet->text(), "●  SİSTEM AKTİF");
}

// A store that refuses the page's writes: each failure says in a "Hata" box what failed, nothing
// changes, and no confirmation is shown.
TEST(PlanTakvimi, YazilamayanDepoHataKutusuylaSoylenirBirSeyDegismez) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        okul(d);
        d.plan_ata("2027-01-11", "2027-01-15", anahtar(d, "Sınav Günü"));
        d.sinav_penceresi_ekle("2027-03-01 09:00", "2027-03-01 10:00", "");
        // Opens the store's database file on a second connection and adds triggers that abort.
        // They fire on inserting a window that starts 2027-02-02, on deleting the window of
        // 2027-03-01, on any insert into or delete from plan_atamalari, and on inserting the
        // "bugun_plani" setting. The rows added above come before the triggers, so they exist.
        SQLite::Database(d.yol().string(), SQLite::OPEN_READWRITE)
            .exec(
                // The second date's window fails: the first is taken back.
                "CREATE TRIGGER sinav_dolu BEFORE INSERT ON sinav_pencereleri "
                "WHEN NEW.baslangic LIKE '2027-02-02%' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                "CREATE TRIGGER sinav_sil_dolu BEFORE DELETE ON sinav_pencereleri "
                "WHEN OLD.baslangic LIKE '2027-03-01%' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                "CREATE TRIGGER ata_dolu BEFORE INSERT ON plan_atamalari "
                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                "CREATE TRIGGER sil_dolu BEFORE DELETE ON plan_atamalari "
                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                "CREATE TRIGGER bugun_dolu BEFORE INSERT ON ayarlar "
                "WHEN NEW.anahtar = 'bugun_plani' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
    });
    PlanTakvimiSayfa& p = sayfa(k);
    // Snapshots taken before the failures. Each failing action must leave the store equal to them.
    const auto once = k.app().depo.plan_atamalari();
    const auto sinav_once = k.app().depo.sinav_pencereleri();
    const struct {
        const char* basarisiz;
        std::function<void()> eylem;
    } durumlar[] = {
        {"Plan atanamadı", [&] { ata(p, "2027-02-01", "2027-02-03", "Öğlenci"); }},
        {"Atama silinemedi",
         [&] {
             k.diyalog->cevaplar = {true};
             dugme(p.atama_liste->findChild<QWidget*>("atamaSatiri"), "Sil")->click();
         }},
        {"Bugünün planı kaydedilemedi", [&] { dugme(&p, "Bugüne Uygula")->click(); }},
        {"Sınav modu kaydedilemedi",
         [&] { sinav_koy(k, p, "2027-02-01", "2027-02-02", QTime(9, 0), QTime(10, 0)); }},
        {"Sınav modu silinemedi",
         [&] {
             k.diyalog->cevaplar = {true};
             dugme(p.sinav_liste->findChild<QWidget*>("sinavSatiri"), "Sil")->click();
         }},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.basarisiz);
        k.diyalog->kutular.clear();
        // The status line is cleared so any confirmation written by a failed action would show.
        k.app().durum->setText("");
        d.eylem();
        ASSERT_FALSE(k.diyalog->kutular.empty());
        const auto& kutu = k.diyalog->kutular.back();
        EXPECT_EQ(kutu.tur, "hata");
        EXPECT_EQ(kutu.baslik, "Hata");
        // The message starts with the name of the failed action, a colon and a newline.
        EXPECT_TRUE(kutu.mesaj.starts_with(std::string(d.basarisiz) + ":\n")) << kutu.mesaj;
        EXPECT_EQ(k.app().depo.plan_atamalari(), once);
        EXPECT_EQ(k.app().depo.sinav_pencereleri(), sinav_once);
        EXPECT_EQ(k.app().depo.ayar(BUGUN_PLANI_AYARI).value_or(""), "");
        EXPECT_EQ(k.app().durum->text(), "");
        // The seeded assignment and window stay listed after every failure.
        EXPECT_EQ(p.atama_liste->findChildren<QWidget*>("atamaSatiri").size(), 1);
        EXPECT_EQ(p.sinav_liste->findChildren<QWidget*>("sinavSatiri").size(), 1);
    }
}

// An assignment rings on every day of its period: over weeks the user chooses whether weekends are
// left out, which stores one period per run of weekdays.
TEST(PlanTakvimi, HaftaSonlariSecilirseDisaridaKalir) {
    using Donem = std::pair<std::string, std::string>;
    struct Durum {
        const char* bas;
        const char* son;
        // nullopt means no choice is expected. An empty string answers the choice with a cancel.
        std::optional<QString> cevap;  // none: nothing is asked
        std::vector<Donem> beklenen;
    } durumlar[] = {
        {"2027-01-30",
         "2027-02-14",
         "Yalnızca hafta içi günlerine",
         {{"2027-02-01", "2027-02-05"}, {"2027-02-08", "2027-02-12"}}},
        {"2027-01-30",
         "2027-02-14",
         "Hafta sonları dahil bütün günlere",
         {{"2027-01-30", "2027-02-14"}}},
        {"2027-01-30", "2027-02-14", "", {}},  // cancelled
        {"2027-02-06", "2027-02-07", std::nullopt, {{"2027-02-06", "2027-02-07"}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.bas) + " " + d.cevap.value_or("-").toStdString());
        PencereKurulumu k(false, {}, okul);
        PlanTakvimiSayfa& p = sayfa(k);
        // The queued choice is consumed by the question that the "Plana Ata" click asks.
        if (d.cevap) k.diyalog->secimler = {*d.cevap};
        ata(p, d.bas, d.son, "Sınav Günü");
        std::vector<Donem> gorunen;
        for (const PlanAtamasi& a : k.app().depo.plan_atamalari())
            gorunen.emplace_back(a.tarih, a.bitis);
        EXPECT_EQ(gorunen, d.beklenen);
        if (d.cevap) {
            ASSERT_EQ(k.diyalog->kutular.size(), 1u);
            // The question counts the selected days and the weekend days among them, and names the
            // plan.
            EXPECT_EQ(k.diyalog->kutular[0].mesaj,
                      "Seçili 16 günün 6 tanesi hafta sonu. “Sınav Günü” planı hangi günlere "
                      "atansın?");
        } else {
            EXPECT_TRUE(k.diyalog->kutular.empty());
        }
    }
}
