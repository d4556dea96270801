#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

class ComBoxBtn;
class LineButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;

// The bar above an EQ graph: the EQ gain step and one curve button per channel of one side,
// which chooses whether that channel's response is drawn besides the selected channel's.
// The pages' bars derive from it and lay out and name their buttons.
class CurveBar : public QWidget
{
    Q_OBJECT

public:
    void RetranslateTexts();

    bool IsRetranslating() const { return retranslating; }

signals:
    void updateEQMap();

public slots:
    void SLOT_Btn_Clicked();
    void on_comboBox_db_step_currentTextChanged(const QString &arg1);

protected:
    // flags: the side's curve flags, one per channel, in the order the buttons are added.
    CurveBar(uint8_t *flags, int channelCount, QWidget *parent);

    // A curve button for channel i in QLineDlg_Widget, in the channel's colour.
    LineButton *AddCurveButton(int i, int textLeft);

    // The step label's text, translated in the bar's own context.
    virtual QString StepLabelText() const = 0;
    // How long change reports of the refilled step list are ignored.
    virtual int RetranslateQuietMs() const = 0;
    virtual void TextsRetranslated() {}

    QGridLayout *grid = nullptr;
    QHBoxLayout *row = nullptr;
    QLabel *Label_CurCHName = nullptr;
    ComBoxBtn *comboBox_db_step = nullptr;
    QWidget *QLineDlg_Widget = nullptr;

    // While set, change reports of the step list come from refilling it and are ignored; a
    // choice the user makes is applied all the same.
    bool retranslating = false;
    // Index = channel.
    QList<LineButton *> curveButtons;

private:
    void FillStepList();
    // "0.1", "0.5" or "1.0" into EqGainStep; other texts change nothing.
    void ApplyStepText(const QString &text);

    uint8_t *const flags;
    const int channelCount;
};
