/*
 * Declares the page of dates on which no bell rings: day, month and year pickers plus a
 * description field feed `_ekle`, and `liste` shows the stored dates, each removable by its id
 * through `_sil`.
 */
#pragma once
// "Tatil Günleri": dates on which no bell rings.

#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdint>

#include "sayfa.h"
#include "widgets.h"

namespace vz {

class TatilSayfa : public Sayfa {
    Q_OBJECT
  public:
    TatilSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _ekle();
    void _sil(std::int64_t tid);

    TuruncuSecici* gun = nullptr;
    TuruncuSecici* ay = nullptr;
    TuruncuSecici* yil = nullptr;
    QLineEdit* aciklama = nullptr;
    QWidget* liste = nullptr;

  private:
    QVBoxLayout* liste_dizi_ = nullptr;
};

}  // namespace vz
