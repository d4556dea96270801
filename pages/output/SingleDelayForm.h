#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CoverGuard;
class NumSpin;
class PixmapSlider;
class QLabel;
class myPushButton;

// One output's strip on the delay page: the delay in milliseconds, inches and centimetres and
// as a slider, all on the one raw value of the output record, and the output's delay group.
// A delay edit shifts the other outputs of the group by the same amount and, on a bridged pair,
// copies the delay to the partner.
class SingleDelayForm : public QWidget
{
    Q_OBJECT

public:
    explicit SingleDelayForm(QWidget *parent = nullptr);

    void SetChannel(int ch);
    int Channel() const { return m_channel; }
    void RefreshNames();
    void RetranslateTexts();
    void RefreshValues(bool withCover);
    void UpdateCover(bool reloadValues);
    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_highlight; }
    void ClearGroupButtons();

    // The signed raw difference of the latest edit.
    int LastChange() const { return m_lastChange; }
    QLabel *Cover() const { return m_cover; }
    const QList<myPushButton *> &GroupButtons() const { return m_groupButtons; }

signals:
    void clicked(int channel);
    void groupClicked();

public slots:
    void SLOT_SpinMSDelayChanged(int nDelay);
    void SLOT_SpinINCHDelayChanged(int nDelay);
    void SLOT_SpinCMDelayChanged(int nDelay);
    void SLOT_SliderDelayChanged(int nDelay);
    void Slot_Groud_Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Source { FromMs, FromInch, FromCm, FromSlider };
    void BuildForm();
    void ApplyTexts();
    // Steps 1 to 4 of every delay edit; false when the value was already stored.
    bool ApplyDelay(int nDelay, Source from);
    void ShowOthers(int raw, Source from);
    void PropagateDelayChange();
    int StoredDelay() const;
    // While the pair is bridged the strip's output is its left partner's copy: an edit reaching
    // it alone is dropped and the strip shows the stored value again.
    bool RefuseWhileCovered();

    int m_channel = -1;
    int m_lastChange = 0;
    bool m_highlight = false;
    QList<myPushButton *> m_groupButtons;
    QLabel *m_cover = nullptr;
    CoverGuard *m_coverGuard = nullptr;
    QString m_pictureFolder;

    QLabel *m_chNumber = nullptr;
    QLabel *m_chType = nullptr;
    QLabel *m_groupText = nullptr;
    PixmapSlider *m_slider = nullptr;
    QWidget *m_valueBox = nullptr;
    NumSpin *m_ms = nullptr;
    NumSpin *m_inch = nullptr;
    NumSpin *m_cm = nullptr;
    QLabel *m_unitMs = nullptr;
    QLabel *m_unitInch = nullptr;
    QLabel *m_unitCm = nullptr;
};
