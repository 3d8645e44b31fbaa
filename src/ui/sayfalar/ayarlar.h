#pragma once
// "Ayarlar": the school's name, the general level, the start options, keeping the computer awake
// and the theme, stored only on "Ayarları Kaydet". The theme previews at once.

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "kit/widgets.h"
#include "sayfalar/saat_bolumu.h"
#include "sayfalar/sayfa.h"
#include "sayfalar/yedek_bolumu.h"

namespace vz {

class AyarlarSayfa : public Sayfa {
    Q_OBJECT
  public:
    AyarlarSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _seviye_degisti(int v);
    void _tema_onizle(const QString& secim);
    void _kaydet();

    QLineEdit* okul = nullptr;
    QSlider* seviye = nullptr;
    QLabel* seviye_etiket = nullptr;
    Anahtar* otomatik = nullptr;
    QLabel* baslangic_notu = nullptr;
    Anahtar* kucuk = nullptr;
    Anahtar* tepsi = nullptr;
    Anahtar* uyanik = nullptr;
    TuruncuSecici* tema = nullptr;
    QPushButton* kaydet_btn = nullptr;
    YedekBolumu* yedek = nullptr;
    SaatBolumu* saat = nullptr;
};

}  // namespace vz
