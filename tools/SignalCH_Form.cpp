/*
 * Shows one output's mute state and writes a click on it into EditBlock, where a ctrl.on of 0
 * means muted. SetChannel has to come first: until then channel is -1, and both the refresh and
 * the click return at once. A click on the first output of a bridged pair also writes its partner
 * and has the owner refresh the partner's row before chMute_Clicked goes out.
 */
#include "tools/SignalCH_Form.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "tools/SignalGenDlg.h"
#include "widgets/CoverGuard.h"
#include "widgets/myPushButton.h"

#include <QLabel>

namespace {

bool ValidOutput(int ch)
{
    return ch >= 0 && ch < OutputChannelCount;
}

} // namespace

SignalCH_Form::SignalCH_Form(SignalGenDlg *owner_, QWidget *parent) : QWidget(parent), owner(owner_)
{
    setObjectName(QStringLiteral("SignalCH_Form"));
    resize(314, 50);
    QBtn_Mute = new myPushButton(this);
    QBtn_Mute->setObjectName(QStringLiteral("QBtn_Mute"));
    QBtn_Mute->setGeometry(10, 5, 32, 23);
    QBtn_Mute->setCursor(Qt::PointingHandCursor);
    QSignal_CH_Info = new QLabel(this);
    QSignal_CH_Info->setObjectName(QStringLiteral("QSignal_CH_Info"));
    QSignal_CH_Info->setGeometry(50, 1, 91, 28);
    SetPictures();
    QMetaObject::connectSlotsByName(this);
}

void SignalCH_Form::SetPictures()
{
    const QString folder = ThemePath + QStringLiteral("SignalGen/");
    QBtn_Mute->SetButtonPixmaps(folder + QStringLiteral("Mute_Normal"), folder + QStringLiteral("Mute_Focus"),
                                folder + QStringLiteral("Mute_Sel"), folder + QStringLiteral("Mute_Sel_Focus"),
                                QString(), QString());
}

void SignalCH_Form::SetChannel(int ch)
{
    if (!ValidOutput(ch))
        return;
    channel = ch;
    QSignal_CH_Info->setText(QStringLiteral("CH-") + QString::number(ch + 1));
    RefreshMute();
    // Built once, on the first call with 9 or 11, and hidden until ShowCover shows it. Other rows,
    // such as channel 3, have no cover and ShowCover returns at once.
    if ((ch == 9 || ch == 11) && !cover) {
        cover = new QLabel(this);
        cover->setObjectName(QStringLiteral("MixerCtrlBK"));
        cover->setGeometry(rect());
        cover->raise();
        cover->hide();
        coverGuard = new CoverGuard(this);
    }
}

void SignalCH_Form::RefreshMute()
{
    if (!ValidOutput(channel))
        return;
    bool muted = false;
    {
        // The flag is copied under StoreGuard; the button is updated after the guard is released.
        StoreGuard guard;
        muted = EditBlock.outputs[channel].ctrl.on == 0;
    }
    QBtn_Mute->SetSelected(muted, false);
}

void SignalCH_Form::ShowCover(bool show)
{
    if (!cover)
        return;
    cover->setGeometry(rect());
    cover->raise();
    cover->setVisible(show);
    coverGuard->SetCovered(show);
}

void SignalCH_Form::RetranslateTexts()
{
    SetPictures();
}

void SignalCH_Form::on_QBtn_Mute_clicked()
{
    if (!ValidOutput(channel))
        return;
    // The second output of a bridged pair is muted with the first, never alone; a locked
    // sound is not changed at all.
    if (IsCoveredPartner(channel) || DataLocked) {
        RefreshMute();
        return;
    }
    // A muted output is switched on, an unmuted one muted.
    const bool wasMuted = QBtn_Mute->IsSelected();
    // The new state comes from the button, not the store, so the two must agree before a click;
    // RefreshMute sees to that.
    const uint8_t on = wasMuted ? 1 : 0;
    bool partner = false;
    {
        StoreGuard guard;
        EditBlock.outputs[channel].ctrl.on = on;
        // With 8 bridged, one click writes 8 and 9 under the same guard.
        if ((channel == 8 || channel == 10) && IsBtlMode(channel)) {
            EditBlock.outputs[channel + 1].ctrl.on = on;
            partner = true;
        }
    }
    // The partner's RefreshMute takes StoreGuard itself, so it is called after the block above has
    // released it.
    if (partner && owner)
        owner->RefreshChannelMute(channel + 1);
    QBtn_Mute->SetSelected(!wasMuted, false);
    emit chMute_Clicked(channel);
}

void SignalCH_Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (cover)
        cover->setGeometry(rect());
}
