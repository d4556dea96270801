/*
 * Edits one stored byte, SysBlock6.powerOffDelay, through a spin box and a slider that are kept on
 * the same value. Whichever control changes, its slot calls StoreDelay and sets the other control
 * only if the byte really changed; that test also ends any echo between the two. The - and +
 * buttons step the slider, while StepUp and StepDown step the spin box for outside callers.
 */
#include "tools/DelayOFFDlg.h"

#include "model/DataStore.h"
#include "tools/SettingsDlgFrame.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int DelayMax = 255;

uint8_t StoredDelay()
{
    StoreGuard guard;
    return EditSystem.SysBlock6.powerOffDelay;
}

// Writes the byte; false when it held the value already.
bool StoreDelay(int v)
{
    StoreGuard guard;
    // The range test has to come before the cast below, which would turn 256 into 0.
    if (v < 0 || v > DelayMax || v == EditSystem.SysBlock6.powerOffDelay)
        return false;
    EditSystem.SysBlock6.powerOffDelay = uint8_t(v);
    return true;
}

} // namespace

DelayOFFDlg::DelayOFFDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DelayOFFDlg"));
    BuildSettingsFrame(this, tr("关机延时"), &QWidget_Title_Label, &QB_CloseDlg);
    DelayOffDlgInstance = this;

    QSP_DelayOff = new NumSpin(this);
    QSP_DelayOff->setObjectName(QStringLiteral("QSP_DelayOff"));
    QSP_DelayOff->setGeometry(116, 70, 61, 22);
    QSP_DelayOff->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QSP_DelayOff->setFrame(false);
    QSP_DelayOff->setAlignment(Qt::AlignCenter);
    QSP_DelayOff->setFont(QFont(QStringLiteral("Arial")));
    QPalette palette = QSP_DelayOff->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::transparent);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    QSP_DelayOff->setPalette(palette);
    QSP_DelayOff->setSuffix(tr("秒"));

    QSlider_DelayOFF = new PixmapSlider(this);
    QSlider_DelayOFF->setObjectName(QStringLiteral("QSlider_DelayOFF"));
    QSlider_DelayOFF->setGeometry(60, 120, 120, 16);
    QSlider_DelayOFF->SetMargins(0, 0, 2, 0);
    QSlider_DelayOFF->SetGroovePixmaps(ThemePath + QStringLiteral("Delay_Uint/DelayOFF_SL_Normal"),
                                       ThemePath + QStringLiteral("Delay_Uint/DelayOFF_SL_Focus"));
    QSlider_DelayOFF->SetHandlePixmaps(ThemePath + QStringLiteral("Delay_Uint/OFF_Thumb"),
                                       ThemePath + QStringLiteral("Delay_Uint/OFF_Thumb"));

    QBtn_DelayRedu = new CustomButton(this);
    QBtn_DelayRedu->setObjectName(QStringLiteral("QBtn_DelayRedu"));
    QBtn_DelayRedu->setGeometry(28, 122, 15, 14);
    QBtn_DelayRedu->setText(QStringLiteral("-"));
    QBtn_DelayRedu->setCursor(Qt::PointingHandCursor);
    QBtn_DelayAdd = new CustomButton(this);
    QBtn_DelayAdd->setObjectName(QStringLiteral("QBtn_DelayAdd"));
    QBtn_DelayAdd->setGeometry(233, 122, 15, 14);
    QBtn_DelayAdd->setText(QStringLiteral("+"));
    QBtn_DelayAdd->setCursor(Qt::PointingHandCursor);

    const int delay = StoredDelay();
    QSP_DelayOff->SetValueType(NumSpin::KindPowerOffDelay, false);
    QSP_DelayOff->SetRange(0, DelayMax);
    QSP_DelayOff->SetCheckedValue(delay);
    QSlider_DelayOFF->SetRange(0, DelayMax);
    QSlider_DelayOFF->step = 1;
    QSlider_DelayOFF->SetValue(delay, false);

    // Connected after both controls hold the stored delay, so filling them calls none of these
    // slots.
    connect(QSP_DelayOff, QOverload<int>::of(&QSpinBox::valueChanged), this, &DelayOFFDlg::On_Spin_Changed);
    connect(QSlider_DelayOFF, &PixmapSlider::valueChanged, this, &DelayOFFDlg::SLOT_SliderChanged);
    connect(QBtn_DelayAdd, &CustomButton::mouseClicked, this, &DelayOFFDlg::SLOT_DelayAdd);
    connect(QBtn_DelayRedu, &CustomButton::mouseClicked, this, &DelayOFFDlg::SLOT_DelayRedu);
    // Finds the children by object name, so it has to follow their creation. It is what connects
    // on_QB_CloseDlg_clicked, which has no connect line of its own.
    QMetaObject::connectSlotsByName(this);
    ScaleToolForm(this, SettingsDlgSize);
}

DelayOFFDlg::~DelayOFFDlg()
{
    // Hiding on the way out commits a focused spin box; this object is half gone by then.
    QSP_DelayOff->disconnect(this);
    QSlider_DelayOFF->disconnect(this);
    // A dialog created later may have taken the pointer over; it is then left alone.
    if (DelayOffDlgInstance == this)
        DelayOffDlgInstance = nullptr;
}

void DelayOFFDlg::On_Spin_Changed(int nPos)
{
    if (StoreDelay(nPos))
        QSlider_DelayOFF->SetValue(nPos, false);
}

void DelayOFFDlg::SLOT_SliderChanged(int nOffDelay)
{
    if (StoreDelay(nOffDelay))
        QSP_DelayOff->SetCheckedValue(nOffDelay);
}

// Steps the slider alone; the byte and the spin box follow when its valueChanged signal reaches
// SLOT_SliderChanged.
void DelayOFFDlg::SLOT_DelayAdd()
{
    if (QSlider_DelayOFF->Value() < DelayMax)
        QSlider_DelayOFF->StepValueUp();
}

void DelayOFFDlg::SLOT_DelayRedu()
{
    if (QSlider_DelayOFF->Value() > 0)
        QSlider_DelayOFF->StepValueDown();
}

void DelayOFFDlg::StepUp()
{
    if (QSP_DelayOff->value() > DelayMax - 1)
        return;
    // The step starts from the stored byte: 9 gives 10, and the valueChanged signal runs
    // On_Spin_Changed, which stores 10 and moves the slider. StoredDelay has returned, and its
    // guard is gone, before that slot takes a guard itself.
    QSP_DelayOff->setValue(StoredDelay() + 1);
    // Does nothing when the slot has stored the value already. It matters when the spin box showed
    // the new value beforehand, because setValue then emits no signal.
    StoreDelay(QSP_DelayOff->value());
}

void DelayOFFDlg::StepDown()
{
    // At 0 there is no step left; the next line would ask for -1.
    if (QSP_DelayOff->value() <= 0)
        return;
    QSP_DelayOff->setValue(StoredDelay() - 1);
    StoreDelay(QSP_DelayOff->value());
}

void DelayOFFDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void DelayOFFDlg::mousePressEvent(QMouseEvent *event)
{
    // The limit follows the interface scale: 45 at a UiScale of 1.5.
    m_drag.Press(this, event, 30.0 * double(UiScale));
    QDialog::mousePressEvent(event);
}

void DelayOFFDlg::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.Move(this, event);
    QDialog::mouseMoveEvent(event);
}

void DelayOFFDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
