/*
 * Lays out a fixed-size dialog once, in its constructor: a heading, the version text handed in by
 * the caller, four contact lines and an OK button. A three-column grid holds them, and a running
 * row number puts each contact line under the one before. The widgets have the dialog as parent,
 * so they are deleted with it. Of the labels, only the web address answers a click, by opening the
 * link through the desktop.
 */
#include "main/shell/aboutbox.h"

#include "main/shell/icons.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QUrl>

namespace {

// The maker's contact details (placeholders until the product has them).
constexpr const char* kTel = "00-0000-0000";
constexpr const char* kFax = "00-0000-0001";
constexpr const char* kMail = "support@example.invalid";
constexpr const char* kUrl = "https://example.invalid/";

}  // namespace

AboutBox::AboutBox(const QString& sysVerText, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kelvorinaのﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(321, 254);  // 4815 x 3810 twips

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* title = new QLabel(QStringLiteral("Kelvorinaシステム"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(11.25);
    title->setFont(bold);
    auto* subtitle = new QLabel(QStringLiteral("for Linux"), this);  // the platform the program runs on
    lblVersion = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + sysVerText, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(title, 0, 1, 1, 2);
    grid->addWidget(subtitle, 1, 1, 1, 2);
    grid->addWidget(lblVersion, 2, 0, 1, 3);
    int row = 3;
    // The heading and version fill rows 0 to 2, so the four calls use rows 3 to 6 and leave row 7
    // for the button. The value label is returned so that it can be changed afterwards.
    auto addLine = [&](const char* caption, const QString& text) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 1, Qt::AlignRight);
        auto* value = new QLabel(text, this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 2);
        ++row;
        return value;
    };
    addLine("TEL：", QString::fromUtf8(kTel));
    addLine("FAX：", QString::fromUtf8(kFax));
    addLine("E-Mail：", QString::fromUtf8(kMail));
    Text5 = addLine("URL：", QStringLiteral("<a href=\"%1\" style=\"color:blue\">%1</a>").arg(QString::fromUtf8(kUrl)));
    // Replaces the select-only flags set by addLine, under which the label would never emit
    // linkActivated.
    Text5->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(Text5, &QLabel::linkActivated, this, [this](const QString& link) {
        // Purple marks the link as visited. A QLabel does not open links itself by default, so the
        // handler does.
        Text5->setText(QStringLiteral("<a href=\"%1\" style=\"color:#800080\">%1</a>").arg(link));
        QDesktopServices::openUrl(QUrl(link));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, row, 0, 1, 3);
}
