#pragma once

#include "pages/common/GainPanel.h"

class QTimer;

// "Channel settings" panel of the output EQ page: gain, polarity and the bass phase (band 30)
// of the selected output. Every edit is copied onto the bridged partners.
class PhaseGainForm : public GainPanel
{
    Q_OBJECT

public:
    explicit PhaseGainForm(QWidget *parent = nullptr);
    ~PhaseGainForm() override;

    // Reloads only the phase controls, after band 30 was edited elsewhere.
    void RefreshPhase();
    void RetranslateTexts();

signals:
    // 500 ms after the last bass-phase change.
    void updateEQMap();
    // At once after every bass-phase change, for what must not wait for the redraw.
    void bassPhaseChanged();

public slots:
    void SLOT_PhaseSpinvalueChanged(int value);
    void Slot_SliderPhaseChanged(int mphase);
    void Slot_UpdateEQMap();

protected:
    int SelectedChannel() const override;
    bool SubwooferScale() const override;
    bool EditScale() const override;
    QString PolarityText(bool inverted) const override;
    void AfterEdit(int ch, const QVector<int> &linked) override;
    void RefreshMute(int ch) override;
    void RefreshOwnControls(bool locked) override;

private:
    void ApplyPhase(int value, bool fromSlider);
    void UpdatePhaseLabel();

    struct Form;
    Form *ui = nullptr;
    QTimer *m_mapTimer = nullptr;
};
