/*
 * Builds the exam mode dialog: a wrapped description, an optional start time box, an end time box
 * kept between the given earliest end and 23:59, and one unticked box for each bell kind in
 * ZIL_TURLERI, above accept and cancel buttons. turler() joins the ticked kinds' keys with commas.
 * sinav_turu_adlari reads such a text back into the kinds' labels, so the two share the
 * comma-separated key format, and sinav_turleri_metni turns those labels into one sentence.
 */
#include "sayfalar/sinav_modu_penceresi.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

// A 24-hour hours:minutes box with the given object name and first value.
QTimeEdit* saat_kutusu(QWidget* parent, const char* ad, QTime deger) {
    auto* saat = new QTimeEdit(parent);
    saat->setObjectName(ad);
    saat->setDisplayFormat("HH:mm");
    saat->setTime(deger);
    return saat;
}

}  // namespace

SinavModuPenceresi::SinavModuPenceresi(QWidget* parent, const Secenekler& s) : QDialog(parent) {
    setObjectName("sinavModuPenceresi");
    setWindowTitle("Sınav Modu");
    auto* dizi = new QVBoxLayout(this);
    auto* aciklama = new QLabel(s.aciklama, this);
    aciklama->setWordWrap(true);
    dizi->addWidget(aciklama);
    // Without this box baslangic_ stays null, and baslangic() then returns an invalid QTime.
    if (s.baslangic_sorulur) {
        auto* satir = new QHBoxLayout();
        satir->addWidget(new QLabel("Başlangıç saati:", this));
        baslangic_ = saat_kutusu(this, "sinavBaslangici", s.baslangic);
        satir->addWidget(baslangic_, 1);
        dizi->addLayout(satir);
    }
    auto* satir = new QHBoxLayout();
    satir->addWidget(new QLabel("Bitiş saati:", this));
    bitis_ = saat_kutusu(this, "sinavBitisi", s.bitis);
    // The minimum is set after the first value, so QTimeEdit raises a bitis earlier than
    // en_erken_bitis up to that minimum.
    bitis_->setMinimumTime(s.en_erken_bitis);
    bitis_->setMaximumTime(QTime(23, 59));
    satir->addWidget(bitis_, 1);
    dizi->addLayout(satir);
    dizi->addWidget(new QLabel("Çalmaya devam edecek ziller:", this));
    for (const ZilTuru& tur : ZIL_TURLERI) {
        auto* kutu = new QCheckBox(QString::fromUtf8(tur.ad), this);
        kutu->setObjectName(QString("sinavTuru_") + tur.anahtar);
        dizi->addWidget(kutu);
        // The key is kept beside its box, so turler() can read the ticks back without searching
        // ZIL_TURLERI again.
        kutular_.emplace_back(kutu, tur.anahtar);
    }
    auto* dugmeler = new QDialogButtonBox(this);
    dugmeler->addButton(s.onay, QDialogButtonBox::AcceptRole);
    dugmeler->addButton("Vazgeç", QDialogButtonBox::RejectRole);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    dizi->addWidget(dugmeler);
}

std::string SinavModuPenceresi::turler() const {
    std::string turler;
    for (const auto& [kutu, anahtar] : kutular_)
        if (kutu->isChecked()) turler += (turler.empty() ? "" : ",") + std::string(anahtar);
    return turler;
}

QStringList sinav_turu_adlari(const std::string& turler) {
    QStringList adlar;
    for (const ZilTuru& tur : ZIL_TURLERI)
        if (("," + turler + ",").find(std::string(",") + tur.anahtar + ",") != std::string::npos)
            adlar << QString::fromUtf8(tur.etiket);
    return adlar;
}

QString sinav_turleri_metni(const std::string& turler) {
    const QStringList adlar = sinav_turu_adlari(turler);
    // An empty list means no kind was let through.
    return adlar.isEmpty() ? QString("hiçbir zil çalmaz")
                           : QString("yalnızca %1 zilleri çalar").arg(adlar.join(", "));
}

}  // namespace vz
