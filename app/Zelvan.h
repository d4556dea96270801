#pragma once

#include "link/HID_UsbTool.h"
#include "pages/common/PageServices.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

class DataCommunication;
class DelayForm;
class EQForm;
class EncryPwd_Dlg;
class HomeForm;
class InputEQForm;
class LoadDisplayDlg;
class MixerForm;
class NumSpin;
class QAction;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWheelEvent;
class RTADlg;
class SignalGenDlg;
class UpgradeProcessDlg;
class ZelvanForm;

// Where a point lies on the frame of the window; the numbers are the ones the resize code uses.
enum EdgeRegion : int {
    EdgeTop = 0,
    EdgeBottom = 1,
    EdgeLeft = 2,
    EdgeRight = 3,
    EdgeBottomRight = 6,
    EdgeNone = 8,
};

// The keyboard focus list of the current page: the spin boxes in order, and the indexes of the
// block of EQ band spin boxes (three per band) on the two EQ pages.
struct FocusIndexes {
    int F = 0; // first band spin box
    int E = 0; // end of the band block
    int A = 0; // second and third spin box of the first band
    int B = 0;
    int C = 0; // first and second spin box of the last band
    int D = 0;
};

// The program's main window: a frameless window with a title row, the navigation bar and the
// five-page stack. It is the application's event filter, drives the device link and offers the
// pages their shared services.
class Zelvan : public QDialog, public PageServices
{
    Q_OBJECT

public:
    explicit Zelvan(QWidget *parent = nullptr);
    ~Zelvan() override;

    // The window MainWindowInstance points to, for the shell's own parts; null while none exists.
    static Zelvan *Instance();

    // ---- frame ----
    // Region of the frame (TL..BR, global) under a global point, in rule order.
    static int EdgeRegionAt(const QRect &frame, const QPoint &globalPos, float scale);
    // Whether a local y lies in the title band, which drags and maximises the window.
    static bool InTitleBand(int localY, float scale);
    // Sets the edge region and the cursor; true when an edge was hit.
    bool HitTestEdge(const QPoint &globalPos);
    int EdgeRegionValue() const { return m_edgeRegion; }
    bool IsMaximised() const { return m_maximised; }
    bool IsDragging() const { return m_dragging; }
    bool IsResizing() const { return m_resizing; }
    int CurrentPage() const { return m_currentPage; }
    QRect NormalGeometry() const { return m_normalGeometry; }

    // ---- start settings ----
    void ReadStartSettings();
    // Sets option byte d for each digit d (0..5) of the text; other digits and non-digits
    // (which count as 0) never clear anything.
    static void ApplyLinkOptionText(const QString &text, bool (&options)[6]);

    // ---- page services ----
    void ShowCopyPasteMenu(int kind, int channel, const QPoint &globalPos) override;
    void UpdateFocusList() override;
    void RefreshAllPages(bool quick) override;
    void RetranslateAll();
    void UpdateLockView();
    void RefreshAfterFactoryReset();
    void RefreshBridgeViews() override;
    void RefreshMainGain() override;
    void SyncAnalyserChoice() override;
    void RefreshAfterPaste(int kind, int ch);
    void CopyCurrentChannel();
    void PasteCurrentChannel();
    // `target`: the widget the key is for; null: the focus widget.
    bool HandleKeyPress(QKeyEvent *event, QWidget *target = nullptr);
    bool HandleWheel(QWheelEvent *event);
    // The wheel rules with the direction of the turn; true when a rule took it.
    bool StepByWheel(bool up);
    // Keyboard moves in a list of spin boxes; the band block only applies to the main list.
    bool FocusListKey(const QList<NumSpin *> &list, QKeyEvent *event, bool mainList);
    // The entry that Left (forward false) or Right (forward true) moves to from entry i.
    static int FocusMoveTarget(int i, int count, bool forward, const FocusIndexes &idx,
                               bool inBandBlock);
    const QList<NumSpin *> &FocusList() const { return m_focusList; }
    const FocusIndexes &FocusListIndexes() const { return m_focusIndexes; }
    bool InputCopied() const { return m_inputCopied; }
    bool OutputCopied() const { return m_outputCopied; }

    // ---- device link services ----
    void ConnectDevice(bool silent);
    // Links again `nominalMs` (time-scaled) from now unless linked by then or the user has
    // unlinked by hand meanwhile (after an upgrade and a factory reset).
    void RelinkLater(int nominalMs);
    void StartDataLink();
    void StopDataThread();
    void HoldStatusSync(int msec) override;
    void MarkPresetCustom() override;
    void SetInputSource(int source);
    // The protocol engine of the current link or upgrade, null while unlinked.
    DataCommunication *Engine() const;

    // ---- members the pages, menus and tests reach ----
    ZelvanForm *Form() const { return ui; }
    HomeForm *Home() const { return m_homePage; }
    InputEQForm *InputEq() const { return m_inputEqPage; }
    EQForm *OutputEq() const { return m_eqPage; }
    DelayForm *Delay() const { return m_delayPage; }
    MixerForm *Mixer() const override { return m_mixerPage; }
    RTADlg *Analyser() const { return m_rtaDlg; }
    SignalGenDlg *SignalGen() const { return m_signalGenDlg; }
    LoadDisplayDlg *LoadingOverlay() const { return m_loadDlg; }
    QLabel *LockOverlay() const { return m_lockOverlay; }
    const QList<QPushButton *> &PageButtons() const { return m_pageButtons; }

public slots:
    void SLOT_Show_CurEffName() override;
    void SLOT_USB_UnLink(bool mShowDlg) override;
    void SLOT_USB_UnLink();
    void SLOT_CHMute_Clicked(int mRoute, int mType) override;
    void SLOT_CHMute_Clicked(int mRoute);
    void OpenUpdateHex_Usb_Connect();
    void SLOT_AutoConnectUSB();
    void SLOT_LinkUSB_Func(bool mFlag);
    void SLOT_PresetFile_Func(bool mFlag);
    void SLOT_showProcessBar();
    void SLOT_ReDataOver();
    void SLOT_ReLampDataOver();
    void on_btnMenu_Min_clicked();
    void on_btnMenu_Close_clicked();
    void SLOT_CloseWindows();
    void SLOT_UpData_ReOpenUSB();
    void SLOT_Close_UpdateHex_Func();
    void SLOT_SetHexPersent(int mPos);
    void SLOT_SetHexProcess(QString str);
    void Show_UpgradeProcess_Dlg();
    void on_btnMenu_Max_clicked();
    void on_QBtn_Encry_clicked();
    void Slot_MainGui_switch();
    void Slot_Close_RTA_Dlg();
    void on_QBtn_RTA_gui_clicked();
    void SLOT_Show_SignalGenDlg();
    void SLOT_CloseSignalGenDlg();
    void SLOT_CopyPaste_Triggered(QAction *mAct);

private slots:
    // Arrival and removal of HID interfaces, from the HID layer's notifier.
    void OnHidDeviceArrived(const QString &path);
    void OnHidDeviceRemoved(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The window closes only through its close button and the fade-out, never on Escape.
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Backtab pass over the pages under the lock cover.
    bool focusNextPrevChild(bool next) override;

private:
    void InitWindow();
    void ApplyUiScale();
    void ShowPage(int index);
    void ToggleMaximised();
    void BuildNameTables();
    void PlaceLockOverlay();
    // While the data is locked, the four pages but the home page are under the lock cover: no
    // key, wheel turn or shortcut reaches them and they take no keyboard focus.
    bool IsUnderLockCover(const QObject *object) const;
    // The lock cover lies over the page shown.
    bool CurrentPageCovered() const;
    // The widget Tab (next) or Backtab gives the focus to, passing over covered widgets.
    QWidget *NextFocusPastCover(bool next);
    // Moves the focus out of a covered page and closes a popup opened from one.
    void KeepFocusOffCover();
    void ShowToolWindow(QWidget *window);
    void ApplyTitleButtonSizes();
    void SelectOutputFromAnalyser(int ch);
    // Creates the engine of a new link; the signals of older links are dropped from here on.
    DataCommunication *CreateEngine();
    bool IsCurrentLink(quint64 link) const;
    // Stops the worker and waits (bounded) until it and every worker stopped before have ended,
    // then deletes their engines.
    void FinishDataThread();

    // Members in the order the window keeps them.
    MixerForm *m_mixerPage = nullptr;
    QWidget *m_pageStack = nullptr;
    HomeForm *m_homePage = nullptr;
    EQForm *m_eqPage = nullptr;
    InputEQForm *m_inputEqPage = nullptr;
    DelayForm *m_delayPage = nullptr;
    RTADlg *m_rtaDlg = nullptr;
    SignalGenDlg *m_signalGenDlg = nullptr;
    ZelvanForm *ui = nullptr;
    HID_UsbTool m_hid;
    QPointer<DataCommunication> m_engine;
    QList<QPointer<DataCommunication>> m_stoppedEngines; // stopped, their worker not yet ended
    LoadDisplayDlg *m_loadDlg = nullptr;
    UpgradeProcessDlg *m_upgradeDlg = nullptr;
    EncryPwd_Dlg *m_lockDlg = nullptr;
    QLabel *m_lockOverlay = nullptr;
    QList<QPushButton *> m_pageButtons;
    FocusIndexes m_focusIndexes;
    QList<NumSpin *> m_focusList;
    QPoint m_pressPoint;
    QPoint m_positionAtPress;
    QRect m_normalGeometry;
    bool m_dragging = false;
    bool m_resizing = false;
    bool m_maximised = false;
    int m_grabOffset = 0;
    int m_dragCounter = 0;
    int m_currentPage = 0;
    int m_edgeRegion = EdgeNone;
    bool m_inputCopied = false;
    bool m_outputCopied = false;
    quint64 m_linkNumber = 0;      // counts links and unlinks
    quint64 m_manualUnlinks = 0;   // counts unlinks by hand; an automatic relink due before one is dropped
    bool m_overlayRunning = false; // the loading overlay's modal run is in progress
    bool m_closing = false;        // the window is closing: no new link
};
