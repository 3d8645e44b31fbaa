/*
 * Test doubles and helpers for driving the Qt application window in tests. `qt()` creates one
 * shared `QApplication`. The recording fakes (sound layer, music player, keep-awake, dialogs) log
 * every call under their own state. The dialog fake answers from queued scripted replies and
 * reports a gtest failure when a question, choice or dialog arrives with nothing queued.
 * `PencereKurulumu` builds a fresh database, optionally seeds it, wires the fakes and a fixed,
 * lock-guarded clock into an `AppOrtami`, and shows an `App`; its destructor deletes that window
 * and flushes pending events. The remaining free functions find buttons, pick combo entries, write
 * download files and send wheel events.
 */
#include "ortak/arayuz_yardimci.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QDialog>
#include <QWheelEvent>

namespace vz::test {

QApplication& qt() {
    // `argc` and `argv` are static because `QApplication` keeps referring to them for its whole
    // life; the lambda runs only on the first call, so every test shares one application. The
    // offscreen platform is set only when the environment names none, and quitting on the last
    // closed window is turned off so closing a test window does not stop the application.
    static int argc = 1;
    static char ad[] = "testler";
    static char* argv[] = {ad, nullptr};
    static QApplication* uygulama = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* u = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return u;
    }();
    return *uygulama;
}

// Returns four callbacks (play, stop, is-playing, device present), all capturing `this` and
// sharing `kilit_`, so this object must outlive the layer. Play first looks up the exact file name
// and then the wildcard "*". For example, after `bozuk("zil.wav", r)`, playing "/a/zil.wav" fails
// with `r`; a failed attempt is neither recorded nor marks playback as running.
SesKatmani KayitciSes::katman() {
    return {[this](const std::filesystem::path& yol, int seviye) {
                std::lock_guard k(kilit_);
                const std::string ad = yol.filename().string();
                for (const std::string& anahtar : {ad, std::string("*")})
                    if (auto b = bozuklar_.find(anahtar); b != bozuklar_.end())
                        return CalmaDenemesi::basarisiz(b->second);
                calinanlar_.push_back({ad, seviye});
                caliyor_ = true;
                return CalmaDenemesi(true);
            },
            [this] {
                std::lock_guard k(kilit_);
                // Only this stop callback counts toward `dur_sayisi`; `bitir` ends playback
                // without counting.
                ++dur_;
                caliyor_ = false;
            },
            [this] {
                std::lock_guard k(kilit_);
                return caliyor_;
            },
            [this] {
                std::lock_guard k(kilit_);
                return aygit_;
            }};
}

void KayitciSes::bozuk(const std::string& dosya, CalmaNedeni neden) {
    std::lock_guard k(kilit_);
    // Passing `Yok` removes a file's failure instead of storing it, so a test can make a file
    // playable again.
    if (neden == CalmaNedeni::Yok)
        bozuklar_.erase(dosya);
    else
        bozuklar_[dosya] = neden;
}

void KayitciSes::aygit(bool var) {
    std::lock_guard k(kilit_);
    aygit_ = var;
}

// Simulates a sound finishing by itself: the playing flag clears but no stop is counted.
void KayitciSes::bitir() {
    std::lock_guard k(kilit_);
    caliyor_ = false;
}

std::vector<Calinan> KayitciSes::calinanlar() const {
    std::lock_guard k(kilit_);
    return calinanlar_;
}

int KayitciSes::dur_sayisi() const {
    std::lock_guard k(kilit_);
    return dur_;
}

void KayitciUyanik::tut(bool tut_) {
    // Every request is logged. If a hold is requested while `hata_metni` is set, `hata` is called
    // with the stored text and detail, and `tutuyor` keeps its old value.
    tutmalar.push_back(tut_);
    if (tut_ && !hata_metni.empty()) {
        hata(hata_metni, hata_ayrintisi);
        return;
    }
    tutuyor = tut_;
}

void KayitciUyanik::uyandir(std::optional<std::chrono::system_clock::time_point> an) {
    // Keeps only the latest requested time, which may be empty, and counts every call.
    uyandirma = an;
    ++uyandirma_sayisi;
}

PencereKurulumu::PencereKurulumu(std::optional<bool> tepsi, QStringList argumanlar,
                                 std::function<void(Depo&)> hazirla,
                                 std::function<void(AppOrtami&)> ortam_hazirla)
    : db(yeni_dizin("pencere") / "velmora_zil.db"),
      an(std::make_shared<YerelAn>(yerel_an_olustur(2026, 12, 14, 10, 0, 30))) {
    // The application must exist before any widget is created. The seeding `Depo` goes out of
    // scope before `App` is built on the same path.
    qt();
    if (hazirla) {
        Depo depo(db);
        hazirla(depo);
    }
    AppOrtami ortam;
    ortam.argumanlar = std::move(argumanlar);
    ortam.db_yolu = db;
    // The clock reads `an` under `saat_kilidi`, so a test that changes the time under the same
    // lock is read consistently by the app.
    ortam.saat = [kilit = saat_kilidi, an_ = an] {
        std::lock_guard k(*kilit);
        return *an_;
    };
    ortam.ses = ses.katman();
    ortam.tepsi_mevcut = tepsi;
    ortam.uyanik = uyanik;
    ortam.muzik_calar = muzik.get();
    ortam.diyalog = diyalog;
    // Opening an address always reports success and only records the address.
    ortam.adres_ac = [adresler = acilan_adresler](const QString& adres) {
        adresler->append(adres);
        return true;
    };
    ortam.bildirim = [liste = bildirimler](const QString& baslik, const QString& mesaj,
                                           bool uyari) {
        liste->push_back({baslik.toStdString(), mesaj.toStdString(), uyari});
    };
    // No network and no system bus: no server answers, the system's sync is unknown, and the
    // fixed clock is later than the build.
    ortam.saat_tasiyici = [](const SaatSunucusu&, const std::vector<std::uint8_t>&,
                             std::chrono::milliseconds) {
        return SntpAktarimi{std::nullopt, "sunucu yanıt vermedi"};
    };
    ortam.sistem_saati = [] { return std::unique_ptr<SistemSaati>(); };
    ortam.yapim_tarihi = "2026-01-01";
    // Runs after every default above, so a test can replace any of them.
    if (ortam_hazirla) ortam_hazirla(ortam);
    pencere = new App(ortam);
    pencere->show();
}

void KayitciDiyalog::uyari(QWidget*, const QString& baslik, const QString& mesaj) {
    kutular.push_back({"uyari", baslik.toStdString(), mesaj.toStdString()});
}

void KayitciDiyalog::hata(QWidget*, const QString& baslik, const QString& mesaj) {
    kutular.push_back({"hata", baslik.toStdString(), mesaj.toStdString()});
}

void KayitciDiyalog::bilgi(QWidget*, const QString& baslik, const QString& mesaj) {
    kutular.push_back({"bilgi", baslik.toStdString(), mesaj.toStdString()});
}

bool KayitciDiyalog::soru(QWidget*, const QString& baslik, const QString& mesaj) {
    kutular.push_back({"soru", baslik.toStdString(), mesaj.toStdString()});
    // Answers are consumed in order. With none left, the question counts as a test failure and
    // gets "no".
    if (cevaplar.empty()) {
        ADD_FAILURE() << "unexpected question: " << mesaj.toStdString();
        return false;
    }
    const bool cevap = cevaplar.front();
    cevaplar.pop_front();
    return cevap;
}

QString KayitciDiyalog::secim(QWidget*, const QString& baslik, const QString& mesaj,
                              const QStringList& secenekler) {
    kutular.push_back({"secim", baslik.toStdString(), mesaj.toStdString()});
    son_secenekler = secenekler;
    // An empty queued choice stands for cancelling; any other value must be one of the offered
    // options or the test fails.
    if (secimler.empty()) {
        ADD_FAILURE() << "unexpected choice: " << mesaj.toStdString();
        return {};
    }
    const QString secilen = secimler.front();
    secimler.pop_front();
    EXPECT_TRUE(secilen.isEmpty() || secenekler.contains(secilen)) << secilen.toStdString();
    return secilen;
}

QString KayitciDiyalog::klasor_sec(QWidget*, const QString& baslik, const QString&) {
    kutular.push_back({"klasor", baslik.toStdString(), ""});
    // Unlike questions, an empty queue here is not a failure: it returns an empty string, as if
    // the user cancelled.
    if (klasorler.empty()) return {};
    const QString klasor = klasorler.front();
    klasorler.pop_front();
    return klasor;
}

CalmaDenemesi KayitciMuzik::cal(const std::filesystem::path& yol, int) {
    std::lock_guard k(kilit_);
    calinanlar_.push_back(utf8(yol.filename()));
    caliyor_ = true;
    return true;
}

bool KayitciMuzik::caliyor() {
    std::lock_guard k(kilit_);
    return caliyor_;
}

void KayitciMuzik::seviye_ayarla(int) {}

void KayitciMuzik::sondur(std::chrono::milliseconds) {
    std::lock_guard k(kilit_);
    caliyor_ = false;
}

void KayitciMuzik::sustur() { sondur({}); }

std::vector<std::string> KayitciMuzik::calinanlar() {
    std::lock_guard k(kilit_);
    return calinanlar_;
}

QString KayitciDiyalog::dosya_ac(QWidget*, const QString& baslik, const QStringList& suzgecler) {
    kutular.push_back({"dosya", baslik.toStdString(), ""});
    son_suzgecler = suzgecler;
    if (dosyalar.empty()) return {};
    const QString dosya = dosyalar.front();
    dosyalar.pop_front();
    return dosya;
}

QString KayitciDiyalog::kaydetme_yolu(QWidget*, const QString& baslik, const QString& onerilen,
                                      const QStringList& suzgecler) {
    kutular.push_back({"kaydet", baslik.toStdString(), ""});
    son_onerilen = onerilen;
    son_suzgecler = suzgecler;
    if (kayit_yollari.empty()) return {};
    const QString yol = kayit_yollari.front();
    kayit_yollari.pop_front();
    return yol;
}

bool KayitciDiyalog::pencere_ac(QDialog& pencere) {
    kutular.push_back({"pencere", pencere.windowTitle().toStdString(), ""});
    // Each queued callback fills in the dialog, and its return value is reported as the dialog's
    // result.
    if (pencereler.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << pencere.windowTitle().toStdString();
        return false;
    }
    // The callback is moved out before it is popped, so it stays valid while it runs.
    const auto doldur = std::move(pencereler.front());
    pencereler.pop_front();
    return doldur(pencere);
}

QPushButton* dugme(QWidget* kap, const QString& metin) {
    // Searches all descendants and returns the first button whose text matches exactly, or null.
    for (auto* b : kap->findChildren<QPushButton*>())
        if (b->text() == metin) return b;
    return nullptr;
}

void sec(TuruncuSecici* secici, const QString& metin) {
    const int sira = secici->findText(metin);
    // A missing entry fails the test and returns from this helper only. Emitting `activated`
    // mimics a user pick but does not change the current index.
    ASSERT_GE(sira, 0) << metin.toStdString();
    emit secici->activated(sira);
}

QString indirilen_dosya(const std::string& ad, const std::string& icerik) {
    // The name's bytes are taken as UTF-8, and the path is returned through UTF-16 so non-ASCII
    // names reach Qt intact.
    const std::filesystem::path yol =
        yeni_dizin("indirilen") / std::filesystem::path(std::u8string(ad.begin(), ad.end()));
    dosya_yaz(yol, icerik);
    return QString::fromStdU16String(yol.u16string());
}

void tekerlek(QWidget* w, int adim) {
    const QPointF orta(w->width() / 2.0, w->height() / 2.0);
    // One wheel notch is 120; a positive `adim` gives a negative vertical delta, e.g. `adim` 2
    // gives -240.
    QWheelEvent olay(orta, w->mapToGlobal(orta), QPoint(), QPoint(0, -120 * adim), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt passes only the mouse's own (spontaneous) wheel events on to the parents, and sendEvent
    // would mark this one as sent by the program.
    QSpontaneKeyEvent::setSpontaneous(&olay);
    QApplication::instance()->notify(w, &olay);
}

// Pending events, such as deferred deletions, are processed before the next test starts.
PencereKurulumu::~PencereKurulumu() {
    delete pencere.data();
    QApplication::processEvents();
}

}  // namespace vz::test
