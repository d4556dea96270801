#pragma once

#include <QList>
#include <QVector>
#include <QWidget>

class CCFStatic;
class CH_OutRoute;
class ChannelCustomDlg;
class Channel_LineDlg;
class HPFForm;
class NumSpin;
class OutEQControls;
class PhaseGainForm;
class QLabel;
class QPushButton;
class QRadioButton;
class SetOutputModeDlg;
class myPushButton;

// The output EQ page, page 2 of the main window: the 14 output strips, the response graph of
// the selected output with the curve bar, the 31 band columns, reset, bypass, graphic or
// parametric EQ, the bridged pairs 8+9 and 10+11, and the gain, phase and crossover panels.
class EQForm : public QWidget
{
    Q_OBJECT

public:
    explicit EQForm(QWidget *parent = nullptr);

    void RebuildEQGraph();
    void UpdateLayout();
    void RefreshFromData(bool currentChannelOnly);
    void RetranslateTexts();
    void SelectOutputChannel(int ch);
    QList<NumSpin *> FocusSpinList();
    void ClearAllLinks();

    // For the strips.
    void HighlightLinkedStrips(int ch);
    void UnhighlightLinkedStrips(int ch);
    void UnhighlightOtherStrips(int ch);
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

    // The 14 output strips, index = output.
    QList<CH_OutRoute *> strips;
    // The open output layout panel; null when closed.
    SetOutputModeDlg *outputLayoutPanel = nullptr;
    // The channel-count dialog while it runs; else null.
    ChannelCustomDlg *channelCountDialog = nullptr;
    bool eqNotFlat = false;
    bool graphicEq = false;
    int lastEditedBand = 0;
    // The 31 band columns, index = band.
    QList<OutEQControls *> rows;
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
    void SLOT_CheckEQByPass();
    void on_QBtn_EQ_Reset_clicked();
    void on_QBtn_EQ_Bypass_clicked();
    void SLOT_ClearLastEQCtlBGCol();
    void SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap);
    void SLOT_UpdateEQData(int mEQ_Num);
    void SLOT_Update_EQMap(int mEQ_Num);
    void SLOT_Update_EQMap();
    void SLOT_UpdateEQData2(int mEQ_Num);
    void on_QRB_GEQ_clicked();
    void on_QRB_PEQ_clicked();
    void on_QBtn_InputType_clicked();
    void Slot_updateOutput_SelectData(int mtype);
    void on_QBtn_BTL_one_clicked();
    void on_QBtn_BTL_two_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void InitPage();
    void ApplyScaledSizes();
    void ApplyButtonLooks();
    void SetFormTexts();
    void SwitchEqMode();
    void ResetAllBands();
    void ApplyBridge(int ch, QPushButton *button);
    void PlaceBridgeButtons();
    void InitGraphGeometry();
    void SyncAnalyserChoice();
    // Copies frequency and bandwidth of a band to the linked outputs, then keeps bridged
    // partners in step with every output the edit touched.
    void RelayBand(int band, bool leaveBassPhase);
    void SyncEditedOutputs();
    void MoveBandHighlight(int band);
};
