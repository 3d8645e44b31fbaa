#include "acilis.h"

#include <cstdio>

#include <system_error>

#include "konsol.h"
#include "ortak/hata.h"
#include "otomatik_yedek.h"
#include "sistem/otomatik_baslatma.h"
#include "sistem/yollar.h"
#include "zamanlama/tatbikat.h"

namespace vz {

namespace {

QString yol_yazisi(const std::filesystem::path& yol) {
    return QString::fromStdString(yol_metni(yol));
}

// The failure's own text, often the database's English, after the Turkish.
QString kendi_metni(const std::exception& hata) {
    return dynamic_cast<const std::system_error*>(&hata) ? QString::fromLocal8Bit(hata.what())
                                                         : QString::fromUtf8(hata.what());
}

constexpr const char* YENIDEN = "sonra Velmora Zil'i yeniden başlatın.";

QString klasor_hatasi(const std::exception& hata) {
    const auto* dosya_hatasi = dynamic_cast<const std::filesystem::filesystem_error*>(&hata);
    const QString klasor = dosya_hatasi ? yol_yazisi(dosya_hatasi->path1()) : QString();
    return QString(
               "Veri klasörü oluşturulamadı:\n%1\n\nKlasörün bulunacağı yere yazma izniniz "
               "olduğundan ve diskte yer bulunduğundan emin olun, %2\n\n(%3)")
        .arg(klasor, YENIDEN, kendi_metni(hata));
}

// For a file that cannot be used as it is: it was left alone, and what to do with it.
QString dokunulmadi(const char* ne_yapin) {
    return QString(
               "Dosyaya dokunulmadı. %1, %2 Dosya yerinde olmazsa Velmora Zil yeni, boş bir "
               "veritabanı oluşturur.")
        .arg(QString::fromUtf8(ne_yapin), YENIDEN);
}

}  // namespace

QString acilis_hatasi(const std::exception& hata, const std::filesystem::path& db) {
    const QString dosya = yol_yazisi(db);
    const QString klasor = yol_yazisi(db.parent_path());
    QString ne, yapin;
    switch (hata_turu(hata)) {
        case HataTuru::Kilitli:
            ne = "Veritabanı başka bir program tarafından kullanılıyor:";
            yapin = QString("Velmora Zil'in başka bir kopyası açıksa onu kapatın, %1").arg(YENIDEN);
            break;
        case HataTuru::VeritabaniDegil:
            ne = "Bu dosya bir Velmora Zil veritabanı değil ya da okunamayacak kadar bozuk:";
            yapin = dokunulmadi("Onu başka bir klasöre taşıyın ya da yedeğinizi geri koyun");
            break;
        case HataTuru::Hasarli:
            ne = "Veritabanı hasarlı:";
            yapin = dokunulmadi("Yedeğinizi geri koyun ya da dosyayı başka bir klasöre taşıyın");
            break;
        case HataTuru::DiskDolu:
        case HataTuru::GirdiCikti:
            ne = "Veritabanına yazılamıyor:";
            yapin = QString("Disk dolu olabilir. Diskte yer açın, %1").arg(YENIDEN);
            break;
        case HataTuru::SaltOkunur:
            ne = "Veritabanı açılamadı ya da yazılamıyor:";
            yapin = QString(
                        "Veri klasörünün (%1) ve dosyanın salt okunur olmadığından, yazma izniniz "
                        "olduğundan emin olun, %2")
                        .arg(klasor, YENIDEN);
            break;
        default:
            ne = "Velmora Zil başlatılamadı; veritabanı kullanılırken bir hata oluştu:";
            yapin = QString("Veri klasörünü (%1) ve dosyayı denetleyin, %2").arg(klasor, YENIDEN);
            // An unknown cause: the database's own words are all there is to go on.
            return QString("%1\n%2\n\n%3\n\n(%4)").arg(ne, dosya, yapin, kendi_metni(hata));
    }
    // A known cause is said in Turkish only; the database's English goes to the log.
    std::fprintf(stderr, "Velmora Zil: %s\n", kendi_metni(hata).toUtf8().constData());
    return QString("%1\n%2\n\n%3").arg(ne, dosya, yapin);
}

namespace {

// The box for the person at the screen, the same words on the error output for the system's log.
void bildir(Diyaloglar& diyalog, const QString& mesaj) {
    std::fprintf(stderr, "Velmora Zil: %s\n", mesaj.toUtf8().constData());
    std::fflush(stderr);
    diyalog.hata(nullptr, "Hata", mesaj);
}

// A start-up registration left naming another path (the program was moved, or an update
// installed it elsewhere) would start nothing at the next login: it is written again for this
// copy, and the settings page says so once.
void baslangic_kaydini_onar(App& app) {
    const baslangic::KayitOnarimi sonuc = baslangic::onar();
    QString not_;
    if (sonuc.durum == baslangic::KayitDurumu::Onarildi)
        not_ = QString(
                   "Açılışta başlatma kaydı başka bir yeri gösteriyordu (%1); bu kopyayı "
                   "başlatacak biçimde düzeltildi.")
                   .arg(QString::fromStdString(sonuc.eski));
    else if (sonuc.durum == baslangic::KayitDurumu::Onarilamadi)
        not_ = QString(
                   "Açılışta başlatma kaydı başka bir yeri gösteriyor (%1) ve düzeltilemedi: "
                   "program bir sonraki açılışta kendiliğinden başlamayabilir. Otomatik "
                   "başlatmayı kapatıp yeniden açın ve 'Kaydet'e basın.")
                   .arg(QString::fromStdString(sonuc.eski));
    if (not_.isEmpty()) return;
    std::fprintf(stderr, "Velmora Zil: %s\n", not_.toUtf8().constData());
    try {
        app.depo.ayar_kaydet(BASLANGIC_NOTU_AYARI, not_.toStdString());
    } catch (const std::exception&) {
        // The status line below still tells it.
    }
    app.durum_bildir(not_);
}

}  // namespace

bool veri_klasorunu_hazirla(AppOrtami& ortam, Diyaloglar& diyalog) {
    if (!ortam.db_yolu.empty()) return true;
    try {
        // Made here, on every start, so a folder that cannot be made is reported; the paths
        // computed from it stay fixed for the rest of the run.
        veri_dizini();
        ortam.db_yolu = DB_YOLU();
        return true;
    } catch (const std::exception& hata) {
        bildir(diyalog, klasor_hatasi(hata));
        return false;
    }
}

std::optional<int> baska_kopya(TekKopya& kopya, Diyaloglar& diyalog) {
    switch (kopya.baslat()) {
        case TekKopya::Sonuc::Ilk:
            return std::nullopt;
        case TekKopya::Sonuc::OtekiGosterdi:
            return 0;
        case TekKopya::Sonuc::BaskaOturumda:
            diyalog.bilgi(nullptr, "Velmora Zil",
                          "Velmora Zil bu bilgisayarda başka bir kullanıcı oturumunda çalışıyor; "
                          "ziller oradan çalıyor.\n\nBu oturumda ayrıca açılmadı: iki kopya her "
                          "zili iki kez çalardı.");
            return 0;
        case TekKopya::Sonuc::BuOturumda:
            diyalog.bilgi(nullptr, "Velmora Zil",
                          "Velmora Zil bu oturumda başka bir veri klasörüyle zaten çalışıyor; "
                          "ziller oradan çalıyor.\n\nİki kopya her zili iki kez çalacağı için bu "
                          "kopya açılmadı.");
            return 0;
        case TekKopya::Sonuc::OtekiCevapsiz:
            bildir(diyalog,
                   "Velmora Zil bu bilgisayarda zaten açık, ancak açık olan kopya yanıt "
                   "vermiyor.\n\nİki kopya her zili iki kez çalacağı için bu kopya açılmadı. "
                   "Şunları deneyin:\n"
                   "1. Saatin yanındaki simgelerde Velmora Zil'i bulup açın.\n"
                   "2. Bulamazsanız Görev Yöneticisi'ni (Ctrl+Shift+Esc) açın, \"velmora-zil\" "
                   "işlemini seçip \"Görevi sonlandır\" deyin, sonra Velmora Zil'i yeniden "
                   "başlatın.\n"
                   "3. Bu mesaj yine çıkarsa bilgisayarı yeniden başlatın.");
            return 1;
        case TekKopya::Sonuc::KilitAlinamadi:
            bildir(diyalog, QString("Velmora Zil'in kilit dosyası oluşturulamadı:\n%1\n\nVeri "
                                    "klasörüne yazma izniniz olduğundan ve diskte yer "
                                    "bulunduğundan emin olun, %2")
                                .arg(kopya.kilit_yolu(), YENIDEN));
            return 1;
    }
    return 1;
}

int calisani_kapat(std::chrono::milliseconds sure) {
    std::filesystem::path veri;
    try {
        veri = DB_YOLU().parent_path();
    } catch (const std::exception&) {
        return 3;  // no data folder: no copy can run on it
    }
    TekKopya kopya(veri);
    switch (kopya.kapatmasini_iste(sure)) {
        case TekKopya::Kapatma::Kapandi:
            return 0;
        case TekKopya::Kapatma::Yoktu:
            return 3;
        case TekKopya::Kapatma::Kapanmadi:
            break;
    }
    return 1;
}

int calisana_tatbikat(const std::string& kod, std::chrono::milliseconds sure) {
    std::filesystem::path veri;
    try {
        veri = DB_YOLU().parent_path();
    } catch (const std::exception&) {
        // No data folder: no copy can run on it.
    }
    const TatbikatSinyali* sinyal = tatbikat_sinyali(kod);
    const std::string ad = sinyal ? std::string(sinyal->ad) : kod;
    if (!veri.empty()) {
        TekKopya kopya(veri);
        switch (kopya.tatbikat_gonder(kod, sure)) {
            case TekKopya::Iletim::Alindi:
                konsola_yaz(ad + " çalınıyor.\n", false);
                return 0;
            case TekKopya::Iletim::Cevapsiz:
                konsola_yaz("Çalışan Velmora Zil yanıt vermedi; " + ad + " çalınamadı.\n", true);
                return 1;
            case TekKopya::Iletim::Yoktu:
                break;
        }
    }
    konsola_yaz("Velmora Zil çalışmıyor; " + ad +
                    " çalınamadı. Önce programı açın, sonra komutu yeniden verin.\n",
                true);
    return 3;
}

App* pencereyi_ac(AppOrtami ortam) {
    const std::shared_ptr<Diyaloglar> diyalog = ortam.diyalog ? ortam.diyalog : qt_diyaloglari();
    if (!veri_klasorunu_hazirla(ortam, *diyalog)) return nullptr;
    const std::filesystem::path db = ortam.db_yolu;
    try {
        // Opened once to try it, so the window is built only on a store that also takes writes.
        Depo(db).yazma_denemesi();
        // Anything failing while the window is built, its first page refreshed included (a
        // damaged page of the bells, say), ends the start here instead of aborting the program.
        App* app = new App(std::move(ortam));
        yarim_geri_yuklemeyi_tamamla(*app);
        baslangic_kaydini_onar(*app);
        otomatik_yedeklemeyi_baslat(*app);
        return app;
    } catch (const std::exception& hata) {
        bildir(*diyalog, acilis_hatasi(hata, db));
        return nullptr;
    }
}

}  // namespace vz
