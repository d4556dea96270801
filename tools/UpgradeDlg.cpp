#include "tools/UpgradeDlg.h"

UpgradeDlg::UpgradeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpgradeDlg"));
}
