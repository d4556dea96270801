/*
 * Turns clicks on one output's strip into changes of EditBlock, EditSystem and OutputLinkGroup,
 * and redraws the strip from them in Refresh. The three slots ask RefuseWhileCovered before they
 * go on, which puts back the record of a bridged right output and ends the edit there. A changed
 * type resets the gain, may fill in the right neighbour and then has the EQ, delay and mixer pages
 * reload if their instance pointers are set. SetChannel has to run first, as it sets the index the
 * other methods work on. The guarded blocks end before another page is called.
 */
#include "pages/output/CH_OutRoute.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "pages/common/PageServices.h"
#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/CoverGuard.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

int Scaled(int v)
{
    // Cuts the fraction off instead of rounding: 22 at a UiScale of 1.25 is 27.5 and gives 27.
    return int(v * UiScale);
}

bool ValidOutput(int ch)
{
    return ch >= 0 && ch < OutputChannelCount;
}

} // namespace

// The two const label pointers are second names for labels of ChannelStrip, which is constructed
// before them; they add no widgets.
CH_OutRoute::CH_OutRoute(QWidget *parent)
    : ChannelStrip(ChannelKindOutput, parent), label_Out_ico(iconLabel), QLabel_CH_Btn(nameLabel)
{
    setObjectName(QStringLiteral("CH_OutRoute"));
    setMaximumHeight(80);
    grid->setHorizontalSpacing(3);
    grid->setContentsMargins(0, 0, 5, 0);
    label_Out_ico->setObjectName(QStringLiteral("label_Out_ico"));
    QLabel_CH_Btn->setObjectName(QStringLiteral("QLabel_CH_Btn"));
    QLabel_CH_Btn->setFixedWidth(Scaled(50));
    QB_CH_TypeName->setFixedSize(Scaled(85), Scaled(22));
    QB_Link->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#1b2229;color:#cdd6e1;border:1px solid #4b6272;border-radius:3px;padding:0px;}"
        "QPushButton:checked{background-color:#1a2d3f;color:#ffffff;border:1px solid #2c9afe;}"
        "QPushButton:disabled{color:#48596a;border:1px solid #2c3843;}"));

    connect(QCH_B_Mute, &QPushButton::clicked, this, &CH_OutRoute::on_QCH_B_Mute_clicked);
    connect(QB_CH_TypeName, &CH_Map_Button::eqChanged, this, &CH_OutRoute::On_CHType_Changed);
    connect(QB_Link, &FreeLinkButton::mouseClicked, this, &CH_OutRoute::Slot_LinkClicked);
}

void CH_OutRoute::SetChannel(int ch)
{
    channel = ch;
    QLabel_CH_Btn->setText(QStringLiteral("CH-") + QString::number(ch + 1));
    QB_Link->SetChannel(ChannelKindOutput, ch);
    // Outputs 9 and 11 are the right halves of the pairs 8/9 and 10/11 that can be bridged. The
    // test of cover keeps a repeated call from creating a second one.
    if ((ch == 9 || ch == 11) && !cover) {
        cover = new QLabel(this);
        cover->setObjectName(QStringLiteral("cover"));
        cover->setStyleSheet(QStringLiteral("background-color:#951b232b;"));
        cover->setGeometry(rect());
        cover->raise();
        cover->hide();
        coverGuard = new CoverGuard(this);
    }
    if (ch == CurOutputChannel)
        SetHighlight(true);
    QB_CH_TypeName->SetChannel(ChannelKindOutput, ch);
    QB_CH_TypeName->UpdateText();
    label_Out_ico->setPixmap(LoadScaledPixmap(InputIconPath + QStringLiteral("hilevel_ico")));
}

bool CH_OutRoute::PresetLockState() const
{
    StoreGuard guard;
    return EditSystem.SysBlock5.outputConfig != 0;
}

// An invalid channel counts as locked. With an outputCount of 8, outputs 0 to 7 are free unless
// they are in a link group, and output 8 is locked either way.
bool CH_OutRoute::TypeLockState() const
{
    if (!ValidChannel())
        return true;
    StoreGuard guard;
    return channel >= EditSystem.SysBlock6.outputCount || OutputLinkGroup[channel] != 0;
}

void CH_OutRoute::Refresh()
{
    QB_CH_TypeName->UpdateText();
    // Kept so that RefuseWhileCovered can write this type back when another one is chosen on a
    // covered strip.
    shownType = QB_CH_TypeName->ShownType();
    RefreshMuteButton();
    UpdateEnables();
    QB_CH_TypeName->SetLocked(PresetLockState() || TypeLockState());
    QB_Link->setChecked(ValidChannel() && OutputLinkGroup[channel] != 0);
    QB_Link->UpdateText();
}

// Type 0 means unassigned, and such an output can be neither linked nor muted. With outputConfig
// set and an outputCount of 8, a typed output 9 keeps its link button but loses its mute button.
void CH_OutRoute::UpdateEnables()
{
    if (!ValidChannel())
        return;
    bool typed, beyond;
    {
        StoreGuard guard;
        typed = EditSystem.SysBlock6.outputTypes[channel] != 0;
        beyond = EditSystem.SysBlock5.outputConfig != 0 && channel >= EditSystem.SysBlock6.outputCount;
    }
    QB_Link->setEnabled(typed);
    QCH_B_Mute->setEnabled(typed && !beyond);
}

void CH_OutRoute::on_QCH_B_Mute_clicked()
{
    if (!ValidChannel() || RefuseWhileCovered())
        return;
    // The button still holds the state before this click. Selected means muted, so ctrl.on becomes
    // 1 and the button is cleared below; otherwise ctrl.on becomes 0 and the button is selected.
    const bool muted = QCH_B_Mute->IsSelected();
    const bool pair = (channel == 8 || channel == 10) && IsBtlMode(channel);
    {
        StoreGuard guard;
        EditBlock.outputs[channel].ctrl.on = muted ? 1 : 0;
        if (pair)
            EditBlock.outputs[channel + 1].ctrl.on = EditBlock.outputs[channel].ctrl.on;
    }
    if (pair && EqFormInstance && channel + 1 < EqFormInstance->strips.size())
        EqFormInstance->strips.at(channel + 1)->RefreshMuteButton();
    QCH_B_Mute->SetSelected(!muted, true);
    if (MainWindowInstance)
        MainWindowInstance->SLOT_CHMute_Clicked(channel, 0);
}

// The new type is already in outputTypes when this runs; what follows brings the data and pages
// that depend on it into line.
void CH_OutRoute::On_CHType_Changed()
{
    if (RefuseWhileCovered())
        return;
    if (!ValidChannel())
        return;
    UpdateEnables();
    ResetGainByType(channel, ChannelKindOutput);
    if (channel == CurOutputChannel && EqFormInstance)
        EqFormInstance->RefreshFromData(true);
    int inUse;
    {
        StoreGuard guard;
        inUse = EditSystem.SysBlock6.outputCount;
    }
    // The neighbour is filled only if it is in use: with an outputCount of 8, a type set on output
    // 7 stops here because 8 < 8 fails.
    if (channel + 1 < inUse && channel <= 12)
        FillPairPartner();
    if (DelayFormInstance)
        DelayFormInstance->RefreshFromData();
    if (EqFormInstance)
        EqFormInstance->RememberCrossoverFreqs(channel);
    if (MixerFormInstance)
        MixerFormInstance->InitMixData();
}

void CH_OutRoute::FillPairPartner()
{
    const int partner = channel + 1;
    if (!ValidOutput(partner))
        return;
    {
        // Held over the whole block, so that the neighbour's type, EQ, link group and mixer row
        // change together.
        StoreGuard guard;
        const int right =
            PartnerType(EditSystem.SysBlock6.outputTypes[channel], EditSystem.SysBlock6.outputTypes, OutputChannelCount);
        // A negative result means the type has no counterpart; the neighbour then stays as it is.
        if (right < 0)
            return;
        EditSystem.SysBlock6.outputTypes[partner] = uint8_t(right);
        // A bridged right output takes the pair's right type like any stereo neighbour, but its
        // record stays the left one's copy, mixer row included.
        if (!SyncBtlPartner(channel)) {
            CopyOutEq(channel, partner, false);
            // The copied level item brings the link group along; the link table follows it.
            OutputLinkGroup[partner] = CheckedLinkGroup(EditBlock.outputs[partner].ctrl.linkGroup);
            if (EditSystem.SysBlock2.mixerMode != 0)
                ResetMixRowBySide(partner);
            else
                ResetMixRowByPosition(partner);
        }
    }
    if (partner == CurOutputChannel && MainWindowInstance)
        MainWindowInstance->RefreshAllPages(true);
    if (EqFormInstance && partner < EqFormInstance->strips.size())
        EqFormInstance->strips.at(partner)->Refresh();
}

void CH_OutRoute::Slot_LinkClicked()
{
    if (RefuseWhileCovered(true))
        return;
    if (!ValidChannel())
        return;
    const bool linked = OutputLinkGroup[channel] != 0;
    // The click may have toggled the button, but its checked look stands for membership of a
    // group, so it is set again from the link table.
    QB_Link->setChecked(linked);
    if (EqFormInstance)
        EqFormInstance->UnhighlightOtherStrips(channel);
    if (linked) {
        if (EqFormInstance)
            EqFormInstance->HighlightLinkedStrips(channel);
        QB_CH_TypeName->SetLocked(true);
    } else {
        QB_CH_TypeName->SetLocked(PresetLockState() || TypeLockState());
    }
    // The link button's write was copied onto a bridged partner; its strip shows the group.
    if ((channel == 8 || channel == 10) && IsBtlMode(channel) && EqFormInstance
        && channel + 1 < EqFormInstance->strips.size())
        EqFormInstance->strips.at(channel + 1)->Refresh();
}

// Takes a right output out of its link group when its pair is switched. Table and record are both
// cleared, because RefuseWhileCovered can copy the record's group back into the table.
void CH_OutRoute::DropPartnerLink()
{
    if (channel != 9 && channel != 11)
        return;
    if (OutputLinkGroup[channel] == 0)
        return;
    {
        StoreGuard guard;
        OutputLinkGroup[channel] = 0;
        EditBlock.outputs[channel].ctrl.linkGroup = 0;
    }
    QB_Link->UpdateText();
    // On a covered strip this ends in RefuseWhileCovered, which refreshes the strip; otherwise the
    // group marks and the type lock are worked out again.
    Slot_LinkClicked();
}

void CH_OutRoute::mousePressEvent(QMouseEvent *event)
{
    // Taking the press keeps its release with the strip.
    event->accept();
}

void CH_OutRoute::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // A covered output cannot be selected by a click on its strip.
    if (bridged)
        return;
    const QPoint global = mapToGlobal(event->pos());
    if (EqFormInstance)
        EqFormInstance->SelectOutputChannel(channel);
    if (button == Qt::RightButton)
        Slot_RightBtn_Clicked(global);
}

void CH_OutRoute::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cover follows the strip, whatever size the layout gives it.
    if (cover)
        cover->setGeometry(rect());
}

void CH_OutRoute::SetBridged(bool on)
{
    bridged = on;
    if (!cover)
        return;
    if (on) {
        cover->setGeometry(rect());
        cover->raise();
        cover->show();
        RefreshMuteButton();
        StoreGuard guard;
        // Read from the data, as the pair's type may have changed since the strip last refreshed.
        shownType = EditSystem.SysBlock6.outputTypes[channel];
    } else {
        cover->hide();
    }
    // The guard object was created together with the cover, so the test of cover above is enough
    // for both.
    coverGuard->SetCovered(on);
}

bool CH_OutRoute::RefuseWhileCovered(bool dropLink)
{
    if (!IsCoveredPartner(channel))
        return false;
    {
        StoreGuard guard;
        // Read before SyncBtlPartner copies the left record over this one, and written back
        // afterwards, so the copy cannot change the group.
        const uint8_t group = dropLink ? 0 : EditBlock.outputs[channel].ctrl.linkGroup;
        EditSystem.SysBlock6.outputTypes[channel] = uint8_t(shownType);
        SyncBtlPartner(channel - 1);
        EditBlock.outputs[channel].ctrl.linkGroup = group;
        OutputLinkGroup[channel] = CheckedLinkGroup(group);
    }
    Refresh();
    return true;
}

void CH_OutRoute::SetTypeLocked(bool on)
{
    // Sets the lock as given, whatever PresetLockState and TypeLockState say; the next Refresh
    // works it out again from them.
    QB_CH_TypeName->SetLocked(on);
}

void CH_OutRoute::RetranslateTexts()
{
    label_Out_ico->setText(QString());
    QB_CH_TypeName->RebuildMenu();
    QB_Link->RebuildMenu();
    // The pixmap is kept; clearing the text above must not drop it.
    label_Out_ico->setPixmap(LoadScaledPixmap(InputIconPath + QStringLiteral("hilevel_ico")));
}

// The value is in the strip's own coordinates; EQForm::PlaceBridgeButtons adds the strip's x to
// it.
int CH_OutRoute::IconCenterX() const
{
    return label_Out_ico->geometry().center().x();
}
