// Qt's own texts (the buttons of message boxes, the file and print dialogs)
// in Japanese, like the rest of the programs. The translation comes from
// Qt's translations folder; without it the programs run in Qt's English.
#pragma once

#include <QString>

namespace ui {

/// Qt's translations folder (QLibraryInfo::TranslationsPath).
QString QtTranslationsFolder();

/// Installs Qt's Japanese translation ("qtbase_ja.qm" in `folder`) in the
/// running application. False, with nothing installed, when there is no
/// application or the file is missing or unreadable. The translator lives as
/// long as the application.
bool InstallQtJapanese(const QString& folder = QtTranslationsFolder());

}  // namespace ui
