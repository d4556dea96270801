#pragma once

#include <QList>
#include <QWidget>

class MixRouteWidget;
class QLabel;
class SwitchButton;

// The mixer page, page 4 of the main window: for each of the 14 outputs the level of each of
// the 20 sources, and the switch of the mixer mode that rebuilds every mix row.
class MixerForm : public QWidget
{
    Q_OBJECT

public:
    explicit MixerForm(QWidget *parent = nullptr);
    ~MixerForm() override;

    // -1: both partners, outputs 9 and 11.
    void UpdatePairedCover(int ch);
    void RetranslateTexts();
    void ApplyMainSource();

    MixRouteWidget *Column(int ch) const { return m_columns.value(ch); }
    QLabel *RowLabel(int row) const { return m_labels.value(row); }
    SwitchButton *ModeSwitch() const { return m_switch; }

    // Row label colours.
    static const char *const LabelStyle;
    static const char *const DimmedLabelStyle;

public slots:
    void InitMixData();
    void Slot_ModelSwitch_Changed(int m_type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FitTextSizes();
    SwitchButton *m_switch = nullptr;
    QWidget *m_content = nullptr;
    QList<MixRouteWidget *> m_columns;
    QList<QLabel *> m_labels;
};
