#include "ceviri.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vz {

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
            return cevirmen->filePath();
        }
    }
    delete cevirmen;
    qWarning(
        "Qt's Turkish translation (qtbase_tr.qm) was not found; standard buttons stay English");
    return {};
}

}  // namespace vz
