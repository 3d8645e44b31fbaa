/*
 * Gives the window tests one offscreen QApplication, a sound layer that records plays behind a
 * mutex, and a dialog recorder that answers from queues filled in advance. PencereKurulumu ties
 * these into an AppOrtami: a clock the test sets, recorded sound, dialogs and opened addresses,
 * and an App on a fresh store that `hazirla` may fill before the window opens. Its destructor
 * deletes the window and then runs pending events.
 */
#include "arayuz_yardimci.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QDialog>
#include <QWheelEvent>

namespace vz::test {

// argc and argv are static because QApplication keeps referring to them for as long as it lives.
// The lambda runs once, on the first call.
QApplication& qt() {
    static int argc = 1;
    static char ad[] = "testler";
    static char* argv[] = {ad, nullptr};
    static QApplication* uygulama = [] {
        // Offscreen is set only when no platform was chosen, so a run can still pick another one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* u = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return u;
    }();
    return *uygulama;
}

// Returns three callbacks that capture `this`: play records the file name and level and reports
// success, stop counts and clears the playing flag, and the third reports whether a sound is
// playing. This recorder must outlive the layer.
SesKatmani KayitciSes::katman() {
    return {[this](const std::filesystem::path& yol, int seviye) {
                std::lock_guard k(kilit_);
                calinanlar_.push_back({yol.filename().string(), seviye});
                caliyor_ = true;
                return true;
            },
            [this] {
                std::lock_guard k(kilit_);
                ++dur_;
                caliyor_ = false;
            },
            [this] {
                std::lock_guard k(kilit_);
                return caliyor_;
            }};
}

// Ends the play without counting a stop, as a sound that finishes by itself does.
void KayitciSes::bitir() {
    std::lock_guard k(kilit_);
    caliyor_ = false;
}

// Returns a copy taken under the lock, since the scheduler thread may add to the list meanwhile.
std::vector<Calinan> KayitciSes::calinanlar() const {
    std::lock_guard k(kilit_);
    return calinanlar_;
}

int KayitciSes::dur_sayisi() const {
    std::lock_guard k(kilit_);
    return dur_;
}

PencereKurulumu::PencereKurulumu(std::optional<bool> tepsi, QStringList argumanlar,
                                 std::function<void(Depo&)> hazirla)
    : db(yeni_dizin("pencere") / "velmora_zil.db"),
      an(std::make_shared<YerelAn>(yerel_an_olustur(2026, 12, 14, 10, 0, 30))) {
    qt();
    // The preparing store lives in this inner scope, so it is closed before the App opens the same
    // file.
    if (hazirla) {
        Depo depo(db);
        hazirla(depo);
    }
    AppOrtami ortam;
    ortam.argumanlar = std::move(argumanlar);
    ortam.db_yolu = db;
    // The clock copies the shared pointers and reads `an` under the same mutex that saat() takes
    // to change it.
    ortam.saat = [kilit = saat_kilidi, an_ = an] {
        std::lock_guard k(*kilit);
        return *an_;
    };
    ortam.ses = ses.katman();
    ortam.tepsi_mevcut = tepsi;
    ortam.diyalog = diyalog;
    ortam.adres_ac = [adresler = acilan_adresler](const QString& adres) {
        adresler->append(adres);
    };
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
    // An empty queue fails the test and answers no instead of blocking.
    if (cevaplar.empty()) {
        ADD_FAILURE() << "unexpected question: " << mesaj.toStdString();
        return false;
    }
    const bool cevap = cevaplar.front();
    cevaplar.pop_front();
    return cevap;
}

QString KayitciDiyalog::dosya_ac(QWidget*, const QString& baslik, const QStringList& suzgecler) {
    kutular.push_back({"dosya", baslik.toStdString(), ""});
    son_suzgecler = suzgecler;
    // With no file queued, it returns an empty string.
    if (dosyalar.empty()) return {};
    const QString dosya = dosyalar.front();
    dosyalar.pop_front();
    return dosya;
}

QString KayitciDiyalog::dosya_kaydet(QWidget*, const QString& baslik, const QString& onerilen,
                                     const QStringList& suzgecler) {
    kutular.push_back({"kaydet", baslik.toStdString(), ""});
    son_suzgecler = suzgecler;
    son_onerilen = onerilen;
    if (kayit_dosyalari.empty()) return {};
    const QString dosya = kayit_dosyalari.front();
    kayit_dosyalari.pop_front();
    return dosya;
}

bool KayitciDiyalog::pencere_ac(QDialog& pencere) {
    kutular.push_back({"pencere", pencere.windowTitle().toStdString(), ""});
    if (pencereler.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << pencere.windowTitle().toStdString();
        return false;
    }
    // The filler is moved out and popped before it runs.
    const auto doldur = std::move(pencereler.front());
    pencereler.pop_front();
    return doldur(pencere);
}

QPushButton* dugme(QWidget* kap, const QString& metin) {
    // Returns the first match in findChildren order, searching all descendants.
    for (auto* b : kap->findChildren<QPushButton*>())
        if (b->text() == metin) return b;
    return nullptr;
}

void sec(TuruncuSecici* secici, const QString& metin) {
    const int sira = secici->findText(metin);
    ASSERT_GE(sira, 0) << metin.toStdString();
    // Emits `activated` directly, as a pick in the popup would, without opening it. A missing text
    // fails the ASSERT and nothing is emitted.
    emit secici->activated(sira);
}

void tekerlek(QWidget* w, int adim) {
    const QPointF orta(w->width() / 2.0, w->height() / 2.0);
    // 120 is one notch of angle delta. A negative y scrolls down, so adim 2 gives -240.
    QWheelEvent olay(orta, w->mapToGlobal(orta), QPoint(), QPoint(0, -120 * adim), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt passes only the mouse's own (spontaneous) wheel events on to the parents, and sendEvent
    // would mark this one as sent by the program.
    QSpontaneKeyEvent::setSpontaneous(&olay);
    // notify delivers the event through the application, so event filters and propagation to
    // parents apply.
    QApplication::instance()->notify(w, &olay);
}

PencereKurulumu::~PencereKurulumu() {
    // If the test already deleted the window, the QPointer is null and this delete does nothing.
    delete pencere.data();
    QApplication::processEvents();
}

}  // namespace vz::test
