#include "tools/EncryPwd_Dlg.h"

EncryPwd_Dlg::EncryPwd_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EncryPwd_Dlg"));
}
