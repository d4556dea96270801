#pragma once

#include <QWidget>

// The mixer page, page 4 of the main window. For now it carries only what the main window calls.
class MixerForm : public QWidget
{
    Q_OBJECT

public:
    explicit MixerForm(QWidget *parent = nullptr);

    // -1: both partners, outputs 9 and 11.
    void UpdatePairedCover(int ch);
    void RetranslateTexts();

public slots:
    void InitMixData();
};
