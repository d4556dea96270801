/*
 * Builds the input EQ page and keeps its strips, graph, band columns, gain panel and crossover
 * panels in step with the edited data. Construction goes in two passes: BuildForm makes the fixed
 * widgets, then InitPage adds the strips and band columns and connects them. Edits arrive as
 * signals from these parts and go to the slots of the shared EQ page, which calls back through
 * hooks such as RelayBandEdit and Confirm. The selected input is CurInputChannel, read through
 * SelectedInput; SelectInputChannel changes it and then reloads the page.
 */
#include "pages/input/InputEQForm.h"

#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "pages/common/PageServices.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/HeadLineForm.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InEQControls.h"
#include "pages/input/InHPFForm.h"
#include "pages/input/InPhaseGainForm.h"
#include "widgets/NumSpin.h"
#include "widgets/QMsgBox.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Cuts off the fraction: at a scale of 1.25, 237 becomes 296.25 and then 296.
int Scaled(int v)
{
    return int(v * UiScale);
}

} // namespace

InputEQForm::InputEQForm(QWidget *parent) : EqPageOf(ChannelKindInput, parent)
{
    // Set before the widgets are built, because the gain panel looks up the page through this
    // pointer. From here until InitPage has run, the page can be found but has no strips yet.
    InputEqFormInstance = this;
    BuildForm();
    InitPage();
}

void InputEQForm::BuildForm()
{
    setObjectName(QStringLiteral("InputEQForm"));
    resize(1300, 718);
    gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    gridLayout_2->addLayout(horizontalLayout_4, 0, 0);

    // Left column: the strips and the layout panel button.
    QCH_Route_Widget = new QWidget(this);
    QCH_Route_Widget->setObjectName(QStringLiteral("QCH_Route_Widget"));
    // Stays empty here; InitPage adds one strip per input and then the input type button.
    stripLayout = new QVBoxLayout(QCH_Route_Widget);
    stripLayout->setSpacing(0);
    stripLayout->setContentsMargins(0, 0, 0, 6);
    // Made here but not yet placed, since it has to come below the strips.
    QBtn_InputType = new QPushButton(this);
    QBtn_InputType->setObjectName(QStringLiteral("QBtn_InputType"));
    QBtn_InputType->setCheckable(true);
    QBtn_InputType->setCursor(Qt::PointingHandCursor);
    horizontalLayout_4->addWidget(QCH_Route_Widget, 1);

    // Right column: the EQ area above the gain and crossover panels.
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(verticalLayout_2->contentsMargins().left(), 0,
                                         verticalLayout_2->contentsMargins().right(), 5);
    // The stretches ask for 1 to 10, but ApplyScaledSizes fixes the width of the left column, so
    // the right one takes the remaining width.
    horizontalLayout_4->addLayout(verticalLayout_2, 10);

    QMainEQ_Widget = new QWidget(this);
    QMainEQ_Widget->setObjectName(QStringLiteral("QMainEQ_Widget"));
    auto *verticalLayout_3 = new QVBoxLayout(QMainEQ_Widget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(6);
    verticalLayout_2->addWidget(QMainEQ_Widget);

    QEQLine_Widget = new HeadLineForm(QMainEQ_Widget);
    QEQLine_Widget->setObjectName(QStringLiteral("QEQLine_Widget"));
    verticalLayout_3->addWidget(QEQLine_Widget, 0);

    QInputEQ_Map = new CCFStatic(QMainEQ_Widget);
    QInputEQ_Map->setObjectName(QStringLiteral("QInputEQ_Map"));
    QInputEQ_Map->setFocusPolicy(Qt::NoFocus);
    // The graph has 15 of the 17 stretch parts in this column, so it takes nearly all the extra
    // height.
    verticalLayout_3->addWidget(QInputEQ_Map, 15);

    // Band area: the title column beside the ten band columns.
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    // Holds the addresses of the member pointers so that the loop can assign the members. The
    // names below must keep the same order and number.
    QLabel **titles[] = {&EQ_Number_Title, &EQ_Freq_Title, &EQ_Q_Title, &EQ_dB_Title, &EQ_Bypass_Title};
    const char *titleNames[] = {"EQ_Number_Title", "EQ_Freq_Title", "EQ_Q_Title", "EQ_dB_Title", "EQ_Bypass_Title"};
    for (int i = 0; i < 5; ++i) {
        *titles[i] = new QLabel(QMainEQ_Widget);
        (*titles[i])->setObjectName(QString::fromLatin1(titleNames[i]));
        (*titles[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        verticalLayout->addWidget(*titles[i]);
    }
    horizontalLayout->addLayout(verticalLayout);
    Input_EQ_Controls = new QWidget(QMainEQ_Widget);
    Input_EQ_Controls->setObjectName(QStringLiteral("Input_EQ_Controls"));
    auto *bandRow = new QHBoxLayout(Input_EQ_Controls);
    bandRow->setSpacing(0);
    bandRow->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(Input_EQ_Controls, 9);
    verticalLayout_3->addLayout(horizontalLayout, 1);

    // Button row.
    auto *horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(5, 0, 5, 0);
    QButton_ResetEQ = new myPushButton(QMainEQ_Widget);
    QButton_ResetEQ->setObjectName(QStringLiteral("QButton_ResetEQ"));
    QButton_AllBYPASS = new myPushButton(QMainEQ_Widget);
    QButton_AllBYPASS->setObjectName(QStringLiteral("QButton_AllBYPASS"));
    // Both radio buttons have the same parent, which is what makes Qt uncheck one when the other
    // is checked.
    QRB_GEQ = new QRadioButton(QMainEQ_Widget);
    QRB_GEQ->setObjectName(QStringLiteral("QRB_GEQ"));
    QRB_GEQ->setCursor(Qt::PointingHandCursor);
    QRB_PEQ = new QRadioButton(QMainEQ_Widget);
    QRB_PEQ->setObjectName(QStringLiteral("QRB_PEQ"));
    QRB_PEQ->setCursor(Qt::PointingHandCursor);
    horizontalLayout_3->addWidget(QButton_ResetEQ);
    horizontalLayout_3->addWidget(QButton_AllBYPASS);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_3->addWidget(QRB_GEQ);
    horizontalLayout_3->addWidget(QRB_PEQ);
    verticalLayout_3->addLayout(horizontalLayout_3, 1);

    // Gain and polarity, high-pass and low-pass.
    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    QCH_GainPhase_Widget = new InPhaseGainForm(this);
    QCH_GainPhase_Widget->setObjectName(QStringLiteral("QCH_GainPhase_Widget"));
    // Both panels are of one class; InitPage switches the second to the low-pass side, while this
    // one keeps the side it starts with.
    QCH_Hi_Widget = new InHPFForm(this);
    QCH_Hi_Widget->setObjectName(QStringLiteral("QCH_Hi_Widget"));
    QCH_Lo_Widget = new InHPFForm(this);
    QCH_Lo_Widget->setObjectName(QStringLiteral("QCH_Lo_Widget"));
    horizontalLayout_2->addWidget(QCH_GainPhase_Widget, 3);
    horizontalLayout_2->addWidget(QCH_Hi_Widget, 3);
    horizontalLayout_2->addWidget(QCH_Lo_Widget, 3);
    verticalLayout_2->addLayout(horizontalLayout_2);
    // Hands the shared page its widgets, so it has to follow their creation and come before
    // InitPage uses the shared functions.
    SetEqParts(QInputEQ_Map, QButton_AllBYPASS, QRB_GEQ, QRB_PEQ, QMainEQ_Widget, QCH_GainPhase_Widget, QBtn_InputType);

    ApplyButtonTexts();
    SetFormTexts();

    // The slots are connected by hand. Since their names also fit Qt's automatic naming scheme,
    // adding connectSlotsByName would run them twice per click.
    connect(QButton_ResetEQ, &QPushButton::clicked, this, &InputEQForm::on_QButton_ResetEQ_clicked);
    connect(QButton_AllBYPASS, &QPushButton::clicked, this, &InputEQForm::on_QButton_AllBYPASS_clicked);
    // clicked is not emitted by setChecked, so showing a loaded mode does not pass for a choice by
    // the user.
    connect(QRB_GEQ, &QRadioButton::clicked, this, &InputEQForm::on_QRB_GEQ_clicked);
    connect(QRB_PEQ, &QRadioButton::clicked, this, &InputEQForm::on_QRB_PEQ_clicked);
    connect(QBtn_InputType, &QPushButton::clicked, this, &InputEQForm::on_QBtn_InputType_clicked);
}

void InputEQForm::InitPage()
{
    // The layouts may not have given the graph its final place yet; UpdateLayout reads the
    // geometry again.
    graphRect = QInputEQ_Map->geometry();
    FitGraph();
    // SLOT_UpdateEQData has two forms: the graph's signal goes to the one with a band and a flag,
    // the band columns' signal to the one with a band alone.
    connect(QInputEQ_Map, &CCFStatic::eqChanged, this,
            qOverload<int, bool>(&InputEQForm::SLOT_UpdateEQData));
    connect(QEQLine_Widget, &HeadLineForm::updateEQMap, this, qOverload<>(&InputEQForm::SLOT_Update_EQMap));

    // Strips are appended in input order, so the index in the list is the input number;
    // SelectInputChannel and the gain panel rely on this.
    for (int i = 0; i < InputChannelCount; ++i) {
        auto *strip = new CH_InRouteForm(i, QCH_Route_Widget);
        strip->show();
        stripLayout->addWidget(strip);
        connect(strip, &CH_InRouteForm::eqChanged, this, &InputEQForm::Slot_Update_HLP_Data);
        strips.append(strip);
    }
    auto *typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(0, 5, 0, 0);
    typeRow->addWidget(QBtn_InputType);
    // Adding this row last puts the button under the strips and makes it a child of their widget.
    stripLayout->addLayout(typeRow);

    // The cast holds because BuildForm gave this widget a QHBoxLayout; another layout type there
    // would break it.
    auto *bandRow = static_cast<QHBoxLayout *>(Input_EQ_Controls->layout());
    for (int b = 0; b < InputBandCount; ++b) {
        auto *row = new InEQControls(Input_EQ_Controls);
        // The column sends its band number with eqChanged, so it has to know the number before it
        // is connected.
        row->SetBand(b);
        row->show();
        bandRow->addWidget(row);
        connect(row, &InEQControls::eqChanged, this, qOverload<int>(&InputEQForm::SLOT_UpdateEQData));
        connect(row, &InEQControls::clearLastBGCol, this, &InputEQForm::SLOT_ClearLastEQCtlBGCol);
        connect(row, &InEQControls::checkByPass, this, &InputEQForm::SLOT_CheckEQByPass);
        rows.append(row);
    }

    QButton_AllBYPASS->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/ByPass_Normal"),
                                        PublicIconPath + QStringLiteral("EQ/ByPass_Focus"),
                                        PublicIconPath + QStringLiteral("EQ/ByPass_Sel"),
                                        PublicIconPath + QStringLiteral("EQ/ByPass_Sel_Focus"), QString(), QString());
    QButton_AllBYPASS->SetTextColors(QColor(QStringLiteral("#b2d7ff")), QColor(QStringLiteral("#3aa3f5")),
                                     QColor(QStringLiteral("#fff")));
    QButton_AllBYPASS->SetTextLeft(10);
    const QString resetNormal = PublicIconPath + QStringLiteral("EQ/ResetByPass_Normal");
    // The first and third pictures are the same here, unlike on the bypass button, which has a
    // separate picture for each of its four places.
    QButton_ResetEQ->SetButtonPixmaps(resetNormal, PublicIconPath + QStringLiteral("EQ/ResetByPass_Focus"),
                                      resetNormal, QString(), QString(), QString());
    QButton_ResetEQ->SetTextColors(QColor(QStringLiteral("#b2d7ff")), QColor(QStringLiteral("#3aa3f5")),
                                   QColor(QStringLiteral("#b2d7ff")));
    QButton_ResetEQ->SetTextLeft(10);
    ApplyButtonTexts();

    // Done before the connections below, so a signal sent while the side changes would not reach
    // the graph.
    QCH_Lo_Widget->SetFilterSide(false);
    connect(QCH_Hi_Widget, &InHPFForm::hlpChanged, this, qOverload<int>(&InputEQForm::SLOT_Update_EQMap));
    connect(QCH_Lo_Widget, &InHPFForm::hlpChanged, this, qOverload<int>(&InputEQForm::SLOT_Update_EQMap));

    // Comes last because it sizes widgets from both construction passes.
    ApplyScaledSizes();
}

void InputEQForm::ApplyScaledSizes()
{
    QCH_Route_Widget->setFixedWidth(Scaled(250));
    QBtn_InputType->setFixedSize(Scaled(237), Scaled(28));
    const int margin = Scaled(7);
    QMainEQ_Widget->layout()->setContentsMargins(margin, margin, margin, margin);
    EQ_Number_Title->setFixedHeight(Scaled(20));
    EQ_Freq_Title->setFixedHeight(Scaled(20));
    EQ_dB_Title->setFixedHeight(Scaled(20));
    EQ_Q_Title->setFixedSize(Scaled(48), Scaled(22));
    // The casts are needed because the list mixes two panel classes and its elements must have one
    // type.
    for (QWidget *panel : {static_cast<QWidget *>(QCH_GainPhase_Widget), static_cast<QWidget *>(QCH_Hi_Widget),
                           static_cast<QWidget *>(QCH_Lo_Widget)})
        panel->setFixedHeight(Scaled(170));
    // The new margins and heights change the room left for the graph, so it is fitted again.
    FitGraph();
}

void InputEQForm::SetFormTexts()
{
    QBtn_InputType->setText(tr("输入类型"));
    EQ_Number_Title->setText(tr("波段"));
    EQ_Freq_Title->setText(tr("频率"));
    EQ_Q_Title->setText(tr("Q值"));
    EQ_dB_Title->setText(tr("增益"));
    EQ_Bypass_Title->setText(tr("直通"));
    QRB_GEQ->setText(tr("图示均衡"));
    QRB_PEQ->setText(tr("参量均衡"));
}

void InputEQForm::ApplyButtonTexts()
{
    QButton_AllBYPASS->SetTexts(tr("恢复均衡"), tr("直通均衡"));
    // The same text twice keeps the wording of the reset button fixed, while the bypass button
    // switches between its two.
    QButton_ResetEQ->SetTexts(tr("重置均衡"), tr("重置均衡"));
}

// An index outside the inputs falls back to 0, so the result can index the input arrays and the
// strips without a further check.
int InputEQForm::SelectedInput() const
{
    return CurInputChannel >= 0 && CurInputChannel < InputChannelCount ? CurInputChannel : 0;
}

bool InputEQForm::IsEqLinked(int c, int i)
{
    // c is the input whose link group is asked for and i the one looked for in it; links of other
    // kinds do not count.
    return LinkedChannels(ChannelKindInput, c, LinkEq).contains(i);
}

// ---------------------------------------------------------------- hooks of the shared EQ page

int InputEQForm::EditedChannel() const
{
    return SelectedInput();
}

int InputEQForm::LitBandRow() const
{
    // A CurEqBand outside the bands, such as -1, gives row 0, so the result can index the rows.
    return CurEqBand >= 0 && CurEqBand < InputBandCount ? CurEqBand : 0;
}

void InputEQForm::ShowCrossoverEdit(bool highPass)
{
    (highPass ? QCH_Hi_Widget : QCH_Lo_Widget)->FocusFrequency();
    // Both sides are reloaded whichever handle was moved, so the two panels show the same state of
    // the data.
    QCH_Hi_Widget->RefreshFromData(true);
    QCH_Lo_Widget->RefreshFromData(true);
}

// Brings the linked inputs into line with a band edit of the selected one. Frequency and bandwidth
// are copied, the gain is not. band must be a real band index: it is not checked, and the
// crossover handle numbers 10 and 11 do not belong here.
void InputEQForm::RelayBandEdit(int band)
{
    const int c = SelectedInput();
    // One guard spans the reading and the copying, so the linked inputs receive the same state of
    // the band.
    StoreGuard guard;
    const EqBand &own = EditBlock.inputs[c].bands[band];
    for (int i : LinkedChannels(ChannelKindInput, c, LinkEq)) {
        EditBlock.inputs[i].bands[band].freq = own.freq;
        EditBlock.inputs[i].bands[band].bwIndex = own.bwIndex;
    }
}

void InputEQForm::RedrawWholeEq()
{
    QInputEQ_Map->ReloadChannel(-1);
}

void InputEQForm::PrepareReset()
{
    // The graph's reset leaves the bypass gains kept for the inputs alone.
    StoreGuard guard;
    // Overwrites the kept gains of the selected input, so restoring after the reset finds zero
    // gain instead of the old values. Kept frequencies and linked inputs are left as they are.
    for (EqBand &b : BypassStoreBlock.inputs[SelectedInput()].bands)
        b.gain = GainZeroRaw;
}

bool InputEQForm::Confirm(Question question)
{
    switch (question) {
    case Question::ToGraphic:
        return ShowMsgBox(tr("确认PEQ转GEQ模式？"), 1, 1, 0);
    case Question::ToParametric:
        return ShowMsgBox(tr("确认GEQ转PEQ模式？"), 1, 1, 0);
    case Question::ResetAll:
        return ShowMsgBox(tr("确认重置所有均衡？"), 1, 1, 0);
    case Question::BypassAll:
        return ShowMsgBox(tr("确定直通所有均衡?"), 2, 1, 0);
    case Question::RestoreAll:
        return ShowMsgBox(tr("确定恢复所有均衡?"), 2, 1, 0);
    }
    // Reached only for a value outside the enumeration, which then counts as a refusal. A new
    // question needs its own case above.
    return false;
}

// ---------------------------------------------------------------- slots

void InputEQForm::Slot_Update_HLP_Data()
{
    // The frequencies are saved before the curve is redrawn, so the crossover switches return to
    // the values just set.
    RememberCrossoverFreqs(SelectedInput());
    QInputEQ_Map->UpdateCurve(-1);
}

// ---------------------------------------------------------------- selection and refresh

void InputEQForm::SelectInputChannel(int ch)
{
    // The 17 inputs run from 0 to 16, so 17 is turned away. The size test also drops calls that
    // come before InitPage has made the strips.
    if (ch < 0 || ch >= InputChannelCount || strips.size() != InputChannelCount)
        return;
    // Taken before CurInputChannel changes, because the old strip and its link group must lose
    // their highlight first. Choosing the same input again just removes and restores it.
    const int old = SelectedInput();
    strips.at(old)->SetHighlight(false);
    UnhighlightLinkedStrips(old);
    // The graph and the controls find their input through this variable, so it must change before
    // they are rebuilt below.
    CurInputChannel = ch;
    strips.at(ch)->SetHighlight(true);
    HighlightLinkedStrips(ch);
    UnlightBandNumber();
    RebuildEQGraph();
    RefreshFromData(true);
}

// Reloads the page from the edited data. With currentChannelOnly the strips, saved frequencies,
// link group and curves are left alone, which suits a mere change of selection.
void InputEQForm::RefreshFromData(bool currentChannelOnly)
{
    const int c = SelectedInput();
    // Comes first because the band columns take graphicEq from it further down.
    LoadEqMode();

    if (!currentChannelOnly) {
        for (CH_InRouteForm *strip : qAsConst(strips))
            strip->Refresh();
        // Passing -1 covers all inputs, so after a full reload the switches do not restore
        // frequencies of the earlier data.
        RememberCrossoverFreqs(-1);
        ShowLinkGroup(c);
    }

    for (InEQControls *row : qAsConst(rows)) {
        // The channel is set before Refresh, which would otherwise load the column from the input
        // shown before.
        row->SetChannel(c);
        row->Refresh();
        row->SetPeqMode(!graphicEq);
        row->ClearBGCol();
    }

    // Runs after the band columns have been reloaded, so the check does not meet columns of the
    // earlier input.
    SLOT_CheckEQByPass();
    QCH_Hi_Widget->RefreshFromData(!currentChannelOnly);
    QCH_Lo_Widget->RefreshFromData(!currentChannelOnly);
    QCH_GainPhase_Widget->RefreshFromData();

    // Callers that pass true must redraw the graph themselves, as SelectInputChannel does through
    // RebuildEQGraph.
    if (!currentChannelOnly)
        QInputEQ_Map->UpdateCurve(-1);
}

void InputEQForm::UpdateLayout()
{
    // Read anew before FitGraph, since a change of layout moves the graph. The layout panel and
    // the signal dots are placed by hand as well, so they have to follow here.
    graphRect = QInputEQ_Map->geometry();
    FitGraph();
    PlaceInputLayoutPanel();
    for (CH_InRouteForm *strip : qAsConst(strips))
        strip->PlaceSignalDot();
}

void InputEQForm::UpdateSignalLamps()
{
    for (CH_InRouteForm *strip : qAsConst(strips))
        strip->UpdateSignalDot();
}

void InputEQForm::RememberCrossoverFreqs(int ch)
{
    // The saved frequencies are shared by both panels.
    InHPFForm::SaveInputXoverFreqs(ch);
}

// ---------------------------------------------------------------- reset, bypass

void InputEQForm::on_QButton_ResetEQ_clicked()
{
    ResetAllBands();
}

void InputEQForm::on_QButton_AllBYPASS_clicked()
{
    BypassAllBands();
}

// ---------------------------------------------------------------- texts and keyboard

void InputEQForm::RetranslateTexts()
{
    ApplyButtonTexts();
    // The three panels also reload their values from the data here, not just their texts.
    QCH_Hi_Widget->RetranslateTexts();
    QCH_Lo_Widget->RetranslateTexts();
    QCH_GainPhase_Widget->RetranslateTexts();
    // The layout panel may not exist yet, hence the test.
    if (inputLayoutPanel)
        inputLayoutPanel->RetranslateTexts();
    SetFormTexts();
    for (CH_InRouteForm *strip : qAsConst(strips))
        strip->RetranslateTexts();
    QEQLine_Widget->RetranslateTexts();
}

// Lists the number fields in the order of the page: the bands from first to last, then the gain,
// high-pass and low-pass panels. Graphic mode leaves out frequency and Q, so ten bands add 10
// fields instead of 30.
QList<NumSpin *> InputEQForm::FocusSpinList()
{
    bool parametric;
    {
        StoreGuard guard;
        // The mode comes straight from the data, where 0 means parametric, and not from graphicEq,
        // which changes at the next load.
        parametric = EditBlock.inputs[SelectedInput()].ctrl.eqMode == 0;
    }
    QList<NumSpin *> list;
    for (InEQControls *row : qAsConst(rows)) {
        if (parametric) {
            // The names looked up here are those the InEQControls constructor passes to its base;
            // a change there must be made here too.
            list << row->findChild<NumSpin *>(QStringLiteral("QSP_Freq"));
            list << row->findChild<NumSpin *>(QStringLiteral("QSP_Q"));
        }
        list << row->findChild<NumSpin *>(QStringLiteral("QSP_dB"));
    }
    for (QWidget *panel : {static_cast<QWidget *>(QCH_GainPhase_Widget), static_cast<QWidget *>(QCH_Hi_Widget),
                           static_cast<QWidget *>(QCH_Lo_Widget)})
        list += panel->findChildren<NumSpin *>();
    // findChild gives null for a name it does not find; dropping these lets callers use the
    // entries without a test.
    list.removeAll(nullptr);
    return list;
}
