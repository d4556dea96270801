/*
 * Edits the type, level and sine frequency of the signal generator in EditSystem.SysBlock10 and
 * lists a mute row for each output. The constructor builds and connects the controls, then
 * RefreshFromData fills them from the store. The level and frequency slots first ask
 * RefuseWhileLocked, then check the value, write it under StoreGuard and bring the matching slider
 * or spin box into line. A value that is already current is dropped, which keeps the two controls
 * of a pair from answering each other. The store holds hertz, while freqIndex holds the slider's
 * place in XoverFreqList.
 */
#include "tools/SignalGenDlg.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "tools/SignalCH_Form.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int LevelMax = 60;
constexpr int FreqMin = 20;
constexpr int FreqMax = 20000;

QRadioButton *MakeRadio(QWidget *parent, const char *name, int y, int w, int h)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(30, y, w, h);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &r)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(r);
    return label;
}

} // namespace

SignalGenDlg::SignalGenDlg(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    auto *rowLayout = new QVBoxLayout(QSignal_Widget);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(3);
    // Rows are added in channel order, so the index in rows is the output number; RefreshFromData
    // and RefreshChannelMute rely on that.
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        auto *row = new SignalCH_Form(this, QSignal_Widget);
        row->show();
        rowLayout->addWidget(row);
        connect(row, &SignalCH_Form::chMute_Clicked, this, &SignalGenDlg::On_CHMute_Clicked);
        rows.append(row);
    }

    // After sorting by object name, a button's index is its signalType: QRB_SignalGen_1 gives 0
    // and QRB_SignalGen_5 gives 4. The order is by text, so a name ending in _10 would land
    // between _1 and _2 and shift the types after it.
    typeButtons = findChildren<QRadioButton *>();
    std::sort(typeButtons.begin(), typeButtons.end(),
              [](QRadioButton *a, QRadioButton *b) { return a->objectName() < b->objectName(); });
    for (QRadioButton *button : qAsConst(typeButtons))
        connect(button, &QRadioButton::clicked, this, &SignalGenDlg::On_QRB_Switch_Clicked);

    const QString folder = ThemePath + QStringLiteral("SignalGen/");
    QSlider_Signal_SL->SetGroovePixmaps(folder + QStringLiteral("SignalGain_SL_Normal"),
                                        folder + QStringLiteral("SignalGain_Sel"));
    QSlider_Signal_SL->SetMargins(0, 6, -2, 0);
    QSlider_Freq_SL->SetGroovePixmaps(folder + QStringLiteral("Signal_Freq_SL"),
                                      folder + QStringLiteral("Signal_Freq_SL_Sel"));
    QSlider_Freq_SL->SetMargins(2, -1, 4, 0);
    for (PixmapSlider *slider : {QSlider_Signal_SL, QSlider_Freq_SL})
        slider->SetHandlePixmaps(OutputIconPath + QStringLiteral("RTA__Thumb"),
                                 OutputIconPath + QStringLiteral("RTA__Thumb"));

    QSP_SignalGen_Vol->SetRange(0, LevelMax);
    QSP_SignalGen_Vol->SetOffset(LevelMax);
    QSP_SignalGen_Vol->SetValueType(NumSpin::KindWholeDb, true);
    QSlider_Signal_SL->SetRange(0, LevelMax);
    QSlider_Signal_SL->step = 1;
    QSlider_Signal_SL->SetFocusWidget(QSP_SignalGen_Vol, true);
    connect(QSlider_Signal_SL, &PixmapSlider::valueChanged, this, &SignalGenDlg::On_GainSL_Changed);
    connect(QSP_SignalGen_Vol, &NumSpin::spinValue_Changed, this, &SignalGenDlg::On_GainSP_Changed);

    QSP_SignalGen_Freq->SetRange(FreqMin, FreqMax);
    QSP_SignalGen_Freq->SetValueType(NumSpin::KindFreqHz, true);
    // The slider counts places in XoverFreqList, not hertz; On_FreqSL_Changed turns a place into a
    // frequency. The spin box above works in hertz directly, from 20 to 20000.
    QSlider_Freq_SL->SetRange(0, FreqSteps - 1);
    QSlider_Freq_SL->step = 1;
    QSlider_Freq_SL->SetFocusWidget(QSP_SignalGen_Freq, true);
    connect(QSlider_Freq_SL, &PixmapSlider::valueChanged, this, &SignalGenDlg::On_FreqSL_Changed);
    connect(QSP_SignalGen_Freq, &NumSpin::spinValue_Changed, this, &SignalGenDlg::On_FreqSP_Changed);

    // The size repeats the one BuildForm gives the window, so the two have to be changed together.
    ScaleToolForm(this, QSize(395, 576));
    // Comes last because it needs the rows, the sorted typeButtons and the ranges set above.
    RefreshFromData();
}

SignalGenDlg::~SignalGenDlg()
{
    // Hiding on the way out commits a focused spin box; this object is half gone by then.
    for (QObject *sender : {static_cast<QObject *>(QSP_SignalGen_Vol), static_cast<QObject *>(QSP_SignalGen_Freq),
                            static_cast<QObject *>(QSlider_Signal_SL), static_cast<QObject *>(QSlider_Freq_SL)})
        sender->disconnect(this);
}

void SignalGenDlg::BuildForm()
{
    setObjectName(QStringLiteral("SignalGenDlg"));
    resize(395, 576);
    QWidget_Title_Label = MakeLabel(this, "QWidget_Title_Label", QRect(11, 4, 181, 16));
    QB_CloseDlg = new QPushButton(this);
    QB_CloseDlg->setObjectName(QStringLiteral("QB_CloseDlg"));
    QB_CloseDlg->setGeometry(370, 4, 16, 16);
    QB_CloseDlg->setCursor(Qt::PointingHandCursor);
    QB_CloseDlg->setFocusPolicy(Qt::NoFocus);
    QSignalGen_Tie = MakeLabel(this, "QSignalGen_Tie", QRect(24, 40, 101, 21));

    QRB_SignalGen_1 = MakeRadio(this, "QRB_SignalGen_1", 82, 81, 16);
    QRB_SignalGen_2 = MakeRadio(this, "QRB_SignalGen_2", 128, 111, 16);
    QRB_SignalGen_3 = MakeRadio(this, "QRB_SignalGen_3", 174, 121, 16);
    QRB_SignalGen_4 = MakeRadio(this, "QRB_SignalGen_4", 220, 121, 16);
    QRB_SignalGen_5 = MakeRadio(this, "QRB_SignalGen_5", 257, 141, 31);

    QSignalGen_Tie_2 = MakeLabel(this, "QSignalGen_Tie_2", QRect(22, 323, 61, 16));
    QSP_SignalGen_Vol = new NumSpin(this);
    QSP_SignalGen_Vol->setObjectName(QStringLiteral("QSP_SignalGen_Vol"));
    QSP_SignalGen_Vol->setGeometry(153, 325, 51, 18);
    SetupSpin(QSP_SignalGen_Vol);
    QSlider_Signal_SL = new PixmapSlider(this);
    QSlider_Signal_SL->setObjectName(QStringLiteral("QSlider_Signal_SL"));
    QSlider_Signal_SL->setGeometry(40, 360, 151, 41);

    QSignalGen_Tie_3 = MakeLabel(this, "QSignalGen_Tie_3", QRect(20, 442, 125, 21));
    QSP_SignalGen_Freq = new NumSpin(this);
    QSP_SignalGen_Freq->setObjectName(QStringLiteral("QSP_SignalGen_Freq"));
    QSP_SignalGen_Freq->setGeometry(150, 445, 52, 18);
    SetupSpin(QSP_SignalGen_Freq);
    QSlider_Freq_SL = new PixmapSlider(this);
    QSlider_Freq_SL->setObjectName(QStringLiteral("QSlider_Freq_SL"));
    QSlider_Freq_SL->setGeometry(40, 475, 151, 41);

    QSignalGen_Tie_4 = MakeLabel(this, "QSignalGen_Tie_4", QRect(240, 40, 155, 20));
    QSignal_Widget = new QWidget(this);
    QSignal_Widget->setObjectName(QStringLiteral("QSignal_Widget"));
    QSignal_Widget->setGeometry(244, 62, 141, 460);
    Qlabel_Signal_Info = MakeLabel(this, "Qlabel_Signal_Info", QRect(10, 532, 381, 41));

    SetFormTexts();
    // Matches slots to children by object name, so the close button must already exist and be
    // named for on_QB_CloseDlg_clicked to be found.
    QMetaObject::connectSlotsByName(this);
}

void SignalGenDlg::SetupSpin(NumSpin *spin)
{
    spin->setFrame(false);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignCenter);
    QPalette palette = spin->palette();
    // Both groups are set so that the text stays white on a clear background when the window loses
    // the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::transparent);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    spin->setPalette(palette);
}

void SignalGenDlg::SetFormTexts()
{
    setWindowTitle(tr("信号发生器"));
    QWidget_Title_Label->setText(tr("信号发生器"));
    QSignalGen_Tie->setText(tr("信号发生器选择"));
    QRB_SignalGen_1->setText(tr("关"));
    QRB_SignalGen_2->setText(tr("粉红噪音"));
    QRB_SignalGen_3->setText(tr("白噪音"));
    QRB_SignalGen_4->setText(tr("正弦波"));
    QRB_SignalGen_5->setText(tr("正弦波(正半周)"));
    QSignalGen_Tie_2->setText(tr("音量"));
    QSignalGen_Tie_3->setText(tr("正弦波频率"));
    QSignalGen_Tie_4->setText(tr("输出通道静音"));
    Qlabel_Signal_Info->setText(tr("注：设备重启后，信号发生器恢复音乐信号输出。"));
}

void SignalGenDlg::ShowType(int type)
{
    // A type byte without a button (a damaged device or file) checks none of them.
    QRadioButton *chosen = typeButtons.value(type);
    for (QRadioButton *button : qAsConst(typeButtons)) {
        // An exclusive button that is checked cannot simply be unchecked, so exclusiveness is
        // lifted while the state is set and then restored. With type 2 only the third button ends
        // up checked; with type 9, value() gives null and all are cleared. setChecked does not
        // emit clicked, so On_QRB_Switch_Clicked is not run from here.
        button->setAutoExclusive(false);
        button->setChecked(button == chosen);
        button->setAutoExclusive(true);
    }
}

void SignalGenDlg::RefreshFromData()
{
    int type = 0, level = 0, freq = 0;
    {
        // The three values are copied together under one guard, so they belong to the same state
        // of the store; the widgets are filled after it is released.
        StoreGuard guard;
        type = EditSystem.SysBlock10.signalType;
        level = EditSystem.SysBlock10.signalGain;
        freq = EditSystem.SysBlock10.sineFreq;
    }
    // Set before the slider moves: On_FreqSL_Changed drops a position equal to freqIndex, so
    // showing a stored frequency that is not in the list cannot replace it with a list entry.
    freqIndex = XoverFreqIndex(freq);
    QSP_SignalGen_Vol->SetCheckedValue(level);
    QSlider_Signal_SL->SetValue(level, false);
    QSP_SignalGen_Freq->SetCheckedValue(freq);
    QSlider_Freq_SL->SetValue(freqIndex, false);
    ShowType(type);
    for (int ch = 0; ch < rows.size(); ++ch)
        rows[ch]->SetChannel(ch);
    // Has to follow the SetChannel calls, since they create the covers of rows 9 and 11 and
    // ShowCover does nothing without one.
    UpdatePairedChannels();
}

void SignalGenDlg::RefreshChannelMute(int ch)
{
    // value() gives null for a channel without a row, so a number out of range is ignored.
    if (SignalCH_Form *row = rows.value(ch))
        row->RefreshMute();
}

void SignalGenDlg::UpdatePairedChannels()
{
    // The fixed indexes 9 and 11 below are not checked by value(), so the full set of rows must be
    // there.
    if (rows.size() < OutputChannelCount)
        return;
    // The mode is asked of the first output of the pair, and the cover goes on the second.
    rows[9]->ShowCover(IsBtlMode(8));
    rows[11]->ShowCover(IsBtlMode(10));
}

void SignalGenDlg::RetranslateTexts()
{
    for (SignalCH_Form *row : qAsConst(rows))
        row->RetranslateTexts();
    SetFormTexts();
}

bool SignalGenDlg::RefuseWhileLocked()
{
    // A true result tells the calling slot to return before it touches the store.
    if (!DataLocked)
        return false;
    // The lock closes this window; should anything still reach it, it writes nothing and shows
    // the stored values again once the control that moved is done.
    QTimer::singleShot(0, this, &SignalGenDlg::RefreshFromData);
    return true;
}

void SignalGenDlg::On_QRB_Switch_Clicked()
{
    if (RefuseWhileLocked())
        return;
    // The type is found from the button that sent the signal. Called directly, without a sender,
    // the slot leaves type at -1 and writes nothing.
    const QObject *from = sender();
    int type = -1;
    for (int i = 0; i < typeButtons.size(); ++i) {
        if (from && typeButtons[i]->objectName() == from->objectName())
            type = i;
    }
    if (type < 0)
        return;
    StoreGuard guard;
    if (EditSystem.SysBlock10.signalType != type)
        EditSystem.SysBlock10.signalType = uint8_t(type);
}

void SignalGenDlg::On_GainSL_Changed(int pos)
{
    if (RefuseWhileLocked())
        return;
    {
        // Check and write share one guard, so the stored level cannot change between them. The
        // block ends before the spin box is touched.
        StoreGuard guard;
        if (pos < 0 || pos > LevelMax || pos == EditSystem.SysBlock10.signalGain)
            return;
        EditSystem.SysBlock10.signalGain = uint8_t(pos);
    }
    // If the spin box reports this change, On_GainSP_Changed finds the value already stored and
    // stops. Moving the slider to 45 stores 45, sets the spin box to 45, and ends there.
    QSP_SignalGen_Vol->SetCheckedValue(pos);
}

void SignalGenDlg::On_GainSP_Changed(int pos)
{
    if (RefuseWhileLocked())
        return;
    {
        StoreGuard guard;
        // The level has to lie within 0 to 60, which also makes the cast to uint8_t lossless.
        if (pos < 0 || pos > LevelMax || pos == EditSystem.SysBlock10.signalGain)
            return;
        EditSystem.SysBlock10.signalGain = uint8_t(pos);
    }
    QSlider_Signal_SL->SetValue(pos, false);
}

void SignalGenDlg::On_FreqSL_Changed(int pos)
{
    if (RefuseWhileLocked())
        return;
    // The range check protects the list lookup below. Comparing with freqIndex rather than with
    // hertz leaves a typed frequency alone while the slider stays on its place.
    if (pos == freqIndex || pos < 0 || pos >= FreqSteps)
        return;
    freqIndex = pos;
    const int hz = XoverFreqList[pos];
    {
        StoreGuard guard;
        EditSystem.SysBlock10.sineFreq = uint16_t(hz);
    }
    // The store already holds hz, so a report from the spin box is dropped in On_FreqSP_Changed as
    // unchanged.
    QSP_SignalGen_Freq->SetCheckedValue(hz);
}

void SignalGenDlg::On_FreqSP_Changed(int pos)
{
    if (RefuseWhileLocked())
        return;
    {
        StoreGuard guard;
        if (pos < FreqMin || pos > FreqMax || pos == EditSystem.SysBlock10.sineFreq)
            return;
        // The typed frequency is stored exactly, whether or not the list has it; the upper limit
        // of 20000 fits in 16 bits.
        EditSystem.SysBlock10.sineFreq = uint16_t(pos);
    }
    // The slider can only show a list place, so it goes to the one XoverFreqIndex gives. freqIndex
    // is updated first, and a report of that same place then stops in On_FreqSL_Changed without
    // overwriting the typed value.
    freqIndex = XoverFreqIndex(pos);
    QSlider_Freq_SL->SetValue(freqIndex, false);
}

void SignalGenDlg::On_CHMute_Clicked(int mRoute)
{
    // The row has already written the store by now. Only the clicked channel is passed on, even
    // when its bridged partner was changed with it.
    emit chMute_Clicked(mRoute, 2);
}

void SignalGenDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void SignalGenDlg::closeEvent(QCloseEvent *event)
{
    // The close button and a close by the window system both arrive here, so closeDlg is emitted
    // from this one place.
    event->accept();
    emit closeDlg();
}

void SignalGenDlg::mousePressEvent(QMouseEvent *event)
{
    // The 30 is multiplied by UiScale, so it grows with the interface.
    if (m_drag.Press(this, event, 30.0 * double(UiScale)))
        event->accept();
    QDialog::mousePressEvent(event);
}

void SignalGenDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.Move(this, event))
        event->accept();
    QDialog::mouseMoveEvent(event);
}

void SignalGenDlg::mouseReleaseEvent(QMouseEvent *event)
{
    // Runs for the release of any mouse button, with no check of which one began the drag.
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
