#pragma once
// "Anonslar", the announcements' part of the "Müzik ve Anons" page: the list with Yeni, Düzenle,
// Sil and Dinle, and the dialog that edits one: a Turkish text, spoken into a WAV when it is
// saved, or a recorded file copied beside the school's sounds; once on a date or weekly on chosen
// days, at a time.

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <optional>

#include "depo/depo.h"
#include "sayfalar/sayfa.h"

namespace vz {

class GunSecici;
class SaatSecici;

class AnonsPenceresi : public QDialog {
    Q_OBJECT
  public:
    // `anons`: the one edited, or a new one; `klasor`: where its file goes; `dinle` plays a file.
    AnonsPenceresi(QWidget* parent, Diyaloglar& diyalog, const Anons& anons,
                   std::filesystem::path klasor,
                   std::function<void(const std::filesystem::path&)> dinle,
                   std::function<YerelAn()> simdi);

    // The announcement to store, its file ready in the folder, once accepted.
    const Anons& sonuc() const { return sonuc_; }

    void _kaydet();
    void _dosya_sec();
    void _dinle();
    void _gorunum();

    QLineEdit* ad_girdisi = nullptr;
    QRadioButton* metin_secimi = nullptr;
    QRadioButton* dosya_secimi = nullptr;
    QPlainTextEdit* metin_girdisi = nullptr;
    QLabel* dosya_etiketi = nullptr;
    QPushButton* dosya_dugmesi = nullptr;
    QRadioButton* bir_kez = nullptr;
    QRadioButton* haftalik = nullptr;
    QDateEdit* tarih_girdisi = nullptr;
    GunSecici* gunler = nullptr;
    SaatSecici* saat = nullptr;
    QCheckBox* etkin = nullptr;
    // The recorded file chosen (a path outside the folder until saved).
    std::filesystem::path secilen_dosya;

  private:
    // Whatever the inputs say is wrong, in Turkish; empty when nothing.
    QString _sorun() const;
    // The file for the announcement: the text spoken, or the recording copied. Shows why not.
    std::optional<std::string> _dosyayi_hazirla();

    Diyaloglar& diyalog_;
    Anons anons_;
    Anons sonuc_;
    std::filesystem::path klasor_;
    std::function<void(const std::filesystem::path&)> dinle_;
    std::function<YerelAn()> simdi_;
};

class AnonsBolumu : public QWidget {
    Q_OBJECT
  public:
    AnonsBolumu(QWidget* parent, SayfaBaglami& app);
    void yenile();

    void _yeni();
    void _duzenle();
    void _sil();
    void _dinle();

    QListWidget* liste = nullptr;
    QPushButton* duzenle_btn = nullptr;
    QPushButton* sil_btn = nullptr;
    QPushButton* dinle_btn = nullptr;

  protected:
    // Read again whenever shown: a restored backup changes the list.
    void showEvent(QShowEvent* olay) override;

  private:
    void _ac(const Anons& anons);
    std::optional<Anons> _secili() const;
    // Removes an announcement's file when no announcement names it any more.
    void _dosyayi_birak(const std::string& dosya);

    SayfaBaglami& app;
    std::vector<Anons> anonslar_;
};

// "Pazartesi, Çarşamba 10:20" or "15.01.2027 12:30", for the list.
QString anons_zamani_metni(const Anons& anons);

}  // namespace vz
