/*
 * Runs one input strip: it shows the channel's name, icon, type, mute and link state, and writes
 * user changes to the shared edit data. SetChannel binds the strip to an input, and Refresh
 * rereads the stored state. A type change passes through UpdateHLPCtrls, which may also set up the
 * next input as a stereo partner before the EQ page and mixer are updated. Linked strips are
 * reached through InputEqFormInstance, which may be null. Store access sits in short guarded
 * blocks, with widget work mostly after them.
 */
#include "pages/input/CH_InRouteForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "model/TimeScale.h"
#include "pages/common/PageServices.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MixerForm.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/SignalWidget.h"
#include "widgets/StyleSheet.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace {

// Truncates instead of rounding: 63 at a UiScale of 1.5 is 94.5 and gives 94.
int Scaled(double v)
{
    return int(v * UiScale);
}

bool ValidInput(int ch)
{
    return ch >= 0 && ch < InputChannelCount;
}

} // namespace

// The two label members are other names for the base strip's iconLabel and nameLabel, not extra
// widgets. SetChannel comes last because it uses the buttons and labels prepared before it.
CH_InRouteForm::CH_InRouteForm(int ch, QWidget *parent)
    : ChannelStrip(ChannelKindInput, parent), label_Source_ico(iconLabel), label_inputsource(nameLabel)
{
    setObjectName(QStringLiteral("CH_InRouteForm"));
    resize(267, 47);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 3, 0);
    label_Source_ico->setObjectName(QStringLiteral("label_Source_ico"));
    label_inputsource->setObjectName(QStringLiteral("label_inputsource"));
    label_inputsource->setFixedWidth(Scaled(63));
    QB_CH_TypeName->setIconSize(QSize(12, 12));
    QB_CH_TypeName->setFixedSize(Scaled(74), Scaled(22));

    connect(QCH_B_Mute, &QPushButton::clicked, this, &CH_InRouteForm::on_QCH_B_Mute_clicked);
    connect(QB_CH_TypeName, &CH_Map_Button::eqChanged, this, &CH_InRouteForm::UpdateHLPCtrls);
    connect(QB_Link, &FreeLinkButton::mouseClicked, this, &CH_InRouteForm::Slot_LinkClicked);

    signalDot = new SignalWidget(this);
    signalDot->setObjectName(QStringLiteral("signalDot"));
    signalDot->setFixedSize(Scaled(8), Scaled(8));
    signalDot->hide();
    signalTimer = new QTimer(this);
    connect(signalTimer, &QTimer::timeout, this, &CH_InRouteForm::CloseSingle_Buffer);

    SetChannel(ch);
}

bool CH_InRouteForm::HasTypeChoice() const
{
    return channel >= InputHighLevelFirst && channel <= InputHighLevelLast;
}

// Returns 0 for inputs without a type byte, the same value UpdateEnables treats as no type.
// Low-level inputs have a type byte too, although HasTypeChoice is false for them.
int CH_InRouteForm::SpeakerType() const
{
    // Speaker types of inputs 3..16 follow one another in the system bytes.
    if (channel < InputHighLevelFirst || channel > InputLowRight)
        return 0;
    StoreGuard guard;
    return EditSystem.SysBlock6.inputTypes[channel - InputHighLevelFirst];
}

void CH_InRouteForm::SetChannel(int ch)
{
    // An index out of range falls back to input 0, so later array accesses by channel stay within
    // bounds.
    channel = ValidInput(ch) ? ch : 0;
    UpdateNameAndIcon(false);
    QB_Link->SetChannel(ChannelKindInput, channel);
    static const char *const digitalIcons[] = {"opt_ico", "coa_ico", "ble_ico"};
    // The table has entries for the three digital inputs; the other icons are set in
    // UpdateNameAndIcon.
    if (channel <= InputBluetooth)
        label_Source_ico->setPixmap(LoadScaledPixmap(InputIconPath + QLatin1String(digitalIcons[channel])));
    SetHighlight(channel == CurInputChannel);
}

// With keepTypeBinding true, the type button keeps its channel and text, and just the icon, name
// and font are renewed.
void CH_InRouteForm::UpdateNameAndIcon(bool keepTypeBinding)
{
    if (!HasTypeChoice()) {
        QB_CH_TypeName->SetBlank(true);
        // The blank button stays in the layout, one pixel high, so it still holds its place in the
        // row.
        QB_CH_TypeName->setFixedHeight(1);
        if (channel == InputLowLeft || channel == InputLowRight)
            label_Source_ico->setPixmap(LoadScaledPixmap(InputIconPath + QStringLiteral("aux_ico")));
    } else {
        if (!keepTypeBinding) {
            // Type buttons count from the first high-level input, so input 3 is number 0.
            QB_CH_TypeName->SetChannel(ChannelKindInput, channel - InputHighLevelFirst);
            QB_CH_TypeName->UpdateText();
        }
        label_Source_ico->setPixmap(LoadScaledPixmap(InputIconPath + QStringLiteral("hilevel_ico")));
    }
    label_inputsource->setText(InputChannelNames[channel]);
    // At a UiScale of 1.5, language 2 gets 18 pixels and the others 16.5, rounded to 17.
    const double size = (LanguageId == 2 ? 12.0 : 11.0) * UiScale;
    SetStyleSheetIfChanged(label_inputsource, QStringLiteral("font-size:%1px;").arg(int(std::lround(size))));
}

void CH_InRouteForm::Refresh()
{
    int group;
    {
        StoreGuard guard;
        group = InputLinkGroup[channel];
    }
    QB_Link->setChecked(group != 0);
    QB_Link->UpdateText();
    if (channel >= InputHighLevelFirst) {
        UpdateEnables();
        // UpdatePairLock locks a stereo pair and returns true. Otherwise it has just unlocked the
        // button, so the remaining reasons for a lock must be checked afterwards.
        if (!UpdatePairLock()) {
            bool locked;
            {
                StoreGuard guard;
                // Locked under a predefined layout, beyond the high-level inputs in use, or in a
                // link group. Input 5 is the third high-level input (5 - 2), so a count of 2 locks
                // it.
                locked = EffectiveInputConfig() != 0
                         || channel - 2 > int(EditSystem.SysBlock6.highLevelCount) || group != 0;
            }
            QB_CH_TypeName->SetLocked(locked);
        }
        QB_CH_TypeName->UpdateText();
    }
    UpdateNameAndIcon(false);
    RefreshMuteButton();
}

void CH_InRouteForm::UpdateEnables()
{
    if (channel < InputHighLevelFirst)
        return;
    // An input with no speaker type can be neither muted nor linked.
    const bool typed = SpeakerType() != 0;
    QCH_B_Mute->setEnabled(typed);
    QB_Link->setEnabled(typed);
    if (!typed)
        update();
}

// The result tells Refresh whether the pair rule has already decided the lock; inputs without a
// type choice return false untouched.
bool CH_InRouteForm::UpdatePairLock()
{
    if (!HasTypeChoice())
        return false;
    const bool pair = IsInputStereoPair(channel);
    if (pair) {
        QB_CH_TypeName->SetLocked(true);
    } else {
        QB_CH_TypeName->SetLocked(false);
        UpdateEnables();
    }
    return pair;
}

void CH_InRouteForm::on_QCH_B_Mute_clicked()
{
    // The selected look means muted while ctrl.on means audible, so a strip that was muted gets 1.
    const bool wasMuted = QCH_B_Mute->IsSelected();
    QVector<int> followers;
    {
        StoreGuard guard;
        EditBlock.inputs[channel].ctrl.on = wasMuted ? 1 : 0;
        // Followers are written under the same guard as this channel, so the link group changes as
        // one step. Their list is kept for redrawing the buttons after the guard is gone.
        followers = LinkedChannels(ChannelKindInput, channel, LinkMute);
        for (int i : qAsConst(followers))
            EditBlock.inputs[i].ctrl.on = wasMuted ? 1 : 0;
    }
    QCH_B_Mute->SetSelected(!wasMuted, true);
    InputEQForm *page = InputEqFormInstance;
    if (!page)
        return;
    for (int i : qAsConst(followers))
        if (i < page->strips.size())
            page->strips.at(i)->RefreshMuteButton();
}

// Runs after the type button has changed the type. Gain and partner are settled first, so the page
// and the mixer are refreshed from the final data.
void CH_InRouteForm::UpdateHLPCtrls()
{
    emit eqChanged();
    UpdateEnables();
    ResetGainByType(channel - InputHighLevelFirst, ChannelKindInput);
    bool partnerInUse;
    {
        StoreGuard guard;
        // The partner is high-level input number channel - 1: for input 3 it is input 4, the
        // second one, which needs a count of at least 2.
        partnerInUse = int(EditSystem.SysBlock6.highLevelCount) >= channel - 1;
    }
    // Only a high-level input with a high-level neighbour has a partner: the input after the
    // last high-level one is a low-level input, whatever the count byte claims.
    if (channel >= InputHighLevelFirst && channel < InputHighLevelLast && partnerInUse)
        AssignPairPartner();
    InputEQForm *page = InputEqFormInstance;
    if (page && channel == CurInputChannel)
        page->RefreshFromData(true);
    if (page)
        page->RememberCrossoverFreqs(channel);
    if (MixerFormInstance)
        MixerFormInstance->InitMixData();
}

void CH_InRouteForm::AssignPairPartner()
{
    const int partner = channel + 1;
    {
        StoreGuard guard;
        const int right = PartnerType(EditSystem.SysBlock6.inputTypes[channel - InputHighLevelFirst],
                                      EditSystem.SysBlock6.inputTypes, HighLevelInputCount);
        // A negative result means this type has no partner to assign, so the next input keeps its
        // type, EQ and mix.
        if (right < 0)
            return;
        EditSystem.SysBlock6.inputTypes[partner - InputHighLevelFirst] = uint8_t(right);
        CopyInEq(channel, partner);
        // The column is the partner's number counted from 0: input 3 has partner 4, which is
        // number 1.
        ResetInputMixColumn(channel - 2);
    }
    InputEQForm *page = InputEqFormInstance;
    if (!page)
        return;
    // The partner's EQ was overwritten too, so the page must reload even when the partner is the
    // input on display.
    if (CurInputChannel == channel || CurInputChannel == partner)
        page->RefreshFromData(true);
    if (partner < page->strips.size())
        page->strips.at(partner)->Refresh();
}

void CH_InRouteForm::Slot_LinkClicked()
{
    int group;
    {
        StoreGuard guard;
        group = InputLinkGroup[channel];
    }
    // The check mark follows the stored group, whatever the click did to the button's own state.
    QB_Link->setChecked(group != 0);
    InputEQForm *page = InputEqFormInstance;
    if (page)
        page->UnhighlightOtherStrips(channel);
    // Outside a group, the pair rule alone decides here whether the type can be changed.
    if (group == 0) {
        UpdatePairLock();
        return;
    }
    if (page)
        page->HighlightLinkedStrips(channel);
    // A linked input keeps its type locked, as in Refresh.
    QB_CH_TypeName->SetLocked(true);
}

void CH_InRouteForm::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        // The strip is selected before the right-click handler runs, so that handler finds this
        // input as the current one.
        if (InputEqFormInstance)
            InputEqFormInstance->SelectInputChannel(channel);
        if (button == Qt::RightButton)
            Slot_RightBtn_Clicked(mapToGlobal(event->pos()));
    }
    QWidget::mouseReleaseEvent(event);
}

void CH_InRouteForm::RetranslateTexts()
{
    label_Source_ico->setText(QString());
    label_inputsource->setText(tr("TextLabel"));
    QB_CH_TypeName->RebuildMenu();
    QB_Link->RebuildMenu();
    // Writes the real channel name over the placeholder text set above.
    UpdateNameAndIcon(true);
}

// Reads the positions of the name and type button, so the layout must have placed them first. At
// scale 1, a type button at x 100 puts the 8-pixel dot at 89, leaving a gap of 3.
void CH_InRouteForm::PlaceSignalDot()
{
    const QRect name = label_inputsource->geometry();
    const double x = QB_CH_TypeName->x() - 11.0 * UiScale;
    const double y = name.top() + name.height() / 2.0 - 3.0 * UiScale;
    signalDot->move(int(std::lround(x)), int(std::lround(y)));
}

void CH_InRouteForm::UpdateSignalDot()
{
    bool signal;
    {
        StoreGuard guard;
        const int source = EditSystem.SysBlock2.mainSource;
        auto above = [](int index) { return LampLevels[index] > SignalThreshold; };
        switch (channel) {
        case InputOptical:
        case InputCoaxial:
            // Entries 31 and 32 carry whichever of the two is the main source.
            signal = source == channel && (above(31) || above(32));
            break;
        case InputBluetooth:
            signal = above(33) || above(34);
            break;
        default:
            // Each remaining input has one entry, following the Bluetooth pair: input 3 reads
            // entry 35.
            signal = above(32 + channel);
            break;
        }
    }
    // A quiet reading does not hide the dot; the running timer does that.
    if (!signal)
        return;
    // Blinking starts just when the dot appears, so further readings do not restart it.
    if (signalDot->isHidden()) {
        signalDot->show();
        signalDot->SetBlinking(true);
    }
    // Starting a running timer begins the wait anew, so the dot goes out once the full hold time
    // passes without a level above the threshold.
    signalTimer->start(TimeScale::Ms(SignalHoldMs));
}

void CH_InRouteForm::CloseSingle_Buffer()
{
    signalDot->SetBlinking(false);
    signalDot->hide();
    // The timer repeats by default and would keep firing on a hidden dot if it were not stopped.
    signalTimer->stop();
}

bool CH_InRouteForm::SignalShown() const
{
    // Tests the dot's own hidden state, so the answer holds even while the page itself is not on
    // screen.
    return !signalDot->isHidden();
}
