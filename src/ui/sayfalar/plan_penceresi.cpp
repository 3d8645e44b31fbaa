/*
 * Builds the dialog that names a plan and picks its calendar colour: a 40-character name field and
 * one round button per entry of plan_renkleri, where a ring marks the current choice. Saving, by
 * the Kaydet button or Enter in the field, trims the name and refuses it when it is empty or
 * matches one of diger_adlar_. Otherwise the name goes into ad_ and the dialog accepts. renk_sec
 * keeps renk_ and the button rings in step.
 */
#include "sayfalar/plan_penceresi.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "kit/diyalog.h"
#include "kit/kit.h"
#include "ortak/sabitler.h"

namespace vz {

const QStringList& plan_renkleri() {
    // Built once on first call; its first colour is the default when no colour is given.
    static const QStringList renkler{"#2f6fdf", "#2e9d5b", "#d9480f", "#8e44ad",
                                     "#c2185b", "#00897b", "#b8860b", "#5d6d7e"};
    return renkler;
}

PlanPenceresi::PlanPenceresi(QWidget* parent, Diyaloglar& diyalog, const QString& baslik,
                             const QString& ad, const QString& renk, QStringList diger_adlar)
    : QDialog(parent), diyalog_(diyalog), diger_adlar_(std::move(diger_adlar)) {
    setWindowTitle(baslik);
    setObjectName("planPenceresi");
    setStyleSheet(QString("QDialog#planPenceresi { background: %1; }").arg(vz::renk(PAGE_BG)));

    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(20, 18, 20, 18);
    dizi->setSpacing(0);
    dizi->addWidget(baslik_etiket(this, baslik, 20));
    dizi->addSpacing(12);

    auto* kart = new Kart(this);
    auto* kart_dizi = new QVBoxLayout(kart);
    kart_dizi->setContentsMargins(18, 14, 18, 14);
    kart_dizi->setSpacing(8);
    kart_dizi->addWidget(alt_etiket(kart, "Planın adı"));
    ad_girdisi = new QLineEdit(kart);
    ad_girdisi->setPlaceholderText("örn: Sınav Günü, Arife (Yarım Gün), Öğlenci");
    ad_girdisi->setFont(yazi(Aile::SegoeUI, 13));
    ad_girdisi->setMaxLength(40);
    ad_girdisi->setText(ad);
    ad_girdisi->setMinimumWidth(320);
    girdi_yuksekligi(ad_girdisi, 36);
    connect(ad_girdisi, &QLineEdit::returnPressed, this, [this] { _kaydet(); });
    kart_dizi->addWidget(ad_girdisi);
    kart_dizi->addSpacing(4);
    kart_dizi->addWidget(alt_etiket(kart, "Takvimdeki rengi"));
    auto* renk_satiri = new QHBoxLayout();
    renk_satiri->setSpacing(8);
    for (const QString& r : plan_renkleri()) {
        auto* d = new QPushButton(kart);
        d->setFixedSize(30, 30);
        d->setCursor(Qt::PointingHandCursor);
        d->setToolTip(r);
        // Each button keeps its colour in the "renk" property, which renk_sec reads back both to
        // paint the button and to find the chosen one.
        d->setProperty("renk", r);
        // r is captured by value, one copy per button, so each click selects that button's own
        // colour.
        connect(d, &QPushButton::clicked, this, [this, r] { renk_sec(r); });
        renk_dugmeleri.push_back(d);
        renk_satiri->addWidget(d);
    }
    renk_satiri->addStretch(1);
    kart_dizi->addLayout(renk_satiri);
    dizi->addWidget(kart);
    dizi->addSpacing(16);

    auto* butonlar = new QHBoxLayout();
    butonlar->addStretch(1);
    butonlar->addWidget(ikincil_buton(this, "Vazgeç", [this] { reject(); }, {.genislik = 120}));
    butonlar->addSpacing(8);
    butonlar->addWidget(birincil_buton(this, "Kaydet", [this] { _kaydet(); }, {.genislik = 140}));
    dizi->addLayout(butonlar);
    // An empty colour falls back to the first palette entry; a colour outside the palette is still
    // kept in renk_, but no button gets a ring.
    renk_sec(renk.isEmpty() ? plan_renkleri().front() : renk);
}

void PlanPenceresi::renk_sec(const QString& renk) {
    // Restyles every button on each call, so the previous choice loses its ring without being
    // tracked.
    renk_ = renk;
    // The chosen colour wears a thick ring in the text colour, visible on either background.
    for (QPushButton* d : renk_dugmeleri) {
        const bool secili = d->property("renk").toString() == renk;
        d->setStyleSheet(QString("QPushButton { background: %1; border: %2px solid %3; "
                                 "border-radius: 15px; }")
                             .arg(d->property("renk").toString())
                             .arg(secili ? 3 : 1)
                             .arg(secili ? vz::renk(BRAND_BROWN) : vz::renk(INPUT_BORDER)));
    }
}

void PlanPenceresi::_kaydet() {
    // simplified trims both ends and collapses inner runs of whitespace: "  Sınav   Günü " becomes
    // "Sınav Günü".
    const QString ad = ad_girdisi->text().simplified();
    if (ad.isEmpty()) {
        diyalog_.uyari(this, "Uyarı", "Planın adını yazın.");
        return;
    }
    // Compared in Turkish lower case: "HAFTA İÇİ" and "hafta içi" are the same name.
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    // The warning quotes the existing name in its own spelling, not as typed.
    for (const QString& diger : diger_adlar_) {
        if (turkce.toLower(diger) == turkce.toLower(ad)) {
            diyalog_.uyari(this, "Uyarı", QString("'%1' adında bir plan zaten var.").arg(diger));
            return;
        }
    }
    // ad_ is set only after the name passes both checks, just before accepting.
    ad_ = ad;
    accept();
}

}  // namespace vz
