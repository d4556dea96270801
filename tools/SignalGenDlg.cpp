#include "tools/SignalGenDlg.h"

#include <QCloseEvent>

SignalGenDlg::SignalGenDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SignalGenDlg"));
}

void SignalGenDlg::RefreshChannelMute(int) {}

void SignalGenDlg::RefreshFromData() {}

void SignalGenDlg::UpdatePairedChannels() {}

void SignalGenDlg::RetranslateTexts() {}

void SignalGenDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeDlg();
}
