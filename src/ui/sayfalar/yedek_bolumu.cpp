/*
 * Builds the backup card and runs its two actions. _yedekle asks for a path, gathers the store and
 * the catalog into a Yedek, writes it, and shows ozet of what was written. _geri_yukle reads a
 * file and later applies it, each step through arka_planda. arka_planda runs the work on a thread
 * of its own while a nested event loop keeps the progress window responsive. Cancelling reaches
 * the work through a shared atomic flag and comes back as IptalEdildi. Between reading and
 * applying, a confirmation lists the contents, the missing sound files and what stays on this
 * computer.
 */
#include "sayfalar/yedek_bolumu.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <map>
#include <thread>
#include <tuple>

#include "depo/gunluk_yedek.h"
#include "depo/yedek.h"
#include "kit/diyalog.h"
#include "kit/kit.h"
#include "ses/ses_katalogu.h"
#include "sistem/yollar.h"

namespace fs = std::filesystem;

namespace vz {

namespace {

// A restore this quick shows no progress window at all.
constexpr int ILERLEME_GECIKMESI_MS = 300;

// Shown in the status line for a cancelled read and for a cancelled apply alike.
const QString IPTAL_METNI = "Geri yükleme iptal edildi; mevcut verileriniz değiştirilmedi.";

// What a restore leaves alone: settings of this computer and of its moment.
const QString BILGISAYARDA_KALANLAR =
    "Ses çıkışı, açılışta otomatik başlatma, zillerin duraklatılmış olması ve süren bir tatbikat "
    "bu bilgisayarda olduğu gibi kalır.";

const QStringList YEDEK_SUZGECLERI{
    QString("Velmora Zil yedeği (*%1)").arg(QString::fromLatin1(YEDEK_UZANTISI)),
    "Tüm dosyalar (*.*)"};

fs::path yol_al(const QString& metin) { return fs::path(metin.toStdU16String()); }

QString yol_yazisi(const fs::path& yol) { return QString::fromStdString(yol_metni(yol)); }

// Each plan's bells under its own name, in the order the pages list the plans; assignments, exam
// mode periods and announcements only when the file holds some.
QString ozet(const Yedek& y) {
    // Bells are counted per plan key first. A plan with no bells reads 0, because operator[]
    // inserts a zero.
    std::map<std::string, int> zil_sayisi;
    for (const Zil& z : y.depo.ziller) ++zil_sayisi[z.kapsam];
    std::vector<Plan> planlar = y.depo.planlar;
    // Ordered by (sira, anahtar), the order the pages use; the stable sort keeps file order for
    // equal pairs.
    std::ranges::stable_sort(planlar, [](const Plan& a, const Plan& b) {
        return std::tie(a.sira, a.anahtar) < std::tie(b.sira, b.anahtar);
    });
    QStringList satirlar{QString("• Ayarlar: %1").arg(y.depo.ayarlar.size())};
    // One pass of arg, so a "%1" in a plan's name stays as typed.
    for (const Plan& p : planlar)
        satirlar << QString("• %1: %2 zil")
                        .arg(QString::fromStdString(p.ad), QString::number(zil_sayisi[p.anahtar]));
    satirlar << QString("• Tatiller: %1").arg(y.depo.tatiller.size());
    // Optional lines are left out when their count is 0, so a missing announcement list and an
    // empty one read the same.
    const auto varsa = [&satirlar](const char* bicim, size_t sayi) {
        if (sayi > 0) satirlar << QString(bicim).arg(sayi);
    };
    varsa("• Plan takvimi: %1 atama", y.depo.atamalar.size());
    varsa("• Sınav modu dönemleri: %1", y.depo.pencereler.size());
    varsa("• Anonslar: %1", y.depo.anonslar ? y.depo.anonslar->size() : 0);
    satirlar << QString("• Kendi sesleriniz: %1").arg(y.kendi_sesler.size())
             << QString("• Tören kayıtları: %1").arg(y.toren_kaydi.size());
    return satirlar.join('\n');
}

QString adlar(const std::vector<std::string>& liste) {
    QStringList q;
    for (const std::string& ad : liste) q << QString::fromStdString(ad);
    return q.join(", ");
}

}  // namespace

YedekBolumu::YedekBolumu(QWidget* parent, SayfaBaglami& app_, std::function<void()> geri_yuklendi)
    : QWidget(parent), app(app_), geri_yuklendi_(std::move(geri_yuklendi)) {
    auto* sarmal = new QVBoxLayout(this);
    sarmal->setContentsMargins(0, 6, 0, 6);
    auto* kart = new Kart(this);
    sarmal->addWidget(kart);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(18, 0, 18, 0);
    k->setSpacing(0);
    auto* baslik = baslik_etiket(kart, "Yedekleme", 16);
    baslik->setContentsMargins(0, 14, 0, 8);
    k->addWidget(baslik);
    auto* aciklama = alt_etiket(
        kart,
        "Ayarlar (teneffüs müziği ve saat denetimi dahil), bütün planlar ve zilleri, plan "
        "takvimi, sınav modu dönemleri, tatiller, anonslar, kendi seslerinizin adları ve tören "
        "kayıtları tek dosyaya yazılır. Ses dosyalarının kendisi yedeğe girmez; bu bilgisayara "
        "özgü olanlar da girmez: ses çıkışı, açılışta otomatik başlatma, zillerin duraklatılmış "
        "olması ve süren bir tatbikat.");
    aciklama->setWordWrap(true);
    k->addWidget(aciklama);
    k->addSpacing(10);
    auto* satir = new QHBoxLayout();
    satir->setSpacing(8);
    satir->addWidget(birincil_buton(kart, "Yedekle", [this] { _yedekle(); }, {.genislik = 140}));
    satir->addWidget(
        ikincil_buton(kart, "Geri Yükle", [this] { _geri_yukle(); }, {.genislik = 140}));
    satir->addStretch(1);
    k->addLayout(satir);
    k->addSpacing(10);
    // Names the number of daily copies kept and the folder worked out from the store's own path.
    otomatik_etiket = alt_etiket(
        kart, QString("Veritabanı her gün ilk açılışta kendiliğinden yedeklenir; son %1 günün "
                      "yedeği burada saklanır: %2")
                  .arg(GUNLUK_YEDEK_SAYISI)
                  .arg(yol_yazisi(gunluk_yedek_klasoru(app.depo.yol()))));
    otomatik_etiket->setWordWrap(true);
    otomatik_etiket->setTextInteractionFlags(Qt::TextSelectableByMouse);
    k->addWidget(otomatik_etiket);
    k->addSpacing(14);
}

void YedekBolumu::_yedekle() {
    // One moment feeds both the suggested file name and the timestamp stored in the backup, so the
    // two agree.
    const YerelAn an = app.simdi();
    const QString onerilen =
        QString("velmora-zil-yedek-%1%2")
            .arg(QString::fromStdString(an.tarih_metni()), QString::fromLatin1(YEDEK_UZANTISI));
    QString secilen = app.diyalog->kaydetme_yolu(this, "Yedekle", onerilen, YEDEK_SUZGECLERI);
    if (secilen.isEmpty()) return;
    fs::path yol = yol_al(secilen);
    // A name typed without an extension gets YEDEK_UZANTISI; a name with any other extension is
    // kept as typed.
    if (!yol.has_extension()) yol += YEDEK_UZANTISI;
    Yedek yedek;
    // Gathering and writing share one attempt: a throw in either leaves oldu false, and no message
    // below is shown.
    const bool oldu = islemi_dene(*app.diyalog, this, "Yedek alınamadı", [&] {
        yedek = yedek_topla(app.depo, katalog(), an.tarih_metni() + " " + an.saat_metni());
        yedek_dosyasi_yaz(yol, yedek);
    });
    if (!oldu) return;
    app.durum_bildir("Yedek kaydedildi.");
    // ozet reads the Yedek that was written, not the live store.
    app.diyalog->bilgi(this, "Tamam",
                       QString("Yedek kaydedildi:\n%1\n\n%2").arg(yol_yazisi(yol), ozet(yedek)));
}

void YedekBolumu::arka_planda(const QString& metin,
                              const std::function<void(std::atomic<bool>& iptal)>& is) {
    std::atomic<bool> iptal{false};
    std::exception_ptr hata;
    // A range of 0 to 0 makes the dialog a busy indicator with no percentage.
    QProgressDialog pencere(metin, "İptal", 0, 0, this);
    pencere.setWindowTitle("Geri Yükle");
    // The program's own light look, like the calendar's reading window.
    acik_pencere_bicimi(&pencere, "yedekIlerleme");
    pencere.setMinimumWidth(400);
    pencere.setWindowModality(Qt::WindowModal);
    // At its first value the window starts counting towards showing itself.
    pencere.setValue(0);
    pencere.setMinimumDuration(ILERLEME_GECIKMESI_MS);
    // Without these, reaching the maximum would reset or hide the window by itself; here it lives
    // exactly as long as this call.
    pencere.setAutoReset(false);
    pencere.setAutoClose(false);
    // İptal only raises the flag. The work has to check the flag and stop itself, so the wait
    // below ends only when the thread returns.
    connect(&pencere, &QProgressDialog::canceled, this, [&iptal] { iptal = true; });
    // A local event loop keeps the GUI painting and answering İptal while this call waits.
    QEventLoop dongu;
    ilerleme = &pencere;
    // The thread captures locals by reference; the join below keeps every one of them alive until
    // the thread has finished.
    std::thread is_parcacigi([&] {
        try {
            is(iptal);
        } catch (...) {
            // Any exception is stored here and rethrown on the calling thread after the join, so
            // callers catch it as if the work ran inline.
            hata = std::current_exception();
        }
        // Queued, so quit reaches the loop through its event queue; a quit posted before exec
        // starts waits there and still ends the loop.
        QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dongu.exec();
    is_parcacigi.join();
    // Cleared before a possible rethrow; pencere is destroyed when this call returns.
    ilerleme = nullptr;
    if (hata) std::rethrow_exception(hata);
}

void YedekBolumu::_geri_yukle() {
    const QString secilen = app.diyalog->dosya_ac(this, "Geri Yükle", YEDEK_SUZGECLERI);
    if (secilen.isEmpty()) return;
    Yedek yedek;
    try {
        // The reader gets a pointer to the flag, so İptal can stop it partway through.
        arka_planda("Yedek okunuyor…", [&](std::atomic<bool>& iptal) {
            yedek = yedek_dosyasi_oku(yol_al(secilen), &iptal);
        });
    } catch (const IptalEdildi&) {
        // A cancelled read changes nothing, so it only notes this in the status line instead of
        // warning.
        app.durum_bildir(IPTAL_METNI);
        return;
    } catch (const std::exception& hata) {
        // A backup's own faults, or one too large for this computer's memory.
        app.diyalog->uyari(this, "Uyarı",
                           QString("Yedek geri yüklenemedi:\n%1\n\nMevcut verileriniz "
                                   "değiştirilmedi.")
                               .arg(QString::fromUtf8(hata.what())));
        return;
    }
    // The question is built from the Yedek just read: its date and ozet, then any missing sounds,
    // then what stays on this computer.
    QString soru = QString("Bu yedek %1 tarihinde alınmış ve şunları içeriyor:\n%2\n\n")
                       .arg(QString::fromStdString(yedek.tarih), ozet(yedek));
    // Sound files the backup names but this computer lacks.
    const std::vector<std::string> eksik = bulunmayan_sesler(yedek);
    if (!eksik.empty())
        soru += QString(
                    "Bu seslerin dosyaları bu bilgisayarda yok: %1. Bu seslerle çalacak zil "
                    "türleri varsayılan sesleriyle çalar; dosyaları 'Zil Sesleri' ve 'Tören' "
                    "ekranlarından yeniden ekleyebilirsiniz.\n\n")
                    .arg(adlar(eksik));
    soru += BILGISAYARDA_KALANLAR;
    // A file from before announcements leaves the stored ones as they are.
    if (yedek.depo.anonslar)
        soru +=
            "\n\nMevcut ayarlarınız, planlarınız ve zilleri, plan takviminiz, sınav modu "
            "dönemleriniz, tatilleriniz ve anonslarınız bunlarla değiştirilsin mi?";
    else
        soru +=
            " Bu yedek anonslardan önceki bir sürümle alınmış; anonslarınız da olduğu gibi "
            "kalır.\n\nMevcut ayarlarınız, planlarınız ve zilleri, plan takviminiz, sınav "
            "modu dönemleriniz ve tatilleriniz bunlarla değiştirilsin mi?";
    // Declining leaves everything as it was, since nothing has been written yet.
    if (!app.diyalog->soru(this, "Geri Yükle", soru)) return;

    QString uyari;
    bool iptal_edildi = false;
    // The inner handlers turn a cancel and a ceremony-name failure into local flags. For those two
    // cases oldu stays true, and islemi_dene handles only the other failures.
    const bool oldu = islemi_dene(*app.diyalog, this, "Yedek geri yüklenemedi", [&] {
        try {
            arka_planda("Yedek geri yükleniyor…", [&](std::atomic<bool>& iptal) {
                // yedegi_uygula checks the flag through this callback.
                yedegi_uygula(app.depo, katalog(), yedek, [&iptal] { return iptal.load(); });
            });
        } catch (const IptalEdildi&) {
            iptal_edildi = true;
        } catch (const TorenKaydiYazilamadi& hata) {
            // The store holds the restore; only the names of the ceremony sounds are behind.
            uyari = QString(
                        "Yedek geri yüklendi, ancak tören seslerinin adları yazılamadı:\n%1\n\n"
                        "Program bir sonraki açılışında yeniden deneyecek.")
                        .arg(QString::fromUtf8(hata.what()));
        }
    });
    if (!oldu) return;
    if (iptal_edildi) {
        app.durum_bildir(IPTAL_METNI);
        return;
    }
    // Runs after a ceremony-name failure as well, because the store already holds the restore.
    if (geri_yuklendi_) geri_yuklendi_();
    app.durum_bildir("Yedek geri yüklendi.");
    if (uyari.isEmpty())
        app.diyalog->bilgi(this, "Tamam", "Yedek geri yüklendi.");
    else
        app.diyalog->uyari(this, "Uyarı", uyari);
}

}  // namespace vz
