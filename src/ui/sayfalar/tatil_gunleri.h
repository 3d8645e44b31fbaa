#pragma once
// "Tatil Günleri": days and periods on which no bell rings, typed in, the fixed national holidays
// of a year, or taken from a calendar file.

#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdint>

#include "kit/kit.h"
#include "sayfalar/sayfa.h"

namespace vz {

class TatilSayfa : public Sayfa {
    Q_OBJECT
  public:
    TatilSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _ekle();
    void _sil(std::int64_t tid);
    void _resmi_tatilleri_ekle();
    void _takvimden_al();

    // The first day, and the last one, which follows the first until the user picks it.
    TuruncuSecici* gun = nullptr;
    TuruncuSecici* ay = nullptr;
    TuruncuSecici* yil = nullptr;
    TuruncuSecici* bitis_gun = nullptr;
    TuruncuSecici* bitis_ay = nullptr;
    TuruncuSecici* bitis_yil = nullptr;
    QLineEdit* aciklama = nullptr;
    QWidget* liste = nullptr;

  private:
    QStringList yillar_;
    QVBoxLayout* liste_dizi_ = nullptr;
};

}  // namespace vz
