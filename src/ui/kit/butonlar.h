#pragma once
// Buttons and what acts like one: the coloured push buttons, the on/off switch and the
// clickable frames.

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

#include "kit/tema.h"

namespace vz {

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

}  // namespace vz
