#pragma once

#include <QWidget>

// The delay page, page 3 of the main window. For now it carries only what the main window calls.
class DelayForm : public QWidget
{
    Q_OBJECT

public:
    explicit DelayForm(QWidget *parent = nullptr);

    // -1: both partners, outputs 9 and 11.
    void UpdatePairedCover(int ch);
    void RefreshFromData();
    void RefreshChannelDelay(int ch);
    void RefreshSpeakerMute();
    void RetranslateTexts();
    void UpdateDelayGroupHighlight(int ch);
    void ClearDelayGroupButtons();
};
