/*
 * Builds the output EQ page and keeps its strips, graph, band rows, crossover and phase panels in
 * step with the selected output, its linked outputs and the bridged pairs. BuildForm creates the
 * widgets, then InitPage fills them with strips and rows and connects them, so the two cannot
 * change places. A band edit reaches the linked outputs through RelayBand, which copies frequency
 * and Q and then calls SyncEditedOutputs. SelectOutputChannel moves CurOutputChannel, which the
 * delay page shares, and reloads the page from the data. The main window and the delay page are
 * reached through global pointers that are tested for null.
 */
#include "pages/output/EQForm.h"

#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "pages/common/PageServices.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/Channel_LineDlg.h"
#include "pages/output/DelayForm.h"
#include "pages/output/HPFForm.h"
#include "pages/output/OutPanelsLinks.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/PhaseGainForm.h"
#include "pages/output/SetOutputModeDlg.h"
#include "widgets/NumSpin.h"
#include "widgets/QMsgBox.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/myPushButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Cuts the fraction off: 237 at a UiScale of 1.5 is 355.5 and gives 355. A small scale can bring a
// small length to 0, which is why the font sizes in the style sheet go through qMax(1, ...).
int Scaled(int v)
{
    return int(v * UiScale);
}

// CurOutputChannel is shared with other pages and may be out of range, so methods test it before
// they index the records or strips with it.
bool ValidOutput(int ch)
{
    return ch >= 0 && ch < OutputChannelCount;
}

bool ValidBand(int band)
{
    return band >= 0 && band < OutputBandCount;
}

// The page's panels draw their own plate: a rounded rectangle without outline.
class RoundPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QStringLiteral("#171d24")));
        p.drawRoundedRect(rect(), 3, 3);
    }
};

// The label starts without text; SetFormTexts fills it in and can do so again after a change of
// language.
QLabel *TitleLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

EQForm::EQForm(QWidget *parent) : EqPageOf(ChannelKindOutput, parent)
{
    setObjectName(QStringLiteral("EQForm"));
    BuildForm();
    InitPage();
    // Connects slots named on_<object>_<signal>, such as on_QBtn_BTL_one_clicked, to children with
    // that object name. It finds only children that already exist, so it stays last, and a renamed
    // object or slot loses its connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// ---------------------------------------------------------------- construction

void EQForm::BuildForm()
{
    auto *MainBottomLayout = new QHBoxLayout(this);
    MainBottomLayout->setObjectName(QStringLiteral("MainBottomLayout"));
    MainBottomLayout->setContentsMargins(0, 0, 0, 0);

    // Left column: the strips and the output type button.
    auto *verticalLayout_MainLeft = new QVBoxLayout;
    verticalLayout_MainLeft->setContentsMargins(0, 0, 0, 5);
    QCH_Route_Widget = new RoundPanel(this);
    QCH_Route_Widget->setObjectName(QStringLiteral("QCH_Route_Widget"));
    auto *routeGrid = new QGridLayout(QCH_Route_Widget);
    routeGrid->setHorizontalSpacing(0);
    routeGrid->setVerticalSpacing(6);
    routeGrid->setContentsMargins(0, 6, 0, 8);
    QCH_TypeRoute_Widget = new QWidget(QCH_Route_Widget);
    QCH_TypeRoute_Widget->setObjectName(QStringLiteral("QCH_TypeRoute_Widget"));
    auto *stripLayout = new QVBoxLayout(QCH_TypeRoute_Widget);
    stripLayout->setSpacing(5);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    routeGrid->addWidget(QCH_TypeRoute_Widget, 0, 0);
    // The bridge buttons are children of the strip column but in none of its layouts;
    // PlaceBridgeButtons moves them over the strips. Sharing the strips' parent lets it use strip
    // positions as they are.
    QBtn_BTL_one = new QPushButton(QCH_TypeRoute_Widget);
    QBtn_BTL_one->setObjectName(QStringLiteral("QBtn_BTL_one"));
    QBtn_BTL_two = new QPushButton(QCH_TypeRoute_Widget);
    QBtn_BTL_two->setObjectName(QStringLiteral("QBtn_BTL_two"));
    for (QPushButton *b : {QBtn_BTL_one, QBtn_BTL_two}) {
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *typeRow = new QHBoxLayout;
    typeRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QBtn_InputType = new QPushButton(QCH_Route_Widget);
    QBtn_InputType->setObjectName(QStringLiteral("QBtn_InputType"));
    QBtn_InputType->setCheckable(true);
    QBtn_InputType->setFocusPolicy(Qt::NoFocus);
    typeRow->addWidget(QBtn_InputType);
    typeRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    routeGrid->addLayout(typeRow, 1, 0);
    verticalLayout_MainLeft->addWidget(QCH_Route_Widget);
    MainBottomLayout->addLayout(verticalLayout_MainLeft, 1);

    // Right column: the EQ area above the gain, phase and crossover panels.
    auto *verticalLayout_5 = new QVBoxLayout;
    verticalLayout_5->setSpacing(6);
    verticalLayout_5->setContentsMargins(0, 0, 0, 5);
    QMainEQ_Widget = new RoundPanel(this);
    QMainEQ_Widget->setObjectName(QStringLiteral("QMainEQ_Widget"));
    auto *eqLayout = new QVBoxLayout(QMainEQ_Widget);

    QEQLine_Widget = new QWidget(QMainEQ_Widget);
    QEQLine_Widget->setObjectName(QStringLiteral("QEQLine_Widget"));
    auto *lineLayout = new QVBoxLayout(QEQLine_Widget);
    lineLayout->setSpacing(0);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    eqLayout->addWidget(QEQLine_Widget, 1);

    QOutputEQ_Map = new CCFStatic(QMainEQ_Widget);
    QOutputEQ_Map->setObjectName(QStringLiteral("QOutputEQ_Map"));
    QOutputEQ_Map->setFocusPolicy(Qt::NoFocus);
    // With its size hint ignored both ways, the graph takes its height from the stretch factors:
    // 15 parts against 1 each for the curve bar, the band rows and the buttons.
    QOutputEQ_Map->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    eqLayout->addWidget(QOutputEQ_Map, 15);

    auto *bandArea = new QHBoxLayout;
    bandArea->setSpacing(0);
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setSpacing(5);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    EQ_Number_Title = TitleLabel(QMainEQ_Widget, "EQ_Number_Title");
    EQ_Freq_Title = TitleLabel(QMainEQ_Widget, "EQ_Freq_Title");
    EQ_Q_Title = TitleLabel(QMainEQ_Widget, "EQ_Q_Title");
    EQ_dB_Title = TitleLabel(QMainEQ_Widget, "EQ_dB_Title");
    EQ_Bypass_Title = TitleLabel(QMainEQ_Widget, "EQ_Bypass_Title");
    for (QLabel *l : {EQ_Number_Title, EQ_Freq_Title, EQ_Q_Title, EQ_dB_Title, EQ_Bypass_Title})
        verticalLayout_2->addWidget(l);
    bandArea->addLayout(verticalLayout_2);
    QMainEQ_Child = new QWidget(QMainEQ_Widget);
    QMainEQ_Child->setObjectName(QStringLiteral("QMainEQ_Child"));
    // The band entries are framed dark fields; the text colour is each entry's own.
    // The skin's font size for every widget would override the entries' small font.
    QMainEQ_Child->setStyleSheet(
        QStringLiteral("QSpinBox QLineEdit{font-family:Arial;font-size:%1px;margin:0px;padding:0px;}"
                       "QSpinBox{font-family:Arial;font-size:%1px;background-color:#1b2229;"
                       "border:1px solid #2c3945;border-radius:1px;padding:0px;}"
                       "QSpinBox:focus{border:1px solid #399efc;}"
                       "QSpinBox:disabled{background-color:#161c22;border:1px solid #222c36;}"
                       "QLabel{font-family:Arial;font-size:%2px;}")
            .arg(qMax(1, Scaled(9)))
            .arg(qMax(1, Scaled(11))));
    auto *rowsLayout = new QHBoxLayout(QMainEQ_Child);
    rowsLayout->setSpacing(0);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    bandArea->addWidget(QMainEQ_Child, 1);
    eqLayout->addLayout(bandArea, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    buttonRow->setContentsMargins(5, 0, 5, 0);
    QBtn_EQ_Reset = new myPushButton(QMainEQ_Widget);
    QBtn_EQ_Reset->setObjectName(QStringLiteral("QBtn_EQ_Reset"));
    QBtn_EQ_Bypass = new myPushButton(QMainEQ_Widget);
    QBtn_EQ_Bypass->setObjectName(QStringLiteral("QBtn_EQ_Bypass"));
    for (myPushButton *b : {QBtn_EQ_Reset, QBtn_EQ_Bypass}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttonRow->addWidget(b);
    }
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // The two radio buttons exclude each other because they have the same parent; a different
    // parent for one of them would need a button group.
    QRB_GEQ = new QRadioButton(QMainEQ_Widget);
    QRB_GEQ->setObjectName(QStringLiteral("QRB_GEQ"));
    QRB_PEQ = new QRadioButton(QMainEQ_Widget);
    QRB_PEQ->setObjectName(QStringLiteral("QRB_PEQ"));
    for (QRadioButton *b : {QRB_GEQ, QRB_PEQ}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        buttonRow->addWidget(b);
    }
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    eqLayout->addLayout(buttonRow, 1);
    verticalLayout_5->addWidget(QMainEQ_Widget);

    auto *horizontalLayout_5 = new QHBoxLayout;
    QCH_GainPhase_Widget = new PhaseGainForm(this);
    QCH_GainPhase_Widget->setObjectName(QStringLiteral("QCH_GainPhase_Widget"));
    QCH_Hi_Widget = new HPFForm(this);
    QCH_Hi_Widget->setObjectName(QStringLiteral("QCH_Hi_Widget"));
    QCH_Lo_Widget = new HPFForm(this);
    QCH_Lo_Widget->setObjectName(QStringLiteral("QCH_Lo_Widget"));
    horizontalLayout_5->addWidget(QCH_GainPhase_Widget, 3);
    horizontalLayout_5->addWidget(QCH_Hi_Widget, 3);
    horizontalLayout_5->addWidget(QCH_Lo_Widget, 3);
    verticalLayout_5->addLayout(horizontalLayout_5);
    MainBottomLayout->addLayout(verticalLayout_5, 10);
    // SetEqParts takes pointers to seven of the widgets made above, so it can only follow the last
    // of them.
    SetEqParts(QOutputEQ_Map, QBtn_EQ_Bypass, QRB_GEQ, QRB_PEQ, QMainEQ_Widget, QCH_GainPhase_Widget, QBtn_InputType);

    SetFormTexts();
}

void EQForm::InitPage()
{
    EqFormInstance = this;

    FitGraph();
    connect(QOutputEQ_Map, &CCFStatic::eqChanged, this, qOverload<int, bool>(&EQForm::SLOT_UpdateEQData));
    // Band 30's row takes a phase change at once, so that a step in it never starts from the
    // frequency before the phase; only the curve waits for the last of a run of changes.
    connect(QCH_GainPhase_Widget, &PhaseGainForm::bassPhaseChanged, this,
            [this]() { rows.at(BassPhaseBand)->Refresh(); });
    connect(QCH_GainPhase_Widget, &PhaseGainForm::updateEQMap, this, [this]() {
        rows.at(BassPhaseBand)->Refresh();
        QOutputEQ_Map->UpdateCurve(-1);
    });
    // Makes this the low-pass panel; QCH_Hi_Widget stays on the side it starts with.
    QCH_Lo_Widget->SetFilterSide(false);

    // The cast relies on BuildForm having given this widget a QVBoxLayout; change both together.
    auto *stripLayout = static_cast<QVBoxLayout *>(QCH_TypeRoute_Widget->layout());
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        auto *strip = new CH_OutRoute(QCH_TypeRoute_Widget);
        stripLayout->addWidget(strip);
        strip->SetChannel(ch);
        strip->show();
        // Strips go to the bottom and the bridge buttons are raised after the loop, so the buttons
        // stay visible and clickable where they overlap two strips.
        strip->lower();
        // Lets eventFilter move the bridge buttons when the layout moves or resizes a strip.
        strip->installEventFilter(this);
        // Appended in output order, as strips.at(ch) takes the index for the output number in the
        // rest of the page.
        strips.append(strip);
    }
    QBtn_BTL_one->raise();
    QBtn_BTL_two->raise();

    ApplyButtonLooks();

    auto *rowsLayout = static_cast<QHBoxLayout *>(QMainEQ_Child->layout());
    for (int band = 0; band < OutputBandCount; ++band) {
        auto *row = new OutEQControls(QMainEQ_Child);
        rowsLayout->addWidget(row);
        row->SetBand(band);
        row->show();
        // A row reports its band alone, while the graph's signal above carries a bool as well, so
        // each is tied to its own overload of the slot.
        connect(row, &OutEQControls::eqChanged, this, qOverload<int>(&EQForm::SLOT_UpdateEQData));
        connect(row, &OutEQControls::clearLastBGCol, this, &EQForm::SLOT_ClearLastEQCtlBGCol);
        connect(row, &OutEQControls::updateEQMap, this, &EQForm::SLOT_UpdateEQData2);
        // The index is the band number; the handlers of the phase panel reach their row with
        // rows.at(BassPhaseBand).
        rows.append(row);
    }

    connect(QCH_Hi_Widget, &HPFForm::hlpChanged, this, qOverload<int>(&EQForm::SLOT_Update_EQMap));
    connect(QCH_Lo_Widget, &HPFForm::hlpChanged, this, qOverload<int>(&EQForm::SLOT_Update_EQMap));
    curveBar = new Channel_LineDlg(QEQLine_Widget);
    QEQLine_Widget->layout()->addWidget(curveBar);
    connect(curveBar, &Channel_LineDlg::updateEQMap, this, qOverload<>(&EQForm::SLOT_Update_EQMap));

    ApplyScaledSizes();
    // Fitted once more, now that the curve bar and the scaled sizes have settled how much room is
    // left for the graph.
    FitGraph();
    // The graph follows its own size; the bridge buttons follow the strips they straddle.
    QOutputEQ_Map->installEventFilter(this);
}

void EQForm::ApplyScaledSizes()
{
    // The fixed width keeps the column's stretch factor from widening the strips.
    QCH_TypeRoute_Widget->setFixedWidth(Scaled(250));
    QBtn_BTL_one->setFixedSize(Scaled(58), Scaled(18));
    QBtn_BTL_two->setFixedSize(Scaled(58), Scaled(18));
    QBtn_InputType->setFixedSize(Scaled(237), Scaled(28));
    const int m = Scaled(7);
    QMainEQ_Widget->layout()->setContentsMargins(m, m, m, m);
    EQ_Number_Title->setFixedHeight(Scaled(20));
    EQ_Freq_Title->setFixedHeight(Scaled(20));
    EQ_Q_Title->setFixedHeight(Scaled(22));
    EQ_dB_Title->setFixedHeight(Scaled(20));
    EQ_Q_Title->setFixedWidth(Scaled(48));
    for (QWidget *w : {static_cast<QWidget *>(QCH_GainPhase_Widget), static_cast<QWidget *>(QCH_Hi_Widget),
                       static_cast<QWidget *>(QCH_Lo_Widget)})
        w->setFixedHeight(Scaled(170));
    FitGraph();
}

void EQForm::ApplyButtonLooks()
{
    QBtn_EQ_Bypass->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/ByPass_Normal"),
                                     PublicIconPath + QStringLiteral("EQ/ByPass_Focus"),
                                     PublicIconPath + QStringLiteral("EQ/ByPass_Sel"),
                                     PublicIconPath + QStringLiteral("EQ/ByPass_Sel_Focus"), QString(), QString());
    QBtn_EQ_Bypass->SetTexts(tr("恢复均衡"), tr("直通均衡"));
    QBtn_EQ_Bypass->SetTextColors(QColor(QStringLiteral("#b2d7ff")), QColor(QStringLiteral("#3aa3f5")),
                                  QColor(QStringLiteral("#fff")));
    // Reset has no second state, so its normal and selected pictures and its two texts are the
    // same.
    QBtn_EQ_Reset->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/ResetByPass_Normal"),
                                    PublicIconPath + QStringLiteral("EQ/ResetByPass_Focus"),
                                    PublicIconPath + QStringLiteral("EQ/ResetByPass_Normal"), QString(), QString(),
                                    QString());
    QBtn_EQ_Reset->SetTexts(tr("重置均衡"), tr("重置均衡"));
    QBtn_EQ_Reset->SetTextColors(QColor(QStringLiteral("#b2d7ff")), QColor(QStringLiteral("#3aa3f5")),
                                 QColor(QStringLiteral("#b2d7ff")));
    for (myPushButton *b : {QBtn_EQ_Bypass, QBtn_EQ_Reset}) {
        b->SetFontPixelSize(12);
        b->SetTextLeft(LanguageId == 3 ? 13 : 10);
    }
}

void EQForm::SetFormTexts()
{
    QBtn_InputType->setText(tr("输出类型"));
    EQ_Number_Title->setText(tr("波段"));
    EQ_Freq_Title->setText(tr("频率"));
    EQ_Q_Title->setText(tr("Q值"));
    EQ_dB_Title->setText(tr("增益"));
    EQ_Bypass_Title->setText(tr("直通"));
    QRB_GEQ->setText(tr("图示均衡"));
    QRB_PEQ->setText(tr("参量均衡"));
}

// ---------------------------------------------------------------- links and bridged partners

QVector<int> EQForm::EqLinkedOutputs(int ch)
{
    return LinkedChannels(ChannelKindOutput, ch, LinkEq);
}

// Gives the frequency to show for a band. In bass-phase mode the band's freq field holds a phase,
// so the default frequency is returned in its place; otherwise it is the stored value. An invalid
// output or band gives 0.
int EQForm::ShownBandFreq(int ch, int band)
{
    if (!ValidOutput(ch) || !ValidBand(band))
        return 0;
    StoreGuard guard;
    const EqBand &b = EditBlock.outputs[ch].bands[band];
    if (band == BassPhaseBand && b.mode == BassPhaseMode)
        return DefaultsBlock.outputs[ch].bands[BassPhaseBand].freq;
    return b.freq;
}

void EQForm::SyncEditedOutputs()
{
    const int c = CurOutputChannel;
    if (!ValidOutput(c))
        return;
    // Held across the lookup of the linked outputs and the copying, so the groups cannot change
    // between the two.
    StoreGuard guard;
    outpanels::SyncEdited(c, EqLinkedOutputs(c));
}

// Copies frequency and Q index of one band to the linked outputs; gain is not copied here. If the
// band shows 60 Hz and a linked output is in bass phase, leaveBassPhase true returns that output
// to mode 0 at 60 Hz, while false skips it. SyncEditedOutputs runs in both cases.
void EQForm::RelayBand(int band, bool leaveBassPhase)
{
    const int c = CurOutputChannel;
    if (!ValidOutput(c) || !ValidBand(band))
        return;
    {
        // ShownBandFreq below takes a StoreGuard of its own while this one is held, so the code
        // counts on the guard being able to nest.
        StoreGuard guard;
        // A bass-phase band 30 holds the phase in its frequency field: what linked outputs take
        // over is the frequency it shows.
        const int freq = ShownBandFreq(c, band);
        const uint16_t bw = EditBlock.outputs[c].bands[band].bwIndex;
        for (int r : EqLinkedOutputs(c)) {
            EqBand &lb = EditBlock.outputs[r].bands[band];
            if (band == BassPhaseBand && lb.mode == BassPhaseMode) {
                if (!leaveBassPhase)
                    continue; // a gain edit leaves the linked output's phase alone
                // The mode has to change along with the frequency, or the value written next would
                // be read as a phase.
                lb.mode = 0;
            }
            lb.freq = uint16_t(freq);
            lb.bwIndex = bw;
        }
    }
    SyncEditedOutputs();
}

// ---------------------------------------------------------------- hooks of the shared EQ page

int EQForm::EditedChannel() const
{
    return CurOutputChannel;
}

void EQForm::ShowCrossoverEdit(bool highPass)
{
    (highPass ? QCH_Hi_Widget : QCH_Lo_Widget)->FocusFrequency();
    // Both panels reload, whichever side was edited.
    QCH_Hi_Widget->RefreshFromData(true);
    QCH_Lo_Widget->RefreshFromData(true);
}

void EQForm::RelayBandEdit(int band)
{
    // A click into a row or onto a marker edits nothing, so it copies nothing either.
    if (RelayedChange() == BandChange::Select)
        return;
    QCH_GainPhase_Widget->RefreshPhase();
    // Only a frequency or Q edit ends a linked output's bass phase; a gain edit (a bypass, any
    // drag in graphic mode) leaves it.
    RelayBand(band, RelayedChange() == BandChange::Shape);
}

void EQForm::FollowLinkedEdit()
{
    SyncEditedOutputs();
}

void EQForm::RedrawWholeEq()
{
    // A reset or a mode switch may have ended the bass phase in band 30.
    QCH_GainPhase_Widget->RefreshPhase();
    EqPage::RedrawWholeEq();
}

void EQForm::PrepareReset()
{
    HoldStatusSync();
}

// The two mode switches warn that the settings will be lost; the other questions ask plainly. The
// result is the answer from the box with OK and Cancel.
bool EQForm::Confirm(Question question)
{
    QString text;
    switch (question) {
    case Question::ToGraphic:
        text = tr("确定参量均衡转为图示均衡？\n（所有设置将会丢失）");
        break;
    case Question::ToParametric:
        text = tr("确定图示均衡转为参量均衡？\n（所有设置将会丢失）");
        break;
    case Question::ResetAll:
        text = tr("确定重置所有均衡？");
        break;
    case Question::BypassAll:
        text = tr("确定直通所有均衡?");
        break;
    case Question::RestoreAll:
        text = tr("确定恢复所有均衡?");
        break;
    }
    return ShowMsgBox(text, MsgKindInfo, MsgLayoutOkCancel, 0);
}

// ---------------------------------------------------------------- band relay

void EQForm::SLOT_UpdateEQData2(int mEQ_Num)
{
    if (!ValidBand(mEQ_Num))
        return;
    SLOT_CheckEQByPass();
    QCH_GainPhase_Widget->RefreshPhase();
    // False, as for a gain edit: a linked output keeps its bass phase. The relay comes before the
    // curve is drawn, so the linked records are up to date by then.
    RelayBand(mEQ_Num, false);
    QOutputEQ_Map->UpdateCurve(mEQ_Num);
    MoveBandHighlight(mEQ_Num);
}

// ---------------------------------------------------------------- selection and refresh

void EQForm::SelectOutputChannel(int ch)
{
    if (!ValidOutput(ch))
        return;
    // The old marks have to go while CurOutputChannel still names the old output, because
    // DelayForm::MarkCurrentChannel reads that global and takes no channel.
    const int old = CurOutputChannel;
    if (ValidOutput(old)) {
        strips.at(old)->SetHighlight(false);
        strips.at(old)->update();
        if (DelayFormInstance)
            DelayFormInstance->MarkCurrentChannel(false);
        UnhighlightLinkedStrips(old);
    }
    CurOutputChannel = ch;
    strips.at(ch)->SetHighlight(true);
    // Runs after the change of CurOutputChannel, so the delay page now marks the new output and
    // its delay group.
    if (DelayFormInstance)
        DelayFormInstance->MarkCurrentChannel(true);
    HighlightLinkedStrips(ch);
    UnlightBandNumber();
    RebuildEQGraph();
    // With true the strips, covers and link marks are left alone, and so is the full curve redraw
    // at the end of the method; the graph was rebuilt just before.
    RefreshFromData(true);
    bool follow;
    {
        StoreGuard guard;
        // The analyser moves along only if it is set to follow and is not there yet. With the
        // analyser on 2, choosing output 5 moves it to 5, while choosing output 2 changes nothing
        // and the main window is not called.
        follow = ch != EditSystem.SysBlock6.analyserChannel && RtaFollowsOutput;
        if (follow)
            EditSystem.SysBlock6.analyserChannel = uint8_t(ch);
    }
    // Called after the guard is released, so the main window does not run under it.
    if (follow)
        SyncAnalyserChoice();
}

void EQForm::SyncAnalyserChoice()
{
    if (MainWindowInstance)
        MainWindowInstance->SyncAnalyserChoice();
}

// Loads the page from the stored data. With currentChannelOnly false it also refreshes the strips,
// saves the crossover frequencies, updates the bridge covers and link marks and redraws the
// curves. Without a valid selection it does nothing.
void EQForm::RefreshFromData(bool currentChannelOnly)
{
    const int c = CurOutputChannel;
    if (!ValidOutput(c))
        return;
    LoadEqMode();

    // setChecked does not emit clicked, so loading the state here does not run ApplyBridge.
    QBtn_BTL_one->setChecked(IsBtlMode(8));
    QBtn_BTL_two->setChecked(IsBtlMode(10));
    UpdateBridgeTexts();

    if (!currentChannelOnly) {
        for (CH_OutRoute *strip : qAsConst(strips))
            strip->Refresh();
        RememberCrossoverFreqs(-1);
        // This can move the selection from a covered output to its left partner, and that calls
        // this method again with true, which skips this block. The code below therefore reads
        // CurOutputChannel afresh and not c.
        UpdateBridgeCovers(-1);
        ShowLinkGroup(CurOutputChannel);
    }

    for (OutEQControls *row : qAsConst(rows)) {
        // The rows are shared by the outputs, so a row must be told its output before Refresh
        // reads the band.
        row->channel = CurOutputChannel;
        row->Refresh();
        row->SetPeqMode(!graphicEq);
    }

    SLOT_CheckEQByPass();
    QCH_Hi_Widget->RefreshFromData(!currentChannelOnly);
    QCH_Lo_Widget->RefreshFromData(!currentChannelOnly);
    QCH_GainPhase_Widget->RefreshFromData();

    if (!currentChannelOnly)
        QOutputEQ_Map->UpdateCurve(-1);
}

void EQForm::UpdateLayout()
{
    FitGraph();
    PlaceOutputLayoutPanel();
    PlaceBridgeButtons();
}

// Puts a button's left edge at the icon centre and its middle halfway between the two strips. With
// strip centres at 300 and 340 and a scale of 1, y is 320 - 9 = 311, the 9 being half the button's
// height of 18. Strips 8 to 11 must exist by now.
void EQForm::PlaceBridgeButtons()
{
    const struct {
        QPushButton *button;
        int first;
    } pairs[] = {{QBtn_BTL_one, 8}, {QBtn_BTL_two, 10}};
    for (const auto &p : pairs) {
        const CH_OutRoute *a = strips.at(p.first);
        const CH_OutRoute *b = strips.at(p.first + 1);
        const int x = a->x() + a->IconCenterX();
        const int y = (a->geometry().center().y() + b->geometry().center().y()) / 2 - Scaled(9);
        p.button->move(x, y);
        p.button->raise();
    }
}

bool EQForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // The graph is refitted on its own resize, whatever caused it, so the code that changes the
    // layout need not call FitGraph for it.
    if (watched == QOutputEQ_Map && t == QEvent::Resize) {
        FitGraph();
        QOutputEQ_Map->update();
    } else if (t == QEvent::Move || t == QEvent::Resize) {
        // Compared as plain objects: a strip still being built already moves, and no cast may
        // look at it before it is complete.
        for (CH_OutRoute *strip : qAsConst(strips)) {
            if (static_cast<QObject *>(strip) == watched) {
                PlaceBridgeButtons();
                break;
            }
        }
    }
    // The filter only watches: events are passed on and reach their widget.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- strips

void EQForm::RememberCrossoverFreqs(int ch)
{
    HPFForm::SaveOutputXoverFreqs(ch);
}

void EQForm::ClearAllLinks()
{
    // The marks go first, while the link groups still tell which strips belong together.
    UnhighlightLinkedStrips(CurOutputChannel);
    ClearOutputLinks();
    for (CH_OutRoute *strip : qAsConst(strips)) {
        strip->SetTypeLocked(false);
        strip->Refresh();
        // Refresh has just set the type lock again from outputConfig and outputCount, so it is
        // lifted a second time; without this, strips of a preset configuration would end up
        // locked.
        strip->SetTypeLocked(false);
    }
    // The delay page has marks and group buttons of its own that would otherwise show the old
    // groups.
    if (DelayFormInstance) {
        DelayFormInstance->UpdateDelayGroupHighlight(CurOutputChannel);
        DelayFormInstance->ClearDelayGroupButtons();
    }
}

// ---------------------------------------------------------------- bridging

void EQForm::UpdateBridgeTexts()
{
    QBtn_BTL_one->setText(IsBtlMode(8) ? tr("桥接") : tr("立体声"));
    QBtn_BTL_two->setText(IsBtlMode(10) ? tr("桥接") : tr("立体声"));
}

// Asks the strip's flag, which SetBridged sets, and not the stored mode. An output without a strip
// counts as uncovered.
bool EQForm::StripCovered(int ch) const
{
    return ValidOutput(ch) && ch < strips.size() && strips.at(ch)->IsBridged();
}

// ch is the left output of a pair, 8 or 10, or -1 for both pairs; another value leaves the covers
// as they are.
void EQForm::UpdateBridgeCovers(int ch)
{
    for (int right : {9, 11}) {
        if (ch != right - 1 && ch != -1)
            continue;
        CH_OutRoute *strip = strips.at(right);
        strip->SetBridged(IsBtlMode(right - 1));
        // Covered, the strip keeps no mark of a link group it had.
        if (strip->IsBridged())
            strip->SetHighlight(false);
    }
    // A covered output cannot stay selected: if output 9 is selected when 8 and 9 become bridged,
    // the selection goes to 8.
    const int c = CurOutputChannel;
    if (IsCoveredPartner(c)) {
        {
            StoreGuard guard;
            // Moved here and not left to SelectOutputChannel, which takes the analyser along only
            // while RtaFollowsOutput is set.
            if (EditSystem.SysBlock6.analyserChannel == c)
                EditSystem.SysBlock6.analyserChannel = uint8_t(c - 1);
        }
        SyncAnalyserChoice();
        SelectOutputChannel(c - 1);
    }
}

// Switches the pair ch and ch + 1 between bridged and stereo after a click. The order matters: the
// mode is stored first, then the left record is copied, and the covers and link marks are drawn
// from the result.
void EQForm::ApplyBridge(int ch, QPushButton *button)
{
    // The click has already toggled the button, so a refused bridge has to uncheck it again. The
    // mode is left untouched.
    if (IsPairUnassigned(ch)) {
        button->setChecked(false);
        ShowMsgBox(tr("通道类型不能为空"), MsgKindInfo, MsgLayoutNoButton, 2200);
        return;
    }
    SetBtlMode(ch, button->isChecked());
    // The copy needs the mode set above: FillPairPartner relies on the same call returning false
    // for a pair that is not bridged. Switching back to stereo copies nothing here.
    if (button->isChecked())
        SyncBtlPartner(ch);
    UpdateBridgeTexts();
    UpdateBridgeCovers(ch);
    // Done in both directions, so the right output is in no link group after a switch either way.
    strips.at(ch + 1)->DropPartnerLink();
    // Dropping the partner's link took the marks of its group away, the selected strip's with
    // them; the selection and its group are marked again, the covered strip never.
    MarkSelection(CurOutputChannel);
    if (MainWindowInstance)
        MainWindowInstance->RefreshBridgeViews();
}

void EQForm::on_QBtn_BTL_one_clicked()
{
    ApplyBridge(8, QBtn_BTL_one);
}

void EQForm::on_QBtn_BTL_two_clicked()
{
    ApplyBridge(10, QBtn_BTL_two);
}

// ---------------------------------------------------------------- reset and bypass of all bands

void EQForm::on_QBtn_EQ_Reset_clicked()
{
    ResetAllBands();
}

void EQForm::on_QBtn_EQ_Bypass_clicked()
{
    BypassAllBands();
}

// ---------------------------------------------------------------- texts and focus list

void EQForm::RetranslateTexts()
{
    // The texts of both buttons are set along with their pictures, so the whole look is applied
    // again.
    ApplyButtonLooks();
    UpdateBridgeTexts();
    for (CH_OutRoute *strip : qAsConst(strips))
        strip->RetranslateTexts();
    QCH_Hi_Widget->RetranslateTexts();
    QCH_Lo_Widget->RetranslateTexts();
    curveBar->RetranslateTexts();
    QCH_GainPhase_Widget->RetranslateTexts();
    // The output layout panel may not have been created yet.
    if (outputLayoutPanel)
        outputLayoutPanel->RetranslateTexts();
    SetFormTexts();
}

// Collects the number entries in focus order: the band rows, then the gain and phase, high-pass
// and low-pass panels. Two parametric bands give frequency, Q, gain, frequency, Q, gain; in
// graphic mode they give just the two gains, as frequency and Q are left out there. An invalid
// selection counts as graphic.
QList<NumSpin *> EQForm::FocusSpinList()
{
    QList<NumSpin *> list;
    bool parametric = false;
    if (ValidOutput(CurOutputChannel)) {
        StoreGuard guard;
        // eqMode 0 is the parametric mode. The value is read from the record of the selected
        // output, not from the radio buttons.
        parametric = EditBlock.outputs[CurOutputChannel].ctrl.eqMode == 0;
    }
    for (OutEQControls *row : qAsConst(rows)) {
        if (parametric)
            list << row->QSpin_Freq << row->QSpin_EQBW;
        list << row->QSpin_EQDB;
    }
    for (QWidget *panel : {static_cast<QWidget *>(QCH_GainPhase_Widget), static_cast<QWidget *>(QCH_Hi_Widget),
                           static_cast<QWidget *>(QCH_Lo_Widget)})
        list += panel->findChildren<NumSpin *>();
    // The entries remain owned by their rows and panels; the list only points to them.
    return list;
}
