#pragma once

#include <QWidget>

class NumSpin;
class QLabel;
class TempLightPack;
class myPushButton;

// The link button and the device temperature at the left of the navigation bar. A new reading
// is shown at most once every five seconds; forced values always.
class USBTempForm : public QWidget
{
    Q_OBJECT

public:
    explicit USBTempForm(QWidget *parent = nullptr);

    void SetTemperature(int value, bool force);
    int Temperature() const;
    void SetLinkState(bool linked);
    void RetranslateTexts();

    myPushButton *LinkButton() const { return QBtn_LinkUSB; }
    NumSpin *Spin() const { return spinBox_temp; }
    TempLightPack *Lamp() const { return widget_temp_lamp; }

signals:
    // true asks to link, false to unlink.
    void usbClick(bool link);

public slots:
    void on_QBtn_LinkUSB_clicked();

private:
    myPushButton *QBtn_LinkUSB;
    QLabel *MainGainlabel;
    NumSpin *spinBox_temp;
    TempLightPack *widget_temp_lamp;
    bool m_hold = false;
};
