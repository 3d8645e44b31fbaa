#pragma once
// The widget kit: one look for the main window and every page. Pages build from these pieces
// only; the colours come from the palette and stay the same in the light and dark appearance.

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vz {

// The three font families of the program. Where the system lacks them they map to installed
// families (yazi_tipleri_*.cpp); sizes are in pixels.
enum class Aile { SegoeUI, SegoeUISemibold, SegoeUIEmoji };
QFont yazi(Aile aile, int piksel, bool kalin = false);

// Fusion with a light or a dark palette for the whole running program; open widgets repaint.
void gorunum_uygula(bool koyu);

// Options a caller may give a button besides its text and action.
struct ButonSecenek {
    std::optional<int> genislik;
    int yukseklik = 38;
    int yaricap = 10;
};

QPushButton* birincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                            ButonSecenek secenek = {});
QPushButton* ikincil_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek = {});
QPushButton* tehlike_buton(QWidget* parent, const QString& metin, std::function<void()> komut,
                           ButonSecenek secenek = {});

// The "Sil" button of a removable list entry; its height follows its row.
QPushButton* kucuk_sil_butonu(QWidget* parent, int yukseklik, std::function<void()> komut);

// A white card with a thin beige border.
class Kart : public QFrame {
    Q_OBJECT
  public:
    explicit Kart(QWidget* parent);
};

// The pale orange notice box.
class DuyuruKutusu : public QFrame {
    Q_OBJECT
  public:
    explicit DuyuruKutusu(QWidget* parent);
};

QLabel* baslik_etiket(QWidget* parent, const QString& metin, int boyut = 20);
QLabel* alt_etiket(QWidget* parent, const QString& metin);
// A label with the given font and text colour on a transparent background.
QLabel* etiket(QWidget* parent, const QString& metin, const QFont& yazi_tipi, const char* renk);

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

// "#RRGGBB" as a style sheet colour.
inline QString renk(const char* deger) { return QString::fromLatin1(deger); }

}  // namespace vz
