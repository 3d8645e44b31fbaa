/*
 * Builds the ring history dialog and the outcome texts that other pages share. The constructor
 * lays out a card with a heading row and a scrolling list, then calls yenile, which reads the last
 * GUN days from the store into kayitlar and rebuilds the list: one date heading per run of
 * same-day records, then one row per record. The heading row and every row use the same column
 * widths and spacing, so the headings stay over their columns. _disa_aktar writes the kayitlar of
 * the last yenile, so the file holds exactly what the list shows.
 */
#include "sayfalar/gecmis.h"

#include <QDir>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <chrono>
#include <cstdio>

#include "kit/kit.h"
#include "ortak/sabitler.h"

namespace vz {

namespace {

QString q(const std::string& metin) { return QString::fromStdString(metin); }

// Widths of the list's columns, shared by the heading and the rows so they line up.
constexpr int SAAT_GENISLIGI = 52;
constexpr int SES_GENISLIGI = 150;
constexpr int SEVIYE_GENISLIGI = 48;
constexpr int SONUC_GENISLIGI = 240;
// Between the card's border and the list, for the rows and their headings alike.
constexpr int LISTE_KENARI = 10;

// A shortening label of a fixed column: its own policy lets a layout squeeze it to nothing.
void sabit_genislik(KisaltanEtiket* e, int genislik) {
    e->setFixedWidth(genislik);
    e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// "YYYY-MM-DD" of the day `gun` days before the reading's date.
std::string gun_once(const YerelAn& an, int gun) {
    using namespace std::chrono;
    // Works on whole days, so going back crosses month and year ends. For example, a reading of
    // 2026-03-02 with gun 6 gives 2026-02-24.
    const sys_days bugun{year{an.yil} / month{static_cast<unsigned>(an.ay)} /
                         day{static_cast<unsigned>(an.gun)}};
    const year_month_day ilk{bugun - days{gun}};
    // Sixteen bytes hold the ten characters of "YYYY-MM-DD" and the terminating null.
    char metin[16];
    std::snprintf(metin, sizeof metin, "%04d-%02u-%02u", static_cast<int>(ilk.year()),
                  static_cast<unsigned>(ilk.month()), static_cast<unsigned>(ilk.day()));
    return metin;
}

// "2026-12-14" as "14.12.2026 — Pazartesi"; any other text stays as it is.
QString gun_basligi(const std::string& tarih) {
    // Only ten-character text with three numeric fields is reformatted; "2026-12-14" parses to yil
    // 2026, ay 12, gun 14. Anything else, such as an empty date, is shown unchanged.
    int yil = 0, ay = 0, gun = 0;
    if (tarih.size() != 10 || std::sscanf(tarih.c_str(), "%4d-%2d-%2d", &yil, &ay, &gun) != 3)
        return q(tarih);
    // The hour and minute do not affect the weekday; only haftanin_gunu is read from this reading.
    const YerelAn an = yerel_an_olustur(yil, ay, gun, 12, 0);
    return QString("%1.%2.%3 — %4")
        .arg(gun, 2, 10, QChar('0'))
        .arg(ay, 2, 10, QChar('0'))
        .arg(yil)
        .arg(QString::fromUtf8(GUN_ADLARI[static_cast<size_t>(an.haftanin_gunu)]));
}

// The colour of an outcome's text: calm for the bells that were heard, red for the others.
const char* sonuc_rengi(ZilDurumu durum) {
    // Any value not named here, as well as Calinamadi and Kacirildi, falls through to WARN_RED.
    switch (durum) {
        case ZilDurumu::Calindi:
            return OK_GREEN;
        case ZilDurumu::Yedekle:
            return BRAND_ORANGE_DARK;
        case ZilDurumu::Susturuldu:
        case ZilDurumu::Birlesti:
            return TEXT_MUTED;
        case ZilDurumu::Calinamadi:
        case ZilDurumu::Kacirildi:
            break;
    }
    return WARN_RED;
}

// What the user is told when the file could not be written: the likely cause and what to do.
QString yazma_nedeni(QFileDevice::FileError hata) {
    // Open and permission errors point at the folder; every other failure gets the disk-space
    // message.
    if (hata == QFileDevice::OpenError || hata == QFileDevice::PermissionsError)
        return "Seçilen klasöre yazılamıyor: klasör salt okunur ya da yazma izniniz yok. Başka bir "
               "klasör seçip yeniden deneyin.";
    return "Dosya diske yazılamadı: disk dolu olabilir. Diskte yer açıp ya da başka bir yere "
           "kaydedip yeniden deneyin.";
}

}  // namespace

QString sonuc_metni(ZilDurumu durum, const std::string& neden) {
    const QString metin = q(durum_metni(durum));
    // An outcome with no reason stays alone, as in "Çalındı"; otherwise the reason follows ": ".
    return neden.empty() ? metin : metin + ": " + q(neden);
}

QString sonuc_metni(const ZilSonucu& sonuc) {
    std::string neden = neden_metni(sonuc.neden);
    // KACIRMA_NEDENI is used only for a missed bell whose own reason maps to empty text. Every
    // other outcome keeps an empty reason as it is.
    if (neden.empty() && sonuc.durum == ZilDurumu::Kacirildi) neden = KACIRMA_NEDENI;
    return sonuc_metni(sonuc.durum, neden);
}

bool duyulmadi(ZilDurumu durum) {
    // These are the two states that sonuc_rengi paints red, so the row's text colour and its
    // outcome colour agree.
    return durum == ZilDurumu::Calinamadi || durum == ZilDurumu::Kacirildi;
}

GecmisDiyalogu::GecmisDiyalogu(QWidget* parent, SayfaBaglami& app_) : QDialog(parent), app(app_) {
    setWindowTitle("Zil Geçmişi");
    setObjectName("gecmisPenceresi");
    // The window's own beige, as the main window has it, in the light and the dark appearance.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("QDialog#gecmisPenceresi { background: %1; }").arg(renk(PAGE_BG)));
    resize(780, 520);
    setMinimumSize(640, 400);

    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(24, 20, 24, 20);
    dizi->setSpacing(0);
    dizi->addWidget(baslik_etiket(this, "Zil Geçmişi"));
    dizi->addSpacing(2);
    auto* aciklama =
        alt_etiket(this, QString("Son %1 günün zilleri, en yenisi en üstte. Çalınamayan ve "
                                 "kaçırılan ziller kırmızıyla gösterilir.")
                             .arg(GUN));
    aciklama->setWordWrap(true);
    dizi->addWidget(aciklama);
    dizi->addSpacing(12);

    auto* kart = new Kart(this);
    auto* kart_dizi = new QVBoxLayout(kart);
    kart_dizi->setContentsMargins(0, 0, 0, 0);
    kart_dizi->setSpacing(0);
    auto* baslik_satiri = new QWidget(kart);
    auto* basliklar = new QHBoxLayout(baslik_satiri);
    basliklar->setSpacing(8);
    // A width of 0 gives the column a stretch of 1 and no fixed width, matching the stretching
    // name label in satir_ekle. Every other column gets the same fixed width as the rows.
    auto baslik = [&](const QString& metin, int genislik) {
        auto* e = etiket(baslik_satiri, metin, yazi(Aile::SegoeUISemibold, 12), TEXT_MUTED);
        if (genislik > 0) e->setFixedWidth(genislik);
        basliklar->addWidget(e, genislik > 0 ? 0 : 1);
    };
    baslik("Saat", SAAT_GENISLIGI);
    baslik("Zil", 0);
    baslik("Ses", SES_GENISLIGI);
    baslik("Seviye", SEVIYE_GENISLIGI);
    baslik("Sonuç", SONUC_GENISLIGI);
    kart_dizi->addWidget(baslik_satiri);
    auto* cizgi = new QFrame(kart);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QString("background: %1; border: none;").arg(renk(CARD_BORDER)));
    kart_dizi->addWidget(cizgi);

    const KaydirmaAlani alan = kaydirma_alani(kart);
    // With no horizontal scrolling, a narrow window shortens the labels of the rows instead of
    // letting them run off to the side.
    alan.alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste = alan.icerik;
    liste_dizi_ = alan.dizi;
    auto* sarmal = new QVBoxLayout();
    sarmal->setContentsMargins(LISTE_KENARI, 4, LISTE_KENARI, 10);
    sarmal->addWidget(alan.alan);
    // The headings stand over the rows: the list's margins, and on the right the scroll bar's
    // width while the list scrolls.
    QScrollBar* cubuk = alan.alan->verticalScrollBar();
    auto hizala = [basliklar, cubuk] {
        const int sag = LISTE_KENARI + (cubuk->maximum() > 0 ? cubuk->sizeHint().width() : 0);
        basliklar->setContentsMargins(LISTE_KENARI, 12, sag, 8);
    };
    connect(cubuk, &QScrollBar::rangeChanged, this, hizala);
    // Runs once before any rows exist. The scroll bar's maximum is then 0, so both side margins
    // are LISTE_KENARI until rangeChanged reports a list longer than the view.
    hizala();
    kart_dizi->addLayout(sarmal, 1);
    dizi->addWidget(kart, 1);
    dizi->addSpacing(14);

    auto* dugmeler = new QHBoxLayout();
    dugmeler->setSpacing(8);
    dugmeler->addStretch(1);
    aktar_btn = birincil_buton(this, "CSV olarak dışa aktar", [this] { _disa_aktar(); });
    aktar_btn->setToolTip(
        "Zil geçmişini Excel gibi tablo programlarında açılacak bir dosyaya yazar. =, +, -, @ "
        "ya da sekmeyle başlayan hücrelerin başına ' eklenir; tablo programı onları formül "
        "olarak çalıştırmaz.");
    kapat_btn = ikincil_buton(this, "Kapat", [this] { reject(); }, {.genislik = 90});
    dugmeler->addWidget(aktar_btn);
    dugmeler->addWidget(kapat_btn);
    dizi->addLayout(dugmeler);

    // yenile must run after aktar_btn exists, because it sets the button's enabled state.
    yenile();
}

void GecmisDiyalogu::yenile() {
    // The first date is GUN - 1 days back, so today counts as one of the GUN days. With GUN 7 on
    // 2026-03-02, this gives 2026-02-24.
    const std::string ilk = gun_once(app.simdi(), GUN - 1);
    // Cleared before the read, so a failed read shows the empty message and disables export
    // instead of keeping the previous records.
    kayitlar.clear();
    try {
        kayitlar = app.depo.gecmis(ilk);
    } catch (const std::exception& hata) {
        app.diyalog->hata(this, "Hata", hata_metni("Zil geçmişi okunamadı", hata));
    }

    // All earlier rows, headings and the trailing stretch are removed before refilling, so
    // repeated calls do not stack lists.
    dizi_temizle(liste_dizi_);
    std::string gun;
    for (const CalmaKaydi& kayit : kayitlar) {
        // The date is the text before the first space. A zaman with no space is taken whole.
        const std::string tarih = kayit.zaman.substr(0, kayit.zaman.find(' '));
        // A heading is added whenever the date differs from the previous record's. Consecutive
        // records of one day share a heading, and a date that reappears later gets a second one.
        if (tarih != gun) {
            auto* baslik =
                etiket(liste, gun_basligi(tarih), yazi(Aile::SegoeUISemibold, 13), BRAND_BROWN);
            baslik->setObjectName("gecmisGunu");
            // The first heading sits close to the column headings, and each later day is set apart
            // by a larger gap.
            baslik->setContentsMargins(0, gun.empty() ? 4 : 14, 0, 4);
            liste_dizi_->addWidget(baslik);
            gun = tarih;
        }
        satir_ekle(kayit);
    }
    if (kayitlar.empty()) {
        auto* bos = etiket(liste, QString("Son %1 günde kayıtlı zil yok.").arg(GUN),
                           yazi(Aile::SegoeUI, 12), TEXT_MUTED);
        bos->setObjectName("gecmisBos");
        bos->setContentsMargins(0, 20, 0, 20);
        liste_dizi_->addWidget(bos);
    }
    // The stretch keeps the rows packed at the top when they do not fill the view.
    liste_dizi_->addStretch(1);
    // There is nothing to export when no records were read, or when the read failed.
    aktar_btn->setEnabled(!kayitlar.empty());
}

void GecmisDiyalogu::satir_ekle(const CalmaKaydi& kayit) {
    const bool kirmizi = duyulmadi(kayit.durum);
    auto* satir = new QWidget(liste);
    satir->setObjectName("gecmisSatiri");
    auto* yatay = new QHBoxLayout(satir);
    yatay->setContentsMargins(0, 3, 0, 3);
    yatay->setSpacing(8);

    const size_t bosluk = kayit.zaman.find(' ');
    // The time is the text after the first space. Without a space, the column stays empty.
    const QString saat_metni =
        bosluk == std::string::npos ? QString() : q(kayit.zaman.substr(bosluk + 1));
    auto* saat = etiket(satir, saat_metni, yazi(Aile::SegoeUISemibold, 14),
                        kirmizi ? WARN_RED : BRAND_ORANGE);
    saat->setFixedWidth(SAAT_GENISLIGI);
    auto* ad = new KisaltanEtiket(satir, q(kayit.etiket), yazi(Aile::SegoeUI, 13),
                                  kirmizi ? WARN_RED : BRAND_BROWN);
    // A missed bell played nothing: no sound and no level to show.
    auto* ses = new KisaltanEtiket(satir, kayit.ses.empty() ? QString("—") : q(kayit.ses),
                                   yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    sabit_genislik(ses, SES_GENISLIGI);
    // Missed, silenced and merged bells show a dash; every other outcome shows the stored level,
    // for example "80%".
    auto* seviye =
        etiket(satir,
               kayit.durum == ZilDurumu::Kacirildi || kayit.durum == ZilDurumu::Susturuldu ||
                       kayit.durum == ZilDurumu::Birlesti
                   ? QString("—")
                   : QString("%1%").arg(kayit.seviye),
               yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    seviye->setFixedWidth(SEVIYE_GENISLIGI);
    auto* sonuc = new KisaltanEtiket(satir, sonuc_metni(kayit.durum, kayit.neden),
                                     yazi(Aile::SegoeUISemibold, 12), sonuc_rengi(kayit.durum), 2);
    sabit_genislik(sonuc, SONUC_GENISLIGI);
    // Each pointer is cast to QLabel* so the initializer list has one element type.
    for (QLabel* e : {static_cast<QLabel*>(saat), static_cast<QLabel*>(ad),
                      static_cast<QLabel*>(ses), seviye, static_cast<QLabel*>(sonuc)})
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    saat->setObjectName("gecmisSaat");
    ad->setObjectName("gecmisZil");
    ses->setObjectName("gecmisSes");
    seviye->setObjectName("gecmisSeviye");
    sonuc->setObjectName("gecmisSonuc");
    yatay->addWidget(saat);
    // Only the name takes a stretch, like the "Zil" heading, so it absorbs any width left over by
    // the fixed columns.
    yatay->addWidget(ad, 1);
    yatay->addWidget(ses);
    yatay->addWidget(seviye);
    yatay->addWidget(sonuc);
    liste_dizi_->addWidget(satir);
}

void GecmisDiyalogu::_disa_aktar() {
    const QString yol = app.diyalog->kaydetme_yolu(
        this, "Zil geçmişini kaydet", q("zil_gecmisi_" + app.simdi().tarih_metni() + ".csv"),
        {"CSV dosyaları (*.csv)", "Tüm dosyalar (*.*)"});
    // An empty path means the user cancelled the save dialog.
    if (yol.isEmpty()) return;

    // Written beside the target and put in its place only when whole: a failure leaves no
    // half-written file, and an older file of that name stays as it was. Unbuffered, because
    // QSaveFile's commit reports success even when flushing its buffer failed (a full disk), and
    // would put an empty file in place.
    const std::string csv = gecmis_csv(kayitlar);
    QSaveFile dosya(yol);
    // The steps short-circuit: nothing is written if open fails, and commit is skipped when fewer
    // bytes than csv.size() were written. A QSaveFile that is never committed does not replace the
    // target.
    const bool yazildi = dosya.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         dosya.write(csv.data(), static_cast<qint64>(csv.size())) ==
                             static_cast<qint64>(csv.size()) &&
                         dosya.commit();
    if (!yazildi) {
        app.diyalog->hata(this, "Hata",
                          QString("Zil geçmişi kaydedilemedi:\n%1\n(%2)")
                              .arg(yazma_nedeni(dosya.error()), dosya.errorString()));
        return;
    }
    app.durum_bildir("Zil geçmişi kaydedildi");
    app.diyalog->bilgi(this, "Tamam",
                       QString("Zil geçmişi kaydedildi:\n%1").arg(QDir::toNativeSeparators(yol)));
}

}  // namespace vz
