/*
 * Lays out the mixer page, with a mode switch on top, row labels at the left and one column per
 * output, and paints brackets and input icons beside the labels. Mixer mode and main source are
 * read from the shared store under its guard, and InitMixData brings the widgets in line with it.
 * A confirmed mode change rewrites the store first and then runs InitMixData. ApplyMainSource
 * updates the bridged partners after the columns, because both steps affect whether a control can
 * be used.
 */
#include "pages/input/MixerForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "pages/common/PageServices.h"
#include "pages/input/MixRouteWidget.h"
#include "widgets/QMsgBox.h"
#include "widgets/StyleSheet.h"
#include "widgets/TextFit.h"
#include "widgets/SwitchButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

constexpr int SwitchTextMargin = 8; // free on both sides of a text in its half of the switch

const char *const RowTexts[MixRouteWidget::RowCount] = {
    QT_TRANSLATE_NOOP("MixerForm", "光纤左"),   QT_TRANSLATE_NOOP("MixerForm", "光纤右"),
    QT_TRANSLATE_NOOP("MixerForm", "同轴左"),   QT_TRANSLATE_NOOP("MixerForm", "同轴右"),
    QT_TRANSLATE_NOOP("MixerForm", "蓝牙左"),   QT_TRANSLATE_NOOP("MixerForm", "蓝牙右"),
    QT_TRANSLATE_NOOP("MixerForm", "高电平1"),  QT_TRANSLATE_NOOP("MixerForm", "高电平2"),
    QT_TRANSLATE_NOOP("MixerForm", "高电平3"),  QT_TRANSLATE_NOOP("MixerForm", "高电平4"),
    QT_TRANSLATE_NOOP("MixerForm", "高电平5"),  QT_TRANSLATE_NOOP("MixerForm", "高电平6"),
    QT_TRANSLATE_NOOP("MixerForm", "高电平7"),  QT_TRANSLATE_NOOP("MixerForm", "高电平8"),
    QT_TRANSLATE_NOOP("MixerForm", "高电平9"),  QT_TRANSLATE_NOOP("MixerForm", "高电平10"),
    QT_TRANSLATE_NOOP("MixerForm", "高电平11"), QT_TRANSLATE_NOOP("MixerForm", "高电平12"),
    QT_TRANSLATE_NOOP("MixerForm", "低电平左"), QT_TRANSLATE_NOOP("MixerForm", "低电平右"),
};

// The input groups of the picture beside the labels, in drawing order.
struct InputGroup {
    int firstRow;
    int lastRow;
    double factor;     // stretches the bracket's lower end a little
    const char *icon;
    int dimmedBy;      // main source that dims the group, -1 none
    int lift;          // the icon sits this much above the bracket's middle
};
const InputGroup Groups[] = {
    {6, 17, 1.002, "InputMusic/hilevel_ico", -1, 2},
    {18, 19, 1.005, "InputMusic/aux_ico", -1, 0},
    {0, 1, 1.02, "InputMusic/opt_ico", SourceCoaxial, 2},
    {2, 3, 1.02, "InputMusic/coa_ico", SourceOptical, 2},
    {4, 5, 1.02, "InputMusic/ble_ico", -1, 2},
};

int MainSourceNow()
{
    StoreGuard guard;
    return EditSystem.SysBlock2.mainSource;
}

} // namespace

const char *const MixerForm::LabelStyle = "color:#85a3c2";
const char *const MixerForm::DimmedLabelStyle = "color:#4b5d6e";

MixerForm::MixerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixerForm"));
    resize(1250, 654);
    // The entries of all 280 controls, once for the page rather than on every control.
    setStyleSheet(QStringLiteral("QSpinBox#QSP_MixEdit{color:rgb(131,131,131);background:transparent;border:none;}"
                                 "QSpinBox#QSP_MixEdit:disabled{color:rgb(120,120,120);}"));

    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_switch = new SwitchButton(this);
    m_switch->setObjectName(QStringLiteral("widget_model_switch"));
    top->addStretch(1);
    top->addWidget(m_switch);
    top->addStretch(1);
    page->addLayout(top);

    auto *body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout"));
    auto *labels = new QVBoxLayout;
    labels->setObjectName(QStringLiteral("verticalLayout"));
    // The same spacing as between the controls of a column, so labels and controls keep in step
    // from row to row.
    labels->setSpacing(Scaled(3));
    for (int row = 0; row < MixRouteWidget::RowCount; ++row) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("label_Mixer_%1").arg(row + 1));
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // A minimum of 1 overrides the label's own minimum height, which 0 would leave in force,
        // so the twenty rows can shrink together with the page.
        l->setMinimumHeight(1);
        labels->addWidget(l, 1);
    }
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("widget_mixer_content"));
    body->addLayout(labels);
    body->addWidget(m_content, 10);
    page->addLayout(body, 1);

    MixerFormInstance = this;
    m_switch->SetPresetMode(false);
    m_switch->SetRadius(2);
    // Labels are appended in row order, so an index into m_labels is the row number that RowTexts
    // and Groups use.
    for (int row = 0; row < MixRouteWidget::RowCount; ++row) {
        if (auto *l = findChild<QLabel *>(QStringLiteral("label_Mixer_%1").arg(row + 1))) {
            l->setStyleSheet(QLatin1String(LabelStyle));
            m_labels.append(l);
        }
    }
    auto *columns = new QHBoxLayout(m_content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(Scaled(3));
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        auto *column = new MixRouteWidget(m_content);
        column->SetChannel(ch);
        column->show();
        columns->addWidget(column);
        m_columns.append(column);
    }
    RetranslateTexts();
    InitMixData();
    // Connected last, so showing the stored mode in InitMixData above cannot reach the slot and
    // bring up its question.
    connect(m_switch, &SwitchButton::changeType, this, &MixerForm::Slot_ModelSwitch_Changed);

    page->setContentsMargins(Scaled(9), Scaled(9), Scaled(3), Scaled(9));
    // The bottom margin matches the caption under each column: at UiScale 1, 19 for the caption
    // plus 3 for the spacing. Without it the labels would spread lower than the controls they
    // name.
    labels->setContentsMargins(Scaled(28), 0, 0, Scaled(22));
    FitTextSizes();
}

// The switch is 167 wide and the label column 60, unless a translation needs more: each half
// of the switch keeps a margin beside its text, and the first label (which sets the column's
// width) is as wide as the widest row text.
void MixerForm::FitTextSizes()
{
    int half = 0;
    for (QPushButton *b : {m_switch->LeftButton(), m_switch->RightButton()})
        half = WidthForText(b, b->text(), half, Scaled(2 * SwitchTextMargin));
    // The switch grows only when twice the wider half passes 167: at UiScale 1 a half of 70 keeps
    // 167, a half of 90 gives 180.
    m_switch->setFixedSize(qMax(Scaled(167), 2 * half), Scaled(22));
    if (m_labels.isEmpty())
        return;
    int widest = 0;
    for (QLabel *l : qAsConst(m_labels))
        widest = WidthForText(l, l->text(), widest, 0);
    m_labels.first()->setFixedWidth(qMax(Scaled(60), widest));
}

MixerForm::~MixerForm()
{
    // Another page may have registered itself since, and its pointer must survive the end of this
    // one.
    if (MixerFormInstance == this)
        MixerFormInstance = nullptr;
}

void MixerForm::InitMixData()
{
    for (MixRouteWidget *c : qAsConst(m_columns))
        c->RefreshFromData();
    int mode = 0;
    {
        StoreGuard guard;
        mode = EditSystem.SysBlock2.mixerMode;
    }
    m_switch->SetType(mode);
    ApplyMainSource();
    UpdatePairedCover(-1);
    if (MainWindowInstance)
        MainWindowInstance->UpdateFocusList();
}

void MixerForm::Slot_ModelSwitch_Changed(int m_type)
{
    // Read in a block of its own, so the guard is gone before the message box opens and is not
    // held while the user decides.
    int mode = 0;
    {
        StoreGuard guard;
        mode = EditSystem.SysBlock2.mixerMode;
    }
    // A byte other than 0 or 1 shows the right half, yet a click on it still asks: it stores 1.
    if (m_type == mode)
        return;
    const int buttons = LanguageId == 2 ? MsgLayoutOkCancel : MsgLayoutYesNo;
    if (!ShowMsgBox(tr("切换模式将清空已设置的数据，确认继续？"), MsgKindInfo, buttons, 0)) {
        m_switch->SetType(mode);
        return;
    }
    {
        StoreGuard guard;
        // Mode and rows change under one guard, so other code that takes it cannot see the new
        // mode with rows of the old one.
        EditSystem.SysBlock2.mixerMode = uint8_t(m_type);
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            if (m_type != 0)
                ResetMixRowBySide(ch);
            else
                ResetMixRowByPosition(ch);
        }
    }
    InitMixData();
}

void MixerForm::ApplyMainSource()
{
    const int main = MainSourceNow();
    for (int row = 0; row < 4 && row < m_labels.size(); ++row) {
        // The same test as in MixRouteWidget::ApplyMainSource, so a label dims exactly when the
        // main source closes its row.
        const bool dimmed = row < 2 ? main == SourceCoaxial : main == SourceOptical;
        SetStyleSheetIfChanged(m_labels[row], QLatin1String(dimmed ? DimmedLabelStyle : LabelStyle));
    }
    for (MixRouteWidget *c : qAsConst(m_columns))
        c->ApplyMainSource();
    // A bridged partner stays closed, whatever the main source opened.
    UpdatePairedCover(-1);
    // The icons are dimmed in paintEvent, so a new main source needs a repaint to show there.
    update();
}

void MixerForm::UpdatePairedCover(int ch)
{
    if (ch == -1) {
        for (int partner : {9, 11})
            if (MixRouteWidget *c = m_columns.value(partner))
                c->UpdatePairedCover();
        return;
    }
    if (MixRouteWidget *c = m_columns.value(ch))
        c->UpdatePairedCover();
}

void MixerForm::RetranslateTexts()
{
    for (int row = 0; row < m_labels.size(); ++row)
        m_labels[row]->setText(tr(RowTexts[row]));
    m_switch->RetranslateTexts();
    for (MixRouteWidget *c : qAsConst(m_columns))
        c->RetranslateTexts();
    // Measures the labels and the switch buttons, so it has to follow their new texts.
    FitTextSizes();
}

void MixerForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 3, 3, Qt::AbsoluteSize);
    // Groups refers to rows up to 19, so all labels must exist before they are indexed.
    if (m_labels.size() < MixRouteWidget::RowCount)
        return;

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(QStringLiteral("#2f3740")));
    p.setBrush(Qt::NoBrush);
    // At UiScale 1 the labels start at 9 + 28 = 37, which puts the bracket's open ends at x 29 and
    // its upright at 17.
    const double x0 = m_labels.first()->geometry().left() - 8 * UiScale;
    const double x1 = x0 - 12 * UiScale;
    const int main = MainSourceNow();
    for (const InputGroup &g : Groups) {
        const double ya = m_labels[g.firstRow]->geometry().center().y();
        // The factor multiplies the whole y coordinate, so the stretch grows with the row's
        // position: 1.02 turns 100 into 102, and 1.002 turns 500 into 501.
        const double yb = m_labels[g.lastRow]->geometry().center().y() * g.factor;
        p.drawLine(QPointF(x0, ya), QPointF(x1, ya));
        p.drawLine(QPointF(x1, ya), QPointF(x1, yb));
        p.drawLine(QPointF(x0, yb), QPointF(x1, yb));
        const QPixmap icon = LoadScaledPixmap(ThemePath + QLatin1String(g.icon));
        const double w = icon.width();
        // The check for -1 keeps groups that no main source dims at full strength, whatever value
        // is stored.
        p.setOpacity(g.dimmedBy >= 0 && main == g.dimmedBy ? 0.5 : 1.0);
        // Centred on the upright, with the width standing in for the height too, which suits
        // square pictures. With ya 100, yb 140, w 20 and lift 2 the top lies at 120 - 10 - 2 =
        // 108.
        p.drawPixmap(QPointF(x1 - w / 2, (ya + yb) / 2 - w / 2 - g.lift), icon);
        p.setOpacity(1.0);
    }
}
