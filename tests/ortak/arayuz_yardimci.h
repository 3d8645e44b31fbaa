#pragma once
// For the window tests: one offscreen QApplication per test binary, a sound layer that records,
// and a window on a fresh store with a clock the test sets.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "ana_pencere.h"
#include "kit/kit.h"
#include "ortak/yardimci.h"
#include "sayfalar/sayfa.h"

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

// Records cal and dur; the scheduler thread plays through it too, hence the lock. Every sound
// starts unless made to fail; a device can be opened unless told otherwise.
class KayitciSes {
  public:
    SesKatmani katman();
    // Sounds that started.
    std::vector<Calinan> calinanlar() const;
    int dur_sayisi() const;
    // The sound that plays ends by itself.
    void bitir();
    // From now on the file of that name fails to start for that reason; "*" makes every file
    // fail, CalmaNedeni::Yok lets it start again.
    void bozuk(const std::string& dosya, CalmaNedeni neden);
    // The answer of aygit_var.
    void aygit(bool var);

  private:
    mutable std::mutex kilit_;
    std::vector<Calinan> calinanlar_;
    std::map<std::string, CalmaNedeni> bozuklar_;
    int dur_ = 0;
    bool caliyor_ = false;
    bool aygit_ = true;
};

// Records what the window asks of the operating system's sleep inhibitor; a failure text given in
// advance is reported on every hold.
class KayitciUyanik : public UyanikTutucu {
  public:
    void tut(bool tut) override;
    void uyandir(std::optional<std::chrono::system_clock::time_point> an) override;

    bool tutuyor = false;
    std::vector<bool> tutmalar;  // every call, repeats included
    std::optional<std::chrono::system_clock::time_point> uyandirma;
    int uyandirma_sayisi = 0;
    std::string hata_metni;
    std::string hata_ayrintisi;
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
    QString secim(QWidget*, const QString& baslik, const QString& mesaj,
                  const QStringList& secenekler) override;
    QString dosya_ac(QWidget*, const QString& baslik, const QStringList& suzgecler) override;
    // Answers from `kayit_yollari`; the empty text (cancel) once it is empty.
    QString kaydetme_yolu(QWidget*, const QString& baslik, const QString& onerilen,
                          const QStringList& suzgecler) override;
    // Takes the next of `pencereler`, which fills the dialog in as the user would and says
    // whether the user accepted it; a dialog nobody expected fails the test and is cancelled.
    bool pencere_ac(QDialog& pencere) override;

    std::vector<Kutu> kutular;
    std::deque<bool> cevaplar;
    // Answers to choices: an entry of the offered list, or the empty text for a cancel.
    std::deque<QString> secimler;
    QStringList son_secenekler;
    std::deque<QString> dosyalar;
    // Answers to folder choices; the empty text (cancel) once it is empty.
    std::deque<QString> klasorler;
    QString klasor_sec(QWidget*, const QString& baslik, const QString& baslangic) override;
    std::deque<QString> kayit_yollari;
    std::deque<std::function<bool(QDialog&)>> pencereler;
    QString son_onerilen;
    QStringList son_suzgecler;
};

// The break music's channel, recorded: what started and whether it plays. Any thread.
class KayitciMuzik : public MuzikCalar {
  public:
    CalmaDenemesi cal(const std::filesystem::path& yol, int seviye) override;
    bool caliyor() override;
    void seviye_ayarla(int seviye) override;
    void sondur(std::chrono::milliseconds sure) override;
    void sustur() override;
    std::vector<std::string> calinanlar();

  private:
    std::mutex kilit_;
    std::vector<std::string> calinanlar_;
    bool caliyor_ = false;
};

// One notification the window gave about a bell.
struct Bildirim {
    std::string baslik, mesaj;
    bool uyari;
    bool operator==(const Bildirim&) const = default;
};

// A window on its own store; the clock reads `an`, which the test may change. Its notifications
// are recorded; `ortam_hazirla` may change anything else the window takes before it is built.
struct PencereKurulumu {
    explicit PencereKurulumu(std::optional<bool> tepsi = false, QStringList argumanlar = {},
                             std::function<void(Depo&)> hazirla = {},
                             std::function<void(AppOrtami&)> ortam_hazirla = {});
    ~PencereKurulumu();

    App& app() { return *pencere; }

    std::filesystem::path db;
    std::shared_ptr<std::mutex> saat_kilidi = std::make_shared<std::mutex>();
    std::shared_ptr<YerelAn> an;
    KayitciSes ses;
    std::shared_ptr<KayitciDiyalog> diyalog = std::make_shared<KayitciDiyalog>();
    std::shared_ptr<QStringList> acilan_adresler = std::make_shared<QStringList>();
    std::shared_ptr<KayitciUyanik> uyanik = std::make_shared<KayitciUyanik>();
    std::shared_ptr<KayitciMuzik> muzik = std::make_shared<KayitciMuzik>();
    std::shared_ptr<std::vector<Bildirim>> bildirimler = std::make_shared<std::vector<Bildirim>>();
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

// A file of that name (UTF-8) in a fresh folder outside the program's own, as a user has one
// from a download before adding it; its path as the file dialog gives it.
QString indirilen_dosya(const std::string& ad, const std::string& icerik = "ses");

}  // namespace vz::test
