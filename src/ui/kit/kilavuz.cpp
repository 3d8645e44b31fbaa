/*
 * Opens the user's guide through a browser opener the caller passes, and reports a missing guide
 * or a failed start in an error box that shows a path the user can act on.
 */
#include "kit/kilavuz.h"

#include <QUrl>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "sistem/kilavuz_yolu.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

QString yazi(const std::filesystem::path& yol) { return QString::fromStdString(yol_metni(yol)); }

}  // namespace

bool kilavuzu_ac(QWidget* ebeveyn, Diyaloglar& diyalog,
                 const std::function<bool(const QString&)>& ac) {
    const KilavuzYeri yer = kilavuz_yeri();
    if (!yer.sayfa) {
        diyalog.hata(ebeveyn, "Hata",
                     QString("Kullanım kılavuzu bulunamadı. Aranan yer:\n%1\n\nKılavuz programla "
                             "birlikte kurulur; Velmora Zil'i yeniden kurun.")
                         .arg(yazi(yer.aranan)));
        return false;
    }
    const QString sayfa = yazi(*yer.sayfa);
    // The local path becomes a fully encoded file URL, so spaces and Turkish letters in the
    // install path survive the hand-off.
    if (!ac(QUrl::fromLocalFile(sayfa).toString(QUrl::FullyEncoded))) {
        diyalog.hata(ebeveyn, "Hata",
                     QString("Kullanım kılavuzu açılamadı: web tarayıcısı başlatılamadı.\n\n"
                             "Kılavuzu bir web tarayıcısında kendiniz açabilirsiniz:\n%1")
                         .arg(sayfa));
        return false;
    }
    return true;
}

}  // namespace vz
