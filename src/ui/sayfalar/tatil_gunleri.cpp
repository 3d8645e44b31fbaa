/*
 * Implements the holiday page. The constructor builds two day, month and year pickers for the
 * first and last day (a pick on the first copies it to the last), a description entry with an add
 * button, and a scrolling list that yenile rebuilds from the store on each call. _ekle checks the
 * picked range before calling depo.donem_ekle. _resmi_tatilleri_ekle and _takvimden_al add many
 * holidays at once through depo.tatilleri_ekle, the latter through the reading and selection
 * dialogs. The store calls that change or look up holidays run inside islemi_dene, and when that
 * fails the action ends without refreshing the list.
 */
#include "sayfalar/tatil_gunleri.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <chrono>
#include <optional>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "sayfalar/takvim_alma.h"
#include "takvim/tatil_takvimi.h"

namespace vz {

namespace {

// Gives zero-padded texts from ilk to son inclusive: (1, 3) gives "01", "02", "03".
QStringList iki_haneli(int ilk, int son) {
    QStringList liste;
    for (int i = ilk; i <= son; ++i) liste << QString("%1").arg(i, 2, 10, QChar('0'));
    return liste;
}

// "23.04.2026" of a stored date text.
QString gun_ay_yil(const std::string& saklanan) {
    // Stored dates are "yyyy-MM-dd": "2026-04-23" splits into 2026, 04 and 23 and is printed back
    // to front.
    const QStringList p = QString::fromStdString(saklanan).split('-');
    return QString("%1.%2.%3").arg(p[2], p[1], p[0]);
}

// "23.04.2026  ·  Perşembe" for a day, "19.01.2027 – 30.01.2027 · 12 gün" for a period, or the
// stored text unchanged when it is no date.
QString tarih_metni(const Tatil& t) {
    const auto ilk = tarih_coz(t.tarih);
    // A stored date that does not parse is shown as it is stored.
    if (!ilk) return QString::fromStdString(t.tarih);
    const int gun = gun_sayisi(t.tarih, t.bitis);
    if (gun > 1)
        return QString("%1 – %2 · %3 gün").arg(gun_ay_yil(t.tarih), gun_ay_yil(t.bitis)).arg(gun);
    // ISO weekday numbers start at Monday as 1, hence the subtraction of 1 for GUN_ADLARI.
    const std::chrono::weekday hg{*ilk};
    return QString("%1  ·  %2")
        .arg(gun_ay_yil(t.tarih), QString::fromUtf8(GUN_ADLARI[hg.iso_encoding() - 1]));
}

// "25.01.2027 zaten tatil: 19.01.2027 – 30.01.2027 dönemi içinde (Yarıyıl Tatili)." or
// "23.04.2027 zaten tatil (Ulusal Egemenlik)."
QString zaten_tatil(const QString& tarih, const Tatil& kapsayan) {
    const QString ad = kapsayan.aciklama.empty()
                           ? QString()
                           : " (" + QString::fromStdString(kapsayan.aciklama) + ")";
    // The period part appears only when the holiday that already holds the day spans more than one
    // day.
    const QString donem = kapsayan.bitis != kapsayan.tarih
                              ? QString(": %1 – %2 dönemi içinde")
                                    .arg(gun_ay_yil(kapsayan.tarih), gun_ay_yil(kapsayan.bitis))
                              : QString();
    return QString("%1 zaten tatil%2%3.\nYeni kayıt eklenmedi.")
        .arg(gun_ay_yil(tarih.toStdString()), donem, ad);
}

QString secilen_tarih(const TuruncuSecici* g, const TuruncuSecici* a, const TuruncuSecici* y) {
    // Gives the stored "yyyy-MM-dd" form: 23, 04, 2026 becomes "2026-04-23". Impossible dates such
    // as 31.02 are rejected later by tarih_coz in _ekle.
    return y->gosterilen() + "-" + a->gosterilen() + "-" + g->gosterilen();
}

}  // namespace

TatilSayfa::TatilSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* ust = new QHBoxLayout();
    ust->setContentsMargins(4, 0, 4, 0);
    ust->setSpacing(8);
    ust->addWidget(baslik_etiket(this, "Tatil Günleri", 24));
    ust->addStretch(1);
    ust->addWidget(
        ikincil_buton(this, "Resmi tatilleri ekle", [this] { _resmi_tatilleri_ekle(); }));
    ust->addWidget(ikincil_buton(this, "Takvim dosyasından al", [this] { _takvimden_al(); }));
    dizi->addLayout(ust);
    auto* alt = alt_etiket(
        this, "Eklenen tarihlerde hiçbir zil çalmaz (resmi tatil, hafta sonu etkinliği vb.).");
    alt->setContentsMargins(4, 0, 4, 12);
    dizi->addWidget(alt);

    // Today is read once: the first values and the three years on offer stay until a restart.
    const YerelAn bugun = app.simdi();
    // Three years starting from this one (2026 gives 2026, 2027 and 2028) feed the year pickers
    // and both bulk additions.
    yillar_ = {QString::number(bugun.yil), QString::number(bugun.yil + 1),
               QString::number(bugun.yil + 2)};
    auto* kart = new Kart(this);
    auto* kart_dizi = new QVBoxLayout(kart);
    kart_dizi->setContentsMargins(14, 12, 14, 12);
    kart_dizi->setSpacing(10);
    auto* tarihler = new QHBoxLayout();
    tarihler->setSpacing(0);
    // These helpers capture by reference and are used only while the constructor runs, so kart,
    // bugun and tarihler stay valid for them.
    auto secici = [&](const QStringList& girdiler, int genislik, const QString& gosterilen) {
        auto* s = new TuruncuSecici(kart);
        s->girdileri_ayarla(girdiler);
        s->setFixedWidth(genislik);
        s->metni_ayarla(gosterilen);
        return s;
    };
    auto yazi_etiketi = [&](const QString& metin, int sol, int sag) {
        auto* e = new QLabel(metin, kart);
        e->setContentsMargins(sol, 0, sag, 0);
        return e;
    };
    auto tarih_secicileri = [&](TuruncuSecici*& g, TuruncuSecici*& a, TuruncuSecici*& y) {
        // The pickers start at today's day and month and at the first offered year.
        g = secici(iki_haneli(1, 31), 70, QString("%1").arg(bugun.gun, 2, 10, QChar('0')));
        a = secici(iki_haneli(1, 12), 70, QString("%1").arg(bugun.ay, 2, 10, QChar('0')));
        y = secici(yillar_, 90, yillar_.front());
        tarihler->addWidget(g);
        tarihler->addWidget(yazi_etiketi(".", 2, 2));
        tarihler->addWidget(a);
        tarihler->addWidget(yazi_etiketi(".", 2, 2));
        tarihler->addWidget(y);
    };
    // The first day stands alone as before; the last day is labelled, within the 630 pixels of
    // the smallest window's page.
    tarih_secicileri(gun, ay, yil);
    // Coloured, since the card stays light in the dark appearance.
    auto* bitis = etiket(kart, "Bitiş", yazi(Aile::SegoeUI, 13), BRAND_BROWN);
    bitis->setContentsMargins(16, 0, 8, 0);
    tarihler->addWidget(bitis);
    tarih_secicileri(bitis_gun, bitis_ay, bitis_yil);
    tarihler->addStretch(1);
    kart_dizi->addLayout(tarihler);
    // A single day is the usual case: picking the first day also moves the last one there.
    for (auto [ilk, son] : {std::pair{gun, bitis_gun}, {ay, bitis_ay}, {yil, bitis_yil}}) {
        connect(ilk, &TuruncuSecici::secildi, this, [this] {
            bitis_gun->metni_ayarla(gun->gosterilen());
            bitis_ay->metni_ayarla(ay->gosterilen());
            bitis_yil->metni_ayarla(yil->gosterilen());
        });
    }

    auto* satir = new QHBoxLayout();
    satir->setSpacing(0);
    aciklama = new QLineEdit(kart);
    aciklama->setPlaceholderText("Açıklama (örn: Resmi Tatil, Yarıyıl Tatili)");
    aciklama->setFont(yazi(Aile::SegoeUI, 13));
    girdi_yuksekligi(aciklama, 36);
    // Enter in the entry adds the holiday just as the button does.
    connect(aciklama, &QLineEdit::returnPressed, this, [this] { _ekle(); });
    satir->addWidget(aciklama, 1);
    satir->addSpacing(10);
    satir->addWidget(birincil_buton(kart, "+ Ekle", [this] { _ekle(); }, {.genislik = 110}));
    kart_dizi->addLayout(satir);
    auto* kart_sarmal = new QVBoxLayout();
    kart_sarmal->setContentsMargins(4, 4, 4, 4);
    kart_sarmal->addWidget(kart);
    dizi->addLayout(kart_sarmal);

    const KaydirmaAlani alan = kaydirma_alani(this);
    QScrollArea* kaydirma = alan.alan;
    // The list's content widget and layout are kept so that yenile can refill them.
    liste = alan.icerik;
    liste_dizi_ = alan.dizi;
    auto* liste_sarmal = new QVBoxLayout();
    liste_sarmal->setContentsMargins(0, 10, 0, 10);
    liste_sarmal->addWidget(kaydirma);
    dizi->addLayout(liste_sarmal, 1);
}

void TatilSayfa::_ekle() {
    const QString tarih = secilen_tarih(gun, ay, yil);
    const QString bitis = secilen_tarih(bitis_gun, bitis_ay, bitis_yil);
    // The checks run in order: start date, end date, then the range; 10.03 to 08.03 gives fewer
    // than one day and is refused.
    if (!tarih_coz(tarih.toStdString())) {
        app.diyalog->uyari(this, "Uyarı", "Geçersiz tarih.");
        return;
    }
    if (!tarih_coz(bitis.toStdString())) {
        app.diyalog->uyari(this, "Uyarı", "Geçersiz bitiş tarihi.");
        return;
    }
    const int gun_adedi = gun_sayisi(tarih.toStdString(), bitis.toStdString());
    if (gun_adedi < 1) {
        app.diyalog->uyari(this, "Uyarı", "Bitiş tarihi başlangıçtan önce olamaz.");
        return;
    }
    if (gun_adedi > EN_UZUN_DONEM_GUN) {
        app.diyalog->uyari(
            this, "Uyarı",
            QString("Bir tatil dönemi en çok %1 gün olabilir.").arg(EN_UZUN_DONEM_GUN));
        return;
    }
    // The description is trimmed of surrounding spaces before it is stored.
    const std::string metin = aciklama->text().trimmed().toStdString();
    // The typed description stays in its entry after a failure, for another try.
    bool eklendi = true;
    // A failed call is reported by islemi_dene and returns before the entry is cleared.
    if (!islemi_dene(*app.diyalog, this, "Tatil günü eklenemedi", [&] {
            eklendi = app.depo.donem_ekle(tarih.toStdString(), bitis.toStdString(), metin);
        }))
        return;
    // A period says why nothing new appeared. A single day names the holiday that already
    // holds it, and its description stays in the entry for another date.
    if (!eklendi && gun_adedi == 1) {
        std::optional<Tatil> kapsayan;
        // If this lookup fails, kapsayan stays empty and only the error is shown.
        islemi_dene(*app.diyalog, this, "Tatil günü okunamadı",
                    [&] { kapsayan = app.depo.tatil(tarih.toStdString()); });
        if (kapsayan) app.diyalog->bilgi(this, "Zaten tatil", zaten_tatil(tarih, *kapsayan));
        return;
    }
    // For a period, a false result is reported as every day already being a holiday; the entry is
    // still cleared and the list refreshed.
    if (!eklendi) app.durum_bildir("Bu günlerin hepsi zaten tatil.");
    aciklama->clear();
    yenile();
}

void TatilSayfa::_sil(std::int64_t tid) {
    // The list is rebuilt only after a successful delete.
    if (!islemi_dene(*app.diyalog, this, "Tatil günü silinemedi", [&] { app.depo.tatil_sil(tid); }))
        return;
    yenile();
}

void TatilSayfa::_resmi_tatilleri_ekle() {
    const QString secilen =
        app.diyalog->secim(this, "Resmi tatilleri ekle",
                           "Hangi yılın sabit tarihli resmi tatilleri eklensin?\n"
                           "Ramazan ve Kurban Bayramı her yıl değiştiği için eklenmez;\n"
                           "onları \"Takvim dosyasından al\" ile ekleyin.",
                           yillar_);
    // An empty answer from the choice dialog ends the action with nothing added.
    if (secilen.isEmpty()) return;
    TatilEklemeSonucu sonuc;
    if (!islemi_dene(*app.diyalog, this, "Resmi tatiller eklenemedi",
                     [&] { sonuc = app.depo.tatilleri_ekle(resmi_tatiller(secilen.toInt())); }))
        return;
    // The list is refreshed before the summary, so it already shows the new rows beneath the
    // message.
    yenile();
    app.diyalog->bilgi(this, "Tamam",
                       QString("%1 yılının resmi tatilleri:\n\nEklenen: %2\nZaten kayıtlı olduğu "
                               "için atlanan: %3")
                           .arg(secilen)
                           .arg(sonuc.eklenen)
                           .arg(sonuc.tekrar));
}

void TatilSayfa::_takvimden_al() {
    const QString yol = app.diyalog->dosya_ac(this, "Takvim dosyası seç",
                                              {"Takvim dosyaları (*.ics)", "Tüm dosyalar (*.*)"});
    if (yol.isEmpty()) return;
    const QString ad = QFileInfo(yol).fileName();
    // The reading dialog lives on the stack: its destructor joins the reading thread on every way
    // out of this function, after a cancel as soon as the reader next checks its flag.
    TakvimOkumaPenceresi okuyucu(this, std::filesystem::path(yol.toStdU16String()), ad);
    // A false result is reported as a cancelled reading.
    if (!app.diyalog->pencere_ac(okuyucu)) {
        app.durum_bildir("Takvim dosyası alınmadı: okuma iptal edildi");
        return;
    }
    const TakvimOkumasi* okuma = nullptr;
    if (!islemi_dene(*app.diyalog, this, "Takvim dosyası alınamadı",
                     [&] { okuma = &okuyucu.okuma(); }))
        return;
    // Nothing is stored until the user has seen the events and picked the ones to add.
    TakvimSecimPenceresi secim(this, *okuma, ad, yillar_);
    if (!app.diyalog->pencere_ac(secim)) return;
    TatilEklemeSonucu sonuc;
    if (!islemi_dene(*app.diyalog, this, "Takvim dosyası alınamadı",
                     [&] { sonuc = app.depo.tatilleri_ekle(secim.secilenler()); }))
        return;
    yenile();
    app.diyalog->bilgi(this, "Tamam",
                       QString("%1 dosyasından:\n\nEklenen: %2\nZaten kayıtlı olduğu için "
                               "atlanan: %3")
                           .arg(ad)
                           .arg(sonuc.eklenen)
                           .arg(sonuc.tekrar));
}

void TatilSayfa::yenile() {
    // Every call clears and rebuilds all rows, so each row and its captured id match the store's
    // current list.
    dizi_temizle(liste_dizi_);
    const auto tatiller = app.depo.tatiller();
    // An empty store shows a centred note in place of rows.
    if (tatiller.empty()) {
        auto* bos =
            etiket(liste, "Henüz tatil günü eklenmedi.", yazi(Aile::SegoeUI, 13), TEXT_MUTED);
        bos->setObjectName("tatilBos");
        bos->setAlignment(Qt::AlignCenter);
        bos->setContentsMargins(0, 24, 0, 24);
        liste_dizi_->addWidget(bos);
    }
    for (const Tatil& t : tatiller) {
        auto* sarmal = new QWidget(liste);
        sarmal->setObjectName("tatilSatiri");
        auto* sarmal_dizi = new QVBoxLayout(sarmal);
        sarmal_dizi->setContentsMargins(0, 3, 0, 3);
        auto* kart = new Kart(sarmal);
        sarmal_dizi->addWidget(kart);
        auto* satir = new QHBoxLayout(kart);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(0);
        auto* tarih = etiket(kart, tarih_metni(t), yazi(Aile::SegoeUISemibold, 14), BRAND_ORANGE);
        // A fixed width makes the descriptions start at the same place in every row.
        tarih->setFixedWidth(300 + 24);
        tarih->setContentsMargins(12, 10, 12, 10);
        satir->addWidget(tarih);
        // A long description from a calendar file ends in "…" instead of widening the list.
        auto* acik = new KisaltanEtiket(
            kart, t.aciklama.empty() ? QString("—") : QString::fromStdString(t.aciklama),
            yazi(Aile::SegoeUI, 13), BRAND_BROWN);
        acik->setContentsMargins(6, 0, 6, 0);
        satir->addWidget(acik, 1);
        satir->addSpacing(10);
        // The id is copied so the delete button does not refer to the loop's element.
        const std::int64_t tid = t.id;
        satir->addWidget(kucuk_sil_butonu(kart, 32, [this, tid] { _sil(tid); }));
        satir->addSpacing(10);
        liste_dizi_->addWidget(sarmal);
    }
    // The stretch keeps the rows packed at the top of the scroll area.
    liste_dizi_->addStretch(1);
}

}  // namespace vz
