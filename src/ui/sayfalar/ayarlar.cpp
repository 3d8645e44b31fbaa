/*
 * Settings page: titled cards in a scroll area, with the save button fixed below them. yenile
 * loads each control from the stored settings, with defaults, and rebuilds the audio output list.
 * _kaydet writes all values, plus those of SaatBolumu, in one ayarlari_kaydet call; only after
 * that succeeds does it apply the output device and the autostart registration. The output choice
 * keeps two parallel lists, shown entries and device names, which _secilen_cikis maps back by
 * index. A restore in YedekBolumu calls back to reload the page and preview its theme.
 */
#include "sayfalar/ayarlar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "depo/depo.h"
#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "ortak/sayi.h"
#include "sistem/otomatik_baslatma.h"

namespace vz {

namespace {

// A card opening with its title; `icerik` gets the card's rows.
QVBoxLayout* kart_ekle(QWidget* parent, QVBoxLayout* dizi, const QString& baslik) {
    // A wrapper widget gives each card its vertical margin inside the scroll area.
    auto* sarmal = new QWidget(parent);
    auto* sarmal_dizi = new QVBoxLayout(sarmal);
    sarmal_dizi->setContentsMargins(0, 6, 0, 6);
    auto* kart = new Kart(sarmal);
    sarmal_dizi->addWidget(kart);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(18, 0, 18, 0);
    k->setSpacing(0);
    auto* b = baslik_etiket(kart, baslik, 16);
    b->setContentsMargins(0, 14, 0, 8);
    k->addWidget(b);
    dizi->addWidget(sarmal);
    // Returns the card's inner layout, so callers add rows under the title.
    return k;
}

}  // namespace

AyarlarSayfa::AyarlarSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* baslik = baslik_etiket(this, "Ayarlar", 24);
    baslik->setContentsMargins(4, 0, 4, 0);
    dizi->addWidget(baslik);
    auto* alt = alt_etiket(this, "Uygulama tercihlerinizi buradan yönetin.");
    alt->setContentsMargins(4, 0, 4, 12);
    dizi->addWidget(alt);

    // The save button stays at the bottom however long the cards are: the cards scroll between.
    const KaydirmaAlani alan = kaydirma_alani(this);
    QWidget* icerik = alan.icerik;
    QVBoxLayout* kartlar = alan.dizi;

    QVBoxLayout* genel = kart_ekle(icerik, kartlar, "Genel");
    genel->addWidget(alt_etiket(icerik, "Okul / kurum adı"));
    okul = new QLineEdit(icerik);
    okul->setFont(yazi(Aile::SegoeUI, 13));
    girdi_yuksekligi(okul, 36);
    genel->addSpacing(2);
    genel->addWidget(okul);
    genel->addSpacing(14);

    QVBoxLayout* ses = kart_ekle(icerik, kartlar, "Ses");
    auto* ses_satiri = new QHBoxLayout();
    ses_satiri->addWidget(alt_etiket(icerik, "Genel ses seviyesi (tören ve önizlemeler için)"));
    ses_satiri->addStretch(1);
    // "90%" is only what shows before yenile sets the stored level.
    seviye_etiket = etiket(icerik, "90%", yazi(Aile::SegoeUISemibold, 13), BRAND_ORANGE);
    ses_satiri->addWidget(seviye_etiket);
    ses->addLayout(ses_satiri);
    seviye = seviye_kaydirici(icerik);
    connect(seviye, &QSlider::valueChanged, this, &AyarlarSayfa::_seviye_degisti);
    ses->addSpacing(4);
    ses->addWidget(seviye);
    ses->addSpacing(12);
    ses->addWidget(alt_etiket(
        icerik, "Zil sesleri (öğrenci/öğretmen/çıkış) 'Zil Sesleri' ekranından seçilir."));
    ses->addSpacing(14);
    // The output device row goes at the end of the Ses card.
    _cikis_satiri(icerik, ses);

    QVBoxLayout* baslangic_karti = kart_ekle(icerik, kartlar, "Başlangıç ve Pencere");
    otomatik = new Anahtar(icerik, QString::fromUtf8(baslangic::ANAHTAR_METNI));
    kucuk = new Anahtar(icerik, "Uygulamayı tepside (küçük) başlat");
    tepsi = new Anahtar(icerik, "Kapatınca sistem tepsisine küçült (arka planda çalmaya devam)");
    // Acts at once on saving: the window's keeper looks again after every write to the store.
    uyanik = new Anahtar(icerik, "Bilgisayarı ders saatlerinde uyanık tut");
    for (Anahtar* a : {otomatik, kucuk, tepsi, uyanik}) {
        baslangic_karti->addSpacing(4);
        baslangic_karti->addWidget(a, 0, Qt::AlignLeft);
        baslangic_karti->addSpacing(4);
        // The note label sits just under the autostart switch, the one it concerns.
        if (a == otomatik) {
            // What the last start found wrong with the registration, said once.
            baslangic_notu = etiket(icerik, "", yazi(Aile::SegoeUI, 12), BRAND_ORANGE_DARK);
            baslangic_notu->setObjectName("baslangicNotu");
            baslangic_notu->setWordWrap(true);
            baslangic_notu->hide();
            baslangic_karti->addWidget(baslangic_notu);
        }
    }
    baslangic_karti->addSpacing(10);

    QVBoxLayout* gorunum = kart_ekle(icerik, kartlar, "Görünüm");
    gorunum->addWidget(alt_etiket(icerik, "Tema"));
    tema = new TuruncuSecici(icerik);
    tema->girdileri_ayarla({"Açık", "Koyu"});
    tema->metni_ayarla("Açık");
    // The theme is previewed on selection, before any save; a restore previews the stored one
    // again.
    connect(tema, &TuruncuSecici::secildi, this, [this] { _tema_onizle(tema->gosterilen()); });
    gorunum->addSpacing(2);
    gorunum->addWidget(tema, 0, Qt::AlignLeft);
    gorunum->addSpacing(14);

    saat = new SaatBolumu(icerik, app);
    kartlar->addWidget(saat);

    // A restore changes the stored settings under the page: show them and their appearance.
    yedek = new YedekBolumu(icerik, app, [this] {
        yenile();
        _tema_onizle(tema->gosterilen());
        saat->kaydedildi();
    });
    kartlar->addWidget(yedek);

    kartlar->addStretch(1);
    dizi->addWidget(alan.alan, 1);

    auto* alt_cubuk = new QHBoxLayout();
    alt_cubuk->setContentsMargins(0, 8, 0, 0);
    alt_cubuk->addStretch(1);
    kaydet_btn = birincil_buton(this, "Ayarları Kaydet", [this] { _kaydet(); }, {.genislik = 180});
    alt_cubuk->addWidget(kaydet_btn);
    dizi->addLayout(alt_cubuk);
}

void AyarlarSayfa::_seviye_degisti(int v) { seviye_etiket->setText(QString("%1%").arg(v)); }

// Any choice other than "Koyu" applies the light look.
void AyarlarSayfa::_tema_onizle(const QString& secim) { gorunum_uygula(secim == "Koyu"); }

void AyarlarSayfa::_kaydet() {
    const QString ad = okul->text().trimmed();
    std::vector<std::pair<std::string, std::string>> ayarlar{
        {"okul_adi", ad.isEmpty() ? std::string("Okulunuz") : ad.toStdString()},
        {"ses_seviyesi", std::to_string(seviye->value())},
        {"kucuk_basla", kucuk->isChecked() ? "1" : "0"},
        {"tepsiye_kapat", tepsi->isChecked() ? "1" : "0"},
        {"tema", tema->gosterilen() == "Koyu" ? "dark" : "light"},
        {"otomatik_baslat", otomatik->isChecked() ? "1" : "0"},
        {"uyanik_tut", uyanik->isChecked() ? "1" : "0"},
        {SES_CIKISI_AYARI, _secilen_cikis()},
    };
    QString saat_hatasi;
    // Nothing is saved when the clock settings fail to give values; saat_hatasi says why.
    const auto saat_ayarlari = saat->ayarlar(saat_hatasi);
    if (!saat_ayarlari) {
        app.diyalog->uyari(this, "Ayarlar kaydedilemedi", saat_hatasi);
        return;
    }
    ayarlar.insert(ayarlar.end(), saat_ayarlari->begin(), saat_ayarlari->end());
    // Everything is written in a single call; if it fails, none of the follow-up steps below run.
    if (!islemi_dene(*app.diyalog, this, "Ayarlar kaydedilemedi",
                     [&] { app.depo.ayarlari_kaydet(ayarlar); }))
        return;
    saat->kaydedildi();
    // cikis_sec is optional, so the device is switched only where it exists.
    if (app.ses.cikis_sec) app.ses.cikis_sec(_secilen_cikis());
    // The autostart registration is changed only after the store holds the new value.
    baslangic::ayarla(otomatik->isChecked());
    app.durum_bildir("Ayarlar kaydedildi.");
}

void AyarlarSayfa::yenile() {
    okul->setText(
        QString::fromStdString(app.depo.ayar("okul_adi", "Okulunuz").value_or("Okulunuz")));
    int n = 90;
    try {
        // Out-of-range levels are clamped, so "150" shows as 100 and "-5" as 0.
        n = std::clamp(tam_sayi(app.depo.ayar("ses_seviyesi", "90").value_or("90")), 0, 100);
    } catch (const std::exception&) {
        // No page stores such a level; show the default.
    }
    {
        // The blocker stops setValue from firing _seviye_degisti; the label is set just below
        // instead.
        const QSignalBlocker sessiz(seviye);
        seviye->setValue(n);
    }
    seviye_etiket->setText(QString("%1%").arg(n));
    // The installer may have registered the start itself; the switch shows what the system has.
    otomatik->setChecked(app.depo.ayar("otomatik_baslat", "0") == "1" || baslangic::aktif_mi());
    const std::string not_ = app.depo.ayar(BASLANGIC_NOTU_AYARI, "").value_or("");
    baslangic_notu->setText(QString::fromStdString(not_));
    baslangic_notu->setVisible(!not_.empty());
    // The note is cleared in the store after it is read, so it shows on only one visit.
    if (!not_.empty()) {
        try {
            app.depo.ayar_kaydet(BASLANGIC_NOTU_AYARI, "");
        } catch (const std::exception&) {
            // Said again next time: better than never.
        }
    }
    kucuk->setChecked(app.depo.ayar("kucuk_basla", "0") == "1");
    // Tray-on-close and stay-awake are on by default, while small start is off.
    tepsi->setChecked(app.depo.ayar("tepsiye_kapat", "1") == "1");
    uyanik->setChecked(app.depo.ayar("uyanik_tut", "1") == "1");
    tema->metni_ayarla(app.depo.ayar("tema", "light") == "dark" ? "Koyu" : "Açık");
    _cikislari_doldur();
    saat->yenile();
}

void AyarlarSayfa::_cikis_satiri(QWidget* icerik, QVBoxLayout* kart) {
    kart->addWidget(alt_etiket(icerik, "Ses çıkışı"));
    cikis = new TuruncuSecici(icerik);
    cikis->setMinimumWidth(320);
    kart->addSpacing(2);
    kart->addWidget(cikis, 0, Qt::AlignLeft);
    cikis_notu = alt_etiket(icerik, "");
    cikis_notu->setWordWrap(true);
    kart->addSpacing(4);
    kart->addWidget(cikis_notu);
    kart->addSpacing(14);
}

// The list is read again at every visit, so a speaker plugged in meanwhile is offered. A chosen
// device that is not there now stays offered, marked, so saving other settings keeps it.
void AyarlarSayfa::_cikislari_doldur() {
    // Index 0 is the system default with an empty name, so both lists stay aligned index for
    // index.
    const QString secili = QString::fromStdString(app.depo.ayar(SES_CIKISI_AYARI, "").value_or(""));
    std::vector<std::string> liste;
    if (app.ses.cikislar) {
        try {
            liste = app.ses.cikislar();
        } catch (const std::exception&) {
            // No list: the system's default and the stored choice are still offered.
        }
    }
    cikis_girdileri_ = {"Sistemin varsayılanı"};
    cikis_adlari_ = {QString()};
    for (const std::string& ad : liste) {
        cikis_girdileri_ << QString::fromStdString(ad);
        cikis_adlari_ << QString::fromStdString(ad);
    }
    // A stored device missing now is added marked: "Hoparlör" shows as "Hoparlör (bağlı değil)"
    // but keeps the name "Hoparlör".
    if (!secili.isEmpty() && !cikis_adlari_.contains(secili)) {
        cikis_girdileri_ << secili + " (bağlı değil)";
        cikis_adlari_ << secili;
    }
    cikis->girdileri_ayarla(cikis_girdileri_);
    // indexOf gives -1 for a choice not found; max turns it into 0, the system default. An empty
    // choice matches the empty name at index 0.
    cikis->metni_ayarla(cikis_girdileri_.at(std::max<qsizetype>(0, cikis_adlari_.indexOf(secili))));
    // The note depends on whether a device list can be asked for at all.
    cikis_notu->setText(
        app.ses.cikislar
            ? "Seçilen çıkış bulunamazsa ziller sistemin varsayılan çıkışından çalar; çıkış geri "
              "gelince yine ondan çalar."
            : "Bu bilgisayarda sesler sistemin varsayılan çıkışından çalar; çıkışı sistemin ses "
              "ayarlarından seçin.");
}

std::string AyarlarSayfa::_secilen_cikis() const {
    // The shown text is looked up among the entries; a miss gives an empty name, the system
    // default.
    const qsizetype sira = cikis_girdileri_.indexOf(cikis->gosterilen());
    return sira < 0 ? std::string() : cikis_adlari_.at(sira).toStdString();
}

}  // namespace vz
