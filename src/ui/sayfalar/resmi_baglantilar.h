#pragma once
// "Resmi Bağlantılar": the ministry's portals, each opened in the web browser by its card.

#include <array>

#include "sayfalar/sayfa.h"

class QGridLayout;

namespace vz {

struct Portal {
    const char* ad;
    const char* aciklama;
    const char* url;
    const char* ikon;  // the mark's picture under assets/isaretler
};

// The official HTTPS addresses, in display order.
extern const std::array<Portal, 7> PORTALLAR;

class BaglantilarSayfa : public Sayfa {
    Q_OBJECT
  public:
    BaglantilarSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override {}

  private:
    void _kart(QGridLayout* izgara, const Portal& portal, int r, int c);
};

}  // namespace vz
