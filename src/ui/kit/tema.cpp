#include "kit/tema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "ortak/sabitler.h"

namespace vz {

QString odak_kenari(const char* renk_) {
    return QString("QPushButton:focus { outline: none; border: 2px solid %1; }").arg(renk(renk_));
}

void klavye_odagi(QAbstractButton* b) { b->setFocusPolicy(Qt::TabFocus); }

namespace {

QPalette koyu_palet() {
    QPalette p;
    const QColor zemin(0x2b, 0x2b, 0x2b), taban(0x1e, 0x1e, 0x1e), yazi_rengi(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, zemin);
    p.setColor(QPalette::WindowText, yazi_rengi);
    p.setColor(QPalette::Base, taban);
    p.setColor(QPalette::AlternateBase, zemin);
    p.setColor(QPalette::ToolTipBase, zemin);
    p.setColor(QPalette::ToolTipText, yazi_rengi);
    p.setColor(QPalette::Text, yazi_rengi);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, yazi_rengi);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x5a, 0x9b, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x8c, 0x8c, 0x8c));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

// A picker or slider under the pointer must not change while the user only scrolls the page: it
// takes the wheel once the user has clicked into it, and otherwise passes it on to its parent.
class TekerlekSuzgeci : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() != QEvent::Wheel) return false;
        auto* w = qobject_cast<QWidget*>(nesne);
        if (w == nullptr || w->hasFocus()) return false;
        olay->ignore();  // an ignored wheel event goes on to the parent: the page scrolls
        return true;
    }
};

}  // namespace

void tekerlek_odakta(QWidget* w) {
    static auto* suzgec = new TekerlekSuzgeci(QCoreApplication::instance());
    w->setFocusPolicy(Qt::StrongFocus);  // the wheel alone never gives focus
    w->installEventFilter(suzgec);
}

void gorunum_uygula(bool koyu) {
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(koyu ? koyu_palet() : QApplication::style()->standardPalette());
    // Widgets under a style sheet took their colours when they were polished; polishing them
    // again lets the window already built follow the new appearance at once.
    for (QWidget* w : QApplication::allWidgets()) {
        QStyle* stil = w->style();
        stil->unpolish(w);
        stil->polish(w);
        w->update();
    }
}

}  // namespace vz
