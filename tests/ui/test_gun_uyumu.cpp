// One answer on every date: over a year of mixed plans, assignments, a day's own plan, holidays,
// an exam window and a skipped bell, the day-plan resolver, the dashboard's lists, the preview
// "Bu tarihte ne çalar?" and the scheduler that rings agree on each of 365 consecutive dates.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ortak/arayuz_yardimci.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/plan_takvimi.h"
#include "zamanlama/gun_plani.h"

using namespace vz;
using test::PencereKurulumu;

namespace {

void okul_yili(Depo& d) {
    d.program_kaydet(
        {{"ici",
          "1111100",
          6,
          {{"08:29", "1. Ders — Öğretmen", "ogretmen", 1},
           {"08:30", "1. Ders — Öğrenci", "ogrenci", 1},
           {"09:10", "1. Ders — Çıkış", "cikis", 1},
           {"12:30", "6. Ders — Çıkış", "cikis", 6}}},
         {"sonu", "0000010", 8, {{"10:00", "(Hafta Sonu) 1. Ders — Öğrenci", "ogrenci", 1}}}});
    const std::string sinav = d.plan_ekle("Sınav Günü", "#8e44ad");
    const std::string oglenci = d.plan_ekle("Öğlenci", "#d9480f");
    d.program_kaydet({{sinav,
                       "0000000",
                       4,
                       {{"09:00", "(Sınav Günü) 1. Ders — Öğrenci", "ogrenci", 1},
                        {"11:00", "(Sınav Günü) 2. Ders — Çıkış", "cikis", 2}}},
                      {oglenci,
                       "0100000",  // Tuesdays, beside the weekday plan: 12:30 clashes
                       4,
                       {{"12:30", "(Öğlenci) 1. Ders — Öğrenci", "ogrenci", 1},
                        {"13:10", "(Öğlenci) 1. Ders — Çıkış", "cikis", 1}}}});
    d.plan_ata("2027-01-11", "2027-01-15", sinav);  // exam week, with a holiday inside
    d.plan_ata("2027-06-07", "2027-06-07", sinav);
    d.plan_ata("2027-03-03", "2027-03-03", "ici");  // a Wednesday with both shifts
    d.plan_ata("2027-03-03", "2027-03-03", oglenci);
    d.plan_ata("2027-05-08", "2027-05-08", "ici");  // a Saturday made a school day
    d.tatil_ekle("2026-10-29", "Cumhuriyet Bayramı");
    d.tatil_ekle("2027-01-13", "Kar tatili");
    d.donem_ekle("2027-01-18", "2027-01-29", "Yarıyıl Tatili");
    d.sinav_penceresi_ekle("2026-11-10 08:00", "2026-11-10 12:00", "cikis");
    d.ayar_kaydet(BUGUN_PLANI_AYARI, "2026-12-16 " + sinav);
    d.ayar_kaydet(ATLANAN_ZIL_AYARI, "2026-12-17 09:10");
}

struct Satir {
    std::string saat, etiket;
    bool calar;
    auto operator<=>(const Satir&) const = default;
};

void PrintTo(const Satir& s, std::ostream* os) {
    *os << s.saat << " " << s.etiket << (s.calar ? "" : " (çalmaz)");
}

// The resolver's bells of the date: those that ring and those silenced on purpose.
std::vector<Satir> cozulen(const GunCevabi& c) {
    std::vector<Satir> liste;
    for (const GunZili& g : c.ziller)
        if (g.calar() || g.durum == GunNedeni::Sinav || g.durum == GunNedeni::Atlandi ||
            g.durum == GunNedeni::Birlesti)
            liste.push_back({g.zil.saat, g.zil.etiket, g.calar()});
    return liste;
}

std::vector<Satir> panodaki(DashboardSayfa& p) {
    std::vector<Satir> liste;
    for (QWidget* satir : p.bugun_liste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool calar = satir->objectName() == "bugunSatiri";
        if (!calar && satir->objectName() != "bugunSusturulan") continue;
        const auto etiketler = satir->findChildren<QLabel*>();
        // A silenced bell's line goes on with " — çalmaz: <reason>".
        const QString ad = etiketler.at(1)->text().section(" — çalmaz: ", 0, 0);
        liste.push_back({etiketler.at(0)->text().toStdString(), ad.toStdString(), calar});
    }
    return liste;
}

// The bells the preview "Bu tarihte ne çalar?" shows as ringing on the date.
std::vector<Satir> onizlenen(PlanTakvimiSayfa& p, const std::string& tarih) {
    p.onizleme_tarih->setText(QString::fromStdString(tarih));
    p._tarihi_goster();
    std::vector<Satir> liste;
    for (QWidget* satir : p.onizleme_liste->findChildren<QWidget*>("onizlemeCalan"))
        liste.push_back({satir->findChild<QLabel*>("onizlemeSaat")->text().toStdString(),
                         satir->findChild<QLabel*>("onizlemeEtiket")->text().toStdString(), true});
    return liste;
}

}  // namespace

TEST(GunUyumu, CozucuPanoVeZamanlayici365GundeAyniZilleriSoyler) {
    PencereKurulumu k(false, {}, okul_yili);
    k.saat(yerel_an_olustur(2026, 9, 14, 0, 0, 30));
    k.app().git("dashboard");
    // The test drives the scheduler's checks itself, each at the clock it sets: the window's own
    // scheduler thread would check at moments of its own.
    k.app().zamanlayici.durdur_ve_bekle();
    k.app().git("plan_takvimi");
    auto& onizleme = *static_cast<PlanTakvimiSayfa*>(k.app().sayfalar.at("plan_takvimi"));
    k.app().git("dashboard");
    auto& pano = *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
    Depo& depo = k.app().depo;
    const GunPlaniVerisi veri = depo.gun_plani_verisi();

    std::set<std::string> dakikalar;  // every bell minute of every plan
    for (const Zil& z : veri.ziller) dakikalar.insert(z.saat);

    std::map<std::string, std::vector<Satir>> beklenen;  // by date
    int calan_gun = 0, tatil_gunu = 0, birlesen = 0, susan = 0;
    const YerelAn ilk = yerel_an_olustur(2026, 9, 14, 0, 0);
    for (int i = 0; i < 365; ++i) {
        const YerelAn gun = gun_ekle(ilk, i);
        const GunCevabi cevap = gunu_coz(veri, gun);
        const std::string durum = cevap.tarih;
        beklenen[cevap.tarih] = cozulen(cevap);
        calan_gun += !cevap.calanlar().empty();
        tatil_gunu += cevap.tatil.has_value();
        for (const GunZili& g : cevap.ziller) {
            birlesen += g.durum == GunNedeni::Birlesti;
            susan += g.durum == GunNedeni::Sinav || g.durum == GunNedeni::Atlandi;
        }

        // Just after midnight: the dashboard lists the resolver's bells, and the next bell the
        // scheduler names is the date's first that rings.
        k.saat(yerel_an_olustur(gun.yil, gun.ay, gun.gun, 0, 0, 30));
        k.app().zamanlayici._kontrol();
        pano._bugun_doldur();
        EXPECT_EQ(panodaki(pano), beklenen[cevap.tarih]) << durum;
        std::vector<Satir> calan_satirlar;
        for (const Satir& s : beklenen[cevap.tarih])
            if (s.calar) calan_satirlar.push_back(s);
        EXPECT_EQ(onizlenen(onizleme, cevap.tarih), calan_satirlar) << durum;
        const auto calanlar = cevap.calanlar();
        const auto sonraki = k.app().zamanlayici.sonraki();
        if (!calanlar.empty()) {
            ASSERT_TRUE(sonraki.has_value()) << durum;
            EXPECT_EQ(sonraki->tarih + " " + sonraki->saat,
                      cevap.tarih + " " + calanlar.front()->zil.saat)
                << durum;
        } else if (sonraki) {
            EXPECT_NE(sonraki->tarih, cevap.tarih) << durum;
        }

        // The scheduler at every bell minute of the date.
        for (const std::string& saat : dakikalar) {
            k.saat(yerel_an_olustur(gun.yil, gun.ay, gun.gun, std::stoi(saat.substr(0, 2)),
                                    std::stoi(saat.substr(3, 2)), 1));
            k.app().zamanlayici._kontrol();
        }
        // What it rang and recorded as silenced; the history keeps only recent months, so read
        // at once.
        std::vector<Satir> gecmis;
        for (const CalmaKaydi& kayit : depo.gecmis(cevap.tarih)) {
            if (kayit.zaman.compare(0, 10, cevap.tarih) != 0) continue;
            EXPECT_NE(kayit.durum, ZilDurumu::Kacirildi) << kayit.zaman;
            const bool calar =
                kayit.durum == ZilDurumu::Calindi || kayit.durum == ZilDurumu::Yedekle;
            if (calar || kayit.durum == ZilDurumu::Susturuldu || kayit.durum == ZilDurumu::Birlesti)
                gecmis.push_back({kayit.zaman.substr(11), kayit.etiket, calar});
        }
        // The history also names the bells a holiday silenced, which the lists leave out.
        std::vector<Satir> istenen = beklenen[cevap.tarih];
        for (const GunZili& g : cevap.ziller)
            if (g.durum == GunNedeni::Tatil) istenen.push_back({g.zil.saat, g.zil.etiket, false});
        std::sort(gecmis.begin(), gecmis.end());
        std::sort(istenen.begin(), istenen.end());
        EXPECT_EQ(gecmis, istenen) << durum;
    }

    // The year holds what it is meant to test.
    EXPECT_GT(calan_gun, 200);
    EXPECT_GE(tatil_gunu, 13);
    EXPECT_GT(birlesen, 30) << "the Tuesday and double-shift clashes";
    EXPECT_GE(susan, 3) << "the exam window and the skipped bell";
}
