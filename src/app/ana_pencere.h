#pragma once
// The main window: owner of the store, the scheduler and the tray icon; a dark sidebar with one
// button per page, the content area showing one page at a time, and the status line.

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "depo/depo.h"
#include "kit/diyalog.h"
#include "saat_bekcisi.h"
#include "sayfalar/sayfa.h"
#include "ses/ses_katmani.h"
#include "tepsi.h"
#include "uyanik_bekcisi.h"
#include "zamanlama/anons.h"
#include "zamanlama/tatbikat.h"
#include "zamanlama/teneffus_muzigi.h"
#include "zamanlama/zamanlayici.h"

class QCloseEvent;
class QTimer;
class QGridLayout;

namespace vz {

struct MenuSatiri {
    const char* anahtar;
    const char* etiket;
    Sayfa* (*olustur)(QWidget* parent, SayfaBaglami& baglam);
};

// The pages in sidebar and preloading order.
extern const std::array<MenuSatiri, 10> MENU;

// What the program takes from its surroundings; tests give their own.
struct AppOrtami {
    QStringList argumanlar;                        // command line without the program name
    std::filesystem::path db_yolu;                 // empty: the data directory's database
    Zamanlayici::SaatKaynagi saat;                 // empty: the local clock
    DuzeltilmisSaat::Sabit sabit_saat;             // with `saat`: one nobody sets, for its steps
    SesKatmani ses;                                // empty: the playback module
    MuzikCalar* muzik_calar = nullptr;             // nothing: the platform's music channel
    std::optional<bool> tepsi_mevcut;              // empty: ask the system
    std::shared_ptr<Diyaloglar> diyalog;           // empty: Qt's message boxes
    std::function<bool(const QString&)> adres_ac;  // empty: the default web browser
    std::shared_ptr<UyanikTutucu> uyanik;          // empty: the operating system's inhibitor
    // Tells the user of a bell that failed or was rung with another sound; empty: the tray
    // icon's notification.
    std::function<void(const QString& baslik, const QString& mesaj, bool uyari)> bildirim;
    // The clock check: the carrier of its requests (empty: the network), the system's own sync
    // (empty: this system's) and the build date no clock may read earlier than (empty: the
    // program's).
    SntpTasiyici saat_tasiyici;
    std::function<std::unique_ptr<SistemSaati>()> sistem_saati;
    std::string yapim_tarihi;
};

class App : public QWidget {
    Q_OBJECT
  public:
    explicit App(AppOrtami ortam = {});
    ~App() override;

    void git(const std::string& anahtar);
    void durum_bildir(const QString& metin);

    YerelAn simdi() const { return saat_(); }

    // Reached by the pages.
    Depo depo;
    // The drill alarms hold the player: the bells and the pages play through its gate, `ses`.
    Tatbikat tatbikat;
    SesKatmani ses;
    std::shared_ptr<Diyaloglar> diyalog;
    // Asks the default web browser to open an address; false when it could not be started.
    std::function<bool(const QString&)> adres_ac;
    // The clock the bells ring by: the system's, corrected when the school asks.
    std::shared_ptr<DuzeltilmisSaat> zil_saati;
    Zamanlayici zamanlayici;
    // Checks the clock against the time servers; declared after the scheduler it holds.
    std::unique_ptr<SaatBekcisi> saat_bekcisi;
    Tepsi tepsi;
    // What the pages reach of the window.
    SayfaBaglami baglam;
    // The announcements, played through `ses` and looked at a few times a second on the UI thread.
    std::unique_ptr<AnonsMotoru> anonslar;
    QTimer* anons_saati = nullptr;
    // Holds the computer awake during school hours. Declared after the store it listens to, so
    // it goes first.
    std::unique_ptr<UyanikBekcisi> uyanik;
    // The break music on its own thread; stopped first when the window goes.
    std::unique_ptr<TeneffusMuzigi> muzik;
    void _muzigi_kur(MuzikCalar* calar);

    // Read by the tests and the screenshot tool.
    QLabel* durum = nullptr;
    QWidget* icerik = nullptr;
    std::map<std::string, QPushButton*> nav_butonlar;
    std::map<std::string, Sayfa*> sayfalar;
    std::optional<std::string> aktif_anahtar;

    void _kapatma();
    void _tepsiye_kucult();
    void _tepsiden_goster();
    void _goster_ic();
    void _tamamen_cik();
    void _on_yukle();
    // Notifies once of each new outcome that was not a plain ring, by its `sira`.
    void _sonuclari_bildir();
    // A fault the user must learn of though the window may sit in the tray: a lasting warning on
    // the dashboard and, when it is new, a notification. One warning per `anahtar`.
    void uyar(const QString& anahtar, const QString& baslik, const QString& metin);
    void uyari_kaldir(const QString& anahtar);
    // A drill asked for by a later copy's command line (--tatbikat): started without a question,
    // since the command was the decision. An unknown name does nothing.
    void _tatbikat_istendi(const QString& kod);
    // An alarm started or ended: the dashboard's banner, the page and the tray follow.
    void _tatbikat_degisti();
    // At the start: an alarm stored by an earlier run goes on, and the school is told so.
    void _tatbikati_surdur();
    // A fault the scheduler met, told on the UI thread.
    void _aksaklik(const Aksaklik& aksaklik);
    // Asks whether a sound device can be opened and shows the answer on the dashboard and in the
    // tray's tooltip; a layer that cannot tell shows no warning.
    void _aygit_kontrol();
    void _anonslari_kur();

    // How often the sound device is checked: a device unplugged shows within minutes, and the
    // check, which opens the device, stays rare.
    static constexpr int AYGIT_ARALIGI_MS = 3 * 60 * 1000;
    QTimer* aygit_saati = nullptr;

  protected:
    void closeEvent(QCloseEvent* olay) override;

  private:
    QWidget* _kenar_cubugu();
    QWidget* _icerik();
    QLabel* _durum_cubugu();
    Sayfa* sayfa_olustur(const std::string& anahtar);

    Zamanlayici::SaatKaynagi saat_;
    QGridLayout* icerik_izgara_ = nullptr;
    std::set<std::string> on_yukleme_hatasi_;
    std::function<void(const QString&, const QString&, bool)> bildirim_;
    std::uint64_t bildirilen_sira_ = 0;
};

}  // namespace vz
