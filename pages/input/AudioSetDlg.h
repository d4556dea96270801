#pragma once

#include "pages/input/HomeSources.h"

#include <QDialog>
#include <QList>

class QLabel;
class NumSpin;
class PixmapSlider;
class myPushButton;

// The first panel of the home page: the main source (optical, coaxial, Bluetooth, high-level or
// low-level inputs) and the main-source attenuation in percent. Both are system bytes of the
// edited data, which the device link sends when it finds them changed.
class AudioSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit AudioSetDlg(QWidget *parent = nullptr);

    void RefreshFromData();
    void ShowInputSource(int source);
    void RetranslateTexts();

    const QList<myPushButton *> &SourceButtons() const { return m_choices.buttons; }
    const QList<QLabel *> &SourceLabels() const { return m_choices.labels; }
    PixmapSlider *Slider() const { return m_slider; }
    NumSpin *Spin() const { return m_spin; }

public slots:
    void On_Source_Clicked();
    void Slot_SliderChanged(int value);
    void Slot_SpinChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
    QLabel *m_gainTitle = nullptr;
    PixmapSlider *m_slider = nullptr;
    NumSpin *m_spin = nullptr;
    SourceChoiceRow m_choices; // high-level, low-level, optical, Bluetooth, coaxial
};
