#pragma once
// "Tören": ceremony recordings played after a five-second countdown that can be cancelled.

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "sayfalar/sayfa.h"

namespace vz {

// Whether a ceremony countdown is on screen; the break music holds while one is. Any thread.
bool toren_geri_sayimi_suruyor();

// The modal countdown: 5, 4, 3, 2, 1 a second each, "▶" for 350 ms, then the completion action.
// "Vazgeç", or closing the window any other way, cancels it: a closed window never plays.
class GeriSayim : public QWidget {
    Q_OBJECT
  public:
    GeriSayim(QWidget* parent, const QString& ad, std::function<void()> on_bitti, int saniye = 5,
              int adim_ms = 1000, int son_ms = 350);
    ~GeriSayim() override;

    void _tik();
    void _calistir();
    void _vazgec();

    std::function<void()> on_bitti;
    int kalan = 0;
    bool _iptal = false;
    QLabel* sayi = nullptr;
    QPushButton* vazgec_btn = nullptr;

  protected:
    void closeEvent(QCloseEvent* olay) override;

  private:
    int adim_ms_;
    int son_ms_;
    bool bitti_ = false;
};

class TorenSayfa : public Sayfa {
    Q_OBJECT
  public:
    TorenSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _ekle();
    void _durdur();
    void _bitti_mi();
    void _cal(const std::string& dosya, const QString& ad);
    void _sil(const std::string& dosya, const QString& ad);

    QLabel* durum_lbl = nullptr;
    // The speaker mark before the status, shown while a recording plays.
    QLabel* calan_isareti_ = nullptr;
    QWidget* liste = nullptr;
    // The countdown's pace; tests run it faster.
    int geri_sayim_adim_ms = 1000;
    int geri_sayim_son_ms = 350;

  private:
    QWidget* _kart(const std::string& dosya, const QString& ad, bool kullanici);
    void _durum_yaz(const QString& metin, bool caliyor);

    QVBoxLayout* liste_dizi_ = nullptr;
    // While a recording plays: looks twice a second whether it has ended by itself.
    QTimer* bitis_denetimi_ = nullptr;
    QString calan_ad_;
};

}  // namespace vz
