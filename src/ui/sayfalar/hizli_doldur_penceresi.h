#pragma once
// The "Hızlı Doldur" dialog of the timetable: the first lesson's start, the lengths, the number of
// lessons, the lunch break and the teacher bell's lead; "Doldur" computes the rows and closes only
// when they make a timetable, otherwise it warns and stays open.

#include <QDialog>

#include "kit/kit.h"
#include "takvim/hizli_doldur.h"

namespace vz {

class Diyaloglar;

class HizliDoldurPenceresi : public QDialog {
    Q_OBJECT
  public:
    HizliDoldurPenceresi(QWidget* parent, Diyaloglar& diyalog, int ders_sayisi_);

    // The rows computed by the last successful "Doldur".
    const TabloSaatleri& sonuc() const { return sonuc_; }

    void _doldur();

    SaatKutu* baslangic = nullptr;
    TuruncuSecici* ders_suresi = nullptr;
    TuruncuSecici* teneffus = nullptr;
    TuruncuSecici* ders_sayisi = nullptr;
    TuruncuSecici* ogle_sonrasi = nullptr;
    TuruncuSecici* ogle_suresi = nullptr;
    TuruncuSecici* ogretmen_once = nullptr;

  private:
    Diyaloglar& diyalog_;
    TabloSaatleri sonuc_;
};

}  // namespace vz
