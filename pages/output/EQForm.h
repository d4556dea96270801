#pragma once

#include <QList>
#include <QWidget>

class CH_OutRoute;
class NumSpin;

// The output EQ page, page 2 of the main window. For now it carries only what the main window
// calls; the page itself comes later.
class EQForm : public QWidget
{
    Q_OBJECT

public:
    explicit EQForm(QWidget *parent = nullptr);

    void RebuildEQGraph();
    void UpdateLayout();
    void RefreshFromData(bool currentChannelOnly);
    void RetranslateTexts();
    void SelectOutputChannel(int ch);
    QList<NumSpin *> FocusSpinList();
    void ClearAllLinks();

    // The 14 output strips, index = output.
    QList<CH_OutRoute *> strips;
};
