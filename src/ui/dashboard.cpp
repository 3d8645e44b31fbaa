/*
 * Builds the dashboard from four cards on a three-column grid and keeps it current in two ways. A
 * one-second single-shot timer redraws the clock, the date, the next bell and the last bell from
 * the scheduler. yenile rereads the school name, the pause badge and today's list from the store.
 * The pause button writes the sistem_aktif setting and redraws the badge at once. The ring-now
 * buttons play a type's sound through the shared player, and the stop button calls that player's
 * dur.
 */
#include "dashboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>

#include "calma.h"
#include "config.h"
#include "diyalog.h"
#include "widgets.h"
#include "zil_turleri.h"

namespace vz {

namespace {

QString q(const std::string& metin) { return QString::fromStdString(metin); }

// Gives a card a vertical layout with no margins or spacing, so each card sets its own gaps with
// explicit spacings.
QVBoxLayout* kart_dizisi(QWidget* kart) {
    auto* dizi = new QVBoxLayout(kart);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    return dizi;
}

// Draws a one-pixel line in the card border colour, used as a divider inside the next-bell card.
QFrame* ayrac(QWidget* parent) {
    auto* cizgi = new QFrame(parent);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QString("background: %1; border: none;").arg(renk(CARD_BORDER)));
    return cizgi;
}

}  // namespace

DashboardSayfa::DashboardSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(0);
    // Three equal-weight columns, so a card spanning two of them takes two thirds of the width.
    for (int sutun = 0; sutun < 3; ++sutun) izgara->setColumnStretch(sutun, 1);
    izgara->setRowStretch(4, 1);  // leftover space stays empty under the last row

    auto* baslik = baslik_etiket(this, "Genel Bakış", 24);
    baslik->setContentsMargins(4, 0, 4, 2);
    izgara->addWidget(baslik, 0, 0, 1, 3);
    okul_etiket = new KisaltanEtiket(this, "", yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    okul_etiket->setContentsMargins(4, 0, 4, 14);
    izgara->addWidget(okul_etiket, 1, 0, 1, 3);

    // Cards sit in cells padded by a wrapper, since a card's own margins would move its content.
    auto hucre = [&](QWidget* kart, int satir, int sutun, int genislik, QMargins m) {
        auto* sarmal = new QWidget(this);
        auto* dizi = new QVBoxLayout(sarmal);
        dizi->setContentsMargins(m);
        dizi->addWidget(kart);
        izgara->addWidget(sarmal, satir, sutun, 1, genislik);
    };
    // Inner edges get 8 px and outer edges 4 px, so neighbouring cards sit 16 px apart (8 + 8)
    // while the page edge gets only 4. Between the two rows the gap is 4 + 8 = 12.
    hucre(saat_karti(), 2, 0, 2, {4, 4, 8, 4});
    hucre(sonraki_karti(), 2, 2, 1, {8, 4, 4, 4});
    hucre(hemen_cal_karti(), 3, 0, 2, {4, 8, 8, 8});
    hucre(bugun_karti(), 3, 2, 1, {8, 8, 4, 8});

    // Single-shot and restarted at the end of every _tik, so each tick schedules the next one a
    // second after it finished.
    _after_id = new QTimer(this);
    _after_id->setSingleShot(true);
    connect(_after_id, &QTimer::timeout, this, &DashboardSayfa::_tik);
    // Fills the labels now instead of showing placeholders for the first second, and starts the
    // timer chain.
    _tik();
}

QWidget* DashboardSayfa::saat_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    saat_etiket = etiket(kart, "--:--:--", yazi(Aile::SegoeUI, 54, true), BRAND_BROWN);
    tarih_etiket = etiket(kart, "", yazi(Aile::SegoeUI, 15), TEXT_MUTED);
    // The badge's text and colour stay empty until _durum_guncelle runs, from yenile or from a
    // click on the pause button.
    rozet = new QLabel(kart);
    rozet->setFixedSize(180, 34);
    rozet->setAlignment(Qt::AlignCenter);
    rozet->setFont(yazi(Aile::SegoeUISemibold, 14));
    duraklat_btn = birincil_buton(kart, "Duraklat", [this] { _duraklat_degistir(); });

    dizi->addSpacing(22);
    dizi->addWidget(saat_etiket, 0, Qt::AlignHCenter);
    dizi->addWidget(tarih_etiket, 0, Qt::AlignHCenter);
    dizi->addSpacing(16);
    dizi->addWidget(rozet, 0, Qt::AlignHCenter);
    dizi->addSpacing(16);
    dizi->addWidget(duraklat_btn, 0, Qt::AlignHCenter);
    dizi->addSpacing(20);
    return kart;
}

QWidget* DashboardSayfa::sonraki_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    sonraki_saat = etiket(kart, "—", yazi(Aile::SegoeUI, 40, true), BRAND_ORANGE);
    // Two lines at most: enough for a lesson and its bell type at the default size.
    sonraki_ad = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 13), BRAND_BROWN, 2);
    son_calan = new KisaltanEtiket(kart, "—", yazi(Aile::SegoeUISemibold, 16), BRAND_BROWN, 2);
    for (QLabel* e : {sonraki_ad, son_calan}) {
        e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        e->setContentsMargins(12, 0, 12, 0);
    }

    dizi->addSpacing(22);
    dizi->addWidget(etiket(kart, "Sonraki Zil", yazi(Aile::SegoeUI, 13), TEXT_MUTED), 0,
                    Qt::AlignHCenter);
    dizi->addWidget(sonraki_saat, 0, Qt::AlignHCenter);
    dizi->addWidget(sonraki_ad);
    dizi->addSpacing(18);
    auto* ayrac_sarmal = new QHBoxLayout();
    ayrac_sarmal->setContentsMargins(20, 0, 20, 0);
    ayrac_sarmal->addWidget(ayrac(kart));
    dizi->addLayout(ayrac_sarmal);
    dizi->addSpacing(14);
    dizi->addWidget(etiket(kart, "Son Çalan", yazi(Aile::SegoeUI, 13), TEXT_MUTED), 0,
                    Qt::AlignHCenter);
    dizi->addWidget(son_calan);
    dizi->addSpacing(22);
    return kart;
}

QWidget* DashboardSayfa::hemen_cal_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    auto* baslik = baslik_etiket(kart, "Hemen Çal", 16);
    baslik->setContentsMargins(18, 16, 18, 2);
    dizi->addWidget(baslik);
    auto* aciklama = alt_etiket(kart, "İlgili zili seçili ses ve seviyeyle anında çalın.");
    aciklama->setContentsMargins(18, 0, 18, 0);
    dizi->addWidget(aciklama);

    // The buttons wrap onto a second line where the card is too narrow for one.
    auto* satir_kutusu = new QWidget(kart);
    auto* satir = new AkisDuzeni(satir_kutusu, 8);
    satir->setContentsMargins(18, 14, 18, 14);
    // tur is a row of the static ZIL_TURLERI array, so capturing it by reference in the click
    // handler stays valid for the whole program. There is one button per type, in the array's
    // order.
    for (const ZilTuru& tur : ZIL_TURLERI) {
        auto* dugme = birincil_buton(satir_kutusu, QString::fromUtf8(tur.ad),
                                     [this, &tur] { _tur_cal(tur); }, {.genislik = 125});
        tur_butonlari.push_back(dugme);
        satir->addWidget(dugme);
    }
    durdur_btn = tehlike_buton(satir_kutusu, "Durdur", [this] { app.ses.dur(); }, {.genislik = 90});
    satir->addWidget(durdur_btn);
    dizi->addWidget(satir_kutusu);
    dizi->addStretch(1);
    return kart;
}

QWidget* DashboardSayfa::bugun_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    auto* baslik = baslik_etiket(kart, "Bugünün Zilleri", 16);
    baslik->setContentsMargins(18, 16, 18, 2);
    dizi->addWidget(baslik);

    const KaydirmaAlani alan = kaydirma_alani(kart);
    QScrollArea* kaydirma = alan.alan;
    kaydirma->setMinimumHeight(150);
    // Horizontal scrolling is off, so rows are laid out to the viewport's width.
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bugun_liste = alan.icerik;
    bugun_dizi_ = alan.dizi;

    auto* sarmal = new QVBoxLayout();
    sarmal->setContentsMargins(10, 6, 10, 12);
    sarmal->addWidget(kaydirma);
    dizi->addLayout(sarmal, 1);
    return kart;
}

// Reads the clock through app.simdi on every tick rather than counting ticks, so a late timer
// never makes the displayed time drift.
void DashboardSayfa::_tik() {
    const YerelAn an = app.simdi();
    saat_etiket->setText(QString("%1:%2:%3")
                             .arg(an.saat, 2, 10, QChar('0'))
                             .arg(an.dakika, 2, 10, QChar('0'))
                             .arg(an.saniye, 2, 10, QChar('0')));
    // Day names come from GUN_ADLARI, the same table holidays.cpp indexes by ISO weekday minus
    // one.
    tarih_etiket->setText(
        QString("%1.%2.%3 — %4")
            .arg(an.gun, 2, 10, QChar('0'))
            .arg(an.ay, 2, 10, QChar('0'))
            .arg(an.yil)
            .arg(QString::fromUtf8(GUN_ADLARI[static_cast<size_t>(an.haftanin_gunu)])));

    if (const auto sonraki = app.zamanlayici.sonraki()) {
        sonraki_saat->setText(q(sonraki->first));
        sonraki_ad->setText(q(sonraki->second));
    } else {
        // With no next bell from the scheduler, both labels get fixed text instead of keeping
        // stale values.
        sonraki_saat->setText("—");
        sonraki_ad->setText("Bugün başka zil yok");
    }
    const auto son = app.zamanlayici.son_calan();
    son_calan->setText(son ? q(*son) : QString("—"));

    _after_id->start(1000);
}

void DashboardSayfa::_tur_cal(const ZilTuru& tur) {
    // A level that is not a whole number ends the click without a sound, as the bell would.
    try {
        tur_zilini_cal(app.depo, tur, app.ses.cal);
    } catch (const std::invalid_argument&) {
        return;
    } catch (const std::out_of_range&) {
        return;
    }
}

// Only a value of exactly "1" counts as active; anything else reads as paused, so the click writes
// "1" and resumes.
void DashboardSayfa::_duraklat_degistir() {
    const bool aktif = app.depo.ayar("sistem_aktif", "1") == "1";
    islemi_dene(*app.diyalog, this,
                aktif ? "Zil sistemi duraklatılamadı" : "Zil sistemi devam ettirilemedi",
                [&] { app.depo.ayar_kaydet("sistem_aktif", aktif ? "0" : "1"); });
    // The badge is redrawn from the store after the attempt, so a failed write leaves it showing
    // the unchanged state.
    _durum_guncelle();
}

// Uses the same test as the toggle: exactly "1" means active, and any other value shows the paused
// badge and a Devam Et button.
void DashboardSayfa::_durum_guncelle() {
    const bool aktif = app.depo.ayar("sistem_aktif", "1") == "1";
    rozet->setText(aktif ? "●  SİSTEM AKTİF" : "●  DURAKLATILDI");
    rozet->setStyleSheet(
        QString("background: %1; color: %2; border-radius: 14px;")
            .arg(aktif ? "#E4F5EC" : "#FBE7E7", renk(aktif ? OK_GREEN : WARN_RED)));
    duraklat_btn->setText(aktif ? "Duraklat" : "Devam Et");
}

void DashboardSayfa::_bugun_doldur() {
    // The list is rebuilt from scratch on each call, so old rows are removed first and repeated
    // calls don't pile up rows.
    dizi_temizle(bugun_dizi_);
    const YerelAn an = app.simdi();
    const std::string simdi = an.saat_metni();
    int eklenen = 0;
    // Only the weekday mask and the active flag decide here. Holidays and day plans are not
    // consulted, so a bell the scheduler will skip can still be listed.
    for (const Zil& zil : app.depo.ziller()) {
        // A mask of any length other than seven is not checked, so such a bell shows every day.
        // Otherwise the character at today's weekday must be '1'.
        if (zil.gunler.size() == 7 && zil.gunler[static_cast<size_t>(an.haftanin_gunu)] != '1')
            continue;
        if (zil.aktif == 0) continue;
        auto* satir = new QWidget(bugun_liste);
        satir->setObjectName("bugunSatiri");
        auto* yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 2, 0, 2);
        yatay->setSpacing(0);
        // Earlier bells are greyed by a plain string comparison with now's text, which orders
        // correctly when both are zero-padded HH:MM ("09:30" < "10:00"). The colour is fixed when
        // the list is built and changes only on the next yenile.
        auto* saat = etiket(satir, q(zil.saat), yazi(Aile::SegoeUISemibold, 14), BRAND_ORANGE);
        // The fixed width keeps the labels of all rows aligned.
        saat->setFixedWidth(52);
        // A second line when needed: "(Hafta Sonu) 1. Ders — Öğretmen" keeps its last word.
        auto* ad = new KisaltanEtiket(satir, q(zil.etiket.empty() ? "Zil" : zil.etiket),
                                      yazi(Aile::SegoeUI, 13),
                                      zil.saat < simdi ? TEXT_MUTED : BRAND_BROWN, 2);
        ad->setObjectName("bugunEtiket");
        ad->setContentsMargins(8, 0, 4, 0);
        yatay->addWidget(saat);
        yatay->addWidget(ad, 1);
        bugun_dizi_->addWidget(satir);
        ++eklenen;
    }
    // On an empty day the list shows one muted line instead of an empty scroll area.
    if (eklenen == 0) {
        auto* bos =
            etiket(bugun_liste, "Bugün için tanımlı zil yok.", yazi(Aile::SegoeUI, 12), TEXT_MUTED);
        bos->setObjectName("bugunBos");
        bos->setContentsMargins(0, 20, 0, 20);
        bugun_dizi_->addWidget(bos);
    }
    // The stretch keeps the rows at the top when they do not fill the area.
    bugun_dizi_->addStretch(1);
}

// Reads the store afresh. The clock and bell labels are not touched here, since _tik redraws them
// each second.
void DashboardSayfa::yenile() {
    okul_etiket->setText(q(app.depo.ayar("okul_adi", "Okulunuz").value_or("Okulunuz")) +
                         " — zil otomasyonu");
    _durum_guncelle();
    _bugun_doldur();
}

}  // namespace vz
