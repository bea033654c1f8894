#include "platform/ui/qt_userio.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace ui {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kBoxSoftLimit = 500;    // pixels: the widest a message box grows before it wraps
constexpr int kIconAndMargins = 100;  // pixels of that width beside the text

}  // namespace

QString BoxText(const std::string& text)
{
    QString s = Q(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

namespace {

bool IsHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; }

/// How good a break before line[k] is: 0 none; 1 at a blank between words,
/// or where a kana run gives way to a word; 2 after the end of a clause
/// (full-width punctuation or a closing bracket, ASCII punctuation only
/// before a blank) or after a particle before a word.
int BreakStrength(const QString& line, int k)
{
    static const QString kNoLineStart = QStringLiteral("、。，．,.:：;!?！？)）」』]］");
    static const QString kFullWidthEnd = QStringLiteral("、。，．：！？）」』］");
    static const QString kAsciiEnd = QStringLiteral(",.:;!?)]");
    static const QString kParticles = QStringLiteral("をはがでにへともや");
    const QChar before = line[k - 1], after = line[k];
    if (kNoLineStart.contains(after) || after.isSpace()) return 0;
    if (kFullWidthEnd.contains(before)) return 2;
    if (before.isSpace()) {
        int last = k - 1;  // the last character before the blanks
        while (last > 0 && line[last].isSpace()) --last;
        if (line[last].isDigit() && after.isLetter()) return 0;  // a value and its unit stay together
        return kAsciiEnd.contains(line[last]) || kFullWidthEnd.contains(line[last]) ? 2 : 1;
    }
    if (!IsHiragana(before) || IsHiragana(after) || !after.isLetterOrNumber()) return 0;
    return kParticles.contains(before) ? 2 : 1;
}

QString BreakLine(const QString& line, const std::function<int(const QString&)>& width, int limit)
{
    const int whole = width(line);
    if (whole <= limit) return line;
    // The break: the strongest kind whose first line fits; of those, the one
    // evening the two lines best.
    int best = -1, bestStrength = 0, bestLonger = 0;
    for (int k = 1; k < line.size(); ++k) {
        const int strength = BreakStrength(line, k);
        if (strength == 0 || QStringView(line).left(k).trimmed().isEmpty()) continue;  // never after an indent alone
        const int first = width(line.left(k));
        if (first > limit) break;
        const int longer = std::max(first, whole - first);
        if (strength > bestStrength || (strength == bestStrength && longer <= bestLonger)) {
            best = k;
            bestStrength = strength;
            bestLonger = longer;
        }
    }
    if (best < 0) return line;
    // The blanks at the break go; a line's own indent stays.
    int end = best, next = best;
    while (end > 0 && line[end - 1].isSpace()) --end;
    while (next < line.size() && line[next].isSpace()) ++next;
    return line.left(end) + QChar('\n') + BreakLine(line.mid(next), width, limit);
}

}  // namespace

QString BreakAtWords(const QString& text, const std::function<int(const QString&)>& width, int limit)
{
    QStringList lines = text.split(QChar('\n'));
    for (QString& line : lines) line = BreakLine(line, width, limit);
    return lines.join(QChar('\n'));
}

MsgAnswer QtUserIO::MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon)
{
    // The box stands over the window in front (a dialog of the main window
    // too), which gets the focus back from the program when the box closes:
    // without a window manager no window would be active afterwards, and a
    // window manager could bring the main window in front of the dialog.
    const QPointer<QWidget> front = QApplication::activeWindow() ? QApplication::activeWindow() : window_.data();
    QMessageBox box(ToQtIcon(icon), Q(title), {}, QMessageBox::NoButton, front);
    // The box wraps a line wider than this anywhere in a Japanese text, even
    // inside a word: such a line is broken at a word's end beforehand.
    const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    const int boxLimit = std::min(screen ? screen->availableGeometry().width() / 2 : kBoxSoftLimit, kBoxSoftLimit);
    const QFontMetrics metrics(box.font());
    box.setText(BreakAtWords(
        BoxText(text), [&](const QString& s) { return metrics.horizontalAdvance(s); }, boxLimit - kIconAndMargins));
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);  // closing the box counts as Cancel
        break;
    }
    // A box over a busy cursor still needs the normal pointer.
    const bool busy = busyDepth_ > 0;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    if (front && front->isVisible()) {
        front->raise();
        front->activateWindow();
    }
    switch (answer) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: break;
    }
    // Closed without a button: the safe answer of each set.
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

void QtUserIO::SetBusy(bool busy)
{
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

QStringList QtNameFilters(const std::string& filter)
{
    const QStringList parts = Q(filter).split(QChar('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts)) {
            patterns << p;
            if (p.toUpper() != p) patterns << p.toUpper();
        }
        QString caption = parts[i];
        const int paren = caption.indexOf(QChar('('));
        if (paren >= 0) caption.truncate(paren);
        const QString entry = caption + "(" + patterns.join(QChar(' ')) + ")";
        if (!filters.contains(entry)) filters << entry;
    }
    return filters;
}

QString DefaultSuffix(const std::string& filter)
{
    const QStringList parts = Q(filter).split(QChar('|'));
    if (parts.size() < 2) return {};
    const QString first = parts[1].split(QChar(';')).first();
    const int dot = first.lastIndexOf(QChar('.'));
    if (dot < 0) return {};
    const QString suffix = first.mid(dot + 1);
    return suffix.contains(QChar('*')) ? QString() : suffix;
}

std::string QtUserIO::OpenFileDialog(const std::string& title, const std::string& filter, const std::string& folder)
{
    QFileDialog dialog(window_, Q(title), Q(folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilters(QtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::string QtUserIO::SaveFileDialog(const std::string& title, const std::string& filter, const std::string& folder,
                                     const std::string& name)
{
    QFileDialog dialog(window_, Q(title), Q(folder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(QtNameFilters(filter));
    dialog.setDefaultSuffix(DefaultSuffix(filter));
    dialog.selectFile(Q(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

void QtUserIO::SetCaption(const std::string& caption)
{
    if (window_) window_->setWindowTitle(Q(caption));
}

}  // namespace ui
