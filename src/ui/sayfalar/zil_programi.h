#pragma once
// "Zil Programı": the day plans' timetables, typed freely and stored only on "Kaydet". A picker
// chooses the plan shown; plans are added, renamed and deleted here at once.

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/kit.h"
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

    void _plan_secildi(int sira);
    void _yeni_plan();
    void _plani_adlandir();
    void _plani_sil();
    void _satir_sayisi_degisti();
    void _temizle();
    void _kaydet();
    // "Hızlı Doldur" and the copy from another plan fill the table shown, unsaved.
    void _hizli_doldur();
    void _baska_plandan_kopyala();

    void _tabloyu_kur(int sayi, const Degerler& degerler = {});
    Degerler _gorunen_degerler() const;
    void _durumu_belleye_al();
    void _kapsami_goster();
    void _kapsama_gec(const std::string& kapsam);
    void _haftalik_ozeti_yaz();
    // The clashes of bells of several plans on one day the tables would make, for the user.
    QString _plan_cakismalari(const std::vector<ProgramTablosu>& tablolar) const;
    QString plan_adi(const std::string& anahtar) const;

    std::string aktif = "ici";
    std::map<std::string, TabloDurumu> durum;
    std::vector<std::tuple<int, int, SaatKutu*>> hucreler;

    std::vector<Plan> planlar;  // as the store listed them, the picker's order
    TuruncuSecici* plan_secici = nullptr;
    QMenu* plan_menusu = nullptr;  // "Yeni Plan…", "Adını Değiştir…", "Planı Sil…"
    QAction* sil_eylemi = nullptr;
    QLabel* haftalik = nullptr;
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
