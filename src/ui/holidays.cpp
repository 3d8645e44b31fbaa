/*
 * Lets the user add holiday dates with day, month and year pickers and a description, and lists
 * the stored holidays with a delete button on each. Adding and deleting go to the store through
 * islemi_dene and, on success, rebuild the whole list with yenile. Dates are built and stored as
 * YYYY-MM-DD. tarih_oku rejects anything that is not a real calendar date, and tarih_metni turns a
 * stored date into day-first text with its weekday name.
 */
#include "holidays.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <chrono>

#include "config.h"
#include "diyalog.h"

namespace vz {

namespace {

// Builds zero-padded entries such as "01".."31", so picked values already have the two digits
// tarih_oku demands.
QStringList iki_haneli(int ilk, int son) {
    QStringList liste;
    for (int i = ilk; i <= son; ++i) liste << QString("%1").arg(i, 2, 10, QChar('0'));
    return liste;
}

// "YYYY-MM-DD" of a real calendar date, or nothing.
std::optional<std::chrono::year_month_day> tarih_oku(const QString& metin) {
    const QStringList p = metin.split('-');
    // The parts must be exactly four, two and two characters, so "2026-4-23" is refused before any
    // number is read.
    if (p.size() != 3 || p[0].size() != 4 || p[1].size() != 2 || p[2].size() != 2)
        return std::nullopt;
    bool y = false, a = false, g = false;
    const int yil = p[0].toInt(&y), ay = p[1].toInt(&a), gun = p[2].toInt(&g);
    if (!y || !a || !g) return std::nullopt;
    const std::chrono::year_month_day tarih{std::chrono::year{yil},
                                            std::chrono::month{static_cast<unsigned>(ay)},
                                            std::chrono::day{static_cast<unsigned>(gun)}};
    // ok() rejects days past the month's end, so 2026-02-30 gives nothing even though each part
    // parsed.
    if (!tarih.ok()) return std::nullopt;
    return tarih;
}

// "23.04.2026  ·  Perşembe", or the stored text unchanged when it is no date.
QString tarih_metni(const std::string& saklanan) {
    const QString metin = QString::fromStdString(saklanan);
    const auto tarih = tarih_oku(metin);
    if (!tarih) return metin;
    // ISO encoding runs from Monday 1 to Sunday 7, and minus one gives GUN_ADLARI's 0-based index.
    // 2026-04-23 is a Thursday: encoding 4, index 3.
    const std::chrono::weekday hg{std::chrono::sys_days{*tarih}};
    const QStringList p = metin.split('-');
    // The parts are reordered day first from the already validated split, so "2026-04-23" becomes
    // "23.04.2026".
    return QString("%1.%2.%3  ·  %4")
        .arg(p[2], p[1], p[0], QString::fromUtf8(GUN_ADLARI[hg.iso_encoding() - 1]));
}

}  // namespace

TatilSayfa::TatilSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* baslik = baslik_etiket(this, "Tatil Günleri", 24);
    baslik->setContentsMargins(4, 0, 4, 0);
    dizi->addWidget(baslik);
    auto* alt = alt_etiket(
        this, "Eklenen tarihlerde hiçbir zil çalmaz (resmi tatil, hafta sonu etkinliği vb.).");
    alt->setContentsMargins(4, 0, 4, 12);
    dizi->addWidget(alt);

    // Today is read once: the first values and the three years on offer stay until a restart.
    const YerelAn bugun = app.simdi();
    auto* kart = new Kart(this);
    auto* satir = new QHBoxLayout(kart);
    satir->setContentsMargins(14, 12, 14, 12);
    satir->setSpacing(0);
    auto secici = [&](const QStringList& girdiler, int genislik, const QString& gosterilen) {
        auto* s = new TuruncuSecici(kart);
        s->girdileri_ayarla(girdiler);
        s->setFixedWidth(genislik);
        s->metni_ayarla(gosterilen);
        return s;
    };
    auto nokta = [&] {
        auto* n = new QLabel(".", kart);
        n->setContentsMargins(2, 0, 2, 0);
        return n;
    };
    // Day and month start on today, and the year starts on this year.
    gun = secici(iki_haneli(1, 31), 70, QString("%1").arg(bugun.gun, 2, 10, QChar('0')));
    ay = secici(iki_haneli(1, 12), 70, QString("%1").arg(bugun.ay, 2, 10, QChar('0')));
    yil = secici({QString::number(bugun.yil), QString::number(bugun.yil + 1),
                  QString::number(bugun.yil + 2)},
                 90, QString::number(bugun.yil));
    aciklama = new QLineEdit(kart);
    aciklama->setPlaceholderText("Açıklama (örn: Resmi Tatil)");
    aciklama->setFixedHeight(36);
    satir->addWidget(gun);
    satir->addWidget(nokta());
    satir->addWidget(ay);
    satir->addWidget(nokta());
    satir->addWidget(yil);
    satir->addSpacing(10);
    satir->addWidget(aciklama, 1);
    satir->addSpacing(10);
    satir->addWidget(birincil_buton(kart, "+ Ekle", [this] { _ekle(); }, {.genislik = 110}));
    auto* kart_sarmal = new QVBoxLayout();
    kart_sarmal->setContentsMargins(4, 4, 4, 4);
    kart_sarmal->addWidget(kart);
    dizi->addLayout(kart_sarmal);

    const KaydirmaAlani alan = kaydirma_alani(this);
    QScrollArea* kaydirma = alan.alan;
    liste = alan.icerik;
    liste_dizi_ = alan.dizi;
    auto* liste_sarmal = new QVBoxLayout();
    liste_sarmal->setContentsMargins(0, 10, 0, 10);
    liste_sarmal->addWidget(kaydirma);
    dizi->addLayout(liste_sarmal, 1);
}

void TatilSayfa::_ekle() {
    const QString tarih = yil->gosterilen() + "-" + ay->gosterilen() + "-" + gun->gosterilen();
    // The pickers allow any day 01..31 with any month, so 31.04 can be picked. tarih_oku catches
    // it, and only a warning is shown.
    if (!tarih_oku(tarih)) {
        app.diyalog->uyari(this, "Uyarı", "Geçersiz tarih.");
        return;
    }
    // The description is trimmed, so one of only spaces is stored empty and listed as a dash.
    const std::string metin = aciklama->text().trimmed().toStdString();
    // The typed description stays in its entry after a failure, for another try.
    if (!islemi_dene(*app.diyalog, this, "Tatil günü eklenemedi",
                     [&] { app.depo.tatil_ekle(tarih.toStdString(), metin); }))
        return;
    // Runs only after a successful insert: the entry is cleared and the list is rebuilt from the
    // store.
    aciklama->clear();
    yenile();
}

void TatilSayfa::_sil(std::int64_t tid) {
    // On failure the list stays as it was; nothing is rebuilt.
    if (!islemi_dene(*app.diyalog, this, "Tatil günü silinemedi", [&] { app.depo.tatil_sil(tid); }))
        return;
    yenile();
}

void TatilSayfa::yenile() {
    // The list is rebuilt from scratch, so both add and delete use this to show the store's
    // current rows.
    dizi_temizle(liste_dizi_);
    const auto tatiller = app.depo.tatiller();
    if (tatiller.empty()) {
        // The empty note is followed by the same closing stretch that the rows would get.
        auto* bos =
            etiket(liste, "Henüz tatil günü eklenmedi.", yazi(Aile::SegoeUI, 13), TEXT_MUTED);
        bos->setObjectName("tatilBos");
        bos->setAlignment(Qt::AlignCenter);
        bos->setContentsMargins(0, 24, 0, 24);
        liste_dizi_->addWidget(bos);
    }
    for (const Tatil& t : tatiller) {
        auto* sarmal = new QWidget(liste);
        sarmal->setObjectName("tatilSatiri");
        auto* sarmal_dizi = new QVBoxLayout(sarmal);
        sarmal_dizi->setContentsMargins(0, 3, 0, 3);
        auto* kart = new Kart(sarmal);
        sarmal_dizi->addWidget(kart);
        auto* satir = new QHBoxLayout(kart);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(0);
        auto* tarih =
            etiket(kart, tarih_metni(t.tarih), yazi(Aile::SegoeUISemibold, 14), BRAND_ORANGE);
        // The fixed width makes the descriptions start at the same place on every row; the 24
        // covers the label's 12 px left and right margins.
        tarih->setFixedWidth(240 + 24);
        tarih->setContentsMargins(12, 10, 12, 10);
        satir->addWidget(tarih);
        auto* acik =
            etiket(kart, t.aciklama.empty() ? QString("—") : QString::fromStdString(t.aciklama),
                   yazi(Aile::SegoeUI, 13), BRAND_BROWN);
        acik->setContentsMargins(6, 0, 6, 0);
        satir->addWidget(acik, 1);
        satir->addSpacing(10);
        // The id is copied into a local and captured by value, because t refers into the local
        // vector, which is gone by the time the button is clicked.
        const std::int64_t tid = t.id;
        satir->addWidget(kucuk_sil_butonu(kart, 32, [this, tid] { _sil(tid); }));
        satir->addSpacing(10);
        liste_dizi_->addWidget(sarmal);
    }
    // The stretch keeps the rows at the top when they do not fill the area.
    liste_dizi_->addStretch(1);
}

}  // namespace vz
