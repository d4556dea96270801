#pragma once

#include <QDialog>

// The firmware-upgrade dialog, opened from the options menu.
class UpgradeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit UpgradeDlg(QWidget *parent = nullptr);

signals:
    // Once per started upgrade, after the images are prepared.
    void openProcess();
};
