#pragma once

#include <QDialog>

// The modal upgrade progress window; it closes itself at the last step.
class UpgradeProcessDlg : public QDialog
{
    Q_OBJECT

public:
    explicit UpgradeProcessDlg(QWidget *parent = nullptr);

    void SetProgress(int step);
    void SetProgressText(const QString &text);

signals:
    void closeUSB(bool showNotice);
};
