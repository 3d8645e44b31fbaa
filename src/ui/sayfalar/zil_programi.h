#pragma once
// "Zil Programı": the weekday and weekend timetables, typed freely and stored only on "Kaydet".

#include <QScrollArea>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/widgets.h"
#include "sayfalar/sayfa.h"
#include "takvim/hizli_doldur.h"

namespace vz {

class ProgramSayfa : public Sayfa {
    Q_OBJECT
  public:
    // A cell: (lesson number from 1, index of the bell type).
    using Hucre = std::pair<int, int>;
    using Degerler = std::map<Hucre, QString>;

    struct TabloDurumu {
        QString gunler;
        int sayi = 8;
        Degerler degerler;
    };

    ProgramSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _kapsam_degisti(const QString& secim);
    void _satir_sayisi_degisti();
    void _temizle();
    void _kaydet();
    // "Hızlı Doldur" and the copy from the other table fill the table shown, unsaved.
    void _hizli_doldur();
    void _diger_tablodan_kopyala();

    void _tabloyu_kur(int sayi, const Degerler& degerler = {});
    Degerler _gorunen_degerler() const;
    void _durumu_belleye_al();
    void _kapsami_goster();
    void _kapsama_gec(const std::string& kapsam);

    std::string aktif = "ici";
    std::map<std::string, TabloDurumu> durum;
    std::vector<std::tuple<int, int, SaatKutu*>> hucreler;

    SegmentDugmesi* segment = nullptr;
    TuruncuSecici* ders_sayisi = nullptr;
    GunSecici* gunler = nullptr;
    QScrollArea* tablo = nullptr;
    QPushButton* kopyala_btn = nullptr;

  private:
    void tabloya_yaz(const TabloSaatleri& saatler);

    QWidget* tablo_icerik_ = nullptr;
    QVBoxLayout* tablo_dizi_ = nullptr;
};

}  // namespace vz
