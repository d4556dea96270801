/*
 * Builds a settings dialog around four numeric spin boxes and a switch, of which only the noise
 * threshold box and its label stay visible. Positions are given in unscaled units, and
 * ScaleToolForm runs at the end, once every control exists. HandleNavigationKey lets its caller
 * pass in key events to move between the boxes or change their values, using the order in m_spins.
 * Mouse events go to m_drag and then on to QDialog.
 */
#include "tools/AdvDlg.h"

#include "model/DataStore.h"
#include "tools/SettingsDlgFrame.h"
#include "widgets/NumSpin.h"
#include "widgets/myPushButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &r, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(r);
    label->setText(text);
    return label;
}

// Kind, range, step, offset and suffix are all in place before the first value is set. The box
// starts at its minimum, so QSpin_MixDelayOpen begins at 2.
NumSpin *MakeSpin(QWidget *parent, const char *name, const QRect &r, int kind, int min, int max,
                  double offset, const QString &suffix)
{
    auto *spin = new NumSpin(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGeometry(r);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignCenter);
    spin->SetValueType(kind, false);
    spin->SetRange(min, max);
    spin->SetStep(1);
    spin->SetOffset(offset);
    spin->setSuffix(suffix);
    spin->SetCheckedValue(min);
    return spin;
}

} // namespace

AdvDlg::AdvDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AdvDlg"));
    BuildSettingsFrame(this, tr("噪声门限设置"), &QWidget_Title_Label, &QB_CloseDlg);

    label_Noise_4 = MakeLabel(this, "label_Noise_4", QRect(11, 50, 181, 21), tr("混音启动阀值："));
    QSpin_MixerStart = MakeSpin(this, "QSpin_MixerStart", QRect(170, 50, 60, 22), NumSpin::KindScaled,
                                0, 120, 120, QStringLiteral("dBu"));
    label_Noise_3 = MakeLabel(this, "label_Noise_3", QRect(11, 75, 181, 21), tr("主音量衰减值："));
    QSpin_MainSourceDec = MakeSpin(this, "QSpin_MainSourceDec", QRect(170, 75, 60, 22),
                                   NumSpin::KindPercent, 0, 120, 120, QStringLiteral("dB"));
    label_Noise_2 = MakeLabel(this, "label_Noise_2", QRect(11, 120, 181, 21), tr("混音释放时间："));
    QSpin_MixDelayOpen = MakeSpin(this, "QSpin_MixDelayOpen", QRect(170, 120, 60, 22),
                                  NumSpin::KindPlain2, 2, 30, 1, QStringLiteral("s"));
    QBtn_NoiseSwitch = new myPushButton(this);
    QBtn_NoiseSwitch->setObjectName(QStringLiteral("QBtn_NoiseSwitch"));
    QBtn_NoiseSwitch->setGeometry(190, 145, 41, 23);
    QBtn_NoiseSwitch->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/HLPFreq_Close"),
                                       PublicIconPath + QStringLiteral("EQ/HLPFreq_Close"),
                                       PublicIconPath + QStringLiteral("EQ/HLPFreq_Open"),
                                       PublicIconPath + QStringLiteral("EQ/HLPFreq_Open"), QString(),
                                       QString());
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget *hidden : {static_cast<QWidget *>(label_Noise_4), static_cast<QWidget *>(QSpin_MixerStart),
                            static_cast<QWidget *>(label_Noise_3), static_cast<QWidget *>(QSpin_MainSourceDec),
                            static_cast<QWidget *>(label_Noise_2), static_cast<QWidget *>(QSpin_MixDelayOpen),
                            static_cast<QWidget *>(QBtn_NoiseSwitch)})
        hidden->hide();

    label_Noise = MakeLabel(this, "label_Noise", QRect(11, 95, 181, 21), tr("系统噪声门限："));
    QSpin_noise = MakeSpin(this, "QSpin_noise", QRect(170, 95, 60, 22), NumSpin::KindDbu, 0, 80, 120,
                           QString());
    // Qt shows this text instead of a number when the box is at its minimum, here 0.
    QSpin_noise->setSpecialValueText(tr("关闭"));
    connect(QSpin_noise, &NumSpin::spinValue_Changed, this, &AdvDlg::SLOT_InputNoiseFunc);

    // The order here is the order in which the keys walk through the boxes.
    m_spins = {QSpin_MixerStart, QSpin_MainSourceDec, QSpin_MixDelayOpen, QSpin_noise};
    QMetaObject::connectSlotsByName(this);
    ScaleToolForm(this, SettingsDlgSize);
}

// The child widgets outlive this body, as the QWidget base destructor deletes them. Only the
// connections from this box to the dialog are cut.
AdvDlg::~AdvDlg()
{
    // Hiding on the way out commits a focused spin box; this object is half gone by then.
    QSpin_noise->disconnect(this);
}

// Returns true when the key was used, so the caller can pass on the rest. Without a focused spin
// box or an event it does nothing.
bool AdvDlg::HandleNavigationKey(QKeyEvent *event)
{
    int i = -1;
    for (int k = 0; k < m_spins.size(); ++k) {
        if (m_spins[k]->hasFocus())
            i = k;
    }
    if (i < 0 || !event)
        return false;
    const int n = m_spins.size();
    NumSpin *spin = m_spins[i];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Commits the typed text while its box is still the current one, then moves on.
        spin->CommitText();
        // The remainder wraps from the last box to the first: with four boxes, (3 + 1) % 4 = 0.
        m_spins[(i + 1) % n]->setFocus();
        return true;
    case Qt::Key_Left:
        // Adding n keeps the index from going negative, since -1 % 4 is -1 in C++. From box 0 this
        // gives (0 + 4 - 1) % 4 = 3.
        m_spins[(i + n - 1) % n]->setFocus();
        return true;
    case Qt::Key_Right:
        m_spins[(i + 1) % n]->setFocus();
        return true;
    // Up and Down change the value and leave the focus where it is.
    case Qt::Key_Up:
        spin->StepValueUp();
        return true;
    case Qt::Key_Down:
        spin->StepValueDown();
        return true;
    default:
        return false;
    }
}

void AdvDlg::SLOT_InputNoiseFunc(int nNoise)
{
    Q_UNUSED(nNoise)
}

void AdvDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void AdvDlg::mousePressEvent(QMouseEvent *event)
{
    m_drag.Press(this, event, 30.0);
    QDialog::mousePressEvent(event);
}

void AdvDlg::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.Move(this, event);
    QDialog::mouseMoveEvent(event);
}

void AdvDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
