#pragma once

#include <QWidget>

// The analyser window: a frameless top-level window of its own, created by the main window.
class RTADlg : public QWidget
{
    Q_OBJECT

public:
    explicit RTADlg(QWidget *parent = nullptr);

    void UpdateLevelBars();
    void ApplySensitivity();
    // ch is 8 or 10: the partner entry ch + 1 is disabled while the pair is bridged.
    void UpdatePairedChannelItem(int ch);
    void RetranslateTexts();

signals:
    void closeRTA();
    void outCH_Changed(int ch);

protected:
    void closeEvent(QCloseEvent *event) override;
};
