#pragma once
// The window's keeper of the clock: checks it against the time servers at start, every six hours
// and on request, on a thread of its own so neither the window nor the bells ever wait for the
// network; gives the scheduler's clock the measured offset and the school's correction; and
// holds the bells while the date cannot be right.

#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "depo/depo.h"
#include "sayfalar/saat_gozcusu.h"
#include "sistem_saati.h"
#include "zamanlama/zamanlayici.h"

namespace vz {

class SaatBekcisi : public SaatGozcusu {
    Q_OBJECT
  public:
    // `saat` is the scheduler's clock; `yapim_tarihi` the program's build date.
    SaatBekcisi(Depo& depo, Zamanlayici& zamanlayici, std::shared_ptr<DuzeltilmisSaat> saat,
                SntpTasiyici tasiyici, std::unique_ptr<SistemSaati> sistem,
                std::string yapim_tarihi = program_yapim_tarihi(), QObject* parent = nullptr);
    // Waits for a check under way, which gives up between two requests.
    ~SaatBekcisi() override;

    // Reads the settings, looks at the date and starts the first check.
    void baslat();

    Durum durum() const override { return durum_; }
    void simdi_denetle() override;
    void saati_esitle() override;
    void tarihi_onayla() override;
    void ayarlari_oku() override;

    // Looks at the date once more (the clock may have been set while running) and, when
    // `kaydet` and the date is believed, keeps it as the last run's.
    void tarihi_denetle(bool kaydet = true);

    static constexpr int ARALIK_MS = SAAT_DENETIM_ARALIGI_SA * 60 * 60 * 1000;
    static constexpr int ILK_DENETIM_MS = 3000;
    // How often it looks whether the system clock was set since the last measurement.
    static constexpr int ATLAMA_DENETIMI_MS = 10000;

  private:
    void _bitti(SaatSonucu sonuc, const SistemSaatBilgisi& sistem);
    void _tut(std::optional<std::string> neden);

    Depo& depo_;
    Zamanlayici& zamanlayici_;
    std::shared_ptr<DuzeltilmisSaat> saat_;
    std::unique_ptr<SistemSaati> sistem_;
    std::string yapim_tarihi_;
    std::atomic<bool> iptal_{false};
    std::shared_ptr<SaatDenetcisi> denetci_;
    std::thread is_;
    QTimer* aralik_ = nullptr;
    QTimer* atlama_ = nullptr;
    bool onaylandi_ = false;  // the user confirmed the date in this run
    Durum durum_;
};

}  // namespace vz
