#pragma once
// "Kullanım Kılavuzu": the user's guide delivered with the program, opened in the web browser
// from the About page and the tray menu.

#include <QString>
#include <functional>

class QWidget;

namespace vz {

class Diyaloglar;

inline constexpr const char* KILAVUZ_ADI = "Kullanım Kılavuzu";

// Asks `ac` (the window's browser opener) to open the guide's first page as a file address. When
// the guide is missing or the browser could not be started, says so in a "Hata" box over
// `ebeveyn` and returns false.
bool kilavuzu_ac(QWidget* ebeveyn, Diyaloglar& diyalog,
                 const std::function<bool(const QString&)>& ac);

}  // namespace vz
