#pragma once
// "Ayarlar": the school's name, the general level, the sound output, the start options, keeping the
// computer awake and the theme, stored only on "Ayarları Kaydet". The theme previews at once.

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <string>

#include "kit/kit.h"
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
    // "Ses çıkışı": the output devices the sound layer lists, after the system's default.
    void _cikis_satiri(QWidget* icerik, QVBoxLayout* kart);
    void _cikislari_doldur();
    std::string _secilen_cikis() const;

    QLineEdit* okul = nullptr;
    QSlider* seviye = nullptr;
    QLabel* seviye_etiket = nullptr;
    Anahtar* otomatik = nullptr;
    QLabel* baslangic_notu = nullptr;
    Anahtar* kucuk = nullptr;
    Anahtar* tepsi = nullptr;
    Anahtar* uyanik = nullptr;
    TuruncuSecici* tema = nullptr;
    TuruncuSecici* cikis = nullptr;
    QLabel* cikis_notu = nullptr;
    QStringList cikis_girdileri_;  // as shown
    QStringList cikis_adlari_;     // as stored; empty for the system's default
    QPushButton* kaydet_btn = nullptr;
    YedekBolumu* yedek = nullptr;
    SaatBolumu* saat = nullptr;
};

}  // namespace vz
