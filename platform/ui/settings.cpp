/*
 * Stores texts under section and name in one per-user INI file; each call opens its own
 * short-lived QSettings on it.
 */
#include "platform/ui/settings.h"

#include <QSettings>

namespace ui {

namespace {

// Application and organisation "QSB_SI": ~/.config/QSB_SI/QSB_SI.ini
QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QSB_SI"), QStringLiteral("QSB_SI"));
}

// Section "A" and name "b" give "A/b", which the INI file holds as b under [A].
QString Key(const std::string& section, const std::string& name)
{
    return QString::fromStdString(section) + "/" + QString::fromStdString(name);
}

}  // namespace

std::string UserSettings::Value(const std::string& section, const std::string& name, const std::string& fallback)
{
    const QVariant v = Store().value(Key(section, name));
    // A stored empty text is still valid and comes back empty, not as the fallback.
    return v.isValid() ? v.toString().toStdString() : fallback;
}

void UserSettings::SetValue(const std::string& section, const std::string& name, const std::string& value)
{
    QSettings s = Store();
    s.setValue(Key(section, name), QString::fromStdString(value));
}

void UserSettings::Sync() { Store().sync(); }

}  // namespace ui
