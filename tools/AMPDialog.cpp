/*
 * Shows a dialog with one switch that mirrors EditSystem.SysBlock6.ampSwitch. The constructor
 * builds the controls, reads the stored flag and links the slots by object name; each click then
 * writes the new state to the store before the button is redrawn. Mouse events go to m_drag first
 * and then to QDialog.
 */
#include "tools/AMPDialog.h"

#include "model/DataStore.h"
#include "tools/SettingsDlgFrame.h"
#include "widgets/myPushButton.h"

#include <QLabel>
#include <QPushButton>

AMPDialog::AMPDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AMPDialog"));
    BuildSettingsFrame(this, tr("内置功放"), &QWidget_Title_Label, &QB_CloseDlg);
    label_Noise_2 = new QLabel(this);
    label_Noise_2->setObjectName(QStringLiteral("label_Noise_2"));
    label_Noise_2->setGeometry(30, 90, 101, 20);
    label_Noise_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_Noise_2->setText(tr("功放开关"));
    QBtn_NoiseSwitch = new myPushButton(this);
    QBtn_NoiseSwitch->setObjectName(QStringLiteral("QBtn_NoiseSwitch"));
    QBtn_NoiseSwitch->setGeometry(190, 90, 41, 23);
    QBtn_NoiseSwitch->setCursor(Qt::PointingHandCursor);
    // Selected (amplifier on) shows the skin's "on" picture.
    const QString off = PublicIconPath + QStringLiteral("EQ/HLPFreq_Close");
    const QString on = PublicIconPath + QStringLiteral("EQ/HLPFreq_Open");
    QBtn_NoiseSwitch->SetButtonPixmaps(off, off, on, on, QString(), QString());
    bool amp = false;
    {
        // The inner block ends the guard's life before the button is touched.
        StoreGuard guard;
        amp = EditSystem.SysBlock6.ampSwitch != 0;
    }
    QBtn_NoiseSwitch->SetSelected(amp, false);
    // Matches on_QBtn_NoiseSwitch_clicked to the child of that object name, so it must come after
    // the children are named.
    QMetaObject::connectSlotsByName(this);
    ScaleToolForm(this, SettingsDlgSize);
}

void AMPDialog::on_QBtn_NoiseSwitch_clicked()
{
    // The new state is the opposite of what the button shows, not of what the store holds.
    const bool on = !QBtn_NoiseSwitch->IsSelected();
    {
        StoreGuard guard;
        EditSystem.SysBlock6.ampSwitch = on ? 1 : 0;
    }
    QBtn_NoiseSwitch->SetSelected(on, false);
}

void AMPDialog::on_QB_CloseDlg_clicked()
{
    close();
}

void AMPDialog::mousePressEvent(QMouseEvent *event)
{
    m_drag.Press(this, event, 30.0 * double(UiScale));
    QDialog::mousePressEvent(event);
}

void AMPDialog::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.Move(this, event);
    QDialog::mouseMoveEvent(event);
}

void AMPDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
