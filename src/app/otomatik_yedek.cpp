#include "otomatik_yedek.h"

#include <QTimer>
#include <cstdio>

#include "ana_pencere.h"
#include "depo/gunluk_yedek.h"
#include "depo/yedek.h"
#include "kit/diyalog.h"
#include "ses/ses_katalogu.h"

namespace vz {

namespace {

constexpr int YOKLAMA_MS = 30 * 60 * 1000;

void yedek_al(App& app) {
    try {
        gunluk_yedek_al(app.depo.yol(), gunluk_yedek_klasoru(app.depo.yol()),
                        app.simdi().tarih_metni());
    } catch (const std::exception& hata) {
        // The bells ring on without it; the user and the system's log learn that it failed.
        const QString mesaj = hata_metni("Günlük otomatik yedek alınamadı", hata);
        std::fprintf(stderr, "Velmora Zil: %s\n", mesaj.toUtf8().constData());
        std::fflush(stderr);
        app.uyar("yedek", "Günlük yedek alınamadı", QString(mesaj).replace('\n', ' '));
        return;
    }
    // A copy taken at a later try puts right what the warning said.
    app.uyari_kaldir("yedek");
}

}  // namespace

void yarim_geri_yuklemeyi_tamamla(App& app) {
    try {
        toren_kaydini_tamamla(app.depo, katalog());
    } catch (const std::exception& hata) {
        // The store was restored; only the ceremony sounds' names are behind, and the next start
        // tries again.
        const QString mesaj = hata_metni("Geri yüklenen tören kayıtları yazılamadı", hata);
        std::fprintf(stderr, "Velmora Zil: %s\n", mesaj.toUtf8().constData());
        std::fflush(stderr);
        app.durum_bildir(QString(mesaj).replace('\n', ' '));
    }
}

void otomatik_yedeklemeyi_baslat(App& app) {
    yedek_al(app);
    auto* zamanlayici = new QTimer(&app);
    QObject::connect(zamanlayici, &QTimer::timeout, &app, [&app] { yedek_al(app); });
    zamanlayici->start(YOKLAMA_MS);
}

}  // namespace vz
