#include "tools/RTADlg.h"

#include <QCloseEvent>

RTADlg::RTADlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RTADlg"));
}

void RTADlg::UpdateLevelBars() {}

void RTADlg::ApplySensitivity() {}

void RTADlg::UpdatePairedChannelItem(int) {}

void RTADlg::RetranslateTexts() {}

void RTADlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeRTA();
}
