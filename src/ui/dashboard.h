#pragma once
// The first page: live clock and date, active or paused with its switch, the next and the last
// bell, ring-now buttons and today's bells.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "sayfa.h"

namespace vz {

struct ZilTuru;

class DashboardSayfa : public Sayfa {
    Q_OBJECT
  public:
    DashboardSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _tik();
    void _tur_cal(const ZilTuru& tur);
    void _duraklat_degistir();
    void _durum_guncelle();
    void _bugun_doldur();

    QLabel* okul_etiket = nullptr;
    QLabel* saat_etiket = nullptr;
    QLabel* tarih_etiket = nullptr;
    QLabel* rozet = nullptr;
    QPushButton* duraklat_btn = nullptr;
    QLabel* sonraki_saat = nullptr;
    QLabel* sonraki_ad = nullptr;
    QLabel* son_calan = nullptr;
    QWidget* bugun_liste = nullptr;
    std::vector<QPushButton*> tur_butonlari;
    QPushButton* durdur_btn = nullptr;

  private:
    QWidget* saat_karti();
    QWidget* sonraki_karti();
    QWidget* hemen_cal_karti();
    QWidget* bugun_karti();

    QVBoxLayout* bugun_dizi_ = nullptr;
    QTimer* _after_id = nullptr;
};

}  // namespace vz
