/*
 * Builds a school day's bell times from a few numbers: when the first lesson starts, how many
 * lessons there are and how long they last, the breaks, where the lunch break falls and how long
 * it is, and how early the teacher bell rings. girdi_hatasi rejects input that would put two bells
 * in one minute, out of order, or before midnight. hizli_doldur then walks lesson by lesson,
 * filling three HH:MM cells per row, and stops with a message when a dismissal passes 23:59.
 * tablodan_kopyala copies a table while keeping its row count in range.
 */
#include "takvim/hizli_doldur.h"

#include <algorithm>

namespace vz {

namespace {

constexpr int GUN_DAKIKA = 24 * 60;

// Column indexes of the three bell types (ZIL_TURLERI's order).
constexpr int OGRENCI = 0;
constexpr int OGRETMEN = 1;
constexpr int CIKIS = 2;

// Returns the first failing check as text for the user, or an empty string when the input is
// usable.
std::string girdi_hatasi(const HizliDoldurGirdisi& g) {
    if (g.baslangic < 0 || g.baslangic >= GUN_DAKIKA)
        return "İlk dersin başlangıç saati geçersiz. Örnek: 08:30";
    if (g.ders_sayisi < 1 || g.ders_sayisi > EN_COK_SATIR)
        return "Ders sayısı 1 ile " + std::to_string(EN_COK_SATIR) + " arasında olmalı.";
    if (g.ders_suresi < 1) return "Ders süresi en az 1 dakika olmalı.";
    if (g.teneffus < 0) return "Teneffüs süresi eksi olamaz.";
    if (g.ogretmen_once < 0) return "Öğretmen zilinin kaç dakika önce çalacağı eksi olamaz.";
    // Two bells in one minute: only the later one would be heard, and the history would say both
    // rang.
    if (g.ogretmen_once == 0)
        return "Öğretmen zili öğrenci ziliyle aynı dakikaya düşüyor: en az 1 dakika önce çalmalı.";
    // ogle_sonrasi 0 means no lunch break and passes; any other value must lie in
    // 1..ders_sayisi-1, e.g. with 6 lessons, 6 is refused with a message naming 5.
    if (g.ogle_sonrasi < 0 || g.ogle_sonrasi >= g.ders_sayisi) {
        if (g.ogle_sonrasi != 0)
            return "Öğle arası son dersten önce olmalı: en çok " +
                   std::to_string(g.ders_sayisi - 1) + ". dersten sonra seçilebilir.";
    }
    if (g.ogle_sonrasi > 0 && g.ogle_suresi < 1) return "Öğle arası en az 1 dakika olmalı.";
    // The teacher bell of a lesson must ring after the previous lesson's dismissal bell, in a
    // minute of its own.
    const int en_kisa_ara = g.ogle_sonrasi > 0 ? std::min(g.teneffus, g.ogle_suresi) : g.teneffus;
    if (g.ders_sayisi > 1 && en_kisa_ara < 2)
        return "Teneffüs ve öğle arası en az 2 dakika olmalı: öğretmen zili, önceki dersin çıkış "
               "zilinden sonra ve öğrenci zilinden önce, kendi dakikasında çalar.";
    // Example: with a 10-minute gap the teacher bell may ring 1 to 9 minutes early; 10 falls in
    // the minute of the previous dismissal and 12 falls before it.
    if (g.ders_sayisi > 1 && g.ogretmen_once >= en_kisa_ara) {
        const std::string ne = g.ogretmen_once == en_kisa_ara ? "aynı dakikaya" : "öncesine";
        return "Öğretmen zili, önceki dersin çıkış ziliyle " + ne + " düşüyor: teneffüs " +
               std::to_string(en_kisa_ara) + " dakikayken öğretmen zili en çok " +
               std::to_string(en_kisa_ara - 1) + " dakika önce çalabilir.";
    }
    // Only the first lesson can reach this: every later teacher bell already falls after the
    // previous dismissal.
    if (g.baslangic - g.ogretmen_once < 0)
        return "İlk dersin öğretmen zili gece yarısından önceye düşüyor.";
    return {};
}

}  // namespace

// Minutes since midnight as HH:MM, e.g. 510 gives 08:30; hizli_doldur only passes values in
// 0..1439.
std::string dakika_metni(int dakika) {
    const int saat = dakika / 60;
    const int dk = dakika % 60;
    return std::string{static_cast<char>('0' + saat / 10), static_cast<char>('0' + saat % 10), ':',
                       static_cast<char>('0' + dk / 10), static_cast<char>('0' + dk % 10)};
}

HizliDoldurSonucu hizli_doldur(const HizliDoldurGirdisi& girdi) {
    HizliDoldurSonucu sonuc;
    sonuc.hata = girdi_hatasi(girdi);
    if (!sonuc.hata.empty()) return sonuc;

    TabloSaatleri tablo;
    // The table has at least EN_AZ_SATIR rows even when there are fewer lessons; the extra rows
    // get no cells.
    tablo.sayi = std::max(EN_AZ_SATIR, girdi.ders_sayisi);
    int basla = girdi.baslangic;
    for (int ders = 1; ders <= girdi.ders_sayisi; ++ders) {
        const int bitis = basla + girdi.ders_suresi;
        // Only the dismissal needs checking, since the lesson's other bells come before it.
        // Example: start 480 with 7 lessons of 40 and 10-minute breaks ends the 7th at
        // 480+280+60=820, 13:40.
        if (bitis >= GUN_DAKIKA) {
            sonuc.hata = std::to_string(ders) +
                         ". dersin çıkış zili 23:59'u geçiyor. Daha erken bir başlangıç, daha "
                         "kısa süreler ya da daha az ders seçin.";
            return sonuc;
        }
        tablo.saatler[{ders, OGRENCI}] = dakika_metni(basla);
        tablo.saatler[{ders, OGRETMEN}] = dakika_metni(basla - girdi.ogretmen_once);
        tablo.saatler[{ders, CIKIS}] = dakika_metni(bitis);
        // The gap after lesson ogle_sonrasi is the lunch break and every other gap is teneffus;
        // with ogle_sonrasi 0 no lesson matches, because lessons count from 1.
        basla = bitis + (ders == girdi.ogle_sonrasi ? girdi.ogle_suresi : girdi.teneffus);
    }
    sonuc.tablo = std::move(tablo);
    return sonuc;
}

TabloSaatleri tablodan_kopyala(const TabloSaatleri& kaynak) {
    TabloSaatleri kopya;
    // A row count outside EN_AZ_SATIR..EN_COK_SATIR is clamped into that range, and the loop uses
    // the clamped count.
    kopya.sayi = std::clamp(kaynak.sayi, EN_AZ_SATIR, EN_COK_SATIR);
    // Cells beyond the row count are not shown in the source either; they are left behind.
    for (const auto& [hucre, saat] : kaynak.saatler)
        if (hucre.first >= 1 && hucre.first <= kopya.sayi) kopya.saatler[hucre] = saat;
    return kopya;
}

}  // namespace vz
