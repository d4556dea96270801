#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

class ComBoxBtn;
class NumLabel;
class PixmapSlider;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class RTA_ProgressBar;
class myPushButton;

// The real-time analyser: a frameless top-level window of its own, created by the main window.
// It shows the processor's 31 band levels as bars with peak hold, chooses the output channel the
// processor analyses (SysBlock6 byte 3), shifts the levels with a gain slider and can follow the
// output selected on the output EQ page. Meter replies come faster than a screen shows them:
// every reply feeds the bars, and their moves are painted at most at the screen's rate.
class RTADlg : public QWidget
{
    Q_OBJECT

public:
    enum Edge : int { EdgeTop, EdgeBottom, EdgeLeft, EdgeRight, EdgeBottomRight, EdgeNone };

    static constexpr int BandCount = 31;
    static constexpr int AxisCount = 10;
    static constexpr int LevelBase = 87;   // a device level of offset + 88 shows as 1
    static constexpr int FramesPerSecond = 60;

    explicit RTADlg(QWidget *parent = nullptr);

    void UpdateLevelBars();
    void ApplySensitivity();
    void SyncChannelCombo();
    // ch is 8 or 10: the partner entry ch + 1 is disabled while the pair is bridged.
    void UpdatePairedChannelItem(int ch);
    void RetranslateTexts();

    // The bar value a device level gives with a slider offset; 0 or less leaves the bar alone.
    static int BarValueFor(int level, int offset);
    // The edge of a window frame (global top-left and bottom-right pixel) under a global point.
    static Edge EdgeAt(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &global, float scale);

    RTA_ProgressBar *Bar(int band) const { return bars.value(band); }
    NumLabel *AxisLabel(int k) const { return axisLabels.value(k); }
    int AxisX(int k) const { return axisX[k]; }
    bool IsMaximised() const { return maximised; }
    bool IsDragging() const { return dragging; }
    bool IsResizing() const { return resizing; }
    bool IsComboGuarded() const { return comboGuard; }
    Edge CurrentEdge() const { return edge; }

    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *RTA_Title_label = nullptr;
    myPushButton *QBtn_max_RTA = nullptr;
    QPushButton *btnMenu_Close = nullptr;
    QPushButton *QB_Binding = nullptr;
    QLabel *label_RTADB = nullptr;
    PixmapSlider *QSlider_RTADB = nullptr;
    QLabel *label_LMD = nullptr;
    ComBoxBtn *QCom_LMD = nullptr;
    ComBoxBtn *QComboBox_CH = nullptr;
    QWidget *QWidget_RTABarRect = nullptr;

signals:
    void closeRTA();
    void outCH_Changed(int ch);

public slots:
    void on_QB_Binding_clicked();
    void on_QBtn_max_RTA_clicked();
    void on_btnMenu_Close_clicked();
    void on_QCom_LMD_currentIndexChanged(int index);
    void On_ComboBox_CH_Changed(int mRoute);
    void SLOT_RTADB(int v);
    void UpdateFreqText_Postion();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void SetFormTexts();
    void FillSensitivityItems();
    void UpdateTextsAndChannels();
    void ToggleMaximised();
    bool InSlider(const QPoint &local) const;
    void UpdateEdge(const QPoint &global);
    void RequestFrame();
    void ShowFrame();
    // The analyser channel and the sensitivity as chosen; the same choice again does nothing.
    void ChooseChannel(int mRoute);
    void ChooseSensitivity(int index);

    bool maximised = false;
    bool dragging = false;
    bool resizing = false;
    bool comboGuard = false;
    QStringList bandLabels;
    QStringList axisTexts;
    QVector<NumLabel *> axisLabels;
    QVector<RTA_ProgressBar *> bars;
    QPoint pressGlobal;
    QPoint pressWindowPos;
    QRect normalGeometry;
    Edge edge = EdgeNone;
    int dragMaximiseCount = 0;
    int restoreOffsetX = 0;
    int axisX[AxisCount] = {};
    QTimer *frameTimer = nullptr;
    QElapsedTimer lastFrame;
};
