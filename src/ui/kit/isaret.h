#pragma once
// The pages' small marks (ceremony flag, speaker, the portals' marks) as the program's own
// pictures: an emoji font is not on every school PC, and Qt's fallback into one has crashed.

#include <QLabel>

namespace vz {

// A label of `boyut` x `boyut` px showing assets/isaretler/<ad>. A picture that cannot be read
// leaves the label empty at the same size, so the layout around it does not move.
QLabel* isaret_etiketi(QWidget* parent, const QString& ad, int boyut);

}  // namespace vz
