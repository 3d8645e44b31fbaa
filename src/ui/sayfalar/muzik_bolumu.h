#pragma once
// "Teneffüs Müziği", the first section of the "Müzik ve Anons" page: the school's music folder,
// whether it plays in breaks, in order or shuffled, at its own level, what plays now and "Durdur".
// Every change is stored at once; the music engine reads the settings at its next check.

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include "sayfalar/sayfa.h"
#include "zamanlama/teneffus_muzigi.h"

namespace vz {

class Anahtar;

// "Müzik: <dosya> · 10:40'a kadar", or empty when nothing plays.
QString muzik_durum_metni(const MuzikDurumu& durum);

class MuzikBolumu : public QWidget {
    Q_OBJECT
  public:
    MuzikBolumu(QWidget* parent, SayfaBaglami& app);
    // Fills the controls from the store.
    void yenile();
    void _klasor_sec();
    void _durdur();
    // Shows what plays; twice a second while shown.
    void _durum_goster();

    Anahtar* acik = nullptr;
    Anahtar* karisik = nullptr;
    QLabel* klasor_lbl = nullptr;
    QSlider* seviye = nullptr;
    QLabel* seviye_lbl = nullptr;
    QLabel* durum_lbl = nullptr;
    QPushButton* durdur_btn = nullptr;

  protected:
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

  private:
    void _kaydet(const char* anahtar, const std::string& deger);

    SayfaBaglami& app;
    QTimer* denetim_ = nullptr;
    bool dolduruluyor_ = false;
};

}  // namespace vz
