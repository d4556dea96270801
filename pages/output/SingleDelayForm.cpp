/*
 * Shows and edits the delay of one output through three number fields and a slider that all stand
 * for the same raw value in EditBlock. An edit in any of them goes to ApplyDelay, which clamps and
 * stores it, updates the other three controls and has PropagateDelayChange shift the delay group
 * and copy to a bridged partner. The strips of those other outputs are then redrawn through
 * DelayFormInstance. SetChannel has to run before edits count, because the strip starts on channel
 * -1 and ignores them until then. On channels 9 and 11 a cover lies over the strip while the
 * output is bridged to its left neighbour.
 */
#include "pages/output/SingleDelayForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/output/DelayForm.h"
#include "widgets/CoverGuard.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"
#include "widgets/PixelRects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int GroupButtonCount = 8; // groups 1..7 and "x" (none)

// Channel -1 is the normal state before SetChannel, so this test comes before m_channel is used as
// an array index.
bool ValidOutput(int ch)
{
    return ch >= 0 && ch < OutputChannelCount;
}

// Takes a signed int so that a shift below zero can still be seen: 10 - 30 arrives as -20 and
// leaves as 0, where a 16-bit unsigned value would have wrapped to 65516.
int ClampDelay(int raw)
{
    return raw < 0 ? 0 : raw > MaxDelayRaw ? MaxDelayRaw : raw;
}

} // namespace

// BuildForm has to come first: ApplyTexts and the loop below find the group buttons by the object
// names it sets, and use them without a null test.
SingleDelayForm::SingleDelayForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SingleDelayForm"));
    BuildForm();
    ApplyTexts();

    m_channel = -1;
    m_highlight = false;
    m_lastChange = 0;
    m_pictureFolder = ThemePath + QStringLiteral("Delay_Uint/");

    // Replaces the 70 by 60 maximum set in BuildForm, since setFixedSize sets both limits. At a
    // UiScale of 1.5 the box becomes 105 by 93.
    m_valueBox->setFixedSize(int(70 * UiScale), int(62 * UiScale));
    m_chType->setFixedHeight(int(20 * UiScale));
    m_chNumber->setFixedHeight(int(20 * UiScale));

    for (int k = 1; k <= GroupButtonCount; ++k) {
        auto *b = findChild<myPushButton *>(QStringLiteral("QBtn_Groud%1").arg(k));
        // Names count from 1 but the stored value counts from 0: QBtn_Groud1 carries 0 and the x
        // button carries 7. Slot_Groud_Clicked adds the 1 back, so both places must change
        // together.
        b->mUserValue = k - 1;
        b->SetTextColors(QColor(QStringLiteral("#bbc6d1")), QColor(QStringLiteral("#bbc6d1")),
                         QColor(QStringLiteral("#e0effb")), QColor(QStringLiteral("#e0effb")));
        b->SetTextTop(-1);
        const QString sel = m_pictureFolder + QStringLiteral("A_Sel");
        b->SetButtonPixmaps(m_pictureFolder + QStringLiteral("A_Normal"), m_pictureFolder + QStringLiteral("A_Focus"),
                            sel, sel, QString(), QString());
        m_groupButtons.append(b);
        connect(b, &QPushButton::clicked, this, &SingleDelayForm::Slot_Groud_Clicked);
    }

    // The three fields and the slider share one raw range, and only the value type of the fields
    // differs. Raw values can so pass between them without any conversion in this class.
    m_ms->SetRange(0, MaxDelayRaw);
    m_ms->SetValueType(NumSpin::KindDelayMs, false);
    m_inch->SetRange(0, MaxDelayRaw);
    m_inch->SetValueType(NumSpin::KindDelayInch, false);
    m_cm->SetRange(0, MaxDelayRaw);
    m_cm->SetValueType(NumSpin::KindDelayCm, false);

    m_slider->SetRange(0, MaxDelayRaw);
    m_slider->SetGroovePixmaps(m_pictureFolder + QStringLiteral("Delay_SL_Normal"),
                               m_pictureFolder + QStringLiteral("Delay_SL_Focus"));
    m_slider->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                               OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    m_slider->SetMargins(0, 0, 0, 0);

    connect(m_ms, &NumSpin::spinValue_Changed, this, [this](int v) { SLOT_SpinMSDelayChanged(v); });
    connect(m_inch, &NumSpin::spinValue_Changed, this, [this](int v) { SLOT_SpinINCHDelayChanged(v); });
    connect(m_cm, &NumSpin::spinValue_Changed, this, [this](int v) { SLOT_SpinCMDelayChanged(v); });
    connect(m_slider, &PixmapSlider::valueChanged, this, &SingleDelayForm::SLOT_SliderDelayChanged);
}

void SingleDelayForm::BuildForm()
{
    resize(805, 123);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(0);
    grid->setContentsMargins(5, 0, 5, 0);

    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setContentsMargins(5, 0, 10, 0);
    m_chNumber = new QLabel(this);
    m_chNumber->setObjectName(QStringLiteral("label_CH_Number"));
    m_chType = new QLabel(this);
    m_chType->setObjectName(QStringLiteral("label_CHType"));
    top->addWidget(m_chNumber);
    top->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(m_chType);
    grid->addLayout(top, 0, 0);

    auto *body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout_2"));
    body->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout"));
    m_slider = new PixmapSlider(this);
    m_slider->setObjectName(QStringLiteral("QSlider_Delay"));
    m_slider->setMinimumSize(236, 18);
    m_slider->setFixedHeight(18);
    left->addWidget(m_slider);
    auto *groups = new QHBoxLayout;
    groups->setObjectName(QStringLiteral("horizontalLayout_3"));
    groups->setSpacing(4);
    m_groupText = new QLabel(this);
    m_groupText->setObjectName(QStringLiteral("label_delaygrounp_text"));
    groups->addWidget(m_groupText, 1);
    for (int k = 1; k <= GroupButtonCount; ++k) {
        auto *b = new myPushButton(this);
        b->setObjectName(QStringLiteral("QBtn_Groud%1").arg(k));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        groups->addWidget(b, 10);
    }
    left->addLayout(groups);
    body->addLayout(left);
    body->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_valueBox = new QWidget(this);
    m_valueBox->setObjectName(QStringLiteral("widget_delay_rect"));
    m_valueBox->setAttribute(Qt::WA_StyledBackground, true);
    m_valueBox->setMaximumSize(70, 60);
    auto *box = new QGridLayout(m_valueBox);
    box->setObjectName(QStringLiteral("gridLayout"));
    box->setSpacing(2);
    box->setContentsMargins(5, 1, 5, 1);
    // Takes the member pointers by reference, so one call creates a field with its unit label and
    // sets both members. Milliseconds take grid rows 0 and 1, inches 2 and 3, centimetres row 4.
    auto entry = [this, box](NumSpin *&spin, QLabel *&unit, const char *spinName, const char *unitName,
                             int row, int rows) {
        spin = new NumSpin(m_valueBox);
        spin->setObjectName(QLatin1String(spinName));
        unit = new QLabel(m_valueBox);
        unit->setObjectName(QLatin1String(unitName));
        box->addWidget(spin, row, 0, rows, 1);
        box->addWidget(unit, row, 1, rows, 1);
    };
    entry(m_ms, m_unitMs, "QSpin_DelayMS", "label_Uint_ms", 0, 2);
    entry(m_inch, m_unitInch, "QSpin_DelayINCH", "label_Uint_inch", 2, 2);
    entry(m_cm, m_unitCm, "QSpin_DelayCM", "label_Uint_cm", 4, 1);
    right->addWidget(m_valueBox);
    right->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    body->addLayout(right);
    body->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(body, 1, 0);
    grid->setRowStretch(1, 10);
}

// Resets the channel number and speaker type to fixed texts, so on a strip already in use
// RefreshNames has to follow, as in RetranslateTexts.
void SingleDelayForm::ApplyTexts()
{
    setWindowTitle(tr("Form"));
    m_chNumber->setText(QStringLiteral("CH-1"));
    m_chType->setText(QStringLiteral("TextLabel"));
    m_groupText->setText(tr("延时群组"));
    m_groupText->setToolTip(QString());
    for (int k = 1; k <= GroupButtonCount; ++k) {
        auto *b = findChild<myPushButton *>(QStringLiteral("QBtn_Groud%1").arg(k));
        const QString text = k == GroupButtonCount ? QStringLiteral("x") : QString::number(k);
        b->SetTexts(text);
        b->setToolTip(QString());
    }
    m_unitMs->setText(tr("ms"));
    m_unitInch->setText(tr("inch"));
    m_unitCm->setText(tr("cm"));
}

void SingleDelayForm::SetChannel(int ch)
{
    m_channel = ch;
    RefreshNames();
    RefreshValues(true);
    // Channels 9 and 11 are the right halves of the pairs 8/9 and 10/11, so only they need a
    // cover. It starts hidden, and UpdateCover shows it according to the bridge state.
    if ((ch == 9 || ch == 11) && !m_cover) {
        m_cover = new QLabel(this);
        m_cover->setObjectName(QStringLiteral("MixerCtrlBK"));
        m_cover->raise();
        m_cover->setGeometry(rect());
        m_cover->hide();
        m_coverGuard = new CoverGuard(this);
    }
}

void SingleDelayForm::RefreshNames()
{
    m_chNumber->setText(QStringLiteral("CH-") + QString::number(m_channel + 1));
    if (!ValidOutput(m_channel))
        return;
    int type;
    {
        // The type is read under the guard, and the label is set after the guard is released.
        StoreGuard guard;
        type = CheckedSpeakerType(EditSystem.SysBlock6.outputTypes[m_channel]);
    }
    m_chType->setText(SpeakerTypeNames[type]);
}

void SingleDelayForm::RetranslateTexts()
{
    ApplyTexts();
    RefreshNames();
}

int SingleDelayForm::StoredDelay() const
{
    if (!ValidOutput(m_channel))
        return 0;
    StoreGuard guard;
    return EditBlock.outputs[m_channel].ctrl.delay;
}

// With withCover set this calls UpdateCover, which can call back here. Each passes false to the
// other, which keeps the two from recursing without end.
void SingleDelayForm::RefreshValues(bool withCover)
{
    if (DataLocked) {
        m_cm->SetCheckedValue(0);
        m_inch->SetCheckedValue(0);
        m_ms->SetCheckedValue(0);
        m_slider->SetValue(0, false);
    } else {
        const int raw = StoredDelay();
        m_ms->SetCheckedValue(raw);
        m_inch->SetCheckedValue(raw);
        m_cm->SetCheckedValue(raw);
        m_slider->SetValue(raw, false);
    }
    if (withCover)
        UpdateCover(false);
}

void SingleDelayForm::UpdateCover(bool reloadValues)
{
    // m_coverGuard is created together with m_cover, so this one test stands for both pointers.
    if (!m_cover)
        return;
    m_cover->setGeometry(rect());
    m_cover->raise();
    // The bridge state is asked of the left channel: strip 9 tests 8 and strip 11 tests 10.
    const bool bridged = IsBtlMode(m_channel - 1);
    if (bridged) {
        m_cover->show();
        if (reloadValues)
            RefreshValues(false);
    } else {
        m_cover->hide();
    }
    m_ms->setEnabled(!bridged);
    m_cm->setEnabled(!bridged);
    m_inch->setEnabled(!bridged);
    m_coverGuard->SetCovered(bridged);
}

bool SingleDelayForm::RefuseWhileCovered()
{
    if (!IsCoveredPartner(m_channel))
        return false;
    // The control just used already shows the refused value, so the stored one is written back to
    // all four.
    RefreshValues(false);
    return true;
}

void SingleDelayForm::SetHighlight(bool on)
{
    m_highlight = on;
    update();
}

// Changes only the look of the buttons; the group in DelayLinkGroup stays as it is.
void SingleDelayForm::ClearGroupButtons()
{
    for (myPushButton *b : qAsConst(m_groupButtons))
        b->SetSelected(false, false);
}

void SingleDelayForm::SLOT_SpinMSDelayChanged(int nDelay)
{
    ApplyDelay(nDelay, FromMs);
}

void SingleDelayForm::SLOT_SpinINCHDelayChanged(int nDelay)
{
    ApplyDelay(nDelay, FromInch);
}

void SingleDelayForm::SLOT_SpinCMDelayChanged(int nDelay)
{
    ApplyDelay(nDelay, FromCm);
}

void SingleDelayForm::SLOT_SliderDelayChanged(int nDelay)
{
    ApplyDelay(nDelay, FromSlider);
}

// Returns true only if the stored delay changed.
bool SingleDelayForm::ApplyDelay(int nDelay, Source from)
{
    if (!ValidOutput(m_channel) || RefuseWhileCovered())
        return false;
    nDelay = ClampDelay(nDelay);
    {
        StoreGuard guard;
        uint16_t &delay = EditBlock.outputs[m_channel].ctrl.delay;
        // A control that reports back the value it was just given ends here and starts no second
        // round of updates.
        if (nDelay == delay)
            return false;
        // Must be taken before the old value is overwritten. It uses the clamped value, so the
        // group moves by what this output really moved: from 100 to 130 gives 30.
        m_lastChange = nDelay - int(delay);
        delay = uint16_t(nDelay);
    }
    ShowOthers(nDelay, from);
    PropagateDelayChange();
    return true;
}

void SingleDelayForm::ShowOthers(int raw, Source from)
{
    if (from != FromMs)
        m_ms->SetCheckedValue(raw);
    if (from != FromInch)
        m_inch->SetCheckedValue(raw);
    if (from != FromCm)
        m_cm->SetCheckedValue(raw);
    if (from != FromSlider)
        m_slider->SetValue(raw, false);
}

// Relies on ApplyDelay for a valid m_channel and a fresh m_lastChange. Group members are shifted,
// not set equal: with -30, a member at 50 goes to 20 and one at 10 stops at 0.
void SingleDelayForm::PropagateDelayChange()
{
    // Gathers the outputs to redraw, so that their strips are refreshed only after the guard is
    // released. The edited output is left out, as ShowOthers has already updated its controls.
    QList<int> changed;
    {
        StoreGuard guard;
        // Every output whose delay changed hands it on to its bridged partner, the shifted
        // group members as well as the edited one.
        auto toPartner = [&changed](int ch) {
            // The partner gets the left output's value itself, not the shift, so the two match
            // even if they differed before.
            if ((ch == 8 || ch == 10) && IsBtlMode(ch)) {
                EditBlock.outputs[ch + 1].ctrl.delay = EditBlock.outputs[ch].ctrl.delay;
                changed.append(ch + 1);
            }
        };
        const int group = CheckedDelayGroup(DelayLinkGroup[m_channel]);
        if (group != 0) {
            for (int i = 0; i < OutputChannelCount; ++i) {
                // A covered output follows its left one, even when it joined a group before
                // the bridge.
                if (i == m_channel || CheckedDelayGroup(DelayLinkGroup[i]) != group || IsCoveredPartner(i))
                    continue;
                // Each output is clamped by itself: one at its limit never holds back the others.
                uint16_t &d = EditBlock.outputs[i].ctrl.delay;
                d = uint16_t(ClampDelay(int(d) + m_lastChange));
                changed.append(i);
                toPartner(i);
            }
        }
        // Stands outside the group test because a bridged partner follows even when the edited
        // output is in no group.
        toPartner(m_channel);
    }
    if (!DelayFormInstance)
        return;
    for (int i : qAsConst(changed))
        DelayFormInstance->RefreshChannelDelay(i);
}

void SingleDelayForm::Slot_Groud_Clicked()
{
    auto *clicked = qobject_cast<myPushButton *>(sender());
    if (!clicked || !m_groupButtons.contains(clicked) || !ValidOutput(m_channel) || RefuseWhileCovered())
        return;
    // Button 3 carries 2 and gives group 3. The x button carries 7, gives 8 and is stored as 0,
    // which means no group.
    const int k = clicked->mUserValue.toInt() + 1;
    {
        StoreGuard guard;
        DelayLinkGroup[m_channel] = k == GroupButtonCount ? 0 : k;
    }
    // The x button is never lit itself, so choosing it leaves the whole row unselected.
    for (myPushButton *b : qAsConst(m_groupButtons))
        b->SetSelected(b == clicked && k != GroupButtonCount, false);
    emit groupClicked();
}

void SingleDelayForm::mouseReleaseEvent(QMouseEvent *event)
{
    // A covered strip can't be picked: the click is used up here, with no highlight and no signal.
    if (m_cover && m_cover->isVisible()) {
        event->accept();
        return;
    }
    m_highlight = true;
    update();
    emit clicked(m_channel);
}

void SingleDelayForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor line(m_highlight ? QStringLiteral("#3ca1ff") : QStringLiteral("#2f3740"));
    const QColor title(m_highlight ? QStringLiteral("#1f3c58") : QStringLiteral("#2f3740"));
    pixelrects::Frame(p, QRect(0, 0, width() - 1, height() - 1), line);
    // The title band has the same scaled height of 20 that the constructor gives the two labels in
    // it, so these values belong together.
    pixelrects::FramedRect(p, QRect(0, 0, width() - 1, int(20 * UiScale)), line, title);
}

void SingleDelayForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The strip follows its column; its cover must keep lying over all of it.
    if (m_cover)
        m_cover->setGeometry(rect());
}
