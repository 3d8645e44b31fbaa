/*
 * Builds the quick-fill dialog: seven inputs in a grid on a card, each a time box or a picker
 * already showing a starting value, above a Vazgeç/Doldur row. Doldur reads every picker through
 * the number its text opens with and turns the start time into minutes after midnight. It hands
 * the filled HizliDoldurGirdisi to hizli_doldur and keeps the table in sonuc_ before accepting. A
 * bad time or an error from the calculation shows a warning and leaves the dialog open.
 */
#include "sayfalar/hizli_doldur_penceresi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "zamanlama/saat_coz.h"

namespace vz {

namespace {

// Shown as the lunch picker's first entry and compared by text in _doldur, where it means no lunch
// break and gives 0.
constexpr const char* YOK = "Yok";

// Inclusive at both ends: sayilar(10, 120, 5) gives 10, 15, …, 120, twenty-three entries.
QStringList sayilar(int ilk, int son, int adim = 1) {
    QStringList liste;
    for (int n = ilk; n <= son; n += adim) liste << QString::number(n);
    return liste;
}

// Builds a 150-pixel-wide picker holding `girdiler` and showing `ilk`.
TuruncuSecici* secici(QWidget* parent, const QStringList& girdiler, const QString& ilk) {
    auto* s = new TuruncuSecici(parent);
    s->girdileri_ayarla(girdiler);
    s->metni_ayarla(ilk);
    s->setFixedWidth(150);
    return s;
}

// The number an entry opens with: "40" gives 40, "4. dersten sonra" gives 4.
int sayi(const TuruncuSecici* s) {
    const QString metin = s->gosterilen();
    qsizetype son = 0;
    while (son < metin.size() && metin[son].isDigit()) ++son;
    // Text with no leading digit leaves an empty prefix, and toInt of that gives 0.
    return metin.left(son).toInt();
}

}  // namespace

HizliDoldurPenceresi::HizliDoldurPenceresi(QWidget* parent, Diyaloglar& diyalog, int ders_sayisi_)
    : QDialog(parent), diyalog_(diyalog) {
    setWindowTitle("Hızlı Doldur");
    setObjectName("hizliDoldur");
    setStyleSheet(QString("QDialog#hizliDoldur { background: %1; }").arg(renk(PAGE_BG)));

    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(20, 18, 20, 18);
    dizi->setSpacing(0);
    dizi->addWidget(baslik_etiket(this, "Hızlı Doldur", 20));
    auto* ipucu = alt_etiket(this,
                             "Saatler açık tabloya yazılır. Kontrol edin, değiştirin ve "
                             "'Kaydet' ile kaydedin; o zamana kadar hiçbir şey kaydedilmez.");
    ipucu->setWordWrap(true);
    dizi->addWidget(ipucu);
    dizi->addSpacing(12);

    auto* kart = new Kart(this);
    auto* izgara = new QGridLayout(kart);
    izgara->setContentsMargins(18, 14, 18, 14);
    izgara->setHorizontalSpacing(16);
    izgara->setVerticalSpacing(10);
    baslangic = new SaatKutu(kart, "08:30");
    ders_suresi = secici(kart, sayilar(10, 120, 5), "40");
    teneffus = secici(kart, sayilar(0, 30), "10");
    // Starts at the lesson count the caller passes in.
    ders_sayisi = secici(kart, sayilar(1, EN_COK_SATIR), QString::number(ders_sayisi_));
    QStringList sonrasi{YOK};
    // Offers a lunch break after lessons 1 to EN_COK_SATIR − 1, never after the last possible
    // lesson.
    for (int n = 1; n < EN_COK_SATIR; ++n) sonrasi << QString("%1. dersten sonra").arg(n);
    ogle_sonrasi = secici(kart, sonrasi, YOK);
    ogle_suresi = secici(kart, sayilar(10, 120, 5), "50");
    ogretmen_once = secici(kart, sayilar(0, 10), "1");
    const std::pair<const char*, QWidget*> satirlar[] = {
        {"İlk dersin başlangıcı", baslangic},
        {"Ders süresi (dakika)", ders_suresi},
        {"Teneffüs (dakika)", teneffus},
        {"Ders sayısı", ders_sayisi},
        {"Öğle arası", ogle_sonrasi},
        {"Öğle arası süresi (dakika)", ogle_suresi},
        {"Öğretmen zili, dersten kaç dakika önce", ogretmen_once},
    };
    int satir = 0;
    for (const auto& [metin, girdi] : satirlar) {
        izgara->addWidget(alt_etiket(kart, metin), satir, 0);
        izgara->addWidget(girdi, satir, 1, Qt::AlignLeft);
        ++satir;
    }
    // An empty stretching third column keeps the labels and inputs packed to the left as the card
    // widens.
    izgara->setColumnStretch(2, 1);
    dizi->addWidget(kart);
    dizi->addSpacing(16);

    auto* butonlar = new QHBoxLayout();
    butonlar->addStretch(1);
    butonlar->addWidget(ikincil_buton(this, "Vazgeç", [this] { reject(); }, {.genislik = 120}));
    butonlar->addSpacing(8);
    butonlar->addWidget(birincil_buton(this, "Doldur", [this] { _doldur(); }, {.genislik = 140}));
    dizi->addLayout(butonlar);
}

void HizliDoldurPenceresi::_doldur() {
    const auto saat = saat_coz(baslangic->text().toStdString());
    // A failed parse and an empty result are both refused before any number is read from the text.
    if (!saat || saat->empty()) {
        diyalog_.uyari(this, "Uyarı",
                       QString("İlk dersin başlangıç saati geçersiz: '%1'. Örnek: 08:30")
                           .arg(baslangic->text()));
        return;
    }
    HizliDoldurGirdisi girdi;
    // Reads the parsed time as HH:MM, with hours from the first two characters and minutes from
    // the two after the colon; "08:30" gives 8 × 60 + 30 = 510.
    girdi.baslangic = std::stoi(saat->substr(0, 2)) * 60 + std::stoi(saat->substr(3, 2));
    girdi.ders_suresi = sayi(ders_suresi);
    girdi.teneffus = sayi(teneffus);
    girdi.ders_sayisi = sayi(ders_sayisi);
    // "Yok" becomes 0; otherwise "4. dersten sonra" gives 4.
    girdi.ogle_sonrasi = ogle_sonrasi->gosterilen() == YOK ? 0 : sayi(ogle_sonrasi);
    girdi.ogle_suresi = sayi(ogle_suresi);
    girdi.ogretmen_once = sayi(ogretmen_once);
    HizliDoldurSonucu sonuc = hizli_doldur(girdi);
    if (!sonuc.hata.empty()) {
        diyalog_.uyari(this, "Uyarı", QString::fromStdString(sonuc.hata));
        return;
    }
    // sonuc_ changes only here, so a refused attempt leaves what sonuc() returns untouched.
    sonuc_ = std::move(sonuc.tablo);
    accept();
}

}  // namespace vz
