/*
 * Loads Qt's "qtbase" catalogue for a locale into one translator, reused for both folders; the
 * first folder whose catalogue loads and installs ends the search.
 */
#include "app/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gondar::app {

QTranslator* installQtTranslations(const QLocale& locale) {
    // The parent is the application object, so that must already exist.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folders[] = {QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(locale, "qtbase", "_", folder) && QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}

} // namespace gondar::app
