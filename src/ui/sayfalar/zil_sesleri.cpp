/*
 * The page where a sound is chosen for each bell type: one card per type with a sound picker, a
 * "Dinle" button and a level slider, then a card listing the user's own imported sounds. A choice
 * or a level is written to the store the moment it changes. `yenile` refills every picker from the
 * catalogue, shows the stored sound and level, and rebuilds the own-sounds list. The constructor
 * must run `_tur_karti` for every bell type first, because each handler and `yenile` look rows up
 * in `satirlar` with `at()`, which throws for a missing key. A failed save ends in `yenile`, so
 * the controls show the stored values again.
 */
#include "sayfalar/zil_sesleri.h"

#include <QHBoxLayout>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "ortak/sayi.h"
#include "ses/ses_katalogu.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

QString q(const std::string& metin) { return QString::fromStdString(metin); }

// Builds the horizontal row used on every card, with the given margins and no gap between widgets.
QHBoxLayout* satir_dizisi(int sol, int ust, int sag, int alt) {
    auto* d = new QHBoxLayout();
    d->setContentsMargins(sol, ust, sag, alt);
    d->setSpacing(0);
    return d;
}

// A missing setting reads as "90". Values outside 0–100 are clamped, so "150" shows as 100 and
// "-5" as 0. If `tam_sayi` throws, 90 is shown instead.
int seviye_oku(const std::optional<std::string>& metin) {
    try {
        return std::clamp(tam_sayi(metin.value_or("90")), 0, 100);
    } catch (const std::exception&) {
        return 90;  // no page stores such a level; show the default rather than fail
    }
}

}  // namespace

SeslerSayfa::SeslerSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* ust = new QVBoxLayout();
    ust->setContentsMargins(4, 0, 4, 8);
    ust->setSpacing(0);
    ust->addWidget(baslik_etiket(this, "Zil Sesleri", 24));
    ust->addWidget(alt_etiket(
        this, "Öğrenci, öğretmen ve çıkış zili için birer ses seçin. Seçim anında kaydedilir."));
    dizi->addLayout(ust);

    const KaydirmaAlani alan = kaydirma_alani(this);
    kap = alan.alan;
    // Cards follow the order of `ZIL_TURLERI`. Each `_tur_karti` call also registers its row in
    // `satirlar`.
    for (const ZilTuru& tur : ZIL_TURLERI) alan.dizi->addWidget(_tur_karti(tur));
    alan.dizi->addWidget(_kendi_karti());
    alan.dizi->addStretch(1);
    auto* kap_sarmal = new QVBoxLayout();
    kap_sarmal->setContentsMargins(0, 6, 0, 6);
    kap_sarmal->addWidget(kap);
    dizi->addLayout(kap_sarmal, 1);
}

// Stores a pointer to `tur` in the row, so the bell-type entry must outlive the page. The lambdas
// capture a copy of the key, not `tur`.
QWidget* SeslerSayfa::_tur_karti(const ZilTuru& tur) {
    auto* sarmal = new QWidget(this);
    auto* sarmal_dizi = new QVBoxLayout(sarmal);
    sarmal_dizi->setContentsMargins(0, 6, 0, 6);
    auto* kart = new Kart(sarmal);
    sarmal_dizi->addWidget(kart);
    auto* dizi = new QVBoxLayout(kart);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    auto* baslik =
        etiket(kart, QString::fromUtf8(tur.ad), yazi(Aile::SegoeUISemibold, 16), BRAND_ORANGE);
    baslik->setContentsMargins(18, 14, 18, 8);
    dizi->addWidget(baslik);

    Satir satir;
    satir.tur = &tur;
    const std::string anahtar = tur.anahtar;
    satir.menu = new TuruncuSecici(kart);
    // The picker is only filled here. The stored choice is shown later, when `yenile` runs.
    const auto [girdiler, harita] = _ses_secenek();
    satir.menu->girdileri_ayarla(girdiler);
    satir.harita = harita;
    connect(satir.menu, &TuruncuSecici::secildi, this, [this, anahtar] { _ses_secildi(anahtar); });
    satir.dinle =
        ikincil_buton(kart, "Dinle", [this, anahtar] { _dinle(anahtar); }, {.genislik = 90});
    auto* secim = satir_dizisi(18, 0, 18, 0);
    secim->addWidget(satir.menu, 1);
    secim->addSpacing(8);
    secim->addWidget(satir.dinle);
    dizi->addLayout(secim);

    auto* seviye = satir_dizisi(18, 10, 18, 16);
    seviye->addWidget(alt_etiket(kart, "Ses seviyesi"));
    seviye->addStretch(1);
    // "90%" is shown only until `yenile` writes the stored level.
    satir.yuzde = etiket(kart, "90%", yazi(Aile::SegoeUISemibold, 13), BRAND_ORANGE);
    seviye->addWidget(satir.yuzde);
    dizi->addLayout(seviye);

    satir.slider = seviye_kaydirici(kart);
    // Every movement the user makes writes the level; setting it from code is done blocked.
    connect(satir.slider, &QSlider::valueChanged, this,
            [this, anahtar](int v) { _seviye_degisti(anahtar, v); });
    auto* kaydirici = satir_dizisi(18, 0, 18, 16);
    kaydirici->addWidget(satir.slider);
    dizi->addLayout(kaydirici);

    // The row holds only widget pointers, so the copy in the map points to the same widgets as the
    // local one.
    satirlar[anahtar] = satir;
    return sarmal;
}

QWidget* SeslerSayfa::_kendi_karti() {
    auto* sarmal = new QWidget(this);
    auto* sarmal_dizi = new QVBoxLayout(sarmal);
    sarmal_dizi->setContentsMargins(0, 14, 0, 6);
    auto* kart = new Kart(sarmal);
    sarmal_dizi->addWidget(kart);
    auto* dizi = new QVBoxLayout(kart);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* ust = satir_dizisi(18, 14, 18, 4);
    ust->addWidget(etiket(kart, "Kendi Sesleriniz", yazi(Aile::SegoeUISemibold, 16), BRAND_BROWN));
    ust->addStretch(1);
    ust->addWidget(birincil_buton(kart, "+ Ses Ekle", [this] { _ses_ekle(); }, {.genislik = 130}));
    dizi->addLayout(ust);
    auto* aciklama = alt_etiket(kart, "Eklediğiniz sesler yukarıdaki listelerde de görünür.");
    aciklama->setContentsMargins(18, 0, 18, 6);
    dizi->addWidget(aciklama);
    kendi_liste = new QWidget(kart);
    kendi_dizi_ = new QVBoxLayout(kendi_liste);
    kendi_dizi_->setContentsMargins(0, 0, 0, 0);
    kendi_dizi_->setSpacing(0);
    auto* liste_sarmal = satir_dizisi(12, 0, 12, 12);
    liste_sarmal->addWidget(kendi_liste);
    dizi->addLayout(liste_sarmal);
    return sarmal;
}

// Entries keep the catalogue's order. With no sounds, the picker shows a single "—" that has no
// map entry.
std::pair<QStringList, std::map<QString, std::string>> SeslerSayfa::_ses_secenek() {
    QStringList girdiler;
    std::map<QString, std::string> harita;
    for (const SesGirdisi& g : katalog().tum_sesler()) {
        girdiler << q(g.ad);
        harita[q(g.ad)] = g.dosya;  // a later entry of the same name wins
    }
    if (girdiler.isEmpty()) girdiler << "—";
    return {girdiler, harita};
}

void SeslerSayfa::_ses_secildi(const std::string& tur) {
    const Satir& s = satirlar.at(tur);
    // A shown name that is not in the map, such as "—", saves the bell type's default sound
    // instead.
    const auto bulunan = s.harita.find(s.menu->gosterilen());
    const std::string ses = bulunan != s.harita.end() ? bulunan->second : s.tur->varsayilan_ses;
    if (!islemi_dene(*app.diyalog, this, "Ses seçimi kaydedilemedi",
                     [&] { app.depo.ayar_kaydet(s.tur->ses_ayari, ses); })) {
        yenile();  // the picker goes back to the stored sound
        return;
    }
    app.durum_bildir("Ses kaydedildi.");
}

void SeslerSayfa::_seviye_degisti(const std::string& tur, int v) {
    const Satir& s = satirlar.at(tur);
    // The label follows the slider before the save, so it changes even when the write fails;
    // `yenile` then resets both.
    s.yuzde->setText(QString("%1%").arg(v));
    if (!islemi_dene(*app.diyalog, this, "Ses seviyesi kaydedilemedi",
                     [&] { app.depo.ayar_kaydet(s.tur->seviye_ayari, v); }))
        yenile();  // the slider goes back to the stored level
}

void SeslerSayfa::_dinle(const std::string& tur) {
    const Satir& s = satirlar.at(tur);
    const auto bulunan = s.harita.find(s.menu->gosterilen());
    // Nothing plays when the picker shows a name with no file, such as "—".
    if (bulunan == s.harita.end()) return;
    // Plays at the slider's current position, not at a level read from the store.
    app.ses.cal(ses_yolu(bulunan->second), s.slider->value());
}

void SeslerSayfa::_ses_ekle() {
    const QString yol = app.diyalog->dosya_ac(this, "Zil sesi seç", SES_SUZGECLERI);
    // An empty path means the dialog was cancelled, and nothing is imported.
    if (yol.isEmpty()) return;
    islemi_dene(*app.diyalog, this, "Ses eklenemedi", [&] {
        // `yenile` sits inside the guarded block, so it runs only if the import does not throw. An
        // error from the refresh itself is reported under the same title.
        katalog().ses_ice_aktar(std::filesystem::path(yol.toStdU16String()));
        yenile();
    });
}

void SeslerSayfa::_ses_sil(const std::string& dosya, const QString& gad) {
    if (!app.diyalog->soru(this, "Onay", QString("'%1' sesi silinsin mi?").arg(gad))) return;
    // Stays false if `ses_sil` throws or returns false, and in both cases the list is not rebuilt.
    bool silindi = false;
    islemi_dene(*app.diyalog, this, "Ses silinemedi", [&] { silindi = katalog().ses_sil(dosya); });
    if (silindi) yenile();
}

void SeslerSayfa::_kendi_doldur() {
    // Removes the previous rows before the list is rebuilt from the catalogue.
    dizi_temizle(kendi_dizi_);
    int adet = 0;
    for (const SesGirdisi& g : katalog().tum_sesler()) {
        // Only sounds the user added get a row here. Built-in sounds appear only in the pickers.
        if (!g.kullanici) continue;
        auto* satir = new QWidget(kendi_liste);
        satir->setObjectName("kendiSatir");
        auto* d = satir_dizisi(0, 2, 0, 2);
        satir->setLayout(d);
        auto* ad = etiket(satir, q(g.ad), yazi(Aile::SegoeUI, 13), BRAND_BROWN);
        ad->setContentsMargins(6, 0, 6, 0);
        d->addWidget(ad, 1);
        const std::string dosya = g.dosya;
        const QString gorunen = q(g.ad);
        d->addWidget(ikincil_buton(satir, "Dinle",
                                   [this, dosya] {
                                       // Previews use the `ses_seviyesi` setting, defaulting to
                                       // "90", rather than any bell type's own level.
                                       app.ses.cal(ses_yolu(dosya),
                                                   seviye_oku(app.depo.ayar("ses_seviyesi", "90")));
                                   },
                                   {.genislik = 80}));
        d->addSpacing(8);
        d->addWidget(
            kucuk_sil_butonu(satir, 30, [this, dosya, gorunen] { _ses_sil(dosya, gorunen); }));
        d->addSpacing(4);
        kendi_dizi_->addWidget(satir);
        ++adet;
    }
    // When no user sound exists, a hint label takes the place of the rows.
    if (adet == 0) {
        auto* bos = etiket(kendi_liste,
                           "Henüz kendi sesiniz yok. '+ Ses Ekle' ile MP3/WAV ekleyebilirsiniz.",
                           yazi(Aile::SegoeUI, 12), TEXT_MUTED);
        bos->setObjectName("kendiBos");
        bos->setContentsMargins(6, 6, 6, 6);
        kendi_dizi_->addWidget(bos);
    }
}

void SeslerSayfa::yenile() {
    for (const ZilTuru& tur : ZIL_TURLERI) {
        Satir& s = satirlar.at(tur.anahtar);
        // Each bell type gets a fresh snapshot of the catalogue, so sounds that were added or
        // deleted show up in every picker.
        auto [girdiler, harita] = _ses_secenek();
        s.harita = std::move(harita);
        s.menu->girdileri_ayarla(girdiler);
        const std::string ses =
            app.depo.ayar(tur.ses_ayari, tur.varsayilan_ses).value_or(tur.varsayilan_ses);
        s.menu->metni_ayarla(q(katalog().gorunen_ad(ses)));
        const int seviye = seviye_oku(app.depo.ayar(tur.seviye_ayari, "90"));
        // Blocking the slider keeps `setValue` from firing `_seviye_degisti`, which would write
        // the level straight back to the store.
        const QSignalBlocker sessiz(s.slider);
        s.slider->setValue(seviye);
        s.yuzde->setText(QString("%1%").arg(seviye));
    }
    _kendi_doldur();
}

}  // namespace vz
