// The version-information box.
#pragma once

#include <QDialog>
#include <QLabel>

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& sysVerText, QWidget* parent = nullptr);
    QLabel* lblVersion;
    QLabel* Text5;  // the maker's web address
};
