#include "pages/output/SetLinkDlg.h"

SetLinkDlg::SetLinkDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetLinkDlg"));
}

void SetLinkDlg::SetMode(int mode)
{
    m_mode = mode;
    setWindowTitle(mode == 3 ? tr("输入联调设置") : tr("输出联调设置"));
}
