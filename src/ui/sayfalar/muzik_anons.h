#pragma once
// "Müzik ve Anons": what the school plays besides its bells. For now its drill and emergency
// alarms: one button per signal, each asking once, "Durdur", and a line saying what plays.
// Starting and stopping an alarm are here too, for the dashboard and the tray.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <string_view>

#include "sayfalar/sayfa.h"
#include "zamanlama/tatbikat.h"

namespace vz {

// Starts `sinyal`, after one question when `sor`; says on the status line what became of it and
// in a box why it did not play. Whether it plays.
bool tatbikati_baslat(SayfaBaglami& app, QWidget* ebeveyn, const TatbikatSinyali& sinyal, bool sor);
// Ends the alarm under way without the all-clear, and says so.
void tatbikati_durdur(SayfaBaglami& app);
// The choice that ends an alarm without the all-clear, as the page, the dashboard and the tray
// name it.
inline constexpr const char* SESSIZ_BITIR = "Alarmı Sessizce Bitir";
// "Deprem Tatbikatı · başladı 09:58" (with its date when it began another day), with a note when
// its sound does not play now.
QString tatbikat_ozeti(const SurenTatbikat& t, const YerelAn& simdi);

class MuzikAnonsSayfa : public Sayfa {
    Q_OBJECT
  public:
    MuzikAnonsSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _baslat(const TatbikatSinyali& sinyal);
    void _durdur();
    // Shows what plays; runs twice a second while an alarm plays and the page is shown.
    void _durum_goster();

    QLabel* durum_lbl = nullptr;
    QLabel* calan_isareti = nullptr;
    QPushButton* durdur_btn = nullptr;
    std::map<std::string_view, QPushButton*> tatbikat_butonlari;  // by command-line name

  protected:
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

  private:
    QTimer* denetim_ = nullptr;
};

}  // namespace vz
