#pragma once
// The page protocol: a transparent frame built with the content area as parent and the main
// window, through which it reaches the store, the scheduler, the status line and the sounds.

#include <QFrame>

namespace vz {

class App;

class Sayfa : public QFrame {
    Q_OBJECT
  public:
    Sayfa(QWidget* parent, App& ana_pencere) : QFrame(parent), app(ana_pencere) {}
    // Brings the page up to date from the store; called whenever the page is shown.
    virtual void yenile() {}

  protected:
    App& app;
};

}  // namespace vz
