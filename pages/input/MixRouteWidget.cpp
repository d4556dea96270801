/*
 * Builds one output's column of twenty mix controls and decides which of them can be edited. The
 * constructor ties each row to a source, and SetChannel then ties the whole column to an output,
 * so it comes before any refresh of the levels or the cover. The column holds no levels itself; it
 * passes refreshes, the main source and the bridged state on to its controls. UpdatePairedCover
 * belongs after ApplyMainSource, so that the bridged lock has the last word.
 */
#include "pages/input/MixRouteWidget.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/input/MixControl.h"
#include "widgets/CoverGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

// Tooltips by row; the high-level rows take their number after the translated text.
const char *const RowTips[] = {
    QT_TRANSLATE_NOOP("MixRouteWidget", "光纤左"), QT_TRANSLATE_NOOP("MixRouteWidget", "光纤右"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "同轴左"), QT_TRANSLATE_NOOP("MixRouteWidget", "同轴右"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "蓝牙左"), QT_TRANSLATE_NOOP("MixRouteWidget", "蓝牙右"),
};
// Rows 6 to 17 are numbered 1 to 12 in their tooltips: row 17 gives 17 - 6 + 1 = 12. RowTips has
// texts for rows 0 to 5 only, so the lower bound also keeps its index in range.
constexpr int FirstHighLevelRow = 6;
constexpr int LastHighLevelRow = 17;

int MainSourceNow()
{
    StoreGuard guard;
    return EditSystem.SysBlock2.mainSource;
}

} // namespace

MixRouteWidget::MixRouteWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixRouteWidget"));
    resize(Scaled(118), Scaled(626));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(Scaled(3));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("widget_mixer"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("label_mixer_ch"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFixedHeight(Scaled(19));
    column->addWidget(m_content, 10);
    column->addWidget(m_caption);
    grid->addLayout(column, 0, 0);

    auto *controls = new QVBoxLayout(m_content);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(Scaled(3));
    for (int row = 0; row < RowCount; ++row) {
        auto *c = new MixControl(m_content);
        c->SetSourceIndex(SourceOfRow(row));
        c->show();
        controls->addWidget(c);
        m_controls.append(c);
    }
    RetranslateTexts();
}

void MixRouteWidget::SetChannel(int ch)
{
    m_channel = ch;
    for (MixControl *c : qAsConst(m_controls))
        c->SetChannel(ch);
    m_caption->setText(QStringLiteral("CH-") + QString::number(ch + 1));
    // Outputs 9 and 11 are the right halves of the pairs 8/9 and 10/11. The null check keeps a
    // second call from stacking another cover on the first.
    if ((ch == 9 || ch == 11) && !m_cover) {
        m_cover = new QLabel(this);
        m_cover->setObjectName(QStringLiteral("MixerCtrlBK"));
        m_cover->raise();
        m_cover->hide();
        m_coverGuard = new CoverGuard(this);
    }
}

void MixRouteWidget::RefreshFromData()
{
    for (MixControl *c : qAsConst(m_controls))
        c->RefreshFromData();
}

void MixRouteWidget::RefreshControl(int row)
{
    if (MixControl *c = m_controls.value(row))
        c->RefreshFromData();
}

void MixRouteWidget::ApplyMainSource()
{
    const int main = MainSourceNow();
    // Coaxial as main source closes rows 0 and 1, optical closes rows 2 and 3, and any other value
    // leaves all four open.
    for (int row = 0; row < 4; ++row)
        m_controls[row]->SetAvailable(row < 2 ? main != SourceCoaxial : main != SourceOptical);
}

void MixRouteWidget::UpdatePairedCover()
{
    if (!m_cover)
        return;
    m_cover->setGeometry(0, 0, width(), height());
    // The bridge is looked up by the pair's left output, so column 9 asks for channel 8.
    const bool bridged = IsBtlMode(m_channel - 1);
    m_cover->setVisible(bridged);
    if (bridged)
        m_cover->raise();
    m_coverGuard->SetCovered(bridged);
    const int main = MainSourceNow();
    for (int row = 0; row < RowCount; ++row) {
        // Bridging locks every row; without it only the two rows shut out by the main source are
        // locked.
        bool editable = !bridged;
        if (row < 2 && main == SourceCoaxial)
            editable = false;
        else if (row >= 2 && row < 4 && main == SourceOptical)
            editable = false;
        m_controls[row]->SetEditable(editable);
    }
}

void MixRouteWidget::RetranslateTexts()
{
    for (int row = 0; row < RowCount; ++row) {
        QString tip;
        if (row < FirstHighLevelRow)
            tip = tr(RowTips[row]);
        else if (row <= LastHighLevelRow)
            tip = tr("高电平") + QString::number(row - FirstHighLevelRow + 1);
        else
            tip = row == LastHighLevelRow + 1 ? tr("低电平左") : tr("低电平右");
        m_controls[row]->setToolTip(tip);
    }
}

void MixRouteWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cover is in no layout, so it has to follow the column's size by hand.
    if (m_cover)
        m_cover->setGeometry(0, 0, width(), height());
}
