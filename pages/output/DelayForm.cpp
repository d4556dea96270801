/*
 * Builds the delay page from one SingleDelayForm per output with a SpeakerForm between the two
 * columns, and keeps their highlights in step with CurOutputChannel and DelayLinkGroup. Other
 * pages reach it through DelayFormInstance, which the constructor sets. A click on a strip goes to
 * EQForm, which changes the selection and calls MarkCurrentChannel here, once before and once
 * after CurOutputChannel changes.
 */
#include "pages/output/DelayForm.h"

#include "model/DataStore.h"
#include "pages/output/EQForm.h"
#include "pages/output/SingleDelayForm.h"
#include "pages/output/SpeakerForm.h"

#include <QGridLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool ValidOutput(int ch)
{
    return ch >= 0 && ch < OutputChannelCount;
}

} // namespace

DelayForm::DelayForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DelayForm"));
    BuildForm();

    DelayFormInstance = this;
    auto *leftColumn = new QVBoxLayout;
    auto *rightColumn = new QVBoxLayout;
    for (QVBoxLayout *column : {leftColumn, rightColumn}) {
        column->setSpacing(3);
        column->setContentsMargins(0, 0, 0, 0);
    }
    for (int i = 0; i < OutputChannelCount; ++i) {
        // Even outputs go left and odd ones right, so output 0 stands opposite output 1.
        const bool left = (i % 2) == 0;
        auto *strip = new SingleDelayForm(left ? m_left : m_right);
        (left ? leftColumn : rightColumn)->addWidget(strip);
        strip->SetChannel(i);
        connect(strip, &SingleDelayForm::clicked, this, &DelayForm::SLOT_ChannelID_Changed);
        connect(strip, &SingleDelayForm::groupClicked, this, &DelayForm::Slot_updatelink_changed);
        // Appended in output order, because Strip and the group highlight use the list index as
        // the output number.
        m_strips.append(strip);
    }
    m_left->setLayout(leftColumn);
    m_right->setLayout(rightColumn);

    if (SingleDelayForm *current = Strip(CurOutputChannel))
        current->SetHighlight(true);
    // The speaker buttons are placed by the time this fires.
    QTimer::singleShot(500, this, [this] { m_speakers->SetGroupHighlight(CurOutputChannel); });
    // Replaces the 540 by 600 limits from BuildForm, since a fixed size sets minimum and maximum
    // alike.
    m_speakers->setFixedSize(int(590 * UiScale), int(635 * UiScale));
}

void DelayForm::BuildForm()
{
    setWindowTitle(tr("Form"));
    resize(1305, 753);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_left = new QWidget(this);
    m_left->setObjectName(QStringLiteral("widget_delay_left"));
    grid->addWidget(m_left, 0, 0);
    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout"));
    // This spacer and its twin below the speakers share the spare height and keep the picture
    // centred.
    middle->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_speakers = new SpeakerForm(this);
    m_speakers->setObjectName(QStringLiteral("widget_car"));
    m_speakers->setMinimumSize(540, 600);
    m_speakers->setMaximumSize(540, 600);
    middle->addWidget(m_speakers);
    middle->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(middle, 0, 1);
    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("widget_delay_right"));
    grid->addWidget(m_right, 0, 2);
}

// Null for an index outside the outputs or past the strips built so far.
SingleDelayForm *DelayForm::Strip(int ch) const
{
    return ValidOutput(ch) && ch < m_strips.size() ? m_strips.at(ch) : nullptr;
}

void DelayForm::RetranslateTexts()
{
    for (SingleDelayForm *s : qAsConst(m_strips))
        s->RetranslateTexts();
}

void DelayForm::RefreshFromData()
{
    m_speakers->RefreshSpeakers();
    for (SingleDelayForm *s : qAsConst(m_strips)) {
        s->RefreshNames();
        s->RefreshValues(true);
    }
}

void DelayForm::RefreshChannelDelay(int ch)
{
    if (SingleDelayForm *s = Strip(ch))
        s->RefreshValues(true);
}

void DelayForm::RefreshSpeakerMute()
{
    m_speakers->RefreshMute();
}

void DelayForm::ClearDelayGroupButtons()
{
    for (SingleDelayForm *s : qAsConst(m_strips))
        s->ClearGroupButtons();
}

void DelayForm::UpdateDelayGroupHighlight(int ch)
{
    m_speakers->SetGroupHighlight(ch);
    UpdateStripGroupHighlight();
}

// Group 0 means no group, so two outputs with 0 are not partners. With groups 1, 0, 1, 2 and
// output 0 selected, strip 2 is lit while strips 1 and 3 are cleared. The selected strip is
// skipped, as MarkCurrentChannel sets its highlight.
void DelayForm::UpdateStripGroupHighlight()
{
    const int cur = CurOutputChannel;
    if (!ValidOutput(cur))
        return;
    StoreGuard guard;
    const int group = DelayLinkGroup[cur];
    for (int i = 0; i < m_strips.size(); ++i) {
        if (i != cur)
            m_strips.at(i)->SetHighlight(DelayLinkGroup[i] != 0 && DelayLinkGroup[i] == group);
    }
}

// Switching off clears just the selected strip; the group marks are set anew by the call with true
// that follows once the selection has moved.
void DelayForm::MarkCurrentChannel(bool on)
{
    if (SingleDelayForm *s = Strip(CurOutputChannel))
        s->SetHighlight(on);
    if (on)
        UpdateDelayGroupHighlight(CurOutputChannel);
}

void DelayForm::UpdatePairedCover(int ch)
{
    if (ch == -1) {
        for (int partner : {9, 11})
            Strip(partner)->UpdateCover(true);
    } else if (SingleDelayForm *s = Strip(ch)) {
        s->UpdateCover(true);
    }
    // Needed for either branch, as the speaker picture shows the bridge as well.
    m_speakers->RefreshBridgeLook();
}

// The strip does not select itself: EQForm sets CurOutputChannel and marks both pages, so they
// cannot show different outputs.
void DelayForm::SLOT_ChannelID_Changed(int ch)
{
    if (ch == CurOutputChannel)
        return;
    if (EqFormInstance)
        EqFormInstance->SelectOutputChannel(ch);
}

void DelayForm::Slot_updatelink_changed()
{
    UpdateDelayGroupHighlight(CurOutputChannel);
}

void DelayForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 4, 4, Qt::AbsoluteSize);
}
