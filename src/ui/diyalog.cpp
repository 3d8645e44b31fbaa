/*
 * Implements the Diyaloglar interface with Qt's standard message boxes and file dialog.
 * qt_diyaloglari hands out a new instance in a shared_ptr, for callers that only know the
 * interface.
 */
#include "diyalog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vz {

namespace {

class QtDiyaloglari final : public Diyaloglar {
  public:
    void uyari(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) override {
        QMessageBox::warning(ebeveyn, baslik, mesaj);
    }
    void hata(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) override {
        QMessageBox::critical(ebeveyn, baslik, mesaj);
    }
    void bilgi(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) override {
        QMessageBox::information(ebeveyn, baslik, mesaj);
    }
    bool soru(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) override {
        // The buttons are added by hand so they read Evet and Hayır. Only a click on Evet returns
        // true; any other way of closing counts as no.
        QMessageBox kutu(QMessageBox::Question, baslik, mesaj, QMessageBox::NoButton, ebeveyn);
        QPushButton* evet = kutu.addButton("Evet", QMessageBox::YesRole);
        kutu.addButton("Hayır", QMessageBox::NoRole);
        kutu.exec();
        return kutu.clickedButton() == static_cast<QAbstractButton*>(evet);
    }
    QString dosya_ac(QWidget* ebeveyn, const QString& baslik,
                     const QStringList& suzgecler) override {
        // The filters are joined with ";;", the separator QFileDialog expects. Cancelling gives an
        // empty string.
        return QFileDialog::getOpenFileName(ebeveyn, baslik, QString(), suzgecler.join(";;"));
    }
};

}  // namespace

std::shared_ptr<Diyaloglar> qt_diyaloglari() { return std::make_shared<QtDiyaloglari>(); }

}  // namespace vz
