#pragma once
// The program's QApplication. A failure that escapes an event handler (a database error during a
// click, say) ends that event and the program keeps running, as it must for a school's bell:
// Qt itself would abort the process.

#include <QApplication>

namespace vz {

class Uygulama : public QApplication {
  public:
    Uygulama(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* alici, QEvent* olay) override {
        try {
            return QApplication::notify(alici, olay);
        } catch (...) {
            return false;
        }
    }
};

}  // namespace vz
