// Per-user settings of the application "QSB_SI" (an INI file in the user's
// configuration folder), read and written by section and value name.
#pragma once

#include <string>

namespace ui {

class UserSettings {
public:
    /// Text of `section`/`name`, or `fallback` when the value is missing.
    static std::string Value(const std::string& section, const std::string& name, const std::string& fallback = {});
    static void SetValue(const std::string& section, const std::string& name, const std::string& value);
    /// Writes pending changes to disk.
    static void Sync();
};

}  // namespace ui
