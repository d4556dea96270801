#pragma once

#include <QSize>
#include <QWidget>

class CustomButton;
class NumSpin;
class PixmapSlider;
class QLabel;

// One mix level of the mixer page: how much of one source goes into one output, 0..100, with
// a slider, an entry and press-and-hold "-" and "+" buttons. An edit goes straight into the
// output's record and, on the master output of a bridged pair, into its partner's as well.
class MixControl : public QWidget
{
    Q_OBJECT

public:
    explicit MixControl(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void SetSourceIndex(int index);
    void RefreshFromData();
    void SetEditable(bool editable);
    void SetAvailable(bool available);
    void CopyToBridgedPartner(int value);

    int Channel() const { return m_channel; }
    int SourceIndex() const { return m_sourceIndex; }
    bool IsFocused() const { return m_focused; }
    PixmapSlider *Slider() const { return m_slider; }
    NumSpin *Spin() const { return m_spin; }
    CustomButton *AddButton() const { return m_add; }
    CustomButton *ReduceButton() const { return m_reduce; }
    QLabel *Cover() const { return m_cover; }

public slots:
    void On_SliderMix_Changed(int nPos);
    void On_SPMIXEdit_Changed(int m_MixPos);
    void QBtn_Add_clicked();
    void QBtn_Redu_clicked();
    void On_Spin_Clicked();
    void On_SpinFocus_Out();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The edited byte, or null while the control is not bound.
    uint8_t *Level() const;

    CustomButton *m_reduce = nullptr;
    PixmapSlider *m_slider = nullptr;
    CustomButton *m_add = nullptr;
    NumSpin *m_spin = nullptr;
    QLabel *m_cover = nullptr;
    int m_channel = -1;
    int m_sourceIndex = -1;
    bool m_focused = false;
    QSize m_builtSize;
};
