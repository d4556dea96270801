#pragma once

#include <QList>
#include <QWidget>

class CH_InRouteForm;
class NumSpin;

// The input EQ page, page 1 of the main window. For now it carries only what the main window
// calls; the page itself comes later.
class InputEQForm : public QWidget
{
    Q_OBJECT

public:
    explicit InputEQForm(QWidget *parent = nullptr);

    void RebuildEQGraph();
    void UpdateLayout();
    void RefreshFromData(bool currentChannelOnly);
    void RetranslateTexts();
    void SelectInputChannel(int ch);
    QList<NumSpin *> FocusSpinList();
    void UpdateSignalLamps();

    // The 17 input strips, index = input.
    QList<CH_InRouteForm *> strips;
};
