// Builds the real main window offscreen on a sample school's data and saves a picture of every
// page: ekran_goruntusu <output folder> [dark]. The clock is fixed so the pictures are stable.
// Besides the pages at the default size it saves the dashboard after a bell has rung and at the
// window's minimum size, the dashboard after a bell that could not ring for want of a sound
// device, the ring history, a holiday's badge, the holidays page after its two imports with
// their boxes and the calendar's list of events, the plan calendar on a double-shift day with
// what rings on it, the timetable's "Hızlı Doldur" dialog, the
// dashboard in exam mode with the next bell skipped, the settings page scrolled to its backup
// card, the dashboard in each state of the clock check and the settings' "Saat" card, the drill
// alarms while one plays, the break music while a track plays and the dashboard saying so, the
// whole text of a shortened label as its tooltip at 940x620, and the boxes and progress windows
// a user meets on the way: refused fills and saves, a holiday already held, a restore and its
// refusal, the calendar's reading, and a second copy that does not ring;
// VZ_EKRAN_BOYUTU=940x620 saves every page at another size.

#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

#include "acilis.h"
#include "ana_pencere.h"
#include "ceviri.h"
#include "depo/yedek.h"
#include "kit/diyalog.h"
#include "ortak/saat_ayarlari.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/hizli_doldur_penceresi.h"
#include "sayfalar/muzik_anons.h"
#include "sayfalar/plan_takvimi.h"
#include "sayfalar/sayfa.h"
#include "sayfalar/takvim_alma.h"
#include "sayfalar/tatil_gunleri.h"
#include "sayfalar/yedek_bolumu.h"
#include "sayfalar/zil_programi.h"
#include "ses/ses_dosyalari.h"
#include "ses/ses_katalogu.h"
#include "sistem/yollar.h"
#include "sistem/zil_kilidi.h"
#include "tek_kopya.h"
#include "zamanlama/anons.h"
#include "zamanlama/calma.h"

namespace {

void ornek_veri(vz::Depo& depo, bool koyu) {
    depo.ayar_kaydet("okul_adi", "Atatürk Ortaokulu");
    depo.ayar_kaydet("tema", koyu ? "dark" : "light");
    const char* dersler[][3] = {{"08:30", "08:29", "09:10"}, {"09:20", "09:19", "10:00"},
                                {"10:10", "10:09", "10:50"}, {"11:00", "10:59", "11:40"},
                                {"11:50", "11:49", "12:30"}, {"13:20", "13:19", "14:00"}};
    int sira = 1;
    for (const auto& ders : dersler) {
        const std::string no = std::to_string(sira) + ". Ders";
        depo.zil_ekle(ders[1], no + " — Öğretmen", "1111100", "", 1, "ogretmen", sira);
        depo.zil_ekle(ders[0], no + " — Öğrenci", "1111100", "", 1, "ogrenci", sira);
        depo.zil_ekle(ders[2], no + " — Çıkış", "1111100", "", 1, "cikis", sira);
        ++sira;
    }
    // Two announcements, one spoken and one recorded, their files in place so none is flagged.
    std::error_code yok;
    const std::filesystem::path anons_klasoru = vz::anons_dizini();
    for (const char* dosya : {"metin_ornek.wav", "veli_toplantisi.wav"})
        std::filesystem::copy_file(vz::paketli_dizin() / vz::ANONS_ZILI, anons_klasoru / dosya,
                                   std::filesystem::copy_options::overwrite_existing, yok);
    depo.anons_ekle({0, "Öğle arası duyurusu", "Sevgili öğrenciler, öğle arasında bahçeye çıkınız.",
                     "metin_ornek.wav", "", "1111100", "12:30", 1});
    depo.anons_ekle(
        {0, "Veli toplantısı", "", "veli_toplantisi.wav", "2027-01-15", "", "15:30", 1});
    depo.tatil_ekle("2027-01-01", "Yılbaşı");
    depo.tatil_ekle("2027-04-23", "Ulusal Egemenlik ve Çocuk Bayramı");
    depo.tatil_ekle("2026-12-25", "");
    const vz::CalmaKaydi gecmis[] = {
        {0, "2026-12-10 08:29", "1. Ders — Öğretmen", "klasik_zil.wav", 90, vz::ZilDurumu::Calindi,
         ""},
        {0, "2026-12-10 08:30", "1. Ders — Öğrenci", "melodik_carpan.wav", 90,
         vz::ZilDurumu::Yedekle, "ses dosyası bulunamadı"},
        {0, "2026-12-11 07:59", "Sabah Toplantısı", "", 0, vz::ZilDurumu::Kacirildi,
         vz::KACIRMA_NEDENI},
        {0, "2026-12-11 08:29", "1. Ders — Öğretmen", "klasik_zil.wav", 90,
         vz::ZilDurumu::Calinamadi, "ses aygıtı bulunamadı"},
        {0, "2026-12-11 08:30", "1. Ders — Öğrenci", "okul_marsi_uzun_surum_2024.wav", 90,
         vz::ZilDurumu::Calindi, ""},
        {0, "2026-12-14 08:29", "1. Ders — Öğretmen", "klasik_zil.wav", 90, vz::ZilDurumu::Calindi,
         ""},
        {0, "2026-12-14 08:30", "1. Ders — Öğrenci", "melodik_carpan.wav", 90,
         vz::ZilDurumu::Calindi, ""},
        {0, "2026-12-14 09:10", "1. Ders — Çıkış", "elektronik_zil.wav", 80, vz::ZilDurumu::Calindi,
         ""},
    };
    for (const vz::CalmaKaydi& kayit : gecmis) depo.gecmise_ekle(kayit);
    depo.donem_ekle("2027-01-19", "2027-01-30", "Yarıyıl Tatili");

    // Two more plans on the calendar: exam weeks, and an afternoon shift beside the weekday plan
    // whose first bell falls in the minute of the fifth lesson's dismissal.
    const std::string sinav = depo.plan_ekle("Sınav Günü", "#c0392b");
    const char* oturumlar[][3] = {{"09:00", "1. Oturum", "ogretmen"},
                                  {"09:40", "1. Oturum Bitişi", "cikis"},
                                  {"10:30", "2. Oturum", "ogretmen"},
                                  {"11:10", "2. Oturum Bitişi", "cikis"}};
    // Two lessons' rows of the plan's table in the editor.
    for (int i = 0; i < 4; ++i) {
        const auto& o = oturumlar[i];
        depo.zil_ekle(o[0], o[1], "0000000", "", 1, o[2], i / 2 + 1, sinav);
    }
    const std::string oglenci = depo.plan_ekle("Öğlenci", "#8e44ad");
    const char* oglen[][3] = {{"12:30", "Öğlen 1. Ders — Öğrenci", "ogrenci"},
                              {"13:10", "Öğlen 1. Ders — Çıkış", "cikis"},
                              {"13:20", "Öğlen 2. Ders — Öğrenci", "ogrenci"},
                              {"14:00", "Öğlen 2. Ders — Çıkış", "cikis"}};
    for (int i = 0; i < 4; ++i) {
        const auto& o = oglen[i];
        depo.zil_ekle(o[0], o[1], "0000000", "", 1, o[2], i / 2 + 1, oglenci);
    }
    depo.plan_ata("2026-11-09", "2026-11-13", sinav);
    depo.plan_ata("2027-04-05", "2027-04-09", sinav);
    const std::pair<const char*, const char*> ikili_ogretim[] = {{"2027-02-15", "2027-02-19"},
                                                                 {"2027-02-22", "2027-02-26"}};
    for (const auto& [pazartesi, cuma] : ikili_ogretim) {
        depo.plan_ata(pazartesi, cuma, vz::HAFTA_ICI_PLANI);
        depo.plan_ata(pazartesi, cuma, oglenci);
    }
    // Exam mode set ahead on two days: only the dismissal bells ring in the morning.
    for (const char* gun : {"2027-01-12", "2027-01-13"})
        depo.sinav_penceresi_ekle(std::string(gun) + " 09:00", std::string(gun) + " 12:00",
                                  "cikis");
}

// Qt's own boxes, each saved as a picture once it is up and then answered: a choice with its
// first entry, any other box with its escape button; a box whose name is empty is answered
// unseen. A question with an answer waiting is answered without showing. The file dialog answers
// with the files waiting, then with a sample calendar, without showing.
class ResimliDiyaloglar final : public vz::Diyaloglar {
  public:
    explicit ResimliDiyaloglar(std::function<bool(QWidget*, const QString&)> kaydet)
        : kaydet_(std::move(kaydet)) {}

    // The picture names of the next boxes, in order.
    std::deque<QString> adlar;
    // Answers to the next questions, given without a box.
    std::deque<bool> cevaplar;
    // The files the next file dialogs choose.
    std::deque<QString> dosyalar;
    bool hata_oldu = false;

    void uyari(QWidget* e, const QString& b, const QString& m) override {
        zamanla();
        qt_->uyari(e, b, m);
    }
    void hata(QWidget* e, const QString& b, const QString& m) override {
        zamanla();
        qt_->hata(e, b, m);
    }
    void bilgi(QWidget* e, const QString& b, const QString& m) override {
        zamanla();
        qt_->bilgi(e, b, m);
    }
    bool soru(QWidget* e, const QString& b, const QString& m) override {
        if (!cevaplar.empty()) {
            const bool cevap = cevaplar.front();
            cevaplar.pop_front();
            return cevap;
        }
        zamanla();
        return qt_->soru(e, b, m);
    }
    QString secim(QWidget* e, const QString& b, const QString& m,
                  const QStringList& secenekler) override {
        zamanla();
        return qt_->secim(e, b, m, secenekler);
    }
    QString dosya_ac(QWidget*, const QString&, const QStringList&) override {
        if (!dosyalar.empty()) {
            const QString dosya = dosyalar.front();
            dosyalar.pop_front();
            return dosya;
        }
        return QString::fromUtf8(VZ_ORNEK_TAKVIM);
    }
    QString kaydetme_yolu(QWidget* e, const QString& b, const QString& o,
                          const QStringList& f) override {
        return qt_->kaydetme_yolu(e, b, o, f);
    }
    // The calendar's list of events is saved and accepted as it comes; other dialogs run.
    bool pencere_ac(QDialog& pencere) override {
        if (qobject_cast<vz::TakvimSecimPenceresi*>(&pencere) && !adlar.empty()) {
            const QString ad = adlar.front();
            adlar.pop_front();
            QTimer::singleShot(0, &pencere, [this, &pencere, ad] {
                if (!kaydet_(&pencere, ad)) hata_oldu = true;
                pencere.accept();
            });
        }
        return qt_->pencere_ac(pencere);
    }

  private:
    void zamanla() {
        if (adlar.empty()) return;
        const QString ad = adlar.front();
        adlar.pop_front();
        QTimer::singleShot(0, [this, ad] {
            QWidget* kutu = QApplication::activeModalWidget();
            if (!kutu || (!ad.isEmpty() && !kaydet_(kutu, ad))) {
                hata_oldu = true;
                if (!kutu) return;
            }
            if (auto* secim = qobject_cast<QInputDialog*>(kutu))
                secim->accept();
            else if (auto* diyalog = qobject_cast<QDialog*>(kutu))
                diyalog->reject();
        });
    }

    std::shared_ptr<vz::Diyaloglar> qt_ = vz::qt_diyaloglari();
    std::function<bool(QWidget*, const QString&)> kaydet_;
};

// An SNTP server inside the tool: answers each request as a clock `fark` seconds from this
// machine's would, or not at all while `fark` is not a number.
vz::SntpTasiyici saat_sunucusu(std::shared_ptr<std::atomic<double>> fark) {
    return [fark](const vz::SaatSunucusu&, const std::vector<std::uint8_t>& istek,
                  std::chrono::milliseconds) {
        const double f = fark->load();
        if (std::isnan(f)) return vz::SntpAktarimi{std::nullopt, "sunucu yanıt vermedi"};
        std::vector<std::uint8_t> y(48, 0);
        y[0] = (4 << 3) | 4;
        y[1] = 2;
        std::copy(istek.begin() + 40, istek.begin() + 48, y.begin() + 24);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        const vz::NtpZamani t = vz::ntp_zamani(ns + static_cast<std::int64_t>(f * 1e9));
        for (int i = 0; i < 8; ++i)
            y[32 + i] = y[40 + i] = static_cast<std::uint8_t>(t >> (56 - 8 * i));
        return vz::SntpAktarimi{y, ""};
    };
}

// Calls `f` whenever the object it watches gains a child.
class CocukGozcusu final : public QObject {
  public:
    explicit CocukGozcusu(std::function<void()> f) : f_(std::move(f)) {}
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::ChildAdded) f_();
        return QObject::eventFilter(nesne, olay);
    }

  private:
    std::function<void()> f_;
};

// Another user's copy holding the computer-wide bell lock `ad`: a child process as the user
// "nobody", forked before the application starts any thread, holding the lock until this one
// ends. Only root can be another user; elsewhere `tutuyor` stays false.
struct BaskaKullanicininKilidi {
    pid_t pid = -1;
    int bitir = -1;  // closing it ends the child
    bool tutuyor = false;

    explicit BaskaKullanicininKilidi(const std::string& ad) {
        int sonuc[2], bekle[2];
        if (getuid() != 0 || pipe(sonuc) != 0) return;
        if (pipe(bekle) != 0) {
            close(sonuc[0]);
            close(sonuc[1]);
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(sonuc[0]);
            close(bekle[1]);
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            setenv("VELMORA_ZIL_KILIDI", ad.c_str(), 1);
            vz::ZilKilidi kilit;
            const char durum = kilit.durum() == vz::ZilKilidi::Durum::Alindi ? '1' : '0';
            if (write(sonuc[1], &durum, 1) != 1) _exit(3);
            char c;
            (void)!read(bekle[0], &c, 1);
            _exit(0);
        }
        close(sonuc[1]);
        close(bekle[0]);
        if (pid < 0) {
            close(sonuc[0]);
            close(bekle[1]);
            return;
        }
        bitir = bekle[1];
        char c = 0;
        tutuyor = read(sonuc[0], &c, 1) == 1 && c == '1';
        close(sonuc[0]);
    }
    ~BaskaKullanicininKilidi() {
        if (bitir >= 0) close(bitir);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    BaskaKullanicininKilidi(const BaskaKullanicininKilidi&) = delete;
    BaskaKullanicininKilidi& operator=(const BaskaKullanicininKilidi&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    // The bell locks of the second copy's pictures are the tool's own, apart from any copy that
    // rings on this computer and from test runs.
    const std::string kilit_adi = "ekran-goruntusu-" + std::to_string(getpid());
    const BaskaKullanicininKilidi baska_kullanici(kilit_adi + "-baska");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir veri;
    qputenv("APPDATA", veri.path().toUtf8());
    QApplication uygulama(argc, argv);
    vz::uygulama_yazisini_ayarla();
    if (argc < 2) {
        std::fprintf(stderr, "usage: ekran_goruntusu <output folder> [dark]\n");
        return 2;
    }
    // The standard buttons of the boxes in the pictures in Turkish, as the program shows them.
    if (vz::turkce_ceviri_yukle().isEmpty())
        std::fprintf(stderr, "ekran_goruntusu: Qt's Turkish translation not found\n");
    const bool koyu = argc > 2 && QString(argv[2]) == "dark";
    const QDir hedef(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(hedef.path());

    {
        vz::Depo depo(vz::DB_YOLU());
        ornek_veri(depo, koyu);
    }
    // The clock moves once, to a bell's minute, for the picture after a bell.
    auto an = std::make_shared<std::atomic<int>>(10 * 3600 + 12 * 60 + 34);
    vz::AppOrtami ortam;
    ortam.saat = [an] {
        const int s = an->load();
        return vz::yerel_an_olustur(2026, 12, 14, s / 3600, s / 60 % 60, s % 60);
    };
    // The sound device goes away once, for the pictures of a bell that could not ring.
    auto aygit_yok = std::make_shared<std::atomic<bool>>(false);
    // Nothing plays for long, but the drill alarm does for its picture.
    auto caliyor = std::make_shared<std::atomic<bool>>(false);
    ortam.ses = {[aygit_yok](const std::filesystem::path&, int) {
                     return *aygit_yok ? vz::CalmaDenemesi::basarisiz(vz::CalmaNedeni::AygitYok)
                                       : vz::CalmaDenemesi(true);
                 },
                 [caliyor] { *caliyor = false; }, [caliyor] { return caliyor->load(); },
                 [aygit_yok] { return !*aygit_yok; }};
    ortam.tepsi_mevcut = false;
    // The pictures show the window, not the state of this machine's sleep inhibitor.
    struct UyanikYok : vz::UyanikTutucu {
        void tut(bool) override {}
        void uyandir(std::optional<std::chrono::system_clock::time_point>) override {}
    };
    ortam.uyanik = std::make_shared<UyanikYok>();
    // The clock check asks a server inside the tool, 0.4 s off at first; the system's own sync
    // is not this machine's either.
    auto saat_farki = std::make_shared<std::atomic<double>>(0.4);
    ortam.saat_tasiyici = saat_sunucusu(saat_farki);
    ortam.sistem_saati = [] { return std::unique_ptr<vz::SistemSaati>(); };
    ortam.yapim_tarihi = "2026-01-01";
    vz::App* app = nullptr;
    const QString ek = koyu ? "-koyu" : "";
    auto resim = [&](QWidget* w, const QString& ad) {
        // Scroll bars and wrapped lines settle over a few turns of the event loop.
        QElapsedTimer yerlesme;
        yerlesme.start();
        while (yerlesme.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QString dosya = hedef.filePath(QString("%1%2.png").arg(ad, ek));
        if (!w->grab().save(dosya)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dosya));
            return false;
        }
        std::printf("%s\n", qPrintable(dosya));
        return true;
    };
    auto kaydet = [&](const QString& ad, QWidget* w = nullptr) { return resim(w ? w : app, ad); };
    auto diyaloglar = std::make_shared<ResimliDiyaloglar>(resim);
    ortam.diyalog = diyaloglar;
    // The break music "plays" any file it is given, and goes on until stopped.
    struct MuzikCalari : vz::MuzikCalar {
        std::atomic<bool> caliyor_{false};
        vz::CalmaDenemesi cal(const std::filesystem::path&, int) override {
            caliyor_ = true;
            return true;
        }
        bool caliyor() override { return caliyor_; }
        void seviye_ayarla(int) override {}
        void sondur(std::chrono::milliseconds) override { caliyor_ = false; }
        void sustur() override { caliyor_ = false; }
    };
    static MuzikCalari muzik_calari;
    ortam.muzik_calar = &muzik_calari;
    app = new vz::App(ortam);
    const QStringList boyut = qEnvironmentVariable("VZ_EKRAN_BOYUTU").split('x');
    if (boyut.size() == 2) app->resize(boyut[0].toInt(), boyut[1].toInt());
    app->show();
    QApplication::processEvents();
    for (const vz::MenuSatiri& satir : vz::MENU) {
        app->git(satir.anahtar);
        app->sayfalar.at(satir.anahtar)->yenile();
        if (!kaydet(satir.anahtar)) return 1;
    }

    // The drill section while the earthquake alarm plays.
    app->git("muzik");
    *caliyor = true;
    app->tatbikat.baslat(*vz::tatbikat_sinyali("deprem"));
    auto* muzik_sayfasi = static_cast<vz::MuzikAnonsSayfa*>(app->sayfalar.at("muzik"));
    muzik_sayfasi->yenile();
    // The drill section sits under the music and the announcements.
    for (auto* alan : muzik_sayfasi->findChildren<QScrollArea*>())
        alan->ensureWidgetVisible(muzik_sayfasi->durum_lbl, 0, 200);
    if (!kaydet("muzik-tatbikat")) return 1;
    for (auto* alan : muzik_sayfasi->findChildren<QScrollArea*>())
        alan->verticalScrollBar()->setValue(0);
    // The dashboard's red banner while it runs.
    app->git("dashboard");
    static_cast<vz::DashboardSayfa*>(app->sayfalar.at("dashboard"))->tatbikat_goster();
    if (!kaydet("dashboard-tatbikat")) return 1;
    app->tatbikat.durdur();

    // The holidays page after adding the national holidays of the first year on offer and the
    // sample calendar, with the boxes on the way.
    app->git("tatil");
    auto* tatil = static_cast<vz::TatilSayfa*>(app->sayfalar.at("tatil"));
    diyaloglar->adlar = {"tatil-resmi-yil", "tatil-resmi-ozet"};
    tatil->_resmi_tatilleri_ekle();
    diyaloglar->adlar = {"tatil-takvim-secim", "tatil-takvim-ozet"};
    tatil->_takvimden_al();
    if (diyaloglar->hata_oldu || !kaydet("tatil-donemler")) return 1;

    // The plan calendar on a double-shift day, scrolled to what rings on it.
    {
        app->git("plan_takvimi");
        auto* takvim = static_cast<vz::PlanTakvimiSayfa*>(app->sayfalar.at("plan_takvimi"));
        takvim->onizleme_tarih->setText("17.02.2027");
        takvim->_tarihi_goster();
        if (!kaydet("plan-takvimi-secili")) return 1;
        takvim->kaydirma->verticalScrollBar()->setValue(
            takvim->onizleme_liste->parentWidget()->y());
        if (!kaydet("plan-takvimi-onizleme")) return 1;
        // "Bugün için" chosen, and the assignments at the end of the page; taken back at once,
        // since the dashboard's pictures show today's usual bells.
        takvim->bugun_secici->metni_ayarla("Sınav Günü");
        takvim->_bugun_sec();
        auto* cubuk = takvim->kaydirma->verticalScrollBar();
        cubuk->setValue(takvim->bugun_etiket->parentWidget()->y() - 200);
        if (!kaydet("plan-takvimi-bugun")) return 1;
        cubuk->setValue(cubuk->maximum());
        if (!kaydet("plan-takvimi-atamalar")) return 1;
        // Taken back without a message for the pictures that follow.
        app->depo.ayar_kaydet(vz::BUGUN_PLANI_AYARI, "");
        app->durum->clear();
    }

    // The timetable editor on the afternoon shift's plan, its plan picker open on the three plans:
    // the open list is a window of its own, drawn over the window's picture where it stands.
    {
        app->git("program");
        auto* program = static_cast<vz::ProgramSayfa*>(app->sayfalar.at("program"));
        program->_plan_secildi(program->plan_secici->findText("Öğlenci"));
        program->plan_secici->showPopup();
        QElapsedTimer yerlesme;
        yerlesme.start();
        while (yerlesme.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QPixmap resim_ = app->grab();
        QWidget* liste = program->plan_secici->view()->window();
        {
            QPainter boya(&resim_);
            boya.drawPixmap(app->mapFromGlobal(liste->mapToGlobal(QPoint(0, 0))), liste->grab());
        }
        program->plan_secici->hidePopup();
        const QString dosya = hedef.filePath(QString("program-planlar%1.png").arg(ek));
        if (!resim_.save(dosya)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dosya));
            return 1;
        }
        std::printf("%s\n", qPrintable(dosya));
        program->_plan_secildi(program->plan_secici->findText("Hafta İçi"));
    }

    {
        app->git("program");
        vz::HizliDoldurPenceresi pencere(app, *app->diyalog, 7);
        pencere.show();
        if (!kaydet("hizli-doldur", &pencere)) return 1;
    }
    app->git("ayarlar");
    for (auto* alan : app->sayfalar.at("ayarlar")->findChildren<QScrollArea*>())
        alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    if (!kaydet("ayarlar-yedekleme")) return 1;

    app->git("dashboard");
    an->store(10 * 3600 + 9 * 60 + 5);  // "3. Ders Öğretmen" rings at 10:09
    QElapsedTimer bekleme;
    bekleme.start();
    while (!app->zamanlayici.son_calan() && bekleme.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    bekleme.restart();  // the dashboard's clock shows it at its next tick
    while (bekleme.elapsed() < 1200) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!app->zamanlayici.son_calan() || !kaydet("dashboard-calindi")) return 1;
    const QSize boyut_ = app->size();
    app->resize(app->minimumSize());
    if (!kaydet("dashboard-en-kucuk")) return 1;

    // A label too long for its room at 940x620 ends in "…"; its tooltip holds the whole text.
    // The tooltip is a window of its own, drawn over the window's picture where it stands.
    {
        auto yerles = [] {
            QElapsedTimer sure;
            sure.start();
            while (sure.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        app->resize(940, 620);
        QLabel* son = static_cast<vz::DashboardSayfa*>(app->sayfalar.at("dashboard"))->son_calan;
        const QString onceki = son->text();
        son->setText("10:09 — 3. Ders — Öğretmen Zili (Müzik Öğretmenler Odası Hoparlörü)");
        yerles();
        // Pointed at the foot of the label, so the tooltip below leaves its "…" in sight.
        const QPoint orta(son->width() / 2, son->height() - 2);
        QHelpEvent olay(QEvent::ToolTip, orta, son->mapToGlobal(orta));
        QApplication::sendEvent(son, &olay);
        QWidget* ipucu = nullptr;
        QElapsedTimer sure;
        sure.start();
        while (!ipucu && sure.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible()) ipucu = w;
        }
        if (!ipucu) {
            std::fprintf(stderr, "the shortened label showed no tooltip\n");
            return 1;
        }
        yerles();
        // Where Qt puts it under the pointer, kept inside the window as on a screen of the
        // window's size: the tool's screen is smaller than the window.
        QPoint yer = son->mapTo(app, orta) + QPoint(2, 16);
        yer.setX(std::clamp(yer.x(), 0, std::max(0, app->width() - ipucu->width())));
        yer.setY(std::clamp(yer.y(), 0, std::max(0, app->height() - ipucu->height())));
        QPixmap resim_ = app->grab();
        {
            QPainter boya(&resim_);
            boya.drawPixmap(yer, ipucu->grab());
        }
        QToolTip::hideText();
        son->setText(onceki);
        const QString dosya =
            hedef.filePath(QString("dashboard-son-calan-ipucu-940x620%1.png").arg(ek));
        if (!resim_.save(dosya)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dosya));
            return 1;
        }
        std::printf("%s\n", qPrintable(dosya));
        app->resize(app->minimumSize());
    }

    app->resize(boyut_);
    *aygit_yok = true;
    app->_aygit_kontrol();
    an->store(10 * 3600 + 10 * 60 + 5);  // "3. Ders — Öğrenci" at 10:10 finds no device
    bekleme.restart();
    auto calinamadi = [&] {
        const auto sonuc = app->zamanlayici.son_sonuc();
        return sonuc && sonuc->durum == vz::ZilDurumu::Calinamadi;
    };
    while (!calinamadi() && bekleme.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    bekleme.restart();
    while (bekleme.elapsed() < 1200) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!calinamadi() || !kaydet("dashboard-calinamadi")) return 1;
    app->resize(app->minimumSize());
    if (!kaydet("dashboard-calinamadi-en-kucuk")) return 1;

    auto* pano = static_cast<vz::DashboardSayfa*>(app->sayfalar.at("dashboard"));
    pano->_gecmisi_ac();
    if (!pano->gecmis_penceresi || !kaydet("gecmis", pano->gecmis_penceresi)) return 1;
    pano->gecmis_penceresi->close();

    // Exam mode until noon with the dismissal bells still ringing, and the next bell skipped.
    *aygit_yok = false;
    app->_aygit_kontrol();
    app->resize(boyut_);
    pano->_sinavi_baslat("12:00", "cikis");
    pano->_atlamayi_degistir();
    bekleme.restart();  // the next bell moves on at the scheduler's next check
    while (bekleme.elapsed() < 1200) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!kaydet("dashboard-sinav")) return 1;
    app->resize(app->minimumSize());
    if (!kaydet("dashboard-sinav-en-kucuk")) return 1;
    app->resize(boyut_);
    pano->_sinav_modu_degistir();  // ended by hand
    pano->_atlamayi_degistir();    // and the skip undone

    // Today made a holiday: the badge that says so.
    app->depo.tatil_ekle("2026-12-14", "Öğretmenler Günü Kutlaması");
    pano->yenile();
    if (!kaydet("dashboard-tatil")) return 1;

    // What went wrong while the window sat in the tray, as the dashboard keeps it.
    app->uyar("gecmis", "Zil geçmişine yazılamadı",
              "Zil geçmişine yazılamadı: 2026-12-14 10:10 3. Ders — Öğrenci (Çalındı): Disk dolu "
              "olabilir. Diskte yer açın.");
    app->uyar("yedek", "Günlük yedek alınamadı",
              "Günlük otomatik yedek alınamadı: Disk dolu olabilir. Diskte yer açın.");
    if (!kaydet("dashboard-uyarilar")) return 1;
    app->resize(app->minimumSize());
    if (!kaydet("dashboard-uyarilar-en-kucuk")) return 1;

    // The clock check's states, on an ordinary day without those warnings.
    app->resize(boyut_);
    if (const auto t = app->depo.tatil("2026-12-14")) app->depo.tatil_sil(t->id);
    for (const char* anahtar : {"gecmis", "yedek"}) app->uyari_kaldir(anahtar);
    pano->yenile();
    auto denetle = [&](double fark) {
        saat_farki->store(fark);
        app->saat_bekcisi->simdi_denetle();
        QElapsedTimer sure;
        sure.start();
        while ((app->saat_bekcisi->durum().denetleniyor || !app->saat_bekcisi->durum().son) &&
               sure.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return !app->saat_bekcisi->durum().denetleniyor;
    };
    const struct {
        double fark;
        const char* ad;
    } saat_durumlari[] = {// First, before a wrong clock's red banner stands on the dashboard.
                          {std::nan(""), "dashboard-saat-denetlenemedi"},
                          {0.4, "dashboard-saat-dogru"},
                          {-8.2, "dashboard-saat-uyari"},
                          {-47, "dashboard-saat-yanlis"}};
    for (const auto& d : saat_durumlari)
        if (!denetle(d.fark) || !kaydet(d.ad)) return 1;
    // Ringing by the true time: the dashboard's clock is the bells', and says so.
    app->depo.ayar_kaydet(vz::AYAR_DOGRU_SAATLE_CAL, "1");
    app->saat_bekcisi->ayarlari_oku();
    if (!denetle(-47) || !kaydet("dashboard-saat-dogru-saatle")) return 1;
    app->depo.ayar_kaydet(vz::AYAR_DOGRU_SAATLE_CAL, "0");
    app->saat_bekcisi->ayarlari_oku();
    // A date more than a year after the last run: the bells are held.
    app->depo.ayar_kaydet(vz::AYAR_SON_CALISMA, "2025-09-01");
    if (!denetle(std::nan(""))) return 1;
    pano->uyari_kaldir("saat");  // closed by the user
    app->saat_bekcisi->tarihi_denetle();
    if (!kaydet("dashboard-saat-imkansiz-tarih")) return 1;
    app->git("ayarlar");
    if (!denetle(-47)) return 1;
    for (auto* alan : app->sayfalar.at("ayarlar")->findChildren<QScrollArea*>()) {
        auto* kart = static_cast<vz::AyarlarSayfa*>(app->sayfalar.at("ayarlar"))->saat;
        alan->ensureWidgetVisible(kart, 0, 0);
    }
    if (!kaydet("ayarlar-saat")) return 1;
    // Last, since the clock jumps past bells the history then records as missed: the break music
    // in the break after the third lesson, on its page and on the dashboard.
    {
        const QString klasor = QDir(veri.path()).filePath("Teneffüs Müziği");
        QDir().mkpath(klasor);
        for (const char* ad : {"01 Bahar Şarkısı.mp3", "02 Gençlik Marşı.mp3"}) {
            QFile dosya(QDir(klasor).filePath(QString::fromUtf8(ad)));
            if (!dosya.open(QIODevice::WriteOnly)) return 1;
        }
        app->depo.ayar_kaydet(vz::MUZIK_KLASORU_AYARI, klasor.toStdString());
        app->depo.ayar_kaydet(vz::MUZIK_ACIK_AYARI, "1");
        // The clock right again and its warning closed, as on an ordinary day.
        if (!denetle(0.4)) return 1;
        pano->uyari_kaldir("saat");
        *an = 10 * 3600 + 52 * 60 + 5;
        QElapsedTimer sure;
        sure.start();
        const auto hazir = [&] {
            const auto sonraki = app->zamanlayici.sonraki();
            return app->muzik->durum().caliyor && sonraki && sonraki->saat == "10:59";
        };
        while (!hazir() && sure.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        app->git("muzik");
        app->sayfalar.at("muzik")->yenile();
        if (!kaydet("muzik-teneffus")) return 1;
        app->git("dashboard");
        if (!kaydet("dashboard-muzik")) return 1;
        app->depo.ayar_kaydet(vz::MUZIK_ACIK_AYARI, "0");
        app->muzik->durdur();
    }

    // "Hızlı Doldur" refusing a teacher bell as early as the break is long: it would ring in the
    // minute of the previous lesson's dismissal.
    {
        app->git("program");
        vz::HizliDoldurPenceresi pencere(app, *app->diyalog, 7);
        pencere.show();
        pencere.teneffus->metni_ayarla("10");
        pencere.ogretmen_once->metni_ayarla("10");
        diyaloglar->adlar = {"hizli-doldur-ayni-dakika"};
        pencere._doldur();
        if (diyaloglar->hata_oldu || pencere.result() == QDialog::Accepted) return 1;
    }
    // The question before saving a table with two bells in one minute: the second lesson's
    // teacher bell moved onto the first lesson's dismissal, then put back.
    {
        auto* program = static_cast<vz::ProgramSayfa*>(app->sayfalar.at("program"));
        vz::SaatKutu* kutu = nullptr;
        for (const auto& [ders, tur, k] : program->hucreler)
            if (ders == 2 && tur == 1) kutu = k;
        if (!kutu) return 1;
        // The afternoon shift's weeks are taken off the calendar meanwhile: their clashes with the
        // weekday plan would fill the box below the one this picture is about.
        std::string oglenci;
        for (const vz::Plan& plan : program->planlar)
            if (plan.ad == "Öğlenci") oglenci = plan.anahtar;
        std::vector<vz::PlanAtamasi> kaldirilan;
        for (const vz::PlanAtamasi& atama : app->depo.plan_atamalari())
            if (atama.plan == oglenci) {
                kaldirilan.push_back(atama);
                app->depo.plan_atamasi_sil(atama.id);
            }
        const QString onceki = kutu->text();
        kutu->setText("09:10");
        diyaloglar->adlar = {"program-ayni-dakika"};
        program->_kaydet();
        kutu->setText(onceki);
        for (const vz::PlanAtamasi& atama : kaldirilan)
            app->depo.plan_ata(atama.tarih, atama.bitis, atama.plan);
        if (kaldirilan.empty() || diyaloglar->hata_oldu) return 1;
    }
    // A single day typed in inside the stored half-term holiday.
    {
        app->git("tatil");
        auto sec = [](vz::TuruncuSecici* secici, const QString& metin) {
            emit secici->activated(secici->findText(metin));
        };
        sec(tatil->gun, "25");
        sec(tatil->ay, "01");
        sec(tatil->yil, "2027");
        tatil->aciklama->setText("Karne günü");
        diyaloglar->adlar = {"tatil-zaten-tatil"};
        tatil->_ekle();
        tatil->aciklama->clear();
        if (diyaloglar->hata_oldu) return 1;
    }
    // The calendar's reading: the window as it stands part of the way through a file. The file
    // is none, so the reading ends at once, and the bar is set by hand.
    {
        vz::TakvimOkumaPenceresi okuyucu(tatil, veri.filePath("yok.ics").toStdString(),
                                         "2026-2027 Okul Takvimi.ics");
        QElapsedTimer sure;
        sure.start();
        while (!okuyucu.bitti() && sure.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        okuyucu.ilerleme->setValue(420);
        okuyucu.adjustSize();
        if (!okuyucu.bitti() || !kaydet("takvim-okunuyor", &okuyucu)) return 1;
    }
    // "Geri Yükle": a backup holding a level no page writes is refused, and a good one is restored
    // behind its progress window, saved the moment it is up. The good one is what the store
    // holds, so the restore changes nothing.
    {
        app->git("ayarlar");
        auto* yedek = static_cast<vz::AyarlarSayfa*>(app->sayfalar.at("ayarlar"))->yedek;
        vz::Yedek iyi = vz::yedek_topla(app->depo, vz::katalog(), "2026-12-14 10:00");
        vz::Yedek bozuk = iyi;
        for (auto& [anahtar, deger] : bozuk.depo.ayarlar)
            if (anahtar == "ses_seviyesi") deger = "500";
        if (std::none_of(bozuk.depo.ayarlar.begin(), bozuk.depo.ayarlar.end(),
                         [](const auto& a) { return a.first == "ses_seviyesi"; }))
            bozuk.depo.ayarlar.emplace_back("ses_seviyesi", "500");
        const QString iyi_yol = veri.filePath("okul.vzyedek");
        const QString bozuk_yol = veri.filePath("ses seviyesi 500.vzyedek");
        vz::yedek_dosyasi_yaz(iyi_yol.toStdString(), iyi);
        vz::yedek_dosyasi_yaz(bozuk_yol.toStdString(), bozuk);
        diyaloglar->dosyalar = {bozuk_yol};
        diyaloglar->adlar = {"yedek-reddedildi"};
        yedek->_geri_yukle();
        if (diyaloglar->hata_oldu) return 1;

        // The window is made before the restore's thread starts, so a call posted then comes
        // before the thread's end.
        bool alindi = false;
        CocukGozcusu gozcu([&] {
            QMetaObject::invokeMethod(
                yedek,
                [&] {
                    QProgressDialog* pencere = yedek->ilerleme;
                    if (alindi || !pencere || pencere->labelText() != "Yedek geri yükleniyor…")
                        return;
                    alindi = true;
                    pencere->show();
                    if (!kaydet("yedek-geri-yukleniyor", pencere)) diyaloglar->hata_oldu = true;
                },
                Qt::QueuedConnection);
        });
        yedek->installEventFilter(&gozcu);
        diyaloglar->dosyalar = {iyi_yol};
        diyaloglar->cevaplar = {true};
        diyaloglar->adlar = {""};  // "Yedek geri yüklendi."
        yedek->_geri_yukle();
        yedek->removeEventFilter(&gozcu);
        if (!alindi || diyaloglar->hata_oldu) return 1;
    }
    // A second copy on another data folder while one copy rings: of this session, and, where this
    // runs as root, of another user's.
    {
        const QString klasor = QDir(veri.path()).filePath("Başka Klasör");
        QDir().mkpath(klasor);
        const std::filesystem::path yol(klasor.toStdU16String());
        qputenv("VELMORA_ZIL_KILIDI", QByteArray::fromStdString(kilit_adi + "-bu"));
        {
            const vz::ZilKilidi calan;
            vz::TekKopya kopya(yol);
            diyaloglar->adlar = {"ikinci-kopya-bu-oturumda"};
            if (vz::baska_kopya(kopya, *diyaloglar) != 0 || diyaloglar->hata_oldu) return 1;
        }
        if (baska_kullanici.tutuyor) {
            qputenv("VELMORA_ZIL_KILIDI", QByteArray::fromStdString(kilit_adi + "-baska"));
            vz::TekKopya kopya(yol);
            diyaloglar->adlar = {"ikinci-kopya-baska-oturumda"};
            if (vz::baska_kopya(kopya, *diyaloglar) != 0 || diyaloglar->hata_oldu) return 1;
        } else {
            std::fprintf(stderr,
                         "ekran_goruntusu: not root, so no other user's copy for "
                         "ikinci-kopya-baska-oturumda\n");
        }
    }
    delete app;
    return 0;
}
