#include "uyanik_bekcisi.h"

#include <cstdio>

namespace vz {

namespace {

void gunluge_yaz(const QString& metin) {
    std::fprintf(stderr, "Velmora Zil: %s\n", metin.toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace

UyanikBekcisi::UyanikBekcisi(Depo& depo, std::function<YerelAn()> saat,
                             std::shared_ptr<UyanikTutucu> tutucu,
                             std::function<void(const QString&)> bildir)
    : depo_(depo), saat_(std::move(saat)), tutucu_(std::move(tutucu)), bildir_(std::move(bildir)) {
    tutucu_->hata_geri([this](const std::string& metin, const std::string& ayrinti) {
        hata_bildir(metin, ayrinti);
    });
    // Writes come from the UI thread; the look itself is posted so that it never runs inside the
    // store's own call, and a burst of writes (a saved timetable) makes one look.
    depo_.degisince([this] {
        if (!bekleyen_.exchange(true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    bekleyen_ = false;
                    degerlendir();
                },
                Qt::QueuedConnection);
    });
    aralik_.setInterval(ARALIK_MS);
    connect(&aralik_, &QTimer::timeout, this, &UyanikBekcisi::degerlendir);
    aralik_.start();
    degerlendir();
}

UyanikBekcisi::~UyanikBekcisi() {
    depo_.degisince({});
    tutucu_->hata_geri({});
}

void UyanikBekcisi::degerlendir() {
    UyaniklikKarari karar;
    try {
        karar = uyaniklik_karari(uyaniklik_girdisi(depo_), saat_());
    } catch (const std::exception& hata) {
        // The store may be busy for a moment; the last decision stands until the next look.
        if (!okuma_hatasi_soylendi_)
            gunluge_yaz(QString("Uyanık tutma için ayarlar okunamadı: %1").arg(hata.what()));
        okuma_hatasi_soylendi_ = true;
        return;
    }
    karar_ = karar;
    // Asked again while holding: a hold that failed is tried anew, one that stands is kept.
    tutucu_->tut(karar.tut);
    const auto uyandirma = uyandirma_ani(karar);
    if (uyandirma_ != uyandirma) {
        uyandirma_ = uyandirma;
        tutucu_->uyandir(uyandirma);
    }
}

void UyanikBekcisi::hata_bildir(const std::string& metin, const std::string& ayrinti) {
    if (!soylenenler_.insert(metin).second) return;
    const QString mesaj =
        QString("%1 Bilgisayar uykuya geçerse ziller çalmaz.").arg(QString::fromStdString(metin));
    // The system's own words, often English, go to the log for whoever looks into it.
    gunluge_yaz(ayrinti.empty() ? mesaj
                                : QString("%1 (%2)").arg(mesaj, QString::fromStdString(ayrinti)));
    bildir_(mesaj);
}

}  // namespace vz
