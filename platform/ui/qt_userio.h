// The Qt implementation of the user-interaction interface: message boxes,
// the busy cursor, the open and save dialogs and the main window's caption.
#pragma once

#include "platform/userio.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui {

class QtUserIO : public UserIO {
public:
    /// `window` owns the boxes and dialogs and carries the caption.
    explicit QtUserIO(QWidget* window = nullptr)
        : window_(window)
    {
    }
    void SetWindow(QWidget* window) { window_ = window; }

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override;
    void SetBusy(bool busy) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter, const std::string& folder) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter, const std::string& folder,
                               const std::string& name) override;
    void SetCaption(const std::string& caption) override;

private:
    QPointer<QWidget> window_;
    int busyDepth_ = 0;
};

/// A dialog filter in the "caption|pattern|caption|pattern" form as a Qt name
/// filter list; repeated entries appear once, and each pattern also matches
/// its upper-case form ("*.qsb" -> "*.qsb *.QSB"), as the files may come from
/// a case-insensitive file system.
QStringList QtNameFilters(const std::string& filter);

/// The extension of the first pattern ("*.qsb" -> "qsb"), empty for "*.*".
QString DefaultSuffix(const std::string& filter);

/// Message text as the box shows it: a CR (with or without LF) ends a line.
QString BoxText(const std::string& text);

/// Breaks each line of `text` wider than `limit` (as `width` measures it)
/// where a word ends: after punctuation or a blank, or where kana give way to
/// a kanji, katakana or Latin word, a particle's end (を, で ...) preferred;
/// two lines as even as the breaks allow. A line without such a place is
/// left whole, for the box to wrap.
QString BreakAtWords(const QString& text, const std::function<int(const QString&)>& width, int limit);

}  // namespace ui
