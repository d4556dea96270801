/*
 * Carries out the EQ edits of one side and keeps the graph, band rows, bypass button and linked
 * channels in agreement. Single-band edits from the graph or a row meet in ApplyBandChange, which
 * relays them before it refreshes a view. Mode switch, reset and bypass ask first, change the
 * data, let the page follow on the linked channels and then refresh rows and curves. SetEqParts
 * has to run before any of these, since the graph and the buttons are used unchecked. Direct
 * access to the stored blocks stays in short StoreGuard scopes that end before widgets are
 * updated.
 */
#include "pages/common/EqPageCommon.h"

#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "pages/common/PageServices.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/myPushButton.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Calls f with the record of channel ch of one side of a block; the two sides' records differ
// in their number of bands only.
template <class F>
void WithRecord(GroupData &block, int kind, int ch, F f)
{
    // Both branches are compiled for every f, so it must accept either record type; the callers
    // use auto parameters for that. The channel must be valid and the caller must hold the store
    // lock.
    if (kind == ChannelKindInput)
        f(block.inputs[ch]);
    else
        f(block.outputs[ch]);
}

// The mode of a channel and the bypass gains it kept, as a mode switch leaves them.
void SetEqModeOf(int kind, int ch, bool graphic)
{
    WithRecord(EditBlock, kind, ch, [graphic](auto &rec) { rec.ctrl.eqMode = graphic ? 1 : 0; });
}

void ClearStoredBypass(int kind, int ch)
{
    // Only the gains are set to zero level; the other values of the kept bands stay. After that
    // there is no kept curve left to restore.
    WithRecord(BypassStoreBlock, kind, ch, [](auto &rec) {
        for (EqBand &b : rec.bands)
            b.gain = GainZeroRaw;
    });
}

} // namespace

EqPage::EqPage(int kind, QWidget *parent) : QWidget(parent), kind(kind) {}

void EqPage::SetEqParts(CCFStatic *graph, myPushButton *bypassAll, QRadioButton *graphicButton,
                        QRadioButton *parametricButton, QWidget *eqArea, QWidget *panelRow, QPushButton *layoutButton)
{
    // The page keeps plain pointers and never deletes these parts here. The area, the panel row
    // and the layout button may be null; the graph, the bypass button and both mode buttons may
    // not.
    eqGraph = graph;
    bypassAllButton = bypassAll;
    geqButton = graphicButton;
    peqButton = parametricButton;
    eqAreaWidget = eqArea;
    panelRowWidget = panelRow;
    layoutPanelButton = layoutButton;
}

int EqPage::ChannelCount() const
{
    return kind == ChannelKindInput ? InputChannelCount : OutputChannelCount;
}

int EqPage::BandCount() const
{
    return kind == ChannelKindInput ? InputBandCount : OutputBandCount;
}

bool EqPage::ValidChannel(int ch) const
{
    return ch >= 0 && ch < ChannelCount();
}

int EqPage::LitBandRow() const
{
    return CurEqBand >= 0 && CurEqBand < BandCount() ? CurEqBand : -1;
}

void EqPage::RedrawWholeEq()
{
    eqGraph->UpdateCurve(-1);
}

// ---------------------------------------------------------------- graph

void EqPage::FitGraph()
{
    const QRect g = eqGraph->geometry();
    eqGraph->InitGraph(g.left(), g.top(), g.right(), g.bottom(), kind, EditedChannel());
}

void EqPage::RebuildEQGraph()
{
    FitGraph();
    eqGraph->UpdateCurve(-1);
}

void EqPage::LoadEqMode()
{
    const int c = EditedChannel();
    if (!ValidChannel(c))
        return;
    {
        StoreGuard guard;
        WithRecord(EditBlock, kind, c, [this](const auto &rec) { graphicEq = rec.ctrl.eqMode != 0; });
    }
    eqGraph->SetGEQMode(graphicEq, false);
    (graphicEq ? geqButton : peqButton)->setChecked(true);
}

void EqPage::SLOT_Update_EQMap(int mEQ_Num)
{
    eqGraph->UpdateCurve(mEQ_Num);
}

void EqPage::SLOT_Update_EQMap()
{
    SLOT_Update_EQMap(-1);
}

void EqPage::SLOT_CheckEQByPass()
{
    // The button follows the current EQ alone, while eqNotFlat also counts the kept one. After a
    // bypass a is false and b is true: the button is unselected, yet BypassAllBands still accepts
    // the click that restores the curve.
    const int c = EditedChannel();
    const bool a = IsEqNotFlat(c, kind);
    const bool b = IsRefEqNotFlat(c, kind);
    eqGraph->SetBypassFlag(!a);
    bypassAllButton->SetSelected(a, true);
    eqNotFlat = a || b;
}

// ---------------------------------------------------------------- band edits

// From a band row, which knows whether it was clicked or edited.
void EqPage::SLOT_UpdateEQData(int mEQ_Num)
{
    // The range check comes first because RowChange indexes the band rows with this number.
    if (mEQ_Num >= 0 && mEQ_Num < BandCount())
        ApplyBandChange(mEQ_Num, true, RowChange(mEQ_Num));
}

// From the graph: a press on a marker selects it; in graphic mode a drag moves the gain only.
void EqPage::SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap)
{
    // A press is tested before the mode, so that selecting a marker is never relayed as a gain or
    // shape edit.
    const BandChange change = eqGraph->ReportingPress() ? BandChange::Select
                              : graphicEq                ? BandChange::Gain
                                                         : BandChange::Shape;
    ApplyBandChange(mEQ_Num, updateEQMap, change);
}

void EqPage::ApplyBandChange(int mEQ_Num, bool updateEQMap, BandChange change)
{
    // The graph numbers its crossover handles after the bands; the drag itself reached the
    // linked channels and the bridged partners.
    if (mEQ_Num == BandCount() || mEQ_Num == BandCount() + 1) {
        // With 10 bands, number 10 is the high-pass handle and 11 the other one. Neither becomes
        // the last edited or highlighted band.
        ShowCrossoverEdit(mEQ_Num == BandCount());
        return;
    }
    // Band numbers come from signals; only a band of this page may pick a row.
    if (mEQ_Num < 0 || mEQ_Num >= BandCount())
        return;
    lastEditedBand = mEQ_Num;
    SLOT_CheckEQByPass();
    // This has to be stored before RelayBandEdit, whose override learns the kind of edit only
    // through RelayedChange.
    relayedChange = change;
    RelayBandEdit(mEQ_Num);
    if (updateEQMap)
        eqGraph->UpdateCurve(mEQ_Num);
    else
        ShowBandRow(mEQ_Num);
    MoveBandHighlight(mEQ_Num);
}

void EqPage::SLOT_ClearLastEQCtlBGCol()
{
    if (lastEditedBand >= 0 && lastEditedBand < BandCount())
        ClearBandMark(lastEditedBand);
}

void EqPage::UnlightBandNumber()
{
    const int lit = LitBandRow();
    if (lit >= 0)
        LightBandNumber(lit, false);
}

void EqPage::MoveBandHighlight(int band)
{
    // The old number is found through CurEqBand, so it must go dark before CurEqBand is
    // overwritten; otherwise it would stay lit.
    UnlightBandNumber();
    LightBandNumber(band, true);
    CurEqBand = band;
}

// ---------------------------------------------------------------- EQ mode, reset, bypass

void EqPage::on_QRB_GEQ_clicked()
{
    // A radio button also reports a click when it is already checked; without this test such a
    // click would ask the question again and flip the mode.
    if (graphicEq)
        return;
    graphicEq = true;
    SwitchEqMode();
}

void EqPage::on_QRB_PEQ_clicked()
{
    if (!graphicEq)
        return;
    graphicEq = false;
    SwitchEqMode();
}

void EqPage::SwitchEqMode()
{
    const int c = EditedChannel();
    // The caller has flipped graphicEq and the click has moved the radio button, so a refusal or
    // an invalid channel has to undo both.
    if (!Confirm(graphicEq ? Question::ToGraphic : Question::ToParametric) || !ValidChannel(c)) {
        graphicEq = !graphicEq;
        (graphicEq ? geqButton : peqButton)->setChecked(true);
        return;
    }
    {
        StoreGuard guard;
        SetEqModeOf(kind, c, graphicEq);
    }
    eqGraph->SetGEQMode(graphicEq, true);
    RefreshBandRows(true);
    {
        StoreGuard guard;
        // The kept gains belong to the old mode. They are cleared before the bypass check so that
        // they no longer count as something to restore.
        ClearStoredBypass(kind, c);
    }
    SLOT_CheckEQByPass();
    {
        StoreGuard guard;
        // Linked channels get just the mode and an empty bypass store here; anything more is left
        // to FollowLinkedEdit, which does nothing unless the page overrides it.
        for (int r : LinkedChannels(kind, c, LinkEq)) {
            SetEqModeOf(kind, r, graphicEq);
            ClearStoredBypass(kind, r);
        }
    }
    FollowLinkedEdit();
    RedrawWholeEq();
    UpdateFocusList();
}

void EqPage::ResetAllBands()
{
    if (!Confirm(Question::ResetAll))
        return;
    // The hook runs after consent and before the first band changes, so a refused reset leaves no
    // trace.
    PrepareReset();
    eqGraph->ResetEQ();
    FollowLinkedEdit();
    RefreshBandRows(false);
    SLOT_CheckEQByPass();
    RedrawWholeEq();
}

void EqPage::BypassAllBands()
{
    if (!eqNotFlat)
        return;
    // A selected button means the EQ is in effect, so s asks to bypass it and passes false to
    // ApplyEQBypass; an unselected one passes true and restores. The button then takes that same
    // value.
    const bool s = bypassAllButton->IsSelected();
    if (!Confirm(s ? Question::BypassAll : Question::RestoreAll))
        return;
    HoldStatusSync();
    eqGraph->ApplyEQBypass(!s);
    FollowLinkedEdit();
    RefreshBandRows(false);
    eqGraph->UpdateCurve(-1);
    // The new state is set directly and eqNotFlat stays true, so the next click can go the
    // opposite way.
    bypassAllButton->SetSelected(!s, true);
}

void EqPage::HoldStatusSync()
{
    if (MainWindowInstance)
        MainWindowInstance->HoldStatusSync(1000);
}

void EqPage::UpdateFocusList()
{
    if (MainWindowInstance)
        MainWindowInstance->UpdateFocusList();
}

// ---------------------------------------------------------------- strips

int EqPage::LinkGroupOf(int ch) const
{
    if (!ValidChannel(ch))
        return 0;
    StoreGuard guard;
    return (kind == ChannelKindInput ? InputLinkGroup : OutputLinkGroup)[ch];
}

QVector<int> EqPage::LinkGroupOthers(int ch) const
{
    QVector<int> others;
    // LinkGroupOf takes and releases the store lock itself, before the guard below. With groups 1,
    // 2, 1, 0 and channel 0 the result is channel 2 alone; a channel in group 0 has no others.
    const int group = LinkGroupOf(ch);
    if (group == 0)
        return others;
    const int *groups = kind == ChannelKindInput ? InputLinkGroup : OutputLinkGroup;
    StoreGuard guard;
    for (int i = 0; i < ChannelCount(); ++i)
        if (i != ch && groups[i] == group)
            others.append(i);
    return others;
}

bool EqPage::StripCovered(int) const
{
    return false;
}

// ---------------------------------------------------------------- configuration panel

void EqPage::PlaceLayoutPanel(QWidget *panel) const
{
    if (!panel || !eqAreaWidget)
        return;
    // mapTo needs this page to be an ancestor of the area. The panel is placed in page
    // coordinates, so it must be a direct child of the page.
    QRect r(eqAreaWidget->mapTo(this, QPoint(0, 0)), eqAreaWidget->size());
    // An area 300 high above a row 80 high gives a panel 380 high; any spacing between them is not
    // added.
    if (panelRowWidget)
        r.setBottom(r.bottom() + panelRowWidget->height());
    panel->setGeometry(r);
    panel->raise();
}

void EqPage::DropLayoutPanel(QWidget *panel) const
{
    panel->hide();
    panel->close();
    // Deletion waits for the event loop, because the call may come from a signal of the panel
    // itself. Unlike in PlaceLayoutPanel, panel must not be null.
    panel->deleteLater();
    if (layoutPanelButton)
        layoutPanelButton->setChecked(false);
}
