#pragma once
// The "Saat" card of the settings page: the time servers, the check on or off, ringing by the
// true time, the school's own correction, the last result with the system's own sync, "Şimdi
// denetle" and "Saati eşitle". Its settings are stored with the page's "Ayarları Kaydet".

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "sayfalar/sayfa.h"

namespace vz {

class SaatBolumu : public QWidget {
    Q_OBJECT
  public:
    SaatBolumu(QWidget* parent, SayfaBaglami& app);

    // The settings to store, or nothing with `hata` saying in Turkish what is wrong.
    std::optional<std::vector<std::pair<std::string, std::string>>> ayarlar(QString& hata) const;
    void yenile();
    // After the page stored them: the keeper reads them again.
    void kaydedildi();
    void _sonucu_goster();

    Anahtar* denetim = nullptr;
    QLineEdit* sunucular = nullptr;
    Anahtar* dogru_saat = nullptr;
    QSpinBox* duzeltme = nullptr;
    QLabel* son_sonuc = nullptr;
    QLabel* sistem = nullptr;
    QPushButton* denetle_btn = nullptr;
    QPushButton* esitle_btn = nullptr;

  private:
    SayfaBaglami& app;
};

}  // namespace vz
