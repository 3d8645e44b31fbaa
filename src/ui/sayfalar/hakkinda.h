#pragma once
// "Hakkında": the program's identity.

#include "sayfalar/sayfa.h"

namespace vz {

// The publisher's web address without its scheme, a leading "www." and any path.
QString ciplak_alan_adi(const QString& adres);

class HakkindaSayfa : public Sayfa {
    Q_OBJECT
  public:
    HakkindaSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override {}
};

}  // namespace vz
