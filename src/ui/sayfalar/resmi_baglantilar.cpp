/*
 * Builds a page with a title, a subtitle and a scrolling three-column grid holding one card per
 * entry of PORTALLAR, in array order. Each card's address goes into a single callback that calls
 * app.adres_ac. The card, its inner clickable frame and its button all share that callback, so any
 * of the three opens the same address. The constructor lays out the page and calls _kart once per
 * portal to build and place each cell.
 */
#include "sayfalar/resmi_baglantilar.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "kit/isaret.h"
#include "kit/kit.h"
#include "ortak/sabitler.h"

namespace vz {

// Laid out row by row: entry i goes to row i / 3 and column i % 3, so the seventh entry sits alone
// at the start of the third row.
const std::array<Portal, 7> PORTALLAR{{
    {"E-Okul", "Öğrenci işlemleri", "https://e-okul.meb.gov.tr/", "kep.png"},
    {"MEBBİS", "MEB Bilişim Sistemleri", "https://mebbis.meb.gov.tr/", "klasor.png"},
    {"MEB", "Millî Eğitim Bakanlığı", "https://www.meb.gov.tr/", "bina.png"},
    {"MEBİ", "MEB İçerik / EBA", "https://mebi.eba.gov.tr/", "kitaplar.png"},
    {"EBA", "Eğitim Bilişim Ağı", "https://www.eba.gov.tr/", "kure.png"},
    {"EBYS", "Elektronik Belge Sistemi", "https://ebys.meb.gov.tr/edys-web/sistemeGiris.xhtml",
     "belge.png"},
    {"MEB E-Posta", "meb.k12.tr posta", "https://posta.meb.k12.tr/", "zarf.png"},
}};

namespace {

// The card itself opens its address on a left click, as its inner frame and button do.
class PortalKarti : public Kart {
  public:
    // The pointing-hand cursor shows that the whole card, not only its button, opens the address.
    PortalKarti(QWidget* parent, std::function<void()> ac) : Kart(parent), ac_(std::move(ac)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* olay) override {
        // Opens only when the left button is released inside the card, so a press dragged off the
        // card and released outside does nothing.
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint())) {
            // Accepting and returning keeps this release away from Kart's own handler; any other
            // release is passed on to it.
            olay->accept();
            ac_();
            return;
        }
        Kart::mouseReleaseEvent(olay);
    }

  private:
    std::function<void()> ac_;
};

}  // namespace

BaglantilarSayfa::BaglantilarSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* baslik = baslik_etiket(this, "Resmi Bağlantılar", 24);
    baslik->setContentsMargins(4, 0, 4, 0);
    dizi->addWidget(baslik);
    auto* alt = alt_etiket(this, "Sık kullanılan resmi portalları tek tıkla tarayıcıda açın.");
    alt->setContentsMargins(4, 0, 4, 16);
    dizi->addWidget(alt);

    // The cards scroll where the window is too low for all of them.
    const KaydirmaAlani alan = kaydirma_alani(this);
    auto* izgara_cerceve = new QWidget(alan.icerik);
    izgara_cerceve->setObjectName("portalIzgara");
    auto* izgara = new QGridLayout(izgara_cerceve);
    izgara->setContentsMargins(4, 0, 4, 0);
    izgara->setSpacing(0);
    // Equal stretch on all three columns shares spare width evenly, even in the last row where
    // only one column is filled.
    for (int c = 0; c < 3; ++c) izgara->setColumnStretch(c, 1);
    // Example: i = 4 gives row 1, column 1; i = 6 gives row 2, column 0.
    for (size_t i = 0; i < PORTALLAR.size(); ++i)
        _kart(izgara, PORTALLAR[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    alan.dizi->addWidget(izgara_cerceve);
    // The trailing stretch keeps the cards at the top when the scroll area is taller than the
    // grid.
    alan.dizi->addStretch(1);
    // Stretch factor 1 gives the scroll area all the height left below the title and subtitle.
    dizi->addWidget(alan.alan, 1);
}

void BaglantilarSayfa::_kart(QGridLayout* izgara, const Portal& portal, int r, int c) {
    const QString adres = QString::fromUtf8(portal.url);
    // Captures its own copy of the address, so the callback does not depend on the Portal entry or
    // this function's locals after they go out of scope.
    auto ac = [this, adres] { app.adres_ac(adres); };
    auto* hucre = new QWidget(izgara->parentWidget());
    auto* hucre_dizi = new QVBoxLayout(hucre);
    hucre_dizi->setContentsMargins(6, 6, 6, 6);
    // Ignored widths keep the three columns equal whatever the cards hold.
    hucre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* kart = new PortalKarti(hucre, ac);
    kart->setObjectName("kart");
    kart->setProperty("adres", adres);
    hucre_dizi->addWidget(kart);
    auto* kart_dizi = new QVBoxLayout(kart);
    kart_dizi->setContentsMargins(16, 16, 16, 16);
    auto* ic = new TiklanirCerceve(kart, ac);
    ic->setObjectName("portalIc");
    kart_dizi->addWidget(ic);
    auto* ic_dizi = new QVBoxLayout(ic);
    ic_dizi->setContentsMargins(0, 0, 0, 0);
    ic_dizi->setSpacing(0);
    ic_dizi->addWidget(isaret_etiketi(ic, QString::fromUtf8(portal.ikon), 36));
    ic_dizi->addSpacing(6);
    ic_dizi->addWidget(
        etiket(ic, QString::fromUtf8(portal.ad), yazi(Aile::SegoeUISemibold, 17), BRAND_BROWN));
    ic_dizi->addWidget(
        etiket(ic, QString::fromUtf8(portal.aciklama), yazi(Aile::SegoeUI, 12), TEXT_MUTED));
    ic_dizi->addSpacing(12);
    auto* dugme = new QPushButton("Aç  →", ic);
    dugme->setFixedHeight(34);
    dugme->setFont(yazi(Aile::SegoeUISemibold, 13));
    dugme->setCursor(Qt::PointingHandCursor);
    dugme->setStyleSheet(
        QString("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; "
                "padding: 0 14px; } QPushButton:hover { background: %3; }")
            .arg(renk(BRAND_ORANGE), renk(TEXT_ON_ORANGE), renk(BRAND_ORANGE_DARK)) +
        odak_kenari(BRAND_BROWN));
    klavye_odagi(dugme);
    // Using the page as the context object ties the connection's lifetime to the page.
    connect(dugme, &QPushButton::clicked, this, ac);
    ic_dizi->addWidget(dugme, 0, Qt::AlignLeft);
    izgara->addWidget(hucre, r, c);
}

}  // namespace vz
