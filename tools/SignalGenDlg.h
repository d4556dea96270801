#pragma once

#include <QDialog>

// The signal generator: a modeless window of its own, created by the main window.
class SignalGenDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SignalGenDlg(QWidget *parent = nullptr);

    void RefreshChannelMute(int ch);
    void RefreshFromData();
    void UpdatePairedChannels();
    void RetranslateTexts();

signals:
    // The row's output channel and 2, after the row's mute was toggled.
    void chMute_Clicked(int ch, int origin);
    void closeDlg();

protected:
    void closeEvent(QCloseEvent *event) override;
};
