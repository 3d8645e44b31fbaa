#pragma once
// Pickers: the orange drop-down, the segmented button, the day toggles, the time pickers and
// entries, and the level slider.

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "kit/tema.h"

namespace vz {

// The orange drop-down. Its entries can be replaced and the text it shows can be any text, also
// one that is none of its entries. Only the user's choice emits `secildi`.
class TuruncuSecici : public QComboBox {
    Q_OBJECT
  public:
    explicit TuruncuSecici(QWidget* parent);
    void girdileri_ayarla(const QStringList& girdiler);
    void metni_ayarla(const QString& metin);
    QString gosterilen() const { return gosterilen_; }

  signals:
    void secildi(int sira);

  protected:
    void paintEvent(QPaintEvent* olay) override;

  private:
    QString gosterilen_;
};

// A two-way segmented button. Only the user's click emits `secildi`; `sec` selects from code.
class SegmentDugmesi : public QFrame {
    Q_OBJECT
  public:
    SegmentDugmesi(QWidget* parent, const QStringList& etiketler);
    void sec(const QString& etiket);
    QString secili() const { return secili_; }

    std::vector<QPushButton*> butonlar;

  signals:
    void secildi(const QString& etiket);

  private:
    QString secili_;
};

// Seven day toggles, Monday first, editing a day mask. Emits nothing: its owner reads `get`.
class GunSecici : public QFrame {
    Q_OBJECT
  public:
    explicit GunSecici(QWidget* parent, const QString& maske = "1111100");
    QString get() const;
    void set(const QString& maske);
    void _degistir(int gun);

    std::array<bool, 7> degerler{};
    std::array<QPushButton*, 7> butonlar{};

  private:
    void _renklendir();
};

// An hour and a minute from two orange drop-downs.
class SaatSecici : public QFrame {
    Q_OBJECT
  public:
    explicit SaatSecici(QWidget* parent, const QString& deger = "08:00");
    QString get() const;
    void set(const QString& deger);

    TuruncuSecici* saat = nullptr;
    TuruncuSecici* dakika = nullptr;
};

// Fixes an entry's height to what its font really needs (a fallback font may be taller than the
// one the page was laid out for, and would be cut), never below `en_az`.
void girdi_yuksekligi(QLineEdit* girdi, int en_az);

// A small entry into which a time is typed freely; nothing is checked while typing.
class SaatKutu : public QLineEdit {
    Q_OBJECT
  public:
    explicit SaatKutu(QWidget* parent, const QString& deger = "");
    bool bos_mu() const;
    // Parses the text; a time replaces the text with its normal form. Empty for a blank box,
    // nothing for a text that is not a time.
    std::optional<QString> saat_al();
};

// The file-type filters of the "add a sound" dialogs.
inline const QStringList SES_SUZGECLERI{"Ses dosyaları (*.mp3 *.wav)", "Tüm dosyalar (*.*)"};

// A 0..100 level slider in the palette's orange.
QSlider* seviye_kaydirici(QWidget* parent);

}  // namespace vz
