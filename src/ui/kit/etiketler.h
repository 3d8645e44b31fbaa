#pragma once
// Cards, notice boxes and labels, with the label that shortens a text too long for its place.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>

#include "kit/tema.h"

namespace vz {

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
    // The text wrapped at `genislik` into at most `en_cok` lines, the last one shortened.
    QStringList satirlar(int genislik, int en_cok) const;
    void ipucunu_guncelle();
    int satir_;
};

}  // namespace vz
