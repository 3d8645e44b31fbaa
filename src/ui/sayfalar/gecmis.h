#pragma once
// The ring history as the duty teacher reads it: the texts of a bell's outcome, shared by the
// dashboard, the tray's notifications and the history dialog, and the dialog itself with the last
// seven days and their export as a spreadsheet file.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "sayfalar/sayfa.h"
#include "zamanlama/calma.h"

namespace vz {

// "Çalınamadı: ses aygıtı bulunamadı", "Yerleşik sesle çalındı: ses dosyası bulunamadı",
// "Çalındı": the outcome, then its reason when it has one.
QString sonuc_metni(ZilDurumu durum, const std::string& neden);
// The same for a published outcome; a missed bell without a reason gets the missed bells' one.
QString sonuc_metni(const ZilSonucu& sonuc);
// Whether the bell went unheard: not rung, or missed. These are shown in WARN_RED.
bool duyulmadi(ZilDurumu durum);

class GecmisDiyalogu : public QDialog {
    Q_OBJECT
  public:
    // How many days the dialog shows, today included.
    static constexpr int GUN = 7;

    GecmisDiyalogu(QWidget* parent, SayfaBaglami& app);

    // Reads the last GUN days from the store and lists them, newest first.
    void yenile();
    // Asks for a file and writes the listed records into it as gecmis_csv.
    void _disa_aktar();

    std::vector<CalmaKaydi> kayitlar;
    QWidget* liste = nullptr;
    QPushButton* aktar_btn = nullptr;
    QPushButton* kapat_btn = nullptr;

  private:
    void satir_ekle(const CalmaKaydi& kayit);

    SayfaBaglami& app;
    QVBoxLayout* liste_dizi_ = nullptr;
};

}  // namespace vz
