// The timetable editor through its real widgets, headless, with boxes answered in advance.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <set>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/plan_penceresi.h"
#include "sayfalar/zil_programi.h"
#include "zamanlama/zil_turleri.h"

using namespace vz;
using test::dugme;
using test::KayitciDiyalog;
using test::PencereKurulumu;

namespace {

// Each value is the second element of a `hucreler` entry, so these numbers must match the page's
// column numbering: student, teacher, dismissal. The saved labels "Öğrenci", "Öğretmen" and
// "Çıkış" follow the same order.
enum Tur { OGRENCI = 0, OGRETMEN = 1, CIKIS = 2 };

// Goes through `git` on every call, so the page is shown and reloaded from the store before the
// test touches it. The `static_cast` relies on the "program" entry being a ProgramSayfa.
ProgramSayfa& sayfa(PencereKurulumu& k) {
    k.app().git("program");
    return *static_cast<ProgramSayfa*>(k.app().sayfalar.at("program"));
}

// A linear search over the (lesson, type, box) triples. It returns null when the row is not built,
// for example lesson 10 after the count drops back to 8.
SaatKutu* kutu(ProgramSayfa& p, int ders, int tur) {
    for (const auto& [n, t, k] : p.hucreler)
        if (n == ders && t == tur) return k;
    return nullptr;
}

// The ASSERT_NE only returns from this helper, not from the calling test. A missing box therefore
// records a failure and skips the write, and the test goes on.
void yaz(ProgramSayfa& p, int ders, int tur, const QString& metin) {
    SaatKutu* k = kutu(p, ders, tur);
    ASSERT_NE(k, nullptr) << ders << "/" << tur;
    k->setText(metin);
}

// Saves through the real button click, so any question box on the way is answered from the
// prepared `diyalog->cevaplar`.
void kaydet(ProgramSayfa& p) { dugme(&p, "Kaydet")->click(); }
// Picks a plan by its shown name. `hafta_sonu` and `hafta_ici` below select the two built-in
// plans.
void plan(ProgramSayfa& p, const QString& ad) { test::sec(p.plan_secici, ad); }
void hafta_sonu(ProgramSayfa& p) { plan(p, "Hafta Sonu"); }
void hafta_ici(ProgramSayfa& p) { plan(p, "Hafta İçi"); }

// The user picks a row count from the drop-down.
void ders_sayisi_sec(ProgramSayfa& p, int sayi) { test::sec(p.ders_sayisi, QString::number(sayi)); }

// Each lesson row holds three boxes, so 24 boxes give 8 rows.
int satir(const ProgramSayfa& p) { return static_cast<int>(p.hucreler.size() / 3); }

}  // namespace

TEST(ProgramSayfa, KaydetVeEtiketler) {
    // The seeded bell has no type or lesson, so the page does not show it and the save removes it
    // from the store.
    PencereKurulumu k(false, {}, [](Depo& d) { d.zil_ekle("07:00", "eski", "1111111", "x.wav"); });
    ProgramSayfa& p = sayfa(k);
    EXPECT_EQ(p.plan_secici->gosterilen(), "Hafta İçi");
    EXPECT_EQ(satir(p), 8);
    // 8 rows × 3 types = 24 boxes; the type-less bell adds none.
    EXPECT_TRUE(p.findChildren<SaatKutu*>().size() == 24u) << "the type-less bell is not shown";
    // These loose inputs are normalized by the save: "830" becomes 08:30, "8.29" becomes 08:29 and
    // " 09 10 " becomes 09:10.
    yaz(p, 1, OGRENCI, "830");
    yaz(p, 1, OGRETMEN, "8.29");
    yaz(p, 1, CIKIS, " 09 10 ");
    yaz(p, 3, OGRETMEN, "10:05");
    hafta_sonu(p);
    // The mask starts on Monday, as "1111100" means weekdays and "0000011" the weekend, so
    // "0000001" rings on Sunday only.
    p.gunler->set("0000001");
    yaz(p, 6, CIKIS, "12:40");
    kaydet(p);

    // Four weekday cells plus one weekend cell give 5 bells and a single info box.
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0], (KayitciDiyalog::Kutu{"bilgi", "Tamam", "5 zil kaydedildi."}));
    EXPECT_EQ(k.app().durum->text(), "5 zil kaydedildi.");
    EXPECT_EQ(kutu(p, 6, CIKIS)->text(), "12:40");
    hafta_ici(p);
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "830") << "the save does not rewrite the boxes";

    const auto ziller = k.app().depo.ziller();
    ASSERT_EQ(ziller.size(), 5u) << "the type-less bell is gone";
    struct Beklenen {
        std::string saat, etiket, gunler, tur, kapsam;
        int sira;
    };
    // The first loop below compares times by index, so `ziller()` must come back sorted by time
    // (08:29 before 08:30). The other fields are matched by label.
    const Beklenen beklenen[] = {
        {"08:29", "1. Ders — Öğretmen", "1111100", "ogretmen", "ici", 1},
        {"08:30", "1. Ders — Öğrenci", "1111100", "ogrenci", "ici", 1},
        {"09:10", "1. Ders — Çıkış", "1111100", "cikis", "ici", 1},
        {"10:05", "3. Ders — Öğretmen", "1111100", "ogretmen", "ici", 3},
        {"12:40", "(Hafta Sonu) 6. Ders — Çıkış", "0000001", "cikis", "sonu", 6},
    };
    std::set<std::string> etiketler;
    for (size_t i = 0; i < ziller.size(); ++i) {
        etiketler.insert(ziller[i].etiket);
        EXPECT_EQ(ziller[i].saat, beklenen[i].saat);
        EXPECT_EQ(ziller[i].ses, "");
        EXPECT_EQ(ziller[i].aktif, 1);
    }
    for (const Beklenen& b : beklenen) {
        auto z = std::find_if(ziller.begin(), ziller.end(),
                              [&](const Zil& aday) { return aday.etiket == b.etiket; });
        ASSERT_NE(z, ziller.end()) << b.etiket;
        EXPECT_EQ(z->saat, b.saat);
        EXPECT_EQ(z->gunler, b.gunler);
        EXPECT_EQ(z->tur, b.tur);
        EXPECT_EQ(z->kapsam, b.kapsam);
        EXPECT_EQ(z->sira, b.sira);
    }
    // Each plan's day mask and row count are stored as settings whose names end in the plan's key.
    EXPECT_EQ(k.app().depo.ayar("program_gunler_sonu"), "0000001");
    EXPECT_EQ(k.app().depo.ayar("ders_sayisi_ici"), "8");

    // Shown again: the normalized times from the store.
    k.app().git("dashboard");
    // Leaving and showing the page again reloads the boxes from the store, which now holds the
    // normalized times.
    k.app().git("program");
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "08:30");
}

// Switching plans keeps each table's unsaved text; the page's own navigation button throws it away
// and reloads from the store.
TEST(ProgramSayfa, KapsamDegisimiYazilanlariKorurYenilemeAtar) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    // An invalid time is kept as typed; it is only checked at save.
    yaz(p, 2, OGRETMEN, "geçersiz");
    ders_sayisi_sec(p, 10);
    yaz(p, 10, CIKIS, "15:00");
    // Toggles Monday off, turning "1111100" into "0111100" as checked after the round trip.
    p.gunler->_degistir(0);
    hafta_sonu(p);
    // The weekend table has its own row count of 8, independent of the 10 chosen for weekdays.
    EXPECT_EQ(satir(p), 8);
    EXPECT_EQ(kutu(p, 2, OGRETMEN)->text(), "");
    yaz(p, 1, OGRENCI, "9");
    hafta_ici(p);
    EXPECT_EQ(kutu(p, 2, OGRETMEN)->text(), "geçersiz");
    EXPECT_EQ(kutu(p, 10, CIKIS)->text(), "15:00");
    EXPECT_EQ(p.gunler->get(), "0111100");
    hafta_sonu(p);
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "9");

    k.app().nav_butonlar.at("program")->click();  // the page's own button refreshes it
    EXPECT_EQ(p.plan_secici->gosterilen(), "Hafta Sonu") << "the same scope stays shown";
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "");
    hafta_ici(p);
    EXPECT_EQ(kutu(p, 2, OGRETMEN)->text(), "");
    EXPECT_EQ(satir(p), 8);
    EXPECT_EQ(p.gunler->get(), "1111100");
    // Neither plan switches nor the refresh ask anything, even with unsaved text.
    EXPECT_TRUE(k.diyalog->kutular.empty());
}

// Only the first invalid cell is reported. The weekday table is checked before the weekend one,
// rows go upward, and within a row the teacher cell comes before the dismissal cell; "24:00"
// counts as invalid.
TEST(ProgramSayfa, DogrulamaSirasiVeUyarilar) {
    PencereKurulumu k(
        false, {}, [](Depo& d) { d.zil_ekle("09:00", "kalsın", "1111100", "", 1, "ogrenci", 1); });
    ProgramSayfa& p = sayfa(k);
    yaz(p, 4, CIKIS, "25:00");
    yaz(p, 4, OGRETMEN, "24:00");
    yaz(p, 2, CIKIS, "abc");
    hafta_sonu(p);
    yaz(p, 1, OGRENCI, "1:2:3");
    kaydet(p);
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0],
              (KayitciDiyalog::Kutu{
                  "uyari", "Uyarı",
                  "Hafta İçi · 2. ders satırında geçersiz saat var: 'abc'. Örnek: 08:30 "
                  "(boş bırakabilirsiniz)."}));
    // After a failed check the page switches to the table that holds the bad cell.
    EXPECT_EQ(p.plan_secici->gosterilen(), "Hafta İçi") << "switched back to the failing table";
    EXPECT_EQ(p.aktif, "ici");

    yaz(p, 2, CIKIS, "");
    kaydet(p);
    EXPECT_EQ(k.diyalog->kutular.back().mesaj,
              "Hafta İçi · 4. ders satırında geçersiz saat var: '24:00'. Örnek: 08:30 (boş "
              "bırakabilirsiniz).")
        << "within a lesson the teacher cell comes before the dismissal cell";

    yaz(p, 4, OGRETMEN, "");
    yaz(p, 4, CIKIS, "");
    // Every typed time is now empty, yet row 1 still shows the stored 09:00 bell, so the non-empty
    // table needs at least one day.
    p.gunler->set("0000000");
    kaydet(p);
    EXPECT_EQ(k.diyalog->kutular.back().mesaj, "Hafta İçi için en az bir gün seçmelisiniz.")
        << "the stored 09:00 bell still fills the weekday table";
    // A save that fails validation writes nothing, not even the valid cells.
    EXPECT_EQ(k.app().depo.ziller().size(), 1u) << "nothing stored";
    EXPECT_EQ(k.app().depo.ziller()[0].etiket, "kalsın");
}

TEST(ProgramSayfa, GunsuzBosTabloKabulEdilirIkisiBosHepsiniSiler) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("09:00", "", "1111100", "", 1, "ogrenci", 1);
        // A weekend bell: the last argument sets its scope to "sonu".
        d.zil_ekle("09:10", "", "0000011", "", 1, "ogrenci", 1, "sonu");
    });
    ProgramSayfa& p = sayfa(k);
    // The queued answer is consumed by the confirmation box of the clear button.
    k.diyalog->cevaplar = {true};
    dugme(&p, "Bu Tabloyu Temizle")->click();
    EXPECT_EQ(
        k.diyalog->kutular.back(),
        (KayitciDiyalog::Kutu{"soru", "Onay", "Hafta İçi tablosundaki tüm saatler silinsin mi?"}));
    p.gunler->set("0000000");
    hafta_sonu(p);
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "09:10");
    kaydet(p);
    EXPECT_EQ(k.app().depo.ayar("program_gunler_ici"), "0000000");
    // The save writes both tables, so the untouched weekend bell is stored again. The weekday
    // table, now empty and without days, is accepted.
    ASSERT_EQ(k.app().depo.ziller().size(), 1u) << "the other table's bell is written again";
    EXPECT_EQ(k.app().depo.ziller()[0].kapsam, "sonu");

    k.diyalog->cevaplar = {false};
    dugme(&p, "Bu Tabloyu Temizle")->click();
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "09:10") << "answered no: nothing happens";
    k.diyalog->cevaplar = {true};
    dugme(&p, "Bu Tabloyu Temizle")->click();
    kaydet(p);
    // With both tables empty the save leaves the store empty and still reports "0 zil
    // kaydedildi.".
    EXPECT_TRUE(k.app().depo.ziller().empty());
    EXPECT_EQ(k.diyalog->kutular.back(),
              (KayitciDiyalog::Kutu{"bilgi", "Tamam", "0 zil kaydedildi."}));
    EXPECT_EQ(k.app().durum->text(), "0 zil kaydedildi.");
}

TEST(ProgramSayfa, SatirSayisiDusupYukselinceSatirlarBosDoner) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    ders_sayisi_sec(p, 10);
    yaz(p, 9, OGRENCI, "14:00");
    yaz(p, 10, CIKIS, "15:00");
    yaz(p, 2, OGRENCI, "09:00");
    // Dropping to 8 rows discards rows 9 and 10; raising the count again brings them back empty.
    ders_sayisi_sec(p, 8);
    EXPECT_EQ(satir(p), 8);
    ders_sayisi_sec(p, 10);
    EXPECT_EQ(kutu(p, 9, OGRENCI)->text(), "");
    EXPECT_EQ(kutu(p, 10, CIKIS)->text(), "");
    EXPECT_EQ(kutu(p, 2, OGRENCI)->text(), "09:00");
    kaydet(p);
    // The stored count is the one shown (10), even though rows 9 and 10 are empty.
    EXPECT_EQ(k.app().depo.ayar("ders_sayisi_ici"), "10")
        << "the count shown, also with empty last rows";
}

TEST(ProgramSayfa, DepodakiOnIkinciDersOnIkiSatirAcar) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        // Lesson 12 in the store opens 12 rows; lesson 0 has no row and is not shown; lesson 20
        // opens only 16 rows.
        d.zil_ekle("15:40", "", "1111100", "", 1, "cikis", 12);
        d.zil_ekle("16:00", "", "1111100", "", 1, "cikis", 0);   // no lesson row: not shown
        d.zil_ekle("16:10", "", "1111100", "", 1, "cikis", 20);  // counts as 16 rows
        d.ayar_kaydet("ders_sayisi_sonu", "bozuk");
    });
    ProgramSayfa& p = sayfa(k);
    // The largest stored lesson decides the row count, here capped at 16, and the drop-down shows
    // the same number.
    EXPECT_EQ(satir(p), 16);
    EXPECT_EQ(kutu(p, 12, CIKIS)->text(), "15:40");
    EXPECT_EQ(p.ders_sayisi->gosterilen(), "16");
    hafta_sonu(p);
    // The weekend count setting "bozuk" is not a number, so the weekend table falls back to 8
    // rows.
    EXPECT_EQ(satir(p), 8) << "a stored count that is not a number reads as 8";
}

TEST(ProgramSayfa, KayitHatasiEskiProgramiKorurVeHataGosterir) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        d.zil_ekle("09:00", "1. Ders — Öğrenci", "1111100", "", 1, "ogrenci", 1);
        // A second connection adds a trigger that aborts any insert of a 13:13 bell, so the save
        // fails partway through writing.
        SQLite::Database(d.yol().string(), SQLite::OPEN_READWRITE)
            .exec(
                "CREATE TRIGGER ret BEFORE INSERT ON ziller WHEN NEW.saat = '13:13' "
                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    });
    ProgramSayfa& p = sayfa(k);
    // Clearing row 1 means a successful save would have removed the 09:00 bell; its survival shows
    // the failed save changed nothing.
    yaz(p, 1, OGRENCI, "");
    yaz(p, 2, OGRENCI, "10:00");
    yaz(p, 3, OGRENCI, "13:13");
    kaydet(p);
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0].tur, "hata");
    EXPECT_EQ(k.diyalog->kutular[0].baslik, "Hata");
    // The error box carries the store's message text.
    EXPECT_NE(k.diyalog->kutular[0].mesaj.find("disk dolu"), std::string::npos);
    const auto ziller = k.app().depo.ziller();
    ASSERT_EQ(ziller.size(), 1u);
    EXPECT_EQ(ziller[0].saat, "09:00");
    // The status line stays empty, because only a successful save writes the count there.
    EXPECT_EQ(k.app().durum->text(), "");
}

TEST(ProgramSayfa, KaydedilenZilGelecekDakikadaCalar) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    // The clock reads Monday 10:00:30.
    yaz(p, 1, OGRENCI, "1001");
    kaydet(p);
    // Moving the fake clock to 10:01:00 lets the scheduler pick up the bell saved a moment
    // earlier, with no restart.
    k.saat(yerel_an_olustur(2026, 12, 14, 10, 1, 0));
    // `qWaitFor` processes events until a sound is recorded or `BEKLEME_MS` runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !k.ses.calinanlar().empty(); }, test::BEKLEME_MS));
    ASSERT_EQ(k.ses.calinanlar().size(), 1u);
    // The bell was stored with an empty sound, yet this file is played.
    EXPECT_EQ(k.ses.calinanlar()[0], (test::Calinan{"melodik_carpan.wav", 90}));
    EXPECT_EQ(k.app().zamanlayici.son_calan(), "10:01 — 1. Ders — Öğrenci");
}

// Two bells of one table in one minute: only the later one would be heard. The save asks first,
// names them, and stores nothing unless the user says yes; bells of different tables may share.
TEST(ProgramSayfa, AyniDakikadaIkiZilKaydetmedenOnceSorulur) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    yaz(p, 1, OGRENCI, "08:30");
    yaz(p, 1, CIKIS, "09:10");
    // "9:10" is normalized to 09:10, so it shares its minute with lesson 1's dismissal in the
    // weekday table. The two 08:30 bells sit in different tables and are not named.
    yaz(p, 2, OGRETMEN, "9:10");
    hafta_sonu(p);
    yaz(p, 1, OGRENCI, "08:30");
    // A "no" to the question stops the save before anything is written.
    k.diyalog->cevaplar = {false};
    kaydet(p);
    ASSERT_EQ(k.diyalog->kutular.size(), 1u);
    EXPECT_EQ(k.diyalog->kutular[0].tur, "soru");
    EXPECT_EQ(k.diyalog->kutular[0].baslik, "Onay");
    EXPECT_EQ(k.diyalog->kutular[0].mesaj,
              "Bir planda aynı dakikada birden çok zil var:\n"
              "Hafta İçi · 09:10 — 1. Ders — Çıkış, 2. Ders — Öğretmen\n"
              "\nBir plandaki aynı dakikalı zillerden yalnızca sonuncusu duyulur; öncekiler "
              "kesilir.\n\nYine de "
              "kaydedilsin mi?");
    EXPECT_TRUE(k.app().depo.ziller().empty()) << "nothing stored on no";

    k.diyalog->cevaplar = {true};
    kaydet(p);
    // The weekday table's three bells plus the weekend table's one.
    EXPECT_EQ(k.app().depo.ziller().size(), 4u) << "stored on yes";
    EXPECT_EQ(k.diyalog->kutular.back().baslik, "Tamam");

    hafta_ici(p);
    // Moving the teacher bell to 09:05 removes the shared minute, so the next save only shows its
    // info box.
    yaz(p, 2, OGRETMEN, "09:05");
    const size_t once = k.diyalog->kutular.size();
    kaydet(p);
    ASSERT_EQ(k.diyalog->kutular.size(), once + 1);
    EXPECT_EQ(k.diyalog->kutular.back().baslik, "Tamam") << "no question without a shared minute";
}

namespace {

// Answers the plan dialog: types each name in turn and presses "Kaydet" until one is taken.
std::function<bool(QDialog&)> plan_adi_yaz(QStringList adlar, QString renk = {}) {
    // The `static_cast` assumes the dialog is a PlanPenceresi. Each name is typed and `_kaydet` is
    // called directly; refused names leave warning boxes in `kutular`, and the loop stops at the
    // first name the window accepts.
    return [adlar, renk](QDialog& d) {
        auto& p = static_cast<PlanPenceresi&>(d);
        // The colour is set once, before any name is tried.
        if (!renk.isEmpty()) p.renk_sec(renk);
        for (const QString& ad : adlar) {
            p.ad_girdisi->setText(ad);
            p._kaydet();
            if (p.result() == QDialog::Accepted) return true;
        }
        return false;
    };
}

// Returns the item texts in selector order, so a comparison also checks the order of plans.
QStringList secenekler(const TuruncuSecici* s) {
    QStringList liste;
    for (int i = 0; i < s->count(); ++i) liste << s->itemText(i);
    return liste;
}

}  // namespace

TEST(ProgramSayfa, PlanEkleAdlandirSilAtamalarylaBirlikte) {
    PencereKurulumu k;
    ProgramSayfa& p = sayfa(k);
    EXPECT_EQ(secenekler(p.plan_secici), (QStringList{"Hafta İçi", "Hafta Sonu"}));
    EXPECT_FALSE(p.sil_eylemi->isEnabled()) << "the built-in plans cannot be deleted";
    yaz(p, 1, OGRENCI, "08:30");  // unsaved, and kept while plans come and go

    // A name another plan has is refused whatever its case; an empty one too.
    k.diyalog->pencereler = {plan_adi_yaz({"  ", "hafta içi", "Sınav Günü"}, "#8e44ad")};
    // The plan menu's actions are used as add (0), rename (1) and delete (2).
    p.plan_menusu->actions()[0]->trigger();
    // The empty and the duplicate names leave warnings at positions 1 and 2. "hafta içi" is
    // refused against "Hafta İçi", and the message quotes the existing plan's spelling.
    ASSERT_GE(k.diyalog->kutular.size(), 3u);
    EXPECT_EQ(k.diyalog->kutular[1].mesaj, "Planın adını yazın.");
    EXPECT_EQ(k.diyalog->kutular[2].mesaj, "'Hafta İçi' adında bir plan zaten var.");
    EXPECT_EQ(p.plan_secici->gosterilen(), "Sınav Günü");
    EXPECT_TRUE(p.sil_eylemi->isEnabled());
    // A new plan starts with no days, so it rings only on the days or dates it is given.
    EXPECT_EQ(p.gunler->get(), "0000000") << "a new plan rings only where it is given";
    const auto planlar = k.app().depo.planlar();
    ASSERT_EQ(planlar.size(), 3u);
    // The third plan is the new one; its key becomes the scope of its bells.
    const std::string sinav = planlar[2].anahtar;
    EXPECT_EQ(planlar[2].ad, "Sınav Günü");
    EXPECT_EQ(planlar[2].renk, "#8e44ad");

    yaz(p, 1, OGRENCI, "09:00");
    yaz(p, 2, CIKIS, "11:00");
    // Three bells: the new plan's two plus the unsaved weekday 08:30 typed before the plan was
    // added.
    kaydet(p);  // no weekday is fine for a plan of its own
    EXPECT_EQ(k.diyalog->kutular.back().mesaj, "3 zil kaydedildi.");
    std::set<std::string> etiketler;
    for (const Zil& z : k.app().depo.ziller())
        if (z.kapsam == sinav) etiketler.insert(z.etiket);
    // A custom plan's labels are prefixed with its name in parentheses.
    EXPECT_EQ(etiketler, (std::set<std::string>{"(Sınav Günü) 1. Ders — Öğrenci",
                                                "(Sınav Günü) 2. Ders — Çıkış"}));
    hafta_ici(p);
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "08:30");

    plan(p, "Sınav Günü");
    k.diyalog->pencereler = {plan_adi_yaz({"Sınav"})};
    p.plan_menusu->actions()[1]->trigger();
    EXPECT_EQ(k.app().depo.planlar()[2].ad, "Sınav");
    EXPECT_EQ(secenekler(p.plan_secici), (QStringList{"Hafta İçi", "Hafta Sonu", "Sınav"}));

    // Deleting names the dates it was given; a "no" keeps everything.
    k.app().depo.plan_ata("2027-01-12", "2027-01-12", sinav);
    // One single-day and one ranged assignment. The delete question lists them as "12.01.2027" and
    // "07.06.2027 – 11.06.2027".
    k.app().depo.plan_ata("2027-06-07", "2027-06-11", sinav);
    k.diyalog->cevaplar = {false};
    p.plan_menusu->actions()[2]->trigger();
    EXPECT_EQ(k.diyalog->kutular.back().mesaj,
              "'Sınav' planı ve bütün saatleri silinsin mi?\n\nBu plana verilen şu tarihler de "
              "silinir; o günler haftalık düzene göre çalar:\n• 12.01.2027\n• 07.06.2027 – "
              "11.06.2027");
    EXPECT_EQ(k.app().depo.planlar().size(), 3u);
    k.diyalog->cevaplar = {true};
    p.plan_menusu->actions()[2]->trigger();
    // Deleting removes the plan, its assignments and its bells, then shows the weekday table
    // again.
    EXPECT_EQ(k.app().depo.planlar().size(), 2u);
    EXPECT_TRUE(k.app().depo.plan_atamalari().empty());
    EXPECT_EQ(k.app().depo.ziller().size(), 1u) << "only the weekday bell is left";
    EXPECT_EQ(p.plan_secici->gosterilen(), "Hafta İçi");
    EXPECT_EQ(kutu(p, 1, OGRENCI)->text(), "08:30");
}

TEST(ProgramSayfa, AyniGunCalanPlanlarinAyniDakikasiUyarilir) {
    // Monday 4 January 2027; the weekday plan dismisses at 12:30.
    PencereKurulumu k(false, {}, [](Depo& d) {
        // The weekday plan is seeded with days "1111100", 8 rows and one dismissal at 12:30 in
        // lesson 6.
        d.program_kaydet({{"ici", "1111100", 8, {{"12:30", "6. Ders — Çıkış", "cikis", 6}}}});
    });
    // The clock sets today's date, 4 January 2027, a Monday.
    k.saat(yerel_an_olustur(2027, 1, 4, 10, 0));
    ProgramSayfa& p = sayfa(k);
    k.diyalog->pencereler = {plan_adi_yaz({"Öğlenci"})};
    p.plan_menusu->actions()[0]->trigger();
    yaz(p, 1, OGRENCI, "12:30");
    yaz(p, 1, CIKIS, "13:10");

    // No weekday and no date: nothing to clash with.
    kaydet(p);
    EXPECT_EQ(k.diyalog->kutular.back().tur, "bilgi");

    // The afternoon shift on Mondays and Tuesdays: the weekday dismissal wins.
    p.gunler->butonlar[0]->click();
    p.gunler->butonlar[1]->click();
    // Days with the same set of plans are grouped into ranges in the weekly summary line.
    EXPECT_EQ(p.haftalik->text(),
              "Haftalık düzen — Pzt–Sal: Hafta İçi + Öğlenci · Çar–Cum: Hafta İçi · Cmt–Paz: Hafta "
              "Sonu");
    k.diyalog->cevaplar = {false};
    kaydet(p);
    // Each clashing day is named with the bell that rings and the one that does not; Wednesday is
    // absent because the new plan does not ring then.
    const std::string soru = k.diyalog->kutular.back().mesaj;
    EXPECT_NE(soru.find("Pazartesi 12:30 — “6. Ders — Çıkış” (Hafta İçi) çalar; “(Öğlenci) 1. "
                        "Ders — Öğrenci” (Öğlenci) çalmaz\nSalı 12:30"),
              std::string::npos)
        << soru;
    EXPECT_EQ(soru.find("Çarşamba"), std::string::npos);
    // After the "no", the new plan's day mask is still the stored "0000000".
    EXPECT_EQ(k.app().depo.ayar("program_gunler_" + k.app().depo.planlar()[2].anahtar), "0000000")
        << "declined: nothing stored";

    // Only by date: a save that moves a bell onto the weekday dismissal of an assigned date
    // names the clash by its date.
    p.gunler->set("0000000");
    yaz(p, 1, OGRENCI, "12:35");
    kaydet(p);
    EXPECT_EQ(k.diyalog->kutular.back().tur, "bilgi");
    // 13 January 2027 is given to both plans, so moving the bell back to 12:30 clashes on that
    // date only.
    k.app().depo.plan_ata("2027-01-13", "2027-01-13", k.app().depo.planlar()[2].anahtar);
    k.app().depo.plan_ata("2027-01-13", "2027-01-13", "ici");
    yaz(p, 1, OGRENCI, "12:30");
    k.diyalog->cevaplar = {true};
    kaydet(p);
    const auto& kutular = k.diyalog->kutular;
    // The question sits just before the info box that follows the "yes".
    EXPECT_NE(kutular[kutular.size() - 2].mesaj.find("13.01.2027 12:30 — “6. Ders — Çıkış”"),
              std::string::npos)
        << kutular[kutular.size() - 2].mesaj;
    EXPECT_EQ(kutular.back().tur, "bilgi") << "answered yes: stored";

    // Saved again: the clash is already stored, so a double shift's intended merges are not
    // read out at every save.
    const size_t once = kutular.size();
    // A clash that is already stored is not asked about again, so exactly one new box appears and
    // it is the info box.
    kaydet(p);
    ASSERT_EQ(kutular.size(), once + 1);
    EXPECT_EQ(kutular.back().tur, "bilgi") << kutular.back().mesaj;
}
