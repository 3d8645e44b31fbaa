/*
 * Puts Qt's modal message boxes, input dialog and file dialogs behind the `Diyaloglar` interface,
 * and turns a failed action's exception into the text the user sees. `hata_metni` reads the
 * exception text in the encoding its kind implies, asks `hata_turu` for a category, and prefers a
 * Turkish cause from `neden` when there is one. `islemi_dene` wraps an action so that any
 * `std::exception` ends in the "Hata" box and a false result.
 */
#include "kit/diyalog.h"

#include <cstdio>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <system_error>

#include "ortak/hata.h"

namespace vz {

namespace {

// Each call blocks until the user closes the dialog and returns the answer directly.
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
        QMessageBox kutu(QMessageBox::Question, baslik, mesaj, QMessageBox::NoButton, ebeveyn);
        // Turkish button texts replace the stock Yes/No. Any way out other than "Evet", including
        // closing the box, returns false.
        QPushButton* evet = kutu.addButton("Evet", QMessageBox::YesRole);
        kutu.addButton("Hayır", QMessageBox::NoRole);
        kutu.exec();
        return kutu.clickedButton() == static_cast<QAbstractButton*>(evet);
    }
    QString secim(QWidget* ebeveyn, const QString& baslik, const QString& mesaj,
                  const QStringList& secenekler) override {
        bool tamam = false;
        // The list is not editable and starts at its first entry; `tamam` stays false on cancel,
        // which yields the empty text.
        const QString secilen =
            QInputDialog::getItem(ebeveyn, baslik, mesaj, secenekler, 0, false, &tamam);
        return tamam ? secilen : QString();
    }
    QString dosya_ac(QWidget* ebeveyn, const QString& baslik,
                     const QStringList& suzgecler) override {
        // The filters are joined into Qt's ";;"-separated filter string; for example, {"A (*.a)",
        // "B (*)"} becomes "A (*.a);;B (*)".
        return QFileDialog::getOpenFileName(ebeveyn, baslik, QString(), suzgecler.join(";;"));
    }
    QString kaydetme_yolu(QWidget* ebeveyn, const QString& baslik, const QString& onerilen,
                          const QStringList& suzgecler) override {
        QString baslangic = onerilen;
        // Only a relative suggestion is moved into the documents folder, so "x.csv" starts there,
        // while an absolute path is kept as given.
        if (QFileInfo(onerilen).isRelative())
            baslangic = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(onerilen);
        return QFileDialog::getSaveFileName(ebeveyn, baslik, baslangic, suzgecler.join(";;"));
    }
    QString klasor_sec(QWidget* ebeveyn, const QString& baslik, const QString& baslangic) override {
        return QFileDialog::getExistingDirectory(ebeveyn, baslik, baslangic);
    }
    // Only `Accepted` counts as yes; rejecting or closing the dialog gives false.
    bool pencere_ac(QDialog& pencere) override { return pencere.exec() == QDialog::Accepted; }
};

// Turkish cause text per error kind; `VeritabaniDegil` and `Hasarli` share one text, and `Diger`
// yields the empty text, which tells `hata_metni` that no known cause applies.
QString neden(HataTuru tur) {
    switch (tur) {
        case HataTuru::DiskDolu:
            return "Disk dolu. Diskte yer açıp yeniden deneyin.";
        case HataTuru::SaltOkunur:
            return "Veri klasörü ya da dosya salt okunur. Yazma izni verip yeniden deneyin.";
        case HataTuru::Kilitli:
            return "Veritabanı başka bir program tarafından kilitli. Velmora Zil'in başka bir "
                   "kopyası açıksa kapatıp yeniden deneyin.";
        case HataTuru::VeritabaniDegil:
        case HataTuru::Hasarli:
            return "Veritabanı dosyası hasarlı.";
        case HataTuru::GirdiCikti:
            return "Diske yazılamadı: disk dolu ya da arızalı olabilir.";
        case HataTuru::Bulunamadi:
            return "Dosya bulunamadı.";
        case HataTuru::Diger:
            break;
    }
    return {};
}

}  // namespace

std::shared_ptr<Diyaloglar> qt_diyaloglari() { return std::make_shared<QtDiyaloglari>(); }

QString hata_metni(const QString& basarisiz, const std::exception& hata) {
    // File errors carry paths in the system's code page; the database speaks UTF-8.
    const QString kendi = dynamic_cast<const std::system_error*>(&hata)
                              ? QString::fromLocal8Bit(hata.what())
                              : QString::fromUtf8(hata.what());
    // With no known cause, the exception's own text is shown under the failed action, for example
    // "Ayarlar kaydedilemedi:\n<text>".
    const QString sebep = neden(hata_turu(hata));
    if (sebep.isEmpty()) return QString("%1:\n%2").arg(basarisiz, kendi);
    // A known cause is said in Turkish only; the library's own English words go to the log.
    std::fprintf(stderr, "%s: %s\n", qPrintable(basarisiz), qPrintable(kendi));
    return QString("%1:\n%2").arg(basarisiz, sebep);
}

bool islemi_dene(Diyaloglar& diyalog, QWidget* ebeveyn, const QString& basarisiz,
                 const std::function<void()>& is) {
    // Only `std::exception` is caught; anything else thrown by `is` passes through to the caller.
    try {
        is();
        return true;
    } catch (const std::exception& hata) {
        diyalog.hata(ebeveyn, "Hata", hata_metni(basarisiz, hata));
        return false;
    }
}

}  // namespace vz
