/*
 * Builds the about page: a scrolling card with the logo (or the brand name in text when the image
 * cannot be loaded), the product name, version, tagline, publisher and contact line, a boxed
 * licence note, and two buttons for the website and the guide. `ciplak_alan_adi` trims an address
 * to a short label, and `ortala` places each line centred between two spacings. Every widget is
 * made once in the constructor, and the buttons reach outside the page only through `app`.
 */
#include "sayfalar/hakkinda.h"

#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "kimlik.h"
#include "kit/kilavuz.h"
#include "kit/kit.h"
#include "ortak/sabitler.h"
#include "sistem/yollar.h"

namespace vz {

QString ciplak_alan_adi(const QString& adres) {
    QString alan = QUrl(adres).host();
    if (alan.isEmpty()) alan = adres;
    if (alan.startsWith("www.")) alan = alan.mid(4);
    return alan;
}

namespace {

// Adds `ust` pixels of space above and `alt` below. The widget keeps its own width and sits in the
// middle rather than being stretched across the card.
void ortala(QVBoxLayout* dizi, QWidget* w, int ust, int alt) {
    dizi->addSpacing(ust);
    dizi->addWidget(w, 0, Qt::AlignHCenter);
    dizi->addSpacing(alt);
}

}  // namespace

HakkindaSayfa::HakkindaSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    // The card fills the page and scrolls where the window is too low for it.
    auto* sayfa_dizi = new QVBoxLayout(this);
    sayfa_dizi->setContentsMargins(0, 0, 0, 0);
    const KaydirmaAlani alan = kaydirma_alani(this);
    sayfa_dizi->addWidget(alan.alan);
    auto* dizi = alan.dizi;
    dizi->setContentsMargins(40, 20, 40, 20);
    auto* kart = new Kart(alan.icerik);
    dizi->addWidget(kart, 1);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(0);

    // A null pixmap means the file was missing or unreadable. Both branches name their widget
    // "logo", so either can be found under the same name.
    const QPixmap logo(QString::fromStdString(yol_metni(kaynak_yolu("assets/logo.png"))));
    if (!logo.isNull()) {
        auto* resim = new QLabel(kart);
        resim->setObjectName("logo");
        resim->setPixmap(logo);
        resim->setScaledContents(true);
        // With scaled contents, the image is drawn at exactly 240×174 whatever its own size.
        resim->setFixedSize(240, 174);
        ortala(k, resim, 36, 8);
    } else {
        auto* yazi_logo = etiket(kart, "Velmora", yazi(Aile::SegoeUI, 40, true), BRAND_ORANGE);
        yazi_logo->setObjectName("logo");
        ortala(k, yazi_logo, 40, 10);
    }
    ortala(k, etiket(kart, "Velmora Zil", yazi(Aile::SegoeUI, 28, true), BRAND_BROWN), 0, 0);
    ortala(k, etiket(kart, QString("Sürüm %1").arg(VERSION), yazi(Aile::SegoeUI, 14), TEXT_MUTED),
           2, 4);
    ortala(k,
           etiket(kart, "Okullar için modern zil otomasyonu", yazi(Aile::SegoeUI, 15), BRAND_BROWN),
           0, 18);

    // A one-pixel line in the card border colour. The 80-pixel side margins keep it short of the
    // card edges.
    auto* cizgi = new QFrame(kart);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QString("background: %1; border: none;").arg(renk(CARD_BORDER)));
    auto* cizgi_sarmal = new QHBoxLayout();
    cizgi_sarmal->setContentsMargins(80, 6, 80, 6);
    cizgi_sarmal->addWidget(cizgi);
    k->addLayout(cizgi_sarmal);

    ortala(k,
           etiket(kart, QString::fromUtf8(PUBLISHER), yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN),
           14, 2);
    ortala(k,
           etiket(kart, QString("İletişim: %1").arg(QString::fromUtf8(TELEFON)),
                  yazi(Aile::SegoeUI, 14), TEXT_MUTED),
           0, 2);

    auto* kutu = new DuyuruKutusu(kart);
    auto* kutu_dizi = new QVBoxLayout(kutu);
    kutu_dizi->setContentsMargins(20, 14, 20, 14);
    kutu_dizi->setSpacing(0);
    kutu_dizi->addWidget(
        etiket(kutu, "ÜCRETSİZ ÜRÜN", yazi(Aile::SegoeUISemibold, 13), BRAND_ORANGE), 0,
        Qt::AlignHCenter);
    kutu_dizi->addSpacing(2);
    auto* not_ =
        etiket(kutu, QString::fromUtf8(LICENSE_NOTE), yazi(Aile::SegoeUI, 13), BRAND_BROWN);
    not_->setObjectName("lisansNotu");
    not_->setWordWrap(true);
    not_->setMaximumWidth(440);
    not_->setAlignment(Qt::AlignHCenter);
    // Centred by stretches rather than by alignment, so the layout gives the note the height of
    // all its wrapped lines.
    auto* not_satiri = new QHBoxLayout();
    not_satiri->addStretch(1);
    not_satiri->addWidget(not_, 100);
    not_satiri->addStretch(1);
    kutu_dizi->addLayout(not_satiri);
    auto* kutu_sarmal = new QHBoxLayout();
    kutu_sarmal->setContentsMargins(60, 14, 60, 14);
    kutu_sarmal->addWidget(kutu);
    k->addLayout(kutu_sarmal);

    const QString site = QString::fromUtf8(WEBSITE);
    // `site` is captured by value, so the click still has the address after the constructor
    // returns. The label shows only the bare host, while the click opens the full address.
    auto* dugme = birincil_buton(kart, ciplak_alan_adi(site), [this, site] { app.adres_ac(site); },
                                 {.genislik = 200});
    dugme->setObjectName("siteButonu");
    auto* kilavuz =
        ikincil_buton(kart, QString::fromUtf8(KILAVUZ_ADI),
                      [this] { kilavuzu_ac(this, *app.diyalog, app.adres_ac); }, {.genislik = 200});
    kilavuz->setObjectName("kilavuzButonu");
    auto* dugmeler = new QHBoxLayout();
    dugmeler->setContentsMargins(0, 8, 0, 28);
    dugmeler->setSpacing(10);
    dugmeler->addStretch(1);
    dugmeler->addWidget(dugme);
    dugmeler->addWidget(kilavuz);
    dugmeler->addStretch(1);
    k->addLayout(dugmeler);
    // The stretch gathers the spare height at the bottom, so when the window is taller than the
    // content, everything stays at the top of the card.
    k->addStretch(1);
}

}  // namespace vz
