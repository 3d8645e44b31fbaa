#pragma once
// The dialog that names a day plan and gives it a colour, for a new plan and for renaming one.
// "Kaydet" closes it only with a name no other plan has.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace vz {

class Diyaloglar;

// The colours offered for plans: distinct on the year calendar in both appearances.
const QStringList& plan_renkleri();

class PlanPenceresi : public QDialog {
    Q_OBJECT
  public:
    // `diger_adlar`: the names of the other plans, which this one may not take.
    PlanPenceresi(QWidget* parent, Diyaloglar& diyalog, const QString& baslik, const QString& ad,
                  const QString& renk, QStringList diger_adlar);

    QString ad() const { return ad_; }
    QString renk() const { return renk_; }

    void renk_sec(const QString& renk);
    void _kaydet();

    QLineEdit* ad_girdisi = nullptr;
    std::vector<QPushButton*> renk_dugmeleri;

  private:
    Diyaloglar& diyalog_;
    QStringList diger_adlar_;
    QString ad_;
    QString renk_;
};

}  // namespace vz
