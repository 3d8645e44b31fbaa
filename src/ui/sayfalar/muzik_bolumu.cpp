/*
 * Builds the break-music section on one card: an on/off switch, the folder row, a shuffle switch
 * with a level slider, and a status row with a stop button. yenile loads every control from
 * app.depo with dolduruluyor_ raised, so the change signals it fires are not written back. Once
 * filling ends, user changes reach _kaydet and are stored at once. _durum_goster reads app.muzik
 * for the status row and keeps a half-second timer running while the section is visible. Showing
 * the section re-reads the store, and hiding it stops the timer.
 */
#include "sayfalar/muzik_bolumu.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "kit/butonlar.h"
#include "kit/isaret.h"
#include "kit/kit.h"
#include "kit/seciciler.h"
#include "ortak/saat_ekleri.h"
#include "ortak/sabitler.h"
#include "ortak/sayi.h"

namespace vz {

QString muzik_durum_metni(const MuzikDurumu& durum) {
    // Empty when nothing plays; otherwise the file name and the end time as formatted by saate.
    if (!durum.caliyor) return {};
    return QString("Müzik: %1 · %2 kadar")
        .arg(QString::fromStdString(durum.dosya), QString::fromStdString(saate(durum.bitis)));
}

MuzikBolumu::MuzikBolumu(QWidget* parent, SayfaBaglami& app_) : QWidget(parent), app(app_) {
    setObjectName("muzikBolumu");
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    auto* baslik = baslik_etiket(this, "Teneffüs Müziği", 18);
    baslik->setContentsMargins(4, 10, 4, 0);
    dizi->addWidget(baslik);
    auto* aciklama = alt_etiket(
        this,
        "Teneffüslerde, çıkış zilinden bir sonraki zile kadar okulun müzik klasörü çalar; "
        "her zilden en az 5 saniye önce yavaşça susar. Derste, tatilde, sınav modunda, "
        "ziller duraklatılmışken ve tören geri sayımında çalmaz; zil ve anons hep önce gelir.");
    aciklama->setWordWrap(true);
    aciklama->setContentsMargins(4, 0, 4, 0);
    dizi->addWidget(aciklama);

    auto* sarmal = new QVBoxLayout();
    sarmal->setContentsMargins(4, 10, 4, 6);
    auto* kart = new Kart(this);
    sarmal->addWidget(kart);
    dizi->addLayout(sarmal);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(16, 12, 16, 12);
    k->setSpacing(6);

    acik = new Anahtar(kart, "Teneffüslerde müzik çal");
    acik->setObjectName("muzikAcik");
    k->addWidget(acik, 0, Qt::AlignLeft);
    // Each switch is stored as "1" or "0", the form that yenile compares against.
    connect(acik, &QAbstractButton::toggled, this,
            [this](bool a) { _kaydet(MUZIK_ACIK_AYARI, a ? "1" : "0"); });

    auto* klasor_satiri = new QHBoxLayout();
    klasor_lbl = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 13), BRAND_BROWN);
    klasor_lbl->setObjectName("muzikKlasoru");
    klasor_satiri->addWidget(klasor_lbl, 1);
    auto* sec = ikincil_buton(kart, "Klasör Seç…", [this] { _klasor_sec(); }, {.genislik = 120});
    sec->setObjectName("muzikKlasorSec");
    klasor_satiri->addWidget(sec);
    k->addLayout(klasor_satiri);
    auto* bicimler =
        alt_etiket(kart, QString("Çalınan dosyalar: %1. Dosyalar adlarına göre sırayla çalar.")
                             .arg(QString::fromStdString(muzik_bicimleri_metni())));
    bicimler->setObjectName("muzikBicimleri");
    bicimler->setWordWrap(true);
    k->addWidget(bicimler);

    auto* seviye_satiri = new QHBoxLayout();
    karisik = new Anahtar(kart, "Karışık çal");
    karisik->setObjectName("muzikKarisik");
    connect(karisik, &QAbstractButton::toggled, this,
            [this](bool a) { _kaydet(MUZIK_KARISIK_AYARI, a ? "1" : "0"); });
    seviye_satiri->addWidget(karisik);
    seviye_satiri->addSpacing(24);
    seviye_satiri->addWidget(alt_etiket(kart, "Müzik seviyesi"));
    seviye = seviye_kaydirici(kart);
    seviye->setObjectName("muzikSeviyesi");
    seviye->setAccessibleName("Müzik seviyesi");
    seviye_satiri->addWidget(seviye, 1);
    seviye_lbl = etiket(kart, "", yazi(Aile::SegoeUI, 13), BRAND_BROWN);
    seviye_lbl->setMinimumWidth(44);
    seviye_satiri->addWidget(seviye_lbl);
    k->addLayout(seviye_satiri);
    // Stored when let go (or moved with the keys), not at every step of a drag.
    connect(seviye, &QSlider::valueChanged, this, [this](int n) {
        // QString::arg replaces only %1, so 40 shows as "%40", the Turkish order.
        seviye_lbl->setText(QString("%%1").arg(n));
        // During a drag only the label follows and the value is stored on release; key and wheel
        // moves are stored at once.
        if (!seviye->isSliderDown()) _kaydet(MUZIK_SEVIYESI_AYARI, std::to_string(n));
    });
    connect(seviye, &QSlider::sliderReleased, this,
            [this] { _kaydet(MUZIK_SEVIYESI_AYARI, std::to_string(seviye->value())); });

    auto* durum_satiri = new QHBoxLayout();
    durum_lbl = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUISemibold, 14), BRAND_BROWN);
    durum_lbl->setObjectName("muzikDurumu");
    durum_satiri->addWidget(durum_lbl, 1);
    durdur_btn = ikincil_buton(kart, "■  Durdur", [this] { _durdur(); }, {.genislik = 120});
    durdur_btn->setObjectName("muzikDurdur");
    durdur_btn->setToolTip("Müziği bu teneffüsün sonuna kadar durdurur.");
    durum_satiri->addWidget(durdur_btn);
    k->addLayout(durum_satiri);

    denetim_ = new QTimer(this);
    denetim_->setInterval(500);
    connect(denetim_, &QTimer::timeout, this, &MuzikBolumu::_durum_goster);
    // yenile ends in _durum_goster, which starts the timer only if the section is already visible.
    yenile();
}

void MuzikBolumu::yenile() {
    // setChecked and setValue fire toggled and valueChanged, and without this flag _kaydet would
    // write the loaded values straight back.
    dolduruluyor_ = true;
    try {
        // A missing setting, or any value but "1", leaves the switch off.
        acik->setChecked(app.depo.ayar(MUZIK_ACIK_AYARI, "0") == "1");
        karisik->setChecked(app.depo.ayar(MUZIK_KARISIK_AYARI, "0") == "1");
        const std::string klasor = app.depo.ayar(MUZIK_KLASORU_AYARI, "").value_or("");
        int n = MUZIK_VARSAYILAN_SEVIYE;
        // A stored level that tam_sayi rejects leaves the default. Any number is clamped to 0–100,
        // so 150 becomes 100 and -5 becomes 0.
        try {
            n = std::clamp(tam_sayi(app.depo.ayar(MUZIK_SEVIYESI_AYARI, "")
                                        .value_or(std::to_string(MUZIK_VARSAYILAN_SEVIYE))),
                           0, 100);
        } catch (const std::exception&) {
        }
        seviye->setValue(n);
        seviye_lbl->setText(QString("%%1").arg(n));
        const QString yol = QString::fromStdString(klasor);
        // Three cases: no folder chosen, a stored folder that no longer exists (marked
        // "bulunamadı" and shown in red), or the folder with native separators.
        if (yol.isEmpty())
            klasor_lbl->setText("Müzik klasörü seçilmedi");
        else if (!QDir(yol).exists())
            klasor_lbl->setText(QDir::toNativeSeparators(yol) + " — bulunamadı");
        else
            klasor_lbl->setText(QDir::toNativeSeparators(yol));
        yazi_rengi(klasor_lbl, !yol.isEmpty() && !QDir(yol).exists() ? WARN_RED : BRAND_BROWN);
    } catch (const std::exception&) {
        app.durum_bildir("Teneffüs müziği ayarları okunamadı");
    }
    dolduruluyor_ = false;
    _durum_goster();
}

void MuzikBolumu::_kaydet(const char* anahtar, const std::string& deger) {
    // Changes made by yenile itself are dropped; a failure to store is shown by islemi_dene under
    // the given title.
    if (dolduruluyor_) return;
    islemi_dene(*app.diyalog, this, "Müzik ayarı kaydedilemedi",
                [&] { app.depo.ayar_kaydet(anahtar, deger); });
}

void MuzikBolumu::_klasor_sec() {
    // The stored folder, if any, is offered as the dialog's starting place.
    const QString eski =
        QString::fromStdString(app.depo.ayar(MUZIK_KLASORU_AYARI, "").value_or(""));
    const QString yol = app.diyalog->klasor_sec(this, "Müzik klasörü seç", eski);
    // An empty path is not stored.
    if (yol.isEmpty()) return;
    // Stored with forward slashes; yenile turns them back into native separators for display and
    // checks whether the folder exists.
    _kaydet(MUZIK_KLASORU_AYARI, QDir::fromNativeSeparators(yol).toStdString());
    yenile();
}

void MuzikBolumu::_durdur() {
    // Without a music engine the button does nothing.
    if (!app.muzik) return;
    app.muzik->durdur();
    app.durum_bildir("Teneffüs müziği bu teneffüs için durduruldu");
    _durum_goster();
}

void MuzikBolumu::_durum_goster() {
    // Without a music engine a default-constructed MuzikDurumu is shown.
    const MuzikDurumu durum = app.muzik ? app.muzik->durum() : MuzikDurumu{};
    durum_lbl->setText(durum.caliyor ? muzik_durum_metni(durum)
                                     : QString("Şu an teneffüs müziği çalmıyor"));
    // Stop is enabled only while music plays.
    durdur_btn->setEnabled(durum.caliyor);
    if (isVisible() && !denetim_->isActive()) denetim_->start();
}

void MuzikBolumu::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    // Showing re-reads the store, so changes made elsewhere appear, and through _durum_goster it
    // restarts the timer.
    yenile();
}

void MuzikBolumu::hideEvent(QHideEvent* olay) {
    QWidget::hideEvent(olay);
    // Only here does the timer stop; _durum_goster never starts it while the section is hidden.
    denetim_->stop();
}

}  // namespace vz
