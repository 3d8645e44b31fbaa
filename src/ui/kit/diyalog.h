#pragma once
// Message boxes and file dialogs go through this seam, so the pages can be driven without a
// person: the program shows Qt's modal boxes, tests answer in advance.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace vz {

class Diyaloglar {
  public:
    virtual ~Diyaloglar() = default;
    virtual void uyari(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) = 0;
    virtual void hata(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) = 0;
    virtual void bilgi(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) = 0;
    // Yes/no; true for yes.
    virtual bool soru(QWidget* ebeveyn, const QString& baslik, const QString& mesaj) = 0;
    // One of `secenekler`, the first offered first, or the empty text when the user cancels.
    virtual QString secim(QWidget* ebeveyn, const QString& baslik, const QString& mesaj,
                          const QStringList& secenekler) = 0;
    // A file to open, or the empty text when the user cancels.
    virtual QString dosya_ac(QWidget* ebeveyn, const QString& baslik,
                             const QStringList& suzgecler) = 0;
    // A file to save into, offered first as `onerilen` (a bare name starts in the user's documents
    // folder), or the empty text when the user cancels.
    virtual QString kaydetme_yolu(QWidget* ebeveyn, const QString& baslik, const QString& onerilen,
                                  const QStringList& suzgecler) = 0;
    // A folder, starting at `baslangic`, or the empty text when the user cancels. Fakes that are
    // never asked for one need not answer.
    virtual QString klasor_sec(QWidget* /*ebeveyn*/, const QString& /*baslik*/,
                               const QString& /*baslangic*/) {
        return {};
    }
    // Shows one of the program's own dialogs modally; true when the user accepted it.
    virtual bool pencere_ac(QDialog& pencere) = 0;
};

// Qt's modal message boxes and file dialog.
std::shared_ptr<Diyaloglar> qt_diyaloglari();

// The text of a failed action: what failed ("Ayarlar kaydedilemedi"), then on the next line the
// likely cause and what to do, then the failure's own text, which is often the database's English.
QString hata_metni(const QString& basarisiz, const std::exception& hata);

// Runs `is`; when it throws, shows the "Hata" box with hata_metni and returns false. The store's
// writes are single transactions, so a failed one has left the stored data as it was.
bool islemi_dene(Diyaloglar& diyalog, QWidget* ebeveyn, const QString& basarisiz,
                 const std::function<void()>& is);

}  // namespace vz
