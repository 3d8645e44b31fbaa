#pragma once
// For the window tests: one offscreen QApplication per test binary, a sound layer that records,
// and a window on a fresh store with a clock the test sets.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "mainwindow.h"
#include "sayfa.h"
#include "widgets.h"
#include "yardimci.h"

// gtest prints a QString as its text.
inline void PrintTo(const QString& metin, std::ostream* akis) { *akis << metin.toStdString(); }

namespace vz::test {

// BEKLEME_SURESI in the milliseconds QTest::qWaitFor takes.
inline constexpr int BEKLEME_MS =
    static_cast<int>(std::chrono::milliseconds(BEKLEME_SURESI).count());

QApplication& qt();

struct Calinan {
    std::string dosya;  // file name of the played path
    int seviye;
    bool operator==(const Calinan&) const = default;
};

// Records cal and dur; the scheduler thread plays through it too, hence the lock.
class KayitciSes {
  public:
    SesKatmani katman();
    std::vector<Calinan> calinanlar() const;
    int dur_sayisi() const;
    // The sound that plays ends by itself.
    void bitir();

  private:
    mutable std::mutex kilit_;
    std::vector<Calinan> calinanlar_;
    int dur_ = 0;
    bool caliyor_ = false;
};

// Records every box and answers questions and file dialogs from queues filled in advance; an
// unexpected question fails the test instead of blocking on a modal box.
class KayitciDiyalog : public Diyaloglar {
  public:
    struct Kutu {
        std::string tur, baslik, mesaj;
        bool operator==(const Kutu&) const = default;
    };
    void uyari(QWidget*, const QString& baslik, const QString& mesaj) override;
    void hata(QWidget*, const QString& baslik, const QString& mesaj) override;
    void bilgi(QWidget*, const QString& baslik, const QString& mesaj) override;
    bool soru(QWidget*, const QString& baslik, const QString& mesaj) override;
    QString dosya_ac(QWidget*, const QString& baslik, const QStringList& suzgecler) override;
    QString dosya_kaydet(QWidget*, const QString& baslik, const QString& onerilen,
                         const QStringList& suzgecler) override;
    // Takes the next of `pencereler`, which fills the dialog in as the user would and says
    // whether the user accepted it; a dialog nobody expected fails the test and is cancelled.
    bool pencere_ac(QDialog& pencere) override;

    std::vector<Kutu> kutular;
    std::deque<bool> cevaplar;
    std::deque<QString> dosyalar;
    std::deque<QString> kayit_dosyalari;
    std::deque<std::function<bool(QDialog&)>> pencereler;
    QString son_onerilen;
    QStringList son_suzgecler;
};

// A window on its own store; the clock reads `an`, which the test may change.
struct PencereKurulumu {
    explicit PencereKurulumu(std::optional<bool> tepsi = false, QStringList argumanlar = {},
                             std::function<void(Depo&)> hazirla = {});
    ~PencereKurulumu();

    App& app() { return *pencere; }

    std::filesystem::path db;
    std::shared_ptr<std::mutex> saat_kilidi = std::make_shared<std::mutex>();
    std::shared_ptr<YerelAn> an;
    KayitciSes ses;
    std::shared_ptr<KayitciDiyalog> diyalog = std::make_shared<KayitciDiyalog>();
    std::shared_ptr<QStringList> acilan_adresler = std::make_shared<QStringList>();
    QPointer<App> pencere;

    void saat(const YerelAn& yeni) {
        std::lock_guard k(*saat_kilidi);
        *an = yeni;
    }
};

// The page of a MENU key, shown through the window as the user opens it.
template <typename T>
T& sayfa(PencereKurulumu& k, const char* anahtar) {
    k.app().git(anahtar);
    return *static_cast<T*>(k.app().sayfalar.at(anahtar));
}

// The button of that text inside `kap`, or nullptr.
QPushButton* dugme(QWidget* kap, const QString& metin);

// One notch of the mouse wheel over the middle of `w`, downwards for a positive `adim`, delivered
// as the mouse delivers it.
void tekerlek(QWidget* w, int adim);

// The user picks the entry of that text in an orange picker.
void sec(TuruncuSecici* secici, const QString& metin);

}  // namespace vz::test
