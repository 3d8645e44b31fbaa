#pragma once
// The exam mode's questions, asked by the dashboard (from now until a time today) and by the plan
// calendar (a window on chosen dates): the end time, the start time when it is not now, and the
// bell kinds that still ring, none ticked at first.

#include <QCheckBox>
#include <QDialog>
#include <QStringList>
#include <QTime>
#include <QTimeEdit>
#include <string>
#include <vector>

namespace vz {

class SinavModuPenceresi : public QDialog {
  public:
    struct Secenekler {
        QString aciklama;
        QString onay = "Başlat";
        // Without a start time the window starts now.
        bool baslangic_sorulur = false;
        QTime baslangic{9, 0};
        QTime bitis{12, 0};
        QTime en_erken_bitis{0, 0};
    };
    SinavModuPenceresi(QWidget* parent, const Secenekler& secenekler);

    QTime baslangic() const { return baslangic_ ? baslangic_->time() : QTime(); }
    QTime bitis() const { return bitis_->time(); }
    // The ticked kinds' keys, comma separated, as the store keeps them; empty for none.
    std::string turler() const;

  private:
    QTimeEdit* baslangic_ = nullptr;
    QTimeEdit* bitis_ = nullptr;
    std::vector<std::pair<QCheckBox*, const char*>> kutular_;
};

// The names of the kinds a window lets ring ("Öğrenci", "Çıkış"), in the kinds' order.
QStringList sinav_turu_adlari(const std::string& turler);
// What rings in such a window: "hiçbir zil çalmaz" / "yalnızca Öğrenci, Çıkış zilleri çalar".
QString sinav_turleri_metni(const std::string& turler);

}  // namespace vz
