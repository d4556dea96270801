#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class CCFStatic;
class CH_InRouteForm;
class ChannelCustomDlg;
class HeadLineForm;
class HiAUX_SelectDlg;
class InEQControls;
class InHPFForm;
class InPhaseGainForm;
class NumSpin;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class myPushButton;

// The input EQ page, page 1 of the main window: the 17 input strips, the EQ graph of the
// selected input with its curve bar, the 10 band rows, and the gain, polarity and crossover
// panels below them.
class InputEQForm : public QWidget
{
    Q_OBJECT

public:
    explicit InputEQForm(QWidget *parent = nullptr);

    void RefreshFromData(bool currentChannelOnly);
    void SelectInputChannel(int ch);
    void RebuildEQGraph();
    void UpdateLayout();
    void UpdateSignalLamps();
    void RetranslateTexts();
    QList<NumSpin *> FocusSpinList();

    // For the strips.
    void HighlightLinkedStrips(int ch);
    void UnhighlightLinkedStrips(int ch);
    void UnhighlightOtherStrips(int ch);
    void RememberCrossoverFreqs(int ch);

    // Whether input i follows the EQ of input c: another input of the same non-zero link
    // group while the EQ link option is on.
    static bool IsEqLinked(int c, int i);

    // Input configuration change (defined in InputEQFormInputMode.cpp).
    void PlaceInputLayoutPanel();
    bool CloseInputLayoutPanel();
    void ApplyInputSelection();

    // The 17 input strips, index = input.
    QList<CH_InRouteForm *> strips;
    // The open high-level input layout panel; null when closed.
    HiAUX_SelectDlg *inputLayoutPanel = nullptr;
    // The channel-count dialog while it runs; else null.
    ChannelCustomDlg *channelCountDialog = nullptr;
    // The 10 band rows, index = band.
    QList<InEQControls *> rows;
    // The graph's rectangle (x1, y1, x2, y2).
    QRect graphRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    bool graphicEq = false;
    bool eqNotFlat = false;
    int lastEditedBand = 0;

public slots:
    void on_QButton_ResetEQ_clicked();
    void on_QButton_AllBYPASS_clicked();
    void SLOT_ClearLastEQCtlBGCol();
    void SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap);
    void SLOT_UpdateEQData(int mEQ_Num);
    void SLOT_Update_EQMap(int mEQ_Num);
    void SLOT_Update_EQMap();
    void on_QRB_GEQ_clicked();
    void on_QRB_PEQ_clicked();
    void Slot_Update_HLP_Data();
    void Slot_updateHIAUX_SelectData(int mtype);
    void on_QBtn_InputType_clicked();
    void SLOT_CheckEQByPass();

private:
    void BuildForm();
    void InitPage();
    void ApplyScaledSizes();
    void ApplyButtonTexts();
    void SwitchEqMode();
    // The row of CurEqBand; the output page may leave it at a band this page lacks.
    int CurrentBandRow() const;
    int SelectedInput() const;

    // The form, by object name.
    QGridLayout *gridLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QWidget *QCH_Route_Widget = nullptr;
    QVBoxLayout *stripLayout = nullptr;
    QPushButton *QBtn_InputType = nullptr;
    QWidget *QMainEQ_Widget = nullptr;
    HeadLineForm *QEQLine_Widget = nullptr;
    CCFStatic *QInputEQ_Map = nullptr;
    QLabel *EQ_Number_Title = nullptr;
    QLabel *EQ_Freq_Title = nullptr;
    QLabel *EQ_Q_Title = nullptr;
    QLabel *EQ_dB_Title = nullptr;
    QLabel *EQ_Bypass_Title = nullptr;
    QWidget *Input_EQ_Controls = nullptr;
    myPushButton *QButton_ResetEQ = nullptr;
    myPushButton *QButton_AllBYPASS = nullptr;
    QRadioButton *QRB_GEQ = nullptr;
    QRadioButton *QRB_PEQ = nullptr;
    InPhaseGainForm *QCH_GainPhase_Widget = nullptr;
    InHPFForm *QCH_Hi_Widget = nullptr;
    InHPFForm *QCH_Lo_Widget = nullptr;
};
