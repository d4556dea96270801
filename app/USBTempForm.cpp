/*
 * Builds the small strip with the link button, the temperature field and the lamp, and passes
 * values between them and the window. Readings come in through SetTemperature, which drops
 * unforced ones while a hold runs. A click only emits a request; the button's look follows later
 * through SetLinkState.
 */
#include "app/USBTempForm.h"

#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "widgets/NumSpin.h"
#include "widgets/TempLightPack.h"
#include "widgets/myPushButton.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int TemperatureMax = 150;
constexpr int HoldMs = 5000;
} // namespace

USBTempForm::USBTempForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("USBTempForm"));
    resize(365, 38);
    QBtn_LinkUSB = new myPushButton(this);
    QBtn_LinkUSB->setObjectName(QStringLiteral("QBtn_LinkUSB"));
    QBtn_LinkUSB->setGeometry(9, 0, 36, 36);
    QBtn_LinkUSB->setMinimumSize(36, 36);
    MainGainlabel = new QLabel(this);
    MainGainlabel->setObjectName(QStringLiteral("MainGainlabel"));
    MainGainlabel->setGeometry(50, 2, 81, 31);
    MainGainlabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spinBox_temp = new NumSpin(this);
    spinBox_temp->setObjectName(QStringLiteral("spinBox_temp"));
    spinBox_temp->setGeometry(138, 8, 50, 20);
    spinBox_temp->setEnabled(false);
    spinBox_temp->setAlignment(Qt::AlignCenter);
    widget_temp_lamp = new TempLightPack(this);
    widget_temp_lamp->setObjectName(QStringLiteral("widget_temp_lamp"));
    widget_temp_lamp->setGeometry(200, 9, 135, 18);
    RetranslateTexts();
    // Connects on_QBtn_LinkUSB_clicked by the button's object name, so the button must exist and
    // be named before this call.
    QMetaObject::connectSlotsByName(this);

    widget_temp_lamp->SetRange(0, 100);
    spinBox_temp->SetValueType(NumSpin::KindTemperature, false);
    spinBox_temp->SetRange(0, TemperatureMax);
    QBtn_LinkUSB->SetButtonPixmaps(PublicIconPath + QStringLiteral("USB_Link_Normal"),
                                   PublicIconPath + QStringLiteral("USB_Link_Normal"),
                                   PublicIconPath + QStringLiteral("USB_Link_Sel"),
                                   PublicIconPath + QStringLiteral("USB_Link_Sel"), QString(), QString());
    // A fixed size also keeps Zelvan::ApplyUiScale, which resizes every child of the window, from
    // scaling the lamp a second time. At scale 1.2 it is 162 x 21, as 21.6 is cut off.
    widget_temp_lamp->setFixedSize(int(135.0f * UiScale), int(18.0f * UiScale));
}

void USBTempForm::RetranslateTexts()
{
    setWindowTitle(tr("Form"));
    QBtn_LinkUSB->setText(QString());
    MainGainlabel->setText(tr("温度"));
}

void USBTempForm::SetTemperature(int value, bool force)
{
    // A dropped reading is not kept for later; the field changes with the next reading accepted
    // after the hold.
    if (!force && m_hold)
        return;
    m_hold = true;
    // The form is the timer's context, so the lambda does not run once the form is destroyed.
    QTimer::singleShot(TimeScale::Ms(HoldMs), this, [this] { m_hold = false; });
    // A display-only field: a reading beyond its range is shown at the bound, without the spin
    // box's data-error box (whose answer would reset the processor to factory settings).
    spinBox_temp->SetCheckedValue(std::clamp(value, 0, TemperatureMax));
    // The lamp gets the value as it came, not the one clamped for the field.
    widget_temp_lamp->SetValue(value);
}

int USBTempForm::Temperature() const
{
    return spinBox_temp->value();
}

void USBTempForm::SetLinkState(bool linked)
{
    QBtn_LinkUSB->SetSelected(linked, true);
}

void USBTempForm::on_QBtn_LinkUSB_clicked()
{
    // Asks for the opposite of the state shown now: an unselected button emits true.
    emit usbClick(!QBtn_LinkUSB->IsSelected());
}
