/*
 * Decides, for one date, which bells ring and gives each other bell of the concerned plans one
 * reason for staying silent. gunu_coz chooses the date's plans, finds the covering holiday, runs
 * each bell through a fixed order of checks, sorts by minute and merges bells of different plans
 * that share a minute into one winning plan. cakismalar reruns gunu_coz date by date and groups
 * the merged bells under the bell that rang. calanlar, neden_calmaz and gun_ciktisi only read a
 * finished answer.
 */
#include "zamanlama/gun_plani.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "ortak/saat_ekleri.h"
#include "takvim/tatil_takvimi.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

// The order of the bells sharing a minute: the first of them rings.
int tur_onceligi(const std::string& tur) {
    // Higher wins among bells of one minute; any other kind, empty included, gets 0.
    if (tur == "cikis") return 3;
    if (tur == "ogretmen") return 2;
    if (tur == "ogrenci") return 1;
    return 0;
}

// An unknown key gets the list's size, so it sorts after every listed plan.
int plan_sirasi(const GunPlaniVerisi& veri, const std::string& anahtar) {
    for (size_t i = 0; i < veri.planlar.size(); ++i)
        if (veri.planlar[i].anahtar == anahtar) return static_cast<int>(i);
    return static_cast<int>(veri.planlar.size());
}

std::string gorunen(const Zil& zil) { return zil.etiket.empty() ? "Zil" : zil.etiket; }

// Whole-entry match in a comma-separated list: with "ogrenci,cikis", "cikis" matches and "cik"
// does not. An empty kind never matches.
bool tur_izinli(const std::string& turler, const std::string& tur) {
    if (tur.empty()) return false;
    size_t bas = 0;
    // `<=` lets the last entry be read: there `find` gives npos, which `min` clamps to the end.
    while (bas <= turler.size()) {
        const size_t son = std::min(turler.find(',', bas), turler.size());
        if (turler.compare(bas, son - bas, tur) == 0) return true;
        bas = son + 1;
    }
    return false;
}

std::string tirnakli(const std::string& ad) { return "\xE2\x80\x9C" + ad + "\xE2\x80\x9D"; }

}  // namespace

std::string plan_adi(const GunPlaniVerisi& veri, const std::string& anahtar) {
    for (const Plan& plan : veri.planlar)
        if (plan.anahtar == anahtar) return plan.ad;
    return anahtar;
}

// Goes through std::chrono day counts, so month and year ends roll over and a negative `ileri`
// goes back; the time is always 00:00.
YerelAn gun_ekle(const YerelAn& gun, int ileri) {
    using namespace std::chrono;
    const year_month_day t{sys_days{year{gun.yil} / month{static_cast<unsigned>(gun.ay)} /
                                    day{static_cast<unsigned>(gun.gun)}} +
                           days{ileri}};
    return yerel_an_olustur(static_cast<int>(t.year()), static_cast<int>(unsigned(t.month())),
                            static_cast<int>(unsigned(t.day())), 0, 0);
}

std::optional<YerelAn> tarihin_gunu(const std::string& metin) {
    const auto gun = tarih_coz(metin);
    // Dates before the sys_days epoch are refused like unreadable ones.
    if (!gun || *gun < std::chrono::sys_days{}) return std::nullopt;
    const std::chrono::year_month_day t{*gun};
    return yerel_an_olustur(static_cast<int>(t.year()), static_cast<int>(unsigned(t.month())),
                            static_cast<int>(unsigned(t.day())), 0, 0);
}

GunCevabi gunu_coz(const GunPlaniVerisi& veri, const YerelAn& gun) {
    GunCevabi cevap;
    cevap.tarih = gun.tarih_metni();
    const std::string& tarih = cevap.tarih;

    // The date's plans: for today, else the assignments, else the weekly default.
    if (veri.bugun_plani.size() > 11 && veri.bugun_plani.compare(0, 10, tarih) == 0) {
        // `bugun_plani` is "YYYY-MM-DD key": its first ten characters must equal the date and the
        // key starts after the space; an entry for another date falls through to the assignments.
        cevap.kaynak = PlanKaynagi::BugunIcin;
        cevap.planlar.push_back(veri.bugun_plani.substr(11));
    } else {
        // YYYY-MM-DD strings compare like dates; each covering assignment adds its plan once, so
        // overlapping periods make a double shift.
        for (const PlanAtamasi& atama : veri.atamalar)
            if (atama.tarih <= tarih && tarih <= atama.bitis &&
                std::find(cevap.planlar.begin(), cevap.planlar.end(), atama.plan) ==
                    cevap.planlar.end())
                cevap.planlar.push_back(atama.plan);
        if (!cevap.planlar.empty()) cevap.kaynak = PlanKaynagi::Atama;
    }
    const bool haftalik = cevap.kaynak == PlanKaynagi::Haftalik;
    if (haftalik) {
        // Weekly plans are those having an active bell whose mask names the weekday, then put in
        // the store's plan order.
        for (const Zil& zil : veri.ziller)
            if (zil.aktif != 0 && gunu_kapsar(zil.gunler, gun.haftanin_gunu) &&
                std::find(cevap.planlar.begin(), cevap.planlar.end(), zil.kapsam) ==
                    cevap.planlar.end())
                cevap.planlar.push_back(zil.kapsam);
        std::sort(cevap.planlar.begin(), cevap.planlar.end(),
                  [&](const std::string& a, const std::string& b) {
                      return plan_sirasi(veri, a) < plan_sirasi(veri, b);
                  });
    }
    std::string atanan;
    for (const std::string& p : cevap.planlar)
        atanan += (atanan.empty() ? "" : ", ") + tirnakli(plan_adi(veri, p));

    // An empty `bitis` means a one-day holiday. Of several covering holidays the one ending first
    // is kept; on equal ends the earlier listed stays.
    for (const Tatil& t : veri.tatiller) {
        const std::string& bitis = t.bitis.empty() ? t.tarih : t.bitis;
        if (t.tarih <= tarih && tarih <= bitis && (!cevap.tatil || bitis < cevap.tatil->bitis))
            cevap.tatil = t;
    }

    for (const Zil& zil : veri.ziller) {
        const std::optional<int> dakika = gunun_dakikasi(zil.saat);
        // A bell with an unreadable time is left out of the answer, not even listed as silent.
        if (!dakika) continue;
        const bool planda = std::find(cevap.planlar.begin(), cevap.planlar.end(), zil.kapsam) !=
                            cevap.planlar.end();
        const bool haftada = zil.aktif != 0 && gunu_kapsar(zil.gunler, gun.haftanin_gunu);
        // On an assigned date a bell that follows its plan's days rings; one with days of its own
        // keeps them.
        const auto plan_gunu = veri.plan_gunleri.find(zil.kapsam);
        // A plan absent from plan_gunleri counts as followed.
        const bool plani_izler =
            plan_gunu == veri.plan_gunleri.end() || plan_gunu->second == zil.gunler;
        // The first check that applies sets the reason: plan, switch, weekday, holiday, exam
        // window, skipped minute.
        GunZili g{zil, plan_adi(veri, zil.kapsam), *dakika, GunNedeni::Calar, {}};
        if (!planda) {
            // Shown only when an assignment took its place.
            if (haftalik || !haftada) continue;
            g.durum = GunNedeni::PlanDisi;
            g.neden = (cevap.kaynak == PlanKaynagi::BugunIcin ? "bugün için " : "bu tarihe ") +
                      atanan + " planı seçildi";
        } else if (zil.aktif == 0) {
            g.durum = GunNedeni::Pasif;
            g.neden = "zil kapalı";
        } else if (!haftada && (haftalik || !plani_izler)) {
            g.durum = GunNedeni::GunDisi;
            g.neden = "zilin günleri bu günü içermiyor";
        } else if (cevap.tatil) {
            g.durum = GunNedeni::Tatil;
            g.neden = "tatil" + (cevap.tatil->aciklama.empty() ? std::string()
                                                               : ": " + cevap.tatil->aciklama);
        } else {
            // Exam windows and the skipped bell use this same "YYYY-MM-DD HH:MM" form, so string
            // comparison orders by time; a window's end is exclusive and the first matching window
            // gives the reason.
            const std::string zaman = tarih + " " + zil.saat;
            for (const SinavPenceresi& p : veri.pencereler)
                if (p.baslangic <= zaman && zaman < p.bitis && !tur_izinli(p.turler, zil.tur)) {
                    g.durum = GunNedeni::Sinav;
                    g.neden = "sınav modu (" + saate(p.bitis.substr(11)) + " kadar)";
                    break;
                }
            // Checked only on a bell still ringing, so it never overwrites an exam reason.
            if (g.calar() && veri.atlanan_zil == zaman) {
                g.durum = GunNedeni::Atlandi;
                g.neden = "sonraki zil atlandı";
            }
        }
        cevap.ziller.push_back(std::move(g));
    }

    // By minute, and within it in the store's order, the order they ring in.
    std::stable_sort(cevap.ziller.begin(), cevap.ziller.end(),
                     [](const GunZili& a, const GunZili& b) { return a.dakika < b.dakika; });
    // Kind priority first, then the plan's position, then the bell's `sira`.
    const auto once = [&](const GunZili& a, const GunZili& b) {
        const int ta = tur_onceligi(a.zil.tur), tb = tur_onceligi(b.zil.tur);
        if (ta != tb) return ta > tb;
        const int pa = plan_sirasi(veri, a.zil.kapsam), pb = plan_sirasi(veri, b.zil.kapsam);
        if (pa != pb) return pa < pb;
        return a.zil.sira < b.zil.sira;
    };
    // In each minute the plan of the first bell by that order rings its bells; the bells of the
    // other plans in that minute are merged into it.
    for (auto bas = cevap.ziller.begin(); bas != cevap.ziller.end();) {
        // Sorted by minute, so each minute is one contiguous run [bas, son).
        auto son = std::find_if(bas, cevap.ziller.end(),
                                [&](const GunZili& g) { return g.dakika != bas->dakika; });
        const GunZili* kazanan = nullptr;
        for (auto it = bas; it != son; ++it)
            if (it->calar() && (!kazanan || once(*it, *kazanan))) kazanan = &*it;
        if (kazanan) {
            const std::string neden = "aynı dakikada " + tirnakli(gorunen(kazanan->zil)) + " (" +
                                      kazanan->plan_adi + ") çaldı; tek zil çalındı";
            for (auto it = bas; it != son; ++it)
                if (it->calar() && it->zil.kapsam != kazanan->zil.kapsam) {
                    it->durum = GunNedeni::Birlesti;
                    it->neden = neden;
                }
        }
        bas = son;
    }
    return cevap;
}

// One gunu_coz per date; a count of zero or less gives an empty list.
std::vector<Cakisma> cakismalar(const GunPlaniVerisi& veri, const YerelAn& ilk, int gun_sayisi,
                                bool yalniz_atanan) {
    std::vector<Cakisma> liste;
    for (int i = 0; i < gun_sayisi; ++i) {
        const YerelAn gun = gun_ekle(ilk, i);
        const GunCevabi cevap = gunu_coz(veri, gun);
        if (yalniz_atanan && cevap.kaynak == PlanKaynagi::Haftalik) continue;
        for (const GunZili& g : cevap.ziller) {
            if (g.durum != GunNedeni::Birlesti) continue;
            // Within a date the answer is sorted by minute, so merged bells of one minute arrive
            // together and comparing with the last entry groups them.
            if (liste.empty() || liste.back().tarih != cevap.tarih ||
                liste.back().calan.dakika != g.dakika) {
                // The bell that rang is the first ringing one of that minute from another plan.
                const auto calan =
                    std::find_if(cevap.ziller.begin(), cevap.ziller.end(), [&](const GunZili& a) {
                        // After merging, every ringing bell of the minute is of the winning plan,
                        // so this finds that plan's first bell in store order, not necessarily the
                        // winner by kind.
                        return a.dakika == g.dakika && a.calar() && a.zil.kapsam != g.zil.kapsam;
                    });
                if (calan == cevap.ziller.end()) continue;
                liste.push_back({cevap.tarih, gun.haftanin_gunu, cevap.kaynak, *calan, {}});
            }
            liste.back().birlesenler.push_back(g);
        }
    }
    return liste;
}

std::vector<const GunZili*> GunCevabi::calanlar() const& {
    std::vector<const GunZili*> liste;
    for (const GunZili& g : ziller)
        if (g.calar()) liste.push_back(&g);
    return liste;
}

// Causes are tried from the broadest: holiday, no plans, any exam-silenced bell, any skipped bell;
// otherwise each bell is switched off, off its days or of another plan.
std::string GunCevabi::neden_calmaz() const {
    if (!calanlar().empty()) return {};
    if (tatil)
        return "Tatil" + (tatil->aciklama.empty() ? std::string() : ": " + tatil->aciklama) +
               " — bu tarihte zil çalmaz.";
    if (planlar.empty()) return "Bu tarihte çalacak bir plan yok.";
    bool sinav = false, atlandi = false;
    for (const GunZili& g : ziller) {
        sinav = sinav || g.durum == GunNedeni::Sinav;
        atlandi = atlandi || g.durum == GunNedeni::Atlandi;
    }
    if (sinav) return "Sınav modu bu tarihin bütün zillerini susturuyor.";
    if (atlandi) return "Bu tarihin tek zili atlandı.";
    return "Bu tarihin planlarında açık zil yok.";
}

std::string gun_ciktisi(const GunCevabi& cevap) {
    const std::vector<const GunZili*> calanlar = cevap.calanlar();
    if (calanlar.empty()) return cevap.tarih + ": " + cevap.neden_calmaz() + "\n";
    std::string metin;
    for (const GunZili* g : calanlar) {
        // An unknown kind prints as "-".
        const ZilTuru* tur = zil_turu(g->zil.tur);
        metin += g->zil.saat + "\t" + gorunen(g->zil) + "\t" + (tur ? tur->etiket : "-") + "\t" +
                 g->plan_adi + "\n";
    }
    return metin;
}

}  // namespace vz
