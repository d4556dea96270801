#pragma once

#include "pages/common/EqPageCommon.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/InEQControls.h"

#include <QList>
#include <QRect>

class CCFStatic;
class ChannelCustomDlg;
class HeadLineForm;
class HiAUX_SelectDlg;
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
class InputEQForm : public EqPageOf<InEQControls, CH_InRouteForm>
{
    Q_OBJECT

public:
    explicit InputEQForm(QWidget *parent = nullptr);

    void RefreshFromData(bool currentChannelOnly);
    void SelectInputChannel(int ch);
    void UpdateLayout();
    void UpdateSignalLamps();
    void RetranslateTexts();
    QList<NumSpin *> FocusSpinList();

    // For the strips.
    void RememberCrossoverFreqs(int ch);

    // Whether input i follows the EQ of input c: another input of the same non-zero link
    // group while the EQ link option is on.
    static bool IsEqLinked(int c, int i);

    // Input configuration change (defined in InputEQFormInputMode.cpp).
    void PlaceInputLayoutPanel();
    bool CloseInputLayoutPanel();
    void ApplyInputSelection();

    // The open high-level input layout panel; null when closed.
    HiAUX_SelectDlg *inputLayoutPanel = nullptr;
    // The channel-count dialog while it runs; else null.
    ChannelCustomDlg *channelCountDialog = nullptr;
    // The graph's rectangle (x1, y1, x2, y2).
    QRect graphRect = QRect(QPoint(0, 0), QPoint(-1, -1));

public slots:
    void on_QButton_ResetEQ_clicked();
    void on_QButton_AllBYPASS_clicked();
    void Slot_Update_HLP_Data();
    void Slot_updateHIAUX_SelectData(int mtype);
    void on_QBtn_InputType_clicked();

protected:
    bool Confirm(Question question) override;
    int EditedChannel() const override;
    // The output page may leave CurEqBand at a band this page lacks: band 0 stands for it.
    int LitBandRow() const override;
    void ShowCrossoverEdit(bool highPass) override;
    void RelayBandEdit(int band) override;
    void RedrawWholeEq() override;
    void PrepareReset() override;

private:
    // ApplyInputSelection's two halves: the data with its request (true when a configuration
    // was applied), then the views. The count dialog's next runs the first under its own lock.
    bool TakeInputSelection();
    void ShowInputSelection(bool applied);
    void BuildForm();
    void InitPage();
    void ApplyScaledSizes();
    void ApplyButtonTexts();
    void SetFormTexts();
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
