#include "ceviri.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vz {

namespace {

// Texts of the file dialog that Qt's Turkish translation lacks: the type column says "Folder"
// for a folder. Asked before qtbase_tr.qm; anything else falls through to it.
class EksikCeviriler : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* baglam, const char* kaynak, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(baglam, "QAbstractFileIconProvider") != 0) return {};
        static const struct {
            const char* kaynak;
            const char* ceviri;
        } TABLO[] = {{"Folder", "Klasör"},
                     {"File Folder", "Dosya Klasörü"},
                     {"Drive", "Sürücü"},
                     {"File", "Dosya"},
                     {"%1 File", "%1 Dosyası"}};
        for (const auto& satir : TABLO)
            if (qstrcmp(kaynak, satir.kaynak) == 0) return QString::fromUtf8(satir.ceviri);
        return {};
    }
};

}  // namespace

QString turkce_ceviri_yukle() {
    const QStringList klasorler{
        QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    // One translator for the life of the program, owned by the application object.
    auto* cevirmen = new QTranslator(QCoreApplication::instance());
    for (const QString& klasor : klasorler) {
        if (cevirmen->load(QLocale(QLocale::Turkish, QLocale::Turkey), "qtbase", "_", klasor)) {
            QCoreApplication::installTranslator(cevirmen);
            // Installed last, so asked first.
            QCoreApplication::installTranslator(new EksikCeviriler(QCoreApplication::instance()));
            return cevirmen->filePath();
        }
    }
    delete cevirmen;
    qWarning(
        "Qt's Turkish translation (qtbase_tr.qm) was not found; standard buttons stay English");
    return {};
}

}  // namespace vz
