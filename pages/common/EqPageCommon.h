#pragma once

#include "pages/common/BandControls.h"

#include <QList>
#include <QVector>
#include <QWidget>

class CCFStatic;
class QPushButton;
class QRadioButton;
class myPushButton;

// What the input and the output EQ page do alike: the link-group marks on the strips, the
// bypass state of the selected channel, a band edit from the graph or a band row and its relay
// to the EQ-linked channels, the graphic/parametric switch, reset and bypass of all bands, and
// the configuration panel over the EQ area. The page names its side (ChannelKindInput or
// ChannelKindOutput), hands over the parts it built, and answers the hooks below for what its
// side does on its own. Texts stay with the pages, so that they translate in the pages' context.
// The pages derive from EqPageOf below, which keeps their band rows and strips.
class EqPage : public QWidget
{
    Q_OBJECT

public:
    // The graph set up anew for its size and the selected channel, its curves redrawn.
    void RebuildEQGraph();

    bool graphicEq = false;
    // The selected channel's EQ, or the one kept for restoring it, is not flat.
    bool eqNotFlat = false;
    int lastEditedBand = 0;

public slots:
    void SLOT_CheckEQByPass();
    void SLOT_ClearLastEQCtlBGCol();
    // A band (or, past the last band, a crossover handle) of the selected channel changed; with
    // updateEQMap the graph redraws it, without it the band's row shows it, gain entry focused.
    void SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap);
    void SLOT_UpdateEQData(int mEQ_Num);
    void SLOT_Update_EQMap(int mEQ_Num);
    void SLOT_Update_EQMap();
    void on_QRB_GEQ_clicked();
    void on_QRB_PEQ_clicked();

protected:
    enum class Question { ToGraphic, ToParametric, ResetAll, BypassAll, RestoreAll };

    EqPage(int kind, QWidget *parent);

    // The parts of the form the shared code drives. eqArea is the graph with band rows and
    // buttons, panelRow the first panel of the row below it, layoutButton the button that opens
    // the configuration panel.
    void SetEqParts(CCFStatic *graph, myPushButton *bypassAll, QRadioButton *graphicButton,
                    QRadioButton *parametricButton, QWidget *eqArea, QWidget *panelRow, QPushButton *layoutButton);

    int ChannelCount() const;
    int BandCount() const;
    bool ValidChannel(int ch) const;

    // The graph set up for its current size and the selected channel.
    void FitGraph();
    // Graph and radio buttons in the EQ mode the selected channel keeps.
    void LoadEqMode();
    // The band number lit by CurEqBand goes dark, band goes lit and becomes CurEqBand.
    void MoveBandHighlight(int band);
    void UnlightBandNumber();
    // Reset or bypass (restore) all bands of the selected channel and its EQ-linked ones,
    // after asking.
    void ResetAllBands();
    void BypassAllBands();

    // The configuration panel lies over the EQ area and the row of panels below it; the strips
    // stay free.
    void PlaceLayoutPanel(QWidget *panel) const;
    // The panel goes, once the signal that may have brought us here has returned; the button
    // that opened it springs back.
    void DropLayoutPanel(QWidget *panel) const;

    // The main window's part: device status held while all bands change; the focus list
    // rebuilt for the entries of the new EQ mode.
    void HoldStatusSync();
    void UpdateFocusList();

    // ch's link group; 0 (none) for a channel outside the side's table.
    int LinkGroupOf(int ch) const;
    // The others of ch's link group; none for group 0.
    QVector<int> LinkGroupOthers(int ch) const;
    // A strip under a cover stands for no channel of its own and is never marked.
    virtual bool StripCovered(int ch) const;

    // ---- what each side answers
    // The side's question in the side's kind of box; true when the user goes on.
    virtual bool Confirm(Question question) = 0;
    virtual int EditedChannel() const = 0;
    // The band whose number CurEqBand lights; -1 when it names no band of this page.
    virtual int LitBandRow() const;
    // Band rows (EqPageOf answers these): all refreshed, and shown in the EQ mode with
    // showMode; one refreshed with its gain entry focused; a band number lit or dark; a band's
    // edit mark cleared.
    virtual void RefreshBandRows(bool showMode) = 0;
    virtual void ShowBandRow(int band) = 0;
    virtual void LightBandNumber(int band, bool on) = 0;
    virtual void ClearBandMark(int band) = 0;
    // A crossover handle of the graph moved: its panel shows the new frequency.
    virtual void ShowCrossoverEdit(bool highPass) = 0;
    // Band `band` of the selected channel changed, or was selected: the EQ-linked channels take
    // it over. RelayedChange tells which of the two, and what kind of edit.
    virtual void RelayBandEdit(int band) = 0;
    BandChange RelayedChange() const { return relayedChange; }
    // What the last band signal of a band's row stood for.
    virtual BandChange RowChange(int band) const = 0;
    // After an edit of the selected channel reached the linked channels.
    virtual void FollowLinkedEdit() {}
    // The curves after the EQ mode changed or all bands were reset.
    virtual void RedrawWholeEq();
    // Before a reset of all bands, once the user agreed.
    virtual void PrepareReset() {}

    CCFStatic *eqGraph = nullptr;
    myPushButton *bypassAllButton = nullptr;

private:
    void SwitchEqMode();
    void ApplyBandChange(int band, bool updateEQMap, BandChange change);

    const int kind;
    BandChange relayedChange = BandChange::Shape;
    QRadioButton *geqButton = nullptr;
    QRadioButton *peqButton = nullptr;
    QWidget *eqAreaWidget = nullptr;
    QWidget *panelRowWidget = nullptr;
    QPushButton *layoutPanelButton = nullptr;
};

// An EQ page with its band rows (index = band) and channel strips (index = channel) of its
// side's classes; both sides' rows and strips answer the same calls.
template <class Row, class Strip>
class EqPageOf : public EqPage
{
public:
    // The strips of the others of ch's link group lit or dark.
    void HighlightLinkedStrips(int ch) { MarkLinkGroup(ch, true); }
    void UnhighlightLinkedStrips(int ch) { MarkLinkGroup(ch, false); }
    // Every strip but ch's dark.
    void UnhighlightOtherStrips(int ch)
    {
        for (int i = 0; i < strips.size(); ++i)
            if (i != ch)
                strips.at(i)->SetHighlight(false);
    }
    // All marks anew: ch's strip and the others of its link group lit, every other strip dark.
    void MarkSelection(int ch)
    {
        const QVector<int> group = LinkGroupOthers(ch);
        for (int i = 0; i < strips.size(); ++i)
            strips.at(i)->SetHighlight(i == ch || (group.contains(i) && !StripCovered(i)));
    }

    QList<Strip *> strips;
    QList<Row *> rows;

protected:
    using EqPage::EqPage;

    // After a refresh of the strips: ch's link group lit, or with group 0 every other strip dark.
    void ShowLinkGroup(int ch)
    {
        if (LinkGroupOf(ch) != 0)
            HighlightLinkedStrips(ch);
        else
            UnhighlightOtherStrips(ch);
    }

    void RefreshBandRows(bool showMode) override
    {
        for (Row *row : qAsConst(rows)) {
            row->Refresh();
            if (showMode)
                row->SetPeqMode(!graphicEq);
        }
    }
    // The band was edited elsewhere (the graph): the row shows it over unconfirmed typing.
    void ShowBandRow(int band) override
    {
        rows.at(band)->RefreshOverTyping();
        rows.at(band)->FocusGainSpin();
    }
    BandChange RowChange(int band) const override { return rows.at(band)->LastChange(); }
    void LightBandNumber(int band, bool on) override { rows.at(band)->SetNumberHighlight(on); }
    void ClearBandMark(int band) override { rows.at(band)->ClearBGCol(); }

private:
    void MarkLinkGroup(int ch, bool on)
    {
        for (int i : LinkGroupOthers(ch))
            if (i < strips.size())
                strips.at(i)->SetHighlight(on && !StripCovered(i));
    }
};
