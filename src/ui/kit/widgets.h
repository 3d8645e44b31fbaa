#pragma once
// The widget kit: one look for the main window and every page. Pages build from these pieces
// only; the colours come from the palette and stay the same in the light and dark appearance.

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vz {

// The three font families of the program. Where the system lacks them they map to installed
// families (yazi_tipleri_*.cpp); sizes are in pixels.
enum class Aile { SegoeUI, SegoeUISemibold };
QFont yazi(Aile aile, int piksel, bool kalin = false);
// Gives the application's own font (message boxes, lists, menus) the families of `yazi`, where
// the system's default is not a face that the program can rely on.
void uygulama_yazisini_ayarla();

// Every picker and slider of the kit: the mouse wheel changes it only after the user has clicked
// into it; otherwise the wheel scrolls the page under it.
void tekerlek_odakta(QWidget* w);

// Fusion with a light or a dark palette for the whole running program; open widgets repaint.
void gorunum_uygula(bool koyu);

// Buttons take the keyboard focus only from the Tab key, not from a click, and show it as a
// frame inside their own rounded shape: `odak_kenari` is the style sheet rule of that frame.
QString odak_kenari(const char* renk);
void klavye_odagi(QAbstractButton* b);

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
// Gives a label of `etiket` (or a KisaltanEtiket) another text colour.
void yazi_rengi(QLabel* e, const char* renk);

// A label whose text never widens its column: a text too long for its place ends in "…" (after
// at most `satir` wrapped lines) and the whole text becomes its tooltip. text() is the whole text.
class KisaltanEtiket : public QLabel {
    Q_OBJECT
  public:
    KisaltanEtiket(QWidget* parent, const QString& metin, const QFont& yazi_tipi, const char* renk,
                   int satir = 1);
    // The text as drawn at the present width.
    QString gorunen() const;
    // Whether part of the text is cut off (wrapping alone cuts nothing).
    bool kisaltildi() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return satir_ > 1; }
    int heightForWidth(int genislik) const override;

  protected:
    bool event(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

  private:
    QStringList satirlar(int genislik) const;
    void ipucunu_guncelle();
    int satir_;
};

// A row of widgets that wraps onto further lines when it is too narrow, left-aligned with the
// given spacing; its minimum width is that of its widest widget.
class AkisDuzeni : public QLayout {
  public:
    explicit AkisDuzeni(QWidget* parent, int aralik = 8);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* oge) override;
    int count() const override { return static_cast<int>(ogeler_.size()); }
    QLayoutItem* itemAt(int sira) const override;
    QLayoutItem* takeAt(int sira) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& alan) override;

  private:
    int yerlestir(const QRect& alan, bool uygula) const;
    std::vector<QLayoutItem*> ogeler_;
    int aralik_;
};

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

// An on/off switch with its text to the right; the track is orange when on. Setting it from code
// (setChecked under a QSignalBlocker, or before any handler is connected) runs nothing.
class Anahtar : public QAbstractButton {
    Q_OBJECT
  public:
    Anahtar(QWidget* parent, const QString& metin);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* olay) override;
};

// A frame that reports a left click, with the hand cursor.
class TiklanirCerceve : public QFrame {
    Q_OBJECT
  public:
    TiklanirCerceve(QWidget* parent, std::function<void()> tiklama);

  protected:
    void mouseReleaseEvent(QMouseEvent* olay) override;

  private:
    std::function<void()> tiklama_;
};

// A clickable frame the keyboard reaches too, as a button does: the Tab key gives it the focus,
// shown as an orange frame around it, and Enter or Space does what a click does. `ad` is its
// object name, which its style sheet selects.
class OdaklanirCerceve : public TiklanirCerceve {
    Q_OBJECT
  public:
    OdaklanirCerceve(QWidget* parent, const QString& ad, std::function<void()> tiklama);

  protected:
    void keyPressEvent(QKeyEvent* olay) override;

  private:
    std::function<void()> tiklama_;
};

// A transparent scrollable area. Its content column grows with its rows and scrolls rather than
// squeezing them; `dizi` is the column's layout.
struct KaydirmaAlani {
    QScrollArea* alan;
    QWidget* icerik;
    QVBoxLayout* dizi;
};
KaydirmaAlani kaydirma_alani(QWidget* parent);

// Destroys every widget of a list layout, before it is filled again.
void dizi_temizle(QLayout* dizi);

// The file-type filters of the "add a sound" dialogs.
inline const QStringList SES_SUZGECLERI{"Ses dosyaları (*.mp3 *.wav)", "Tüm dosyalar (*.*)"};

// A 0..100 level slider in the palette's orange.
QSlider* seviye_kaydirici(QWidget* parent);

// "#RRGGBB" as a style sheet colour.
inline QString renk(const char* deger) { return QString::fromLatin1(deger); }

}  // namespace vz
