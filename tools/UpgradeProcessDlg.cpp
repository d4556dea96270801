#include "tools/UpgradeProcessDlg.h"

UpgradeProcessDlg::UpgradeProcessDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpgradeProcessDlg"));
}

void UpgradeProcessDlg::SetProgress(int) {}

void UpgradeProcessDlg::SetProgressText(const QString &) {}
