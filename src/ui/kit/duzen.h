#pragma once
// Layouts: the wrapping row, the scrollable page column, and emptying a list.

#include <QDialog>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

namespace vz {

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

// Gives a dialog named `ad` the program's light look, which it keeps in the dark appearance like
// the cards: its background, text, lists, tick boxes and progress bar (an orange bar on a light
// track), so no text ever sits light on light.
void acik_pencere_bicimi(QDialog* pencere, const char* ad);

}  // namespace vz
