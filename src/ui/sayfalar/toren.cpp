/*
 * Builds the ceremony page and its countdown window. TorenSayfa lists the catalog's ceremony
 * sounds as cards. "Çal" opens a GeriSayim, which counts down with chained single-shot timers,
 * shows "▶", and then runs the action it was given. That action starts playback through app.ses
 * and, when playback began, starts a half-second timer that polls for the end. A file-scope atomic
 * counts the countdown windows that exist, so toren_geri_sayimi_suruyor can be asked from any
 * thread. _durdur and _bitti_mi both stop the poll and rewrite the status line through _durum_yaz.
 */
#include "sayfalar/toren.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <atomic>

#include "kit/diyalog.h"
#include "kit/isaret.h"
#include "kit/kit.h"
#include "ortak/sabitler.h"
#include "ortak/sayi.h"
#include "ses/ses_katalogu.h"

namespace vz {

namespace {

constexpr const char* ALTIN = "#F9B233";

// Chooses the card's subtitle. A name that contains "saygı" after lower-casing gets the
// standing-silence note, whatever kullanici is. Any other name gets a text that tells user-added
// sounds from built-in ones.
QString aciklama(const QString& ad, bool kullanici) {
    // Default (not Turkish) lower-casing: "SAYGI" becomes "saygi" and does not match.
    if (ad.toLower().contains(QString("saygı")))
        return "Saygı duruşu ile başlar (ilk ~1 dk sessizdir)";
    return kullanici ? "Eklediğiniz tören sesi" : "Tören sesi";
}

}  // namespace

namespace {
// Raised in every GeriSayim constructor and lowered in its destructor, so it counts windows from
// construction until destruction, which WA_DeleteOnClose ties to closing. It is atomic so
// toren_geri_sayimi_suruyor can read it off the GUI thread.
std::atomic<int> acik_geri_sayimlar{0};
}  // namespace

bool toren_geri_sayimi_suruyor() { return acik_geri_sayimlar.load() > 0; }

GeriSayim::~GeriSayim() { --acik_geri_sayimlar; }

GeriSayim::GeriSayim(QWidget* parent, const QString& ad, std::function<void()> on_bitti_,
                     int saniye, int adim_ms, int son_ms)
    : QWidget(parent, Qt::Dialog),
      on_bitti(std::move(on_bitti_)),
      kalan(saniye),
      adim_ms_(adim_ms),
      son_ms_(son_ms) {
    ++acik_geri_sayimlar;
    setWindowTitle("Tören");
    setFixedSize(460, 360);
    // Application-modal: no other window of the program takes input while the count runs.
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the widget, and the destructor then lowers acik_geri_sayimlar.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("geriSayim");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("QWidget#geriSayim { background: %1; }").arg(renk(SIDEBAR_BG)));

    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    dizi->addSpacing(30);
    dizi->addWidget(etiket(this, ad, yazi(Aile::SegoeUISemibold, 18), ALTIN), 0, Qt::AlignHCenter);
    dizi->addSpacing(4);
    dizi->addWidget(etiket(this, "başlıyor…", yazi(Aile::SegoeUI, 14), TEXT_MUTED_ON_DARK), 0,
                    Qt::AlignHCenter);
    dizi->addSpacing(6);
    // The big number starts at saniye; each _tik lowers it by one.
    sayi = etiket(this, QString::number(saniye), yazi(Aile::SegoeUI, 120, true), "#FFFFFF");
    dizi->addWidget(sayi, 0, Qt::AlignHCenter);
    dizi->addSpacing(6 + 4);
    vazgec_btn = tehlike_buton(this, "Vazgeç", [this] { _vazgec(); }, {.genislik = 140});
    dizi->addWidget(vazgec_btn, 0, Qt::AlignHCenter);
    dizi->addStretch(1);

    // The first tick is armed here with this as the timer's context, so Qt drops the call if the
    // window is destroyed first.
    QTimer::singleShot(adim_ms_, this, &GeriSayim::_tik);
}

// Each tick arms the next one instead of using a repeating timer. With saniye 5 and adim_ms 1000
// the label goes 5, 4, 3, 2, 1 at one-second steps. On the fifth tick kalan reaches 0, "▶" shows,
// and _calistir is armed son_ms later.
void GeriSayim::_tik() {
    // A cancelled window ends the chain here; a tick that was already armed still arrives if the
    // window is alive.
    if (_iptal) return;
    --kalan;
    // The test is <= rather than ==, so a saniye of 0 or less also ends on the first tick.
    if (kalan <= 0) {
        sayi->setText("▶");
        sayi->setStyleSheet(QString("color: %1; background: transparent;").arg(ALTIN));
        QTimer::singleShot(son_ms_, this, &GeriSayim::_calistir);
        return;
    }
    sayi->setText(QString::number(kalan));
    QTimer::singleShot(adim_ms_, this, &GeriSayim::_tik);
}

void GeriSayim::_calistir() {
    if (_iptal) return;
    // Set before the action runs, so the close that follows is not taken as a cancel by
    // closeEvent.
    bitti_ = true;
    // The window closes also when the action fails.
    struct Kapat {
        GeriSayim* p;
        ~Kapat() { p->close(); }
    } kapat{this};
    try {
        if (on_bitti) on_bitti();
    } catch (const std::exception&) {
        // Nothing is shown; the status keeps its text.
    }
}

void GeriSayim::_vazgec() {
    _iptal = true;
    close();
}

// Any close before the recording started counts as "Vazgeç": a closed window never plays.
void GeriSayim::closeEvent(QCloseEvent* olay) {
    if (!bitti_) _iptal = true;
    QWidget::closeEvent(olay);
}

TorenSayfa::TorenSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    auto* ust = new QHBoxLayout();
    ust->setContentsMargins(4, 0, 4, 4);
    auto* basliklar = new QVBoxLayout();
    basliklar->setSpacing(0);
    basliklar->addWidget(baslik_etiket(this, "Tören", 24));
    basliklar->addWidget(alt_etiket(
        this, "5'ten geri sayım sonrası çalar. Törenlerde İstiklal Marşı ve saygı duruşu."));
    ust->addLayout(basliklar);
    ust->addStretch(1);
    ust->addWidget(birincil_buton(this, "+ Tören Sesi Ekle", [this] { _ekle(); }));
    dizi->addLayout(ust);

    // Started only by _cal's action once playback began; stopped by _durdur and by _bitti_mi.
    bitis_denetimi_ = new QTimer(this);
    bitis_denetimi_->setInterval(500);
    connect(bitis_denetimi_, &QTimer::timeout, this, &TorenSayfa::_bitti_mi);

    auto* durum_kart = new DuyuruKutusu(this);
    auto* durum_dizi = new QHBoxLayout(durum_kart);
    durum_dizi->setContentsMargins(16, 0, 12, 0);
    // The speaker mark stands before the status while a recording plays.
    calan_isareti_ = isaret_etiketi(durum_kart, "hoparlor.png", 22);
    calan_isareti_->hide();
    durum_dizi->addWidget(calan_isareti_);
    durum_dizi->addSpacing(8);
    durum_lbl = etiket(durum_kart, "Hazır", yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN);
    durum_lbl->setContentsMargins(0, 12, 0, 12);
    durum_dizi->addWidget(durum_lbl, 1);
    auto* durdur = tehlike_buton(durum_kart, "■  Durdur", [this] { _durdur(); }, {.genislik = 130});
    durum_dizi->addWidget(durdur);
    auto* durum_sarmal = new QVBoxLayout();
    durum_sarmal->setContentsMargins(4, 8, 4, 8);
    durum_sarmal->addWidget(durum_kart);
    dizi->addLayout(durum_sarmal);

    // liste is the scroll area's content widget, the parent of the cards; yenile fills
    // liste_dizi_.
    const KaydirmaAlani alan = kaydirma_alani(this);
    QScrollArea* kaydirma = alan.alan;
    liste = alan.icerik;
    liste_dizi_ = alan.dizi;
    auto* liste_sarmal = new QVBoxLayout();
    liste_sarmal->setContentsMargins(0, 4, 0, 0);
    liste_sarmal->addWidget(kaydirma);
    dizi->addLayout(liste_sarmal, 1);
}

// Each card sits in a plain widget with 6 px top and bottom margins, which spaces the cards. Only
// user-added sounds get the delete button. The buttons capture dosya and ad by value, so the
// lambdas outlive this call.
QWidget* TorenSayfa::_kart(const std::string& dosya, const QString& ad, bool kullanici) {
    auto* sarmal = new QWidget(liste);
    sarmal->setObjectName("torenKarti");
    auto* sarmal_dizi = new QVBoxLayout(sarmal);
    sarmal_dizi->setContentsMargins(0, 6, 0, 6);
    auto* kart = new Kart(sarmal);
    sarmal_dizi->addWidget(kart);
    auto* satir = new QHBoxLayout(kart);
    satir->setContentsMargins(16, 0, 16, 0);
    satir->setSpacing(0);

    auto* metin = new QVBoxLayout();
    metin->setContentsMargins(0, 14, 16, 14);
    metin->setSpacing(0);
    auto* baslik = new QHBoxLayout();
    baslik->setSpacing(8);
    baslik->addWidget(isaret_etiketi(kart, "toren.png", 22));
    baslik->addWidget(etiket(kart, ad, yazi(Aile::SegoeUISemibold, 16), BRAND_BROWN), 1);
    metin->addLayout(baslik);
    metin->addWidget(etiket(kart, aciklama(ad, kullanici), yazi(Aile::SegoeUI, 12), TEXT_MUTED));
    satir->addLayout(metin, 1);
    if (kullanici)
        satir->addWidget(kucuk_sil_butonu(kart, 46, [this, dosya, ad] { _sil(dosya, ad); }));
    satir->addSpacing(6);
    satir->addWidget(birincil_buton(kart, "▶  Çal", [this, dosya, ad] { _cal(dosya, ad); },
                                    {.genislik = 130, .yukseklik = 46}));
    return sarmal;
}

void TorenSayfa::yenile() {
    // Rebuilds from scratch: every card is removed, one is added per catalog ceremony sound in
    // catalog order, and a stretch keeps the cards at the top.
    dizi_temizle(liste_dizi_);
    for (const SesGirdisi& g : katalog().toren_sesler())
        liste_dizi_->addWidget(_kart(g.dosya, QString::fromStdString(g.ad), g.kullanici));
    liste_dizi_->addStretch(1);
}

void TorenSayfa::_ekle() {
    const QString yol = app.diyalog->dosya_ac(this, "Tören sesi seç", SES_SUZGECLERI);
    // An empty path means the file dialog was cancelled.
    if (yol.isEmpty()) return;
    // yenile runs inside the same attempt, so it only runs when the add did not throw.
    islemi_dene(*app.diyalog, this, "Ses eklenemedi", [&] {
        katalog().toren_ses_ekle(std::filesystem::path(yol.toStdU16String()));
        yenile();
    });
}

void TorenSayfa::_sil(const std::string& dosya, const QString& ad) {
    if (!app.diyalog->soru(this, "Onay", QString("'%1' tören sesi silinsin mi?").arg(ad))) return;
    // The list shows what is left either way: a file still open for playing may stay behind.
    islemi_dene(*app.diyalog, this, "Tören sesi silinemedi",
                [&] { katalog().toren_ses_sil(dosya); });
    yenile();
}

void TorenSayfa::_cal(const std::string& dosya, const QString& ad) {
    // A QPointer because the action runs seconds later; if the page is gone by then, the action
    // does nothing.
    QPointer<TorenSayfa> sayfa(this);
    auto* pencere = new GeriSayim(
        this, ad,
        [sayfa, dosya, ad] {
            if (!sayfa) return;
            // The level is read when the count has run out, not at the click.
            const int seviye = tam_sayi(sayfa->app.depo.ayar("ses_seviyesi", "90").value_or("90"));
            const bool basladi = sayfa->app.ses.cal(ses_yolu(dosya), seviye);
            sayfa->_durum_yaz(basladi ? ad + " çalınıyor…" : QString("Çalınamadı"), basladi);
            // Kept so _bitti_mi can name the recording in its "Bitti" line.
            sayfa->calan_ad_ = ad;
            // The poll starts only when caliyor is set, because _bitti_mi calls it.
            if (basladi && sayfa->app.ses.caliyor) sayfa->bitis_denetimi_->start();
        },
        5, geri_sayim_adim_ms, geri_sayim_son_ms);
    pencere->show();
}

// The poll is stopped first, so no later tick can overwrite "Durduruldu" with a done message.
void TorenSayfa::_durdur() {
    bitis_denetimi_->stop();
    app.ses.dur();
    _durum_yaz("Durduruldu", false);
}

void TorenSayfa::_bitti_mi() {
    // An unset caliyor counts as finished, the same as one that returns false.
    if (app.ses.caliyor && app.ses.caliyor()) return;
    bitis_denetimi_->stop();
    _durum_yaz("✓  " + calan_ad_ + " — Bitti", false);
}

// The speaker mark follows caliyor, so only a started playback shows it.
void TorenSayfa::_durum_yaz(const QString& metin, bool caliyor) {
    durum_lbl->setText(metin);
    calan_isareti_->setVisible(caliyor);
}

}  // namespace vz
