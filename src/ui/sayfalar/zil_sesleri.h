#pragma once
// "Zil Sesleri": the sound and level of each kind of bell, stored the moment they are chosen, and
// the user's own sounds.

#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "kit/kit.h"
#include "sayfalar/sayfa.h"

namespace vz {

struct ZilTuru;

class SeslerSayfa : public Sayfa {
    Q_OBJECT
  public:
    struct Satir {
        TuruncuSecici* menu = nullptr;
        QSlider* slider = nullptr;
        QLabel* yuzde = nullptr;
        QPushButton* dinle = nullptr;
        std::map<QString, std::string> harita;  // display name -> sound name
        const ZilTuru* tur = nullptr;
    };

    SeslerSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _ses_secildi(const std::string& tur);
    void _seviye_degisti(const std::string& tur, int v);
    void _dinle(const std::string& tur);
    void _ses_ekle();
    void _ses_sil(const std::string& dosya, const QString& gad);
    void _kendi_doldur();

    std::map<std::string, Satir> satirlar;
    QWidget* kendi_liste = nullptr;

  private:
    QWidget* _tur_karti(const ZilTuru& tur);
    QWidget* _kendi_karti();
    static std::pair<QStringList, std::map<QString, std::string>> _ses_secenek();

    QScrollArea* kap = nullptr;
    QVBoxLayout* kendi_dizi_ = nullptr;
};

}  // namespace vz
