#pragma once

#include <QWidget>

class CoverGuard;
class QLabel;
class SignalGenDlg;
class myPushButton;

// One row of the signal generator: an output's mute button and its name. The rows of outputs
// 9 and 11 carry a cover that hides them while they are the second output of a bridged pair.
class SignalCH_Form : public QWidget
{
    Q_OBJECT

public:
    SignalCH_Form(SignalGenDlg *owner, QWidget *parent);

    void SetChannel(int ch);
    void RefreshMute();
    void ShowCover(bool show);
    void RetranslateTexts();

    int Channel() const { return channel; }
    QLabel *Cover() const { return cover; }

    myPushButton *QBtn_Mute = nullptr;
    QLabel *QSignal_CH_Info = nullptr;

signals:
    void chMute_Clicked(int ch);

public slots:
    void on_QBtn_Mute_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetPictures();

    int channel = -1;
    QLabel *cover = nullptr;
    // Keeps the keyboard off the row while the cover is shown.
    CoverGuard *coverGuard = nullptr;
    SignalGenDlg *owner = nullptr;
};
