/*
 * Provides the two dialogs of a calendar import. TakvimOkumaPenceresi starts a worker thread in
 * its constructor that runs takvim_dosyasi_oku. A 50 ms timer copies the worker's atomic per-mille
 * figure into the bar, and the worker posts _bitince back to the UI thread, which joins it and
 * accepts; okuma() then hands over the result or rethrows the failure. TakvimSecimPenceresi lists
 * the events of that result with tick boxes and year boxes. secilenler() expands the ticked events
 * into holiday periods through yillara_ac, and the add button stays enabled only while that list
 * is not empty.
 */
#include "sayfalar/takvim_alma.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

#include "kit/kit.h"
#include "ortak/sabitler.h"

namespace vz {

namespace {

// The worker writes progress at its own pace; the bar reads it at most this often.
constexpr int GUNCELLEME_MS = 50;

QString q(const std::string& metin) { return QString::fromStdString(metin); }

// "23.04.2027" of a date text.
QString gun_ay_yil(std::chrono::sys_days gun) {
    // Day and month are zero-padded to two digits: 5 March 2027 gives "05.03.2027".
    const std::chrono::year_month_day t{gun};
    return QString("%1.%2.%3")
        .arg(static_cast<unsigned>(t.day()), 2, 10, QChar('0'))
        .arg(static_cast<unsigned>(t.month()), 2, 10, QChar('0'))
        .arg(static_cast<int>(t.year()));
}

// "14.02.2027 Pazar · Sevgililer Günü", "09.03.2027 – 11.03.2027 (3 gün) · Ramazan Bayramı",
// "Her yıl 01.01 · Yılbaşı".
QString olay_metni(const TakvimOlayi& olay) {
    const TatilDonemi& d = olay.donem;
    const QString ad = d.aciklama.empty() ? QString("(açıklamasız)") : q(d.aciklama);
    const auto ilk = tarih_coz(d.tarih), son = tarih_coz(d.bitis);
    // An event whose start or end cannot be parsed is shown by its name alone.
    if (!ilk || !son) return ad;
    const int gun = gun_sayisi(d.tarih, d.bitis);
    if (olay.yillik) {
        // left(5) keeps "dd.MM" of "dd.MM.yyyy", since a yearly event has no single year.
        const QString bas = gun_ay_yil(*ilk).left(5);
        return gun > 1 ? QString("Her yıl %1 – %2 · %3").arg(bas, gun_ay_yil(*son).left(5), ad)
                       : QString("Her yıl %1 · %2").arg(bas, ad);
    }
    if (gun > 1)
        return QString("%1 – %2 (%3 gün) · %4")
            .arg(gun_ay_yil(*ilk), gun_ay_yil(*son))
            .arg(gun)
            .arg(ad);
    // iso_encoding counts Monday as 1 through Sunday as 7, so subtracting 1 indexes GUN_ADLARI
    // starting from Monday.
    const std::chrono::weekday hg{*ilk};
    return QString("%1 %2 · %3")
        .arg(gun_ay_yil(*ilk), QString::fromUtf8(GUN_ADLARI[hg.iso_encoding() - 1]), ad);
}

// A dialog in the program's light look, with its margins.
QVBoxLayout* pencere_dizisi(QDialog* pencere, const char* ad) {
    acik_pencere_bicimi(pencere, ad);
    auto* dizi = new QVBoxLayout(pencere);
    dizi->setContentsMargins(20, 18, 20, 18);
    // With zero spacing, every gap in these dialogs comes from an explicit addSpacing call.
    dizi->setSpacing(0);
    return dizi;
}

}  // namespace

TakvimOkumaPenceresi::TakvimOkumaPenceresi(QWidget* parent, std::filesystem::path yol,
                                           const QString& dosya_adi)
    : QDialog(parent) {
    setWindowTitle("Takvim okunuyor");
    auto* dizi = pencere_dizisi(this, "takvimOkuma");
    auto* metin = alt_etiket(this, QString("%1 okunuyor…").arg(dosya_adi));
    metin->setWordWrap(true);
    dizi->addWidget(metin);
    dizi->addSpacing(12);
    ilerleme = new QProgressBar(this);
    // The range matches binde_: a fraction of 0.25 read becomes 250 of 1000.
    ilerleme->setRange(0, 1000);
    ilerleme->setTextVisible(false);
    ilerleme->setMinimumWidth(360);
    dizi->addWidget(ilerleme);
    dizi->addSpacing(16);
    auto* butonlar = new QHBoxLayout();
    butonlar->addStretch(1);
    // The button goes through the overridden reject(), which raises iptal_ before closing.
    butonlar->addWidget(ikincil_buton(this, "İptal", [this] { reject(); }, {.genislik = 120}));
    dizi->addLayout(butonlar);

    // Only the timer on the UI thread touches the bar; the worker only writes the atomic.
    guncelle_ = new QTimer(this);
    connect(guncelle_, &QTimer::timeout, this, [this] { ilerleme->setValue(binde_); });
    guncelle_->start(GUNCELLEME_MS);

    // A large file takes seconds: the window keeps drawing and answering meanwhile.
    is_ = std::thread([this, yol = std::move(yol)] {
        // The thread uses this; the destructor's join keeps the dialog alive until the thread has
        // returned.
        try {
            // Returning false from the progress callback asks the reader to stop, which happens
            // once iptal_ is set.
            okuma_ = takvim_dosyasi_oku(yol, [this](double pay) {
                binde_ = static_cast<int>(pay * 1000);
                return !iptal_;
            });
        } catch (...) {
            // A failure is kept to be rethrown by okuma() on the UI thread, since an exception
            // leaving the thread function would end the program through std::terminate.
            hata_ = std::current_exception();
        }
        // Queued with the dialog as context, so _bitince runs on the dialog's thread, and the call
        // is dropped if the dialog is already gone.
        QMetaObject::invokeMethod(
            this, [this] { _bitince(); }, Qt::QueuedConnection);
    });
}

TakvimOkumaPenceresi::~TakvimOkumaPenceresi() {
    // Raising the flag first makes the reader's next progress call return false, so the join does
    // not wait for the whole file.
    iptal_ = true;
    if (is_.joinable()) is_.join();
}

const TakvimOkumasi& TakvimOkumaPenceresi::okuma() const {
    // A reading that was cancelled or has not ended has no result, which shows up as TakvimIptali.
    if (!bitti_) throw TakvimIptali();
    if (hata_) std::rethrow_exception(hata_);
    return *okuma_;
}

void TakvimOkumaPenceresi::reject() {
    // The thread keeps running until its next look at the flag, so _bitince can still arrive after
    // the dialog has closed.
    iptal_ = true;
    QDialog::reject();
}

void TakvimOkumaPenceresi::_bitince() {
    // The thread has published its result and is about to end.
    if (is_.joinable()) is_.join();
    bitti_ = true;
    guncelle_->stop();
    ilerleme->setValue(1000);
    // A cancelled dialog was already rejected, and a dialog not yet shown is accepted later by
    // showEvent.
    if (!iptal_ && isVisible()) accept();
}

void TakvimOkumaPenceresi::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // A reading that ended before the dialog was shown closes it at once.
    if (bitti_)
        QMetaObject::invokeMethod(
            this, [this] { accept(); }, Qt::QueuedConnection);
}

TakvimSecimPenceresi::TakvimSecimPenceresi(QWidget* parent, const TakvimOkumasi& okuma,
                                           const QString& dosya_adi, const QStringList& yillar)
    : QDialog(parent), olaylar_(okuma.olaylar) {
    setWindowTitle("Takvimden tatil al");
    auto* dizi = pencere_dizisi(this, "takvimSecim");
    dizi->addWidget(baslik_etiket(this, "Takvimden tatil al", 20));
    auto* ipucu = alt_etiket(
        this, olaylar_.empty()
                  ? QString("%1 dosyasında tatil olarak alınabilecek tüm gün etkinlik yok.")
                        .arg(dosya_adi)
                  : QString("%1 dosyasındaki işaretli günlerde hiçbir zil çalmayacak. Anneler "
                            "Günü, Sevgililer Günü gibi okulun açık olduğu günlerin işaretini "
                            "kaldırın.")
                        .arg(dosya_adi));
    ipucu->setWordWrap(true);
    dizi->addWidget(ipucu);
    dizi->addSpacing(10);

    bool yillik_var = false;
    // The year row appears when any event carries a yearly value.
    for (const TakvimOlayi& o : olaylar_) yillik_var = yillik_var || o.yillik.has_value();
    if (yillik_var) {
        // Holiday feeds carry fixed holidays as yearly events: they are added for these years.
        auto* satir = new QHBoxLayout();
        satir->setSpacing(12);
        satir->addWidget(alt_etiket(this, "Her yıl tekrarlananlar şu yıllara eklensin:"));
        for (const QString& yil : yillar) {
            auto* kutu = new QCheckBox(yil, this);
            // A school year spans this year and the next.
            kutu->setChecked(yil_kutulari.size() < 2);
            // The connection is made after the first setChecked, so building the boxes never calls
            // _secimi_denetle before ekle_btn exists.
            connect(kutu, &QCheckBox::toggled, this, [this] { _secimi_denetle(); });
            yil_kutulari.push_back(kutu);
            satir->addWidget(kutu);
        }
        satir->addStretch(1);
        dizi->addLayout(satir);
        dizi->addSpacing(8);
    }

    olay_listesi = new QListWidget(this);
    olay_listesi->setObjectName("takvimOlaylari");
    olay_listesi->setMinimumHeight(160);
    for (const TakvimOlayi& o : olaylar_) {
        auto* oge = new QListWidgetItem(olay_metni(o), olay_listesi);
        // The items are not selectable, so a click only toggles the tick.
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Checked);
    }
    // Each tick change, including those made by the bulk buttons, re-runs the check on the add
    // button.
    connect(olay_listesi, &QListWidget::itemChanged, this, [this] { _secimi_denetle(); });
    olay_listesi->setVisible(!olaylar_.empty());
    dizi->addWidget(olay_listesi, 3);

    // The skipped list appears only when some event was skipped or some line could not be parsed.
    if (!okuma.atlananlar.empty() || okuma.hatali_satir > 0) {
        dizi->addSpacing(10);
        const int adet = static_cast<int>(okuma.atlananlar.size());
        dizi->addWidget(alt_etiket(this, QString("Alınmayan etkinlikler (%1):").arg(adet)));
        dizi->addSpacing(4);
        atlanan_listesi = new QListWidget(this);
        atlanan_listesi->setObjectName("takvimAtlananlar");
        atlanan_listesi->setSelectionMode(QAbstractItemView::NoSelection);
        atlanan_listesi->setMinimumHeight(70);
        for (const AtlananOlay& a : okuma.atlananlar)
            atlanan_listesi->addItem(QString("%1 — %2").arg(
                a.ozet.empty() ? QString("(açıklamasız)") : q(a.ozet), q(a.neden)));
        if (okuma.hatali_satir > 0)
            atlanan_listesi->addItem(
                QString("%1 satır okunamadı (takvim biçimine uymuyor)").arg(okuma.hatali_satir));
        dizi->addWidget(atlanan_listesi, 1);
    }
    dizi->addSpacing(16);

    auto* butonlar = new QHBoxLayout();
    butonlar->setSpacing(8);
    auto hepsi = [this](Qt::CheckState durum) {
        // Each setCheckState emits itemChanged, so the add button follows the bulk change.
        for (int i = 0; i < olay_listesi->count(); ++i) olay_listesi->item(i)->setCheckState(durum);
    };
    if (!olaylar_.empty()) {
        butonlar->addWidget(ikincil_buton(this, "Tümünü seç", [hepsi] { hepsi(Qt::Checked); }));
        butonlar->addWidget(
            ikincil_buton(this, "Hiçbirini seçme", [hepsi] { hepsi(Qt::Unchecked); }));
    }
    butonlar->addStretch(1);
    butonlar->addWidget(ikincil_buton(this, "Vazgeç", [this] { reject(); }, {.genislik = 120}));
    ekle_btn = birincil_buton(this, "Seçilenleri ekle", [this] { accept(); }, {.genislik = 170});
    butonlar->addWidget(ekle_btn);
    dizi->addLayout(butonlar);
    // The first check runs only once ekle_btn exists, because the slots above use it.
    _secimi_denetle();
    resize(640, 520);
}

std::vector<TatilDonemi> TakvimSecimPenceresi::secilenler() const {
    std::vector<int> yillar;
    for (const QCheckBox* kutu : yil_kutulari)
        if (kutu->isChecked()) yillar.push_back(kutu->text().toInt());
    std::vector<TatilDonemi> liste;
    for (std::size_t i = 0; i < olaylar_.size(); ++i) {
        // Row i holds event i, because the items were added in olaylar_ order and the list is not
        // sorted.
        if (olay_listesi->item(static_cast<int>(i))->checkState() != Qt::Checked) continue;
        for (TatilDonemi& d : yillara_ac(olaylar_[i], yillar)) liste.push_back(std::move(d));
    }
    return liste;
}

void TakvimSecimPenceresi::_secimi_denetle() { ekle_btn->setEnabled(!secilenler().empty()); }

}  // namespace vz
