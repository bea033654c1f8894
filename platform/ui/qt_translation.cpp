/*
 * Loads Qt's own Japanese texts and registers them with the running application object.
 */
#include "platform/ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallQtJapanese(const QString& folder)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    auto* translator = new QTranslator(app);
    // Deleted at once on either failure; otherwise its parent, the application, would keep the
    // unused translator until exit.
    if (!translator->load(QLocale(QLocale::Japanese), "qtbase", "_", folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace ui
