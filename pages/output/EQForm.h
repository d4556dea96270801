#pragma once

#include "pages/common/EqPageCommon.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/OutEQControls.h"

#include <QList>
#include <QVector>

class CCFStatic;
class ChannelCustomDlg;
class Channel_LineDlg;
class HPFForm;
class NumSpin;
class PhaseGainForm;
class QLabel;
class QPushButton;
class QRadioButton;
class SetOutputModeDlg;
class myPushButton;

// The output EQ page, page 2 of the main window: the 14 output strips, the response graph of
// the selected output with the curve bar, the 31 band columns, reset, bypass, graphic or
// parametric EQ, the bridged pairs 8+9 and 10+11, and the gain, phase and crossover panels.
class EQForm : public EqPageOf<OutEQControls, CH_OutRoute>
{
    Q_OBJECT

public:
    explicit EQForm(QWidget *parent = nullptr);

    void UpdateLayout();
    void RefreshFromData(bool currentChannelOnly);
    void RetranslateTexts();
    void SelectOutputChannel(int ch);
    QList<NumSpin *> FocusSpinList();
    void ClearAllLinks();

    // For the strips.
    void RememberCrossoverFreqs(int ch);
    void UpdateBridgeTexts();
    void UpdateBridgeCovers(int ch);

    // Output configuration change (defined in EQFormOutputMode.cpp).
    void PlaceOutputLayoutPanel();
    bool CloseOutputLayoutPanel();
    void ApplyOutputSelection();

    // The outputs that take over an EQ edit of output ch: same non-zero link group, EQ option on.
    static QVector<int> EqLinkedOutputs(int ch);
    // Frequency band `band` of output ch shows: a bass-phase band 30 shows its default frequency.
    static int ShownBandFreq(int ch, int band);

    // The open output layout panel; null when closed.
    SetOutputModeDlg *outputLayoutPanel = nullptr;
    // The channel-count dialog while it runs; else null.
    ChannelCustomDlg *channelCountDialog = nullptr;
    Channel_LineDlg *curveBar = nullptr;

    // The form.
    QWidget *QCH_Route_Widget = nullptr;
    QWidget *QCH_TypeRoute_Widget = nullptr;
    QPushButton *QBtn_BTL_one = nullptr;
    QPushButton *QBtn_BTL_two = nullptr;
    QPushButton *QBtn_InputType = nullptr;
    QWidget *QMainEQ_Widget = nullptr;
    QWidget *QEQLine_Widget = nullptr;
    CCFStatic *QOutputEQ_Map = nullptr;
    QLabel *EQ_Number_Title = nullptr;
    QLabel *EQ_Freq_Title = nullptr;
    QLabel *EQ_Q_Title = nullptr;
    QLabel *EQ_dB_Title = nullptr;
    QLabel *EQ_Bypass_Title = nullptr;
    QWidget *QMainEQ_Child = nullptr;
    myPushButton *QBtn_EQ_Reset = nullptr;
    myPushButton *QBtn_EQ_Bypass = nullptr;
    QRadioButton *QRB_GEQ = nullptr;
    QRadioButton *QRB_PEQ = nullptr;
    PhaseGainForm *QCH_GainPhase_Widget = nullptr;
    HPFForm *QCH_Hi_Widget = nullptr;
    HPFForm *QCH_Lo_Widget = nullptr;

public slots:
    void on_QBtn_EQ_Reset_clicked();
    void on_QBtn_EQ_Bypass_clicked();
    // A band row changed a band with the graph to follow.
    void SLOT_UpdateEQData2(int mEQ_Num);
    void on_QBtn_InputType_clicked();
    void Slot_updateOutput_SelectData(int mtype);
    void on_QBtn_BTL_one_clicked();
    void on_QBtn_BTL_two_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool Confirm(Question question) override;
    int EditedChannel() const override;
    void ShowCrossoverEdit(bool highPass) override;
    void RelayBandEdit(int band) override;
    // Bridged partners follow every output an edit of all bands touched.
    void FollowLinkedEdit() override;
    void RedrawWholeEq() override;
    void PrepareReset() override;
    // The right strip of a bridged pair.
    bool StripCovered(int ch) const override;

private:
    // ApplyOutputSelection's two halves: the data with its request (true when a configuration
    // was applied), then the views. The count dialog's next runs the first under its own lock.
    bool TakeOutputSelection();
    void ShowOutputSelection(bool applied);
    void BuildForm();
    void InitPage();
    void ApplyScaledSizes();
    void ApplyButtonLooks();
    void SetFormTexts();
    void ApplyBridge(int ch, QPushButton *button);
    void PlaceBridgeButtons();
    void SyncAnalyserChoice();
    // Copies frequency and bandwidth of a band to the linked outputs, then keeps bridged
    // partners in step with every output the edit touched.
    void RelayBand(int band, bool leaveBassPhase);
    void SyncEditedOutputs();
};
