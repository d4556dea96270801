/*
 * Shows a real-time spectrum as a row of level bars with a frequency axis, in a frameless window
 * that does its own moving, resizing and maximising. UpdateLevelBars copies the levels out of the
 * store and feeds the bars; their levelsMoved signals ask for a frame, and one shared timer lets
 * them all draw together in ShowFrame. The channel list writes analyserChannel in the store, and a
 * new choice also ends follow mode and is announced by outCH_Changed. Language changes refill the
 * lists behind comboGuard, so that the refilling is not taken for a choice. Bar positions decide
 * where the axis labels and the vertical grid lines go, hence they are read again after each
 * layout change.
 */
#include "tools/RTADlg.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "tools/ToolForm.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/NumLabel.h"
#include "widgets/PixmapSlider.h"
#include "widgets/RTA_ProgressBar.h"
#include "widgets/myPushButton.h"
#include "widgets/PixelRects.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTimer>

namespace {

constexpr int ChannelItems = OutputChannelCount;
constexpr int LanguageGuardMs = 800;
constexpr int AxisPlaceDelayMs = 50;
// Whole nanoseconds, rounded down: 60 frames a second would give 16666666.
constexpr qint64 FrameNs = 1000000000 / RTADlg::FramesPerSecond;
// Bars whose centres carry the axis texts: 20, 50, 100, 200, 500 Hz, 1, 2, 5, 10, 20 kHz.
constexpr int AxisBars[RTADlg::AxisCount] = {0, 4, 7, 10, 14, 17, 20, 24, 27, 30};

bool ValidChannel(int ch)
{
    return ch >= 0 && ch < ChannelItems;
}

} // namespace

RTADlg::RTADlg(QWidget *parent) : QWidget(parent)
{
    BuildForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    normalGeometry = geometry();
    // Without tracking, moves arrive only while a button is down, and the edge cursors would not
    // appear on hovering.
    setMouseTracking(true);

    // The index is the band number, so entry 4 is 50 Hz and entry 17 is 1000 Hz, as AxisBars
    // assumes. There are 31 entries, and BandCount must not exceed that, since each bar takes its
    // tooltip from here.
    bandLabels = QStringList{
        QStringLiteral("20Hz"),    QStringLiteral("25Hz"),    QStringLiteral("32Hz"),
        QStringLiteral("40Hz"),    QStringLiteral("50Hz"),    QStringLiteral("63Hz"),
        QStringLiteral("80Hz"),    QStringLiteral("100Hz"),   QStringLiteral("125Hz"),
        QStringLiteral("160Hz"),   QStringLiteral("200Hz"),   QStringLiteral("250Hz"),
        QStringLiteral("315Hz"),   QStringLiteral("400Hz"),   QStringLiteral("500Hz"),
        QStringLiteral("630Hz"),   QStringLiteral("800Hz"),   QStringLiteral("1000Hz"),
        QStringLiteral("1250Hz"),  QStringLiteral("1600Hz"),  QStringLiteral("2000Hz"),
        QStringLiteral("2500Hz"),  QStringLiteral("3150Hz"),  QStringLiteral("4000Hz"),
        QStringLiteral("5000Hz"),  QStringLiteral("6300Hz"),  QStringLiteral("8000Hz"),
        QStringLiteral("10000Hz"), QStringLiteral("12500Hz"), QStringLiteral("16000Hz"),
        QStringLiteral("20000Hz")};
    axisTexts = QStringList{QStringLiteral("20"), QStringLiteral("50"),  QStringLiteral("100"),
                            QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1K"),
                            QStringLiteral("2K"),  QStringLiteral("5K"),  QStringLiteral("10K"),
                            QStringLiteral("20K")};
    setMinimumSize(Scaled(860), Scaled(540));

    // Fills the channel list before its signals are connected, so the filling reaches no slot.
    UpdateTextsAndChannels();
    connect(QComboBox_CH, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RTADlg::On_ComboBox_CH_Changed);
    // A choice the user makes counts even in the quiet time after a language switch, which is
    // there for the change reports of the refilled lists only.
    connect(QComboBox_CH, QOverload<int>::of(&QComboBox::activated), this, &RTADlg::ChooseChannel);
    connect(QCom_LMD, QOverload<int>::of(&QComboBox::activated), this, &RTADlg::ChooseSensitivity);

    QCom_LMD->SetButtonPixmaps(PublicIconPath + QStringLiteral("Dbstep_normal"),
                               PublicIconPath + QStringLiteral("Dbstep_focus"));
    QComboBox_CH->SetButtonPixmaps(OutputIconPath + QStringLiteral("rta_select_normal"),
                                   OutputIconPath + QStringLiteral("rta_select_focus"));
    QSlider_RTADB->SetRange(0, 60);
    QSlider_RTADB->SetHandlePixmaps(OutputIconPath + QStringLiteral("RTA__Thumb"),
                                    OutputIconPath + QStringLiteral("RTA__Thumb"));
    QSlider_RTADB->SetMargins(6, 5, 5, 0);
    QSlider_RTADB->SetValue(RtaLevelOffset, false);
    connect(QSlider_RTADB, &PixmapSlider::valueChanged, this, &RTADlg::SLOT_RTADB);
    QBtn_max_RTA->SetButtonPixmaps(PublicIconPath + QStringLiteral("Main/Main_max_Normal"),
                                   PublicIconPath + QStringLiteral("Main/Main_max_Focus"),
                                   PublicIconPath + QStringLiteral("Main/Main_max_Sel_Normal"),
                                   PublicIconPath + QStringLiteral("Main/Main_max_Sel_Focus"),
                                   QString(), QString());
    QBtn_max_RTA->SetSelected(false, false);

    auto *barLayout = new QHBoxLayout(QWidget_RTABarRect);
    barLayout->setSpacing(Scaled(4));
    barLayout->setContentsMargins(0, 0, 0, 0);
    // Keeps the bars off the lowest 20 units of their area, where the axis texts are placed.
    QWidget_RTABarRect->setContentsMargins(0, 0, 0, Scaled(20));

    for (int k = 0; k < AxisCount; ++k) {
        // A child of the window, not of the bar area, so UpdateFreqText_Postion has to add the
        // area's offset.
        auto *label = new NumLabel(this);
        label->setFixedSize(Scaled(30), Scaled(20));
        label->setText(axisTexts.at(k));
        label->SetTextColor(QStringLiteral("#acb6c6"));
        label->SetFontPointSize(std::max(1, Scaled(8)));
        label->setAlignment(Qt::AlignCenter);
        label->show();
        axisLabels.append(label);
    }
    label_LMD->show();
    QCom_LMD->show();
    label_RTADB->show();
    QSlider_RTADB->show();

    // One frame clock for all bars: a precise timer never fires early, so frames stay at least
    // one screen period apart.
    frameTimer = new QTimer(this);
    // Fires once per request; RequestFrame starts it again when a bar next moves.
    frameTimer->setSingleShot(true);
    frameTimer->setTimerType(Qt::PreciseTimer);
    connect(frameTimer, &QTimer::timeout, this, &RTADlg::ShowFrame);
    for (int i = 0; i < BandCount; ++i) {
        auto *bar = new RTA_ProgressBar(QWidget_RTABarRect);
        bar->setMinimumWidth(Scaled(2));
        bar->setToolTip(bandLabels.at(i));
        bar->SetFramePaced(true);
        connect(bar, &RTA_ProgressBar::levelsMoved, this, &RTADlg::RequestFrame);
        bar->show();
        barLayout->addWidget(bar, 0);
        bars.append(bar);
    }

    SyncChannelCombo();
    // The changed signal is already connected by BuildForm, but ChooseSensitivity returns at once
    // because the index equals RtaSensitivity.
    QCom_LMD->setCurrentIndex(RtaSensitivity);

    ScaleToolForm(this, QSize(1051, 623));

    // setChecked emits no clicked signal, so on_QB_Binding_clicked does not run here.
    QB_Binding->setChecked(RtaFollowsOutput != 0);
    QB_Binding->setFixedSize(Scaled(60), Scaled(22));
    btnMenu_Close->setFixedSize(Scaled(20), Scaled(20));

    QTimer::singleShot(AxisPlaceDelayMs, this, &RTADlg::UpdateFreqText_Postion);
    // The bars get their places only when the bar area is laid out, after the window's own
    // resize: the labels follow then.
    QWidget_RTABarRect->installEventFilter(this);
    // Only these two channels have a partner item that can be switched off, items 9 and 11.
    UpdatePairedChannelItem(8);
    UpdatePairedChannelItem(10);
}

// Creates the widgets and nests two rows above the bar area. The constructor relies on all of them
// existing when this returns, and adds the bars and axis labels itself.
void RTADlg::BuildForm()
{
    setObjectName(QStringLiteral("RTADlg"));
    resize(1051, 623);
    setWindowOpacity(1.0);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    gridLayout->setContentsMargins(9, 3, 9, 9);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    RTA_Title_label = new QLabel(this);
    RTA_Title_label->setObjectName(QStringLiteral("RTA_Title_label"));
    horizontalLayout_2->addWidget(RTA_Title_label);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QBtn_max_RTA = new myPushButton(this);
    QBtn_max_RTA->setObjectName(QStringLiteral("QBtn_max_RTA"));
    QBtn_max_RTA->setFixedSize(20, 20);
    QBtn_max_RTA->setCursor(Qt::PointingHandCursor);
    horizontalLayout_2->addWidget(QBtn_max_RTA);
    btnMenu_Close = new QPushButton(this);
    btnMenu_Close->setObjectName(QStringLiteral("btnMenu_Close"));
    btnMenu_Close->setCursor(Qt::PointingHandCursor);
    btnMenu_Close->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_2->addWidget(btnMenu_Close);
    gridLayout->addLayout(horizontalLayout_2, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 8, 5, 8);
    QB_Binding = new QPushButton(this);
    QB_Binding->setObjectName(QStringLiteral("QB_Binding"));
    QB_Binding->setCheckable(true);
    QB_Binding->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(QB_Binding);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_RTADB = new QLabel(this);
    label_RTADB->setObjectName(QStringLiteral("label_RTADB"));
    horizontalLayout->addWidget(label_RTADB);
    QSlider_RTADB = new PixmapSlider(this);
    QSlider_RTADB->setObjectName(QStringLiteral("QSlider_RTADB"));
    QSlider_RTADB->setMinimumSize(154, 28);
    QSlider_RTADB->setMaximumHeight(28);
    horizontalLayout->addWidget(QSlider_RTADB);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_LMD = new QLabel(this);
    label_LMD->setObjectName(QStringLiteral("label_LMD"));
    horizontalLayout->addWidget(label_LMD);
    QCom_LMD = new ComBoxBtn(this);
    QCom_LMD->setObjectName(QStringLiteral("QCom_LMD"));
    horizontalLayout->addWidget(QCom_LMD);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QComboBox_CH = new ComBoxBtn(this);
    QComboBox_CH->setObjectName(QStringLiteral("QComboBox_CH"));
    horizontalLayout->addWidget(QComboBox_CH);
    gridLayout->addLayout(horizontalLayout, 1, 0);

    QWidget_RTABarRect = new QWidget(this);
    QWidget_RTABarRect->setObjectName(QStringLiteral("QWidget_RTABarRect"));
    gridLayout->addWidget(QWidget_RTABarRect, 2, 0);
    // The other rows have no stretch, so the bar area takes the spare height when the window
    // grows.
    gridLayout->setRowStretch(2, 10);

    SetFormTexts();
    // Has to precede connectSlotsByName: the first item added moves the index from -1 to 0, and
    // on_QCom_LMD_currentIndexChanged would take that for a choice of 0.
    FillSensitivityItems();
    QMetaObject::connectSlotsByName(this);
}

// The title and the binding text set here are replaced by UpdateTextsAndChannels, so that method
// has to run after this one, as it does in the constructor and in RetranslateTexts.
void RTADlg::SetFormTexts()
{
    setWindowTitle(QStringLiteral("RTA"));
    RTA_Title_label->setText(tr(" RTA"));
    QB_Binding->setText(tr("绑定"));
    label_RTADB->setText(tr("信号增益"));
    label_LMD->setText(tr("灵敏度"));
}

// The position of an item is the value kept in RtaSensitivity and given to the bars: 0, 1 or 2.
// Clearing loses the selection, so a caller has to select the index again afterwards.
void RTADlg::FillSensitivityItems()
{
    QCom_LMD->clear();
    QCom_LMD->addItem(tr("高"));
    QCom_LMD->addItem(tr("中"));
    QCom_LMD->addItem(tr("低"));
}

void RTADlg::UpdateTextsAndChannels()
{
    QB_Binding->setText(RtaFollowsOutput ? tr("跟随") : tr("固定"));
    RTA_Title_label->setText(QStringLiteral("Real Time Analyzer(RTA)"));
    const QString groove = OutputIconPath
                           + (LanguageId == LanguageChinese ? QStringLiteral("CH_Slider_SL")
                                                            : QStringLiteral("EN_Slider_SL"));
    QSlider_RTADB->SetGroovePixmaps(groove, groove);
    // Clearing and refilling drives the index to -1 and then 0. Once the slot is connected, only
    // comboGuard keeps that 0 from being stored as the chosen channel; the sync below then selects
    // the stored one again.
    QComboBox_CH->clear();
    for (int ch = 0; ch < ChannelItems; ++ch)
        QComboBox_CH->addItem(tr("CH-") + QString::number(ch + 1));
    SyncChannelCombo();
}

// The offset lifts the level above LevelBase: a level equal to the base with offset 12 gives 12,
// one 20 below the base gives -8.
int RTADlg::BarValueFor(int level, int offset)
{
    return level + offset - LevelBase;
}

void RTADlg::UpdateLevelBars()
{
    int levels[BandCount];
    int offset = 0;
    {
        // Levels and offset are copied under one guard, which is released before any bar is
        // touched.
        StoreGuard guard;
        std::copy(LampLevels, LampLevels + BandCount, levels);
        offset = RtaLevelOffset;
    }
    for (int i = 0; i < BandCount; ++i) {
        const int v = BarValueFor(levels[i], offset);
        // A result of 0 or less is not passed on; that bar simply gets no new value in this round.
        if (v > 0)
            bars[i]->SetValue(v);
    }
}

void RTADlg::RequestFrame()
{
    // The first bar that moves books the frame and the other bars share it, so a whole set of
    // levels costs one frame.
    if (frameTimer->isActive())
        return;
    // The rest of the period since the last frame; a move after a quiet spell is shown as soon
    // as the reply that brought it has fed every bar.
    const qint64 waitNs = lastFrame.isValid() ? FrameNs - lastFrame.nsecsElapsed() : 0;
    // Rounded up to whole milliseconds: 5200000 ns becomes 6 ms, where cutting off would give 5
    // and show the frame too early.
    frameTimer->start(waitNs > 0 ? int((waitNs + 999999) / 1000000) : 0);
}

void RTADlg::ShowFrame()
{
    // Restarted before drawing, so the drawing time counts as part of the period. The single-shot
    // timer is idle by now, and a move reported during the loop can book the next frame.
    lastFrame.start();
    for (RTA_ProgressBar *bar : qAsConst(bars))
        bar->ShowMoves();
}

void RTADlg::ApplySensitivity()
{
    for (RTA_ProgressBar *bar : qAsConst(bars))
        bar->SetHoldType(RtaSensitivity);
}

void RTADlg::SyncChannelCombo()
{
    int ch = 0;
    {
        // The guard covers the read only. Selecting the item below can run ChooseChannel, which
        // takes a guard itself and returns because the channel is unchanged.
        StoreGuard guard;
        ch = EditSystem.SysBlock6.analyserChannel;
    }
    // A byte the list has no entry for (a damaged device or file) selects nothing.
    QComboBox_CH->setCurrentIndex(ValidChannel(ch) ? ch : -1);
}

// Item ch + 1 can be picked only while channel ch is not in BTL mode: for ch 8 that is item 9,
// shown as CH-10. Other channels, or a list with a different kind of model, are ignored.
void RTADlg::UpdatePairedChannelItem(int ch)
{
    auto *model = qobject_cast<QStandardItemModel *>(QComboBox_CH->model());
    if (!model || (ch != 8 && ch != 10))
        return;
    if (QStandardItem *item = model->item(ch + 1))
        item->setEnabled(!IsBtlMode(ch));
}

void RTADlg::RetranslateTexts()
{
    // Set before the lists are touched. The timer has this window as its context, so it does not
    // fire into a destroyed one.
    comboGuard = true;
    QTimer::singleShot(LanguageGuardMs, this, [this] { comboGuard = false; });
    SetFormTexts();
    FillSensitivityItems();
    UpdateTextsAndChannels();
    // Refilling left the first item selected; this brings back the value in use.
    QCom_LMD->setCurrentIndex(RtaSensitivity);
    // The refilled items are all enabled again, so the BTL state has to be applied anew.
    UpdatePairedChannelItem(8);
    UpdatePairedChannelItem(10);
}

void RTADlg::on_QB_Binding_clicked()
{
    // clicked arrives after the button has toggled, so isChecked() is already the new state.
    RtaFollowsOutput = QB_Binding->isChecked() ? 1 : 0;
    QB_Binding->setText(RtaFollowsOutput ? tr("跟随") : tr("固定"));
}

void RTADlg::on_QBtn_max_RTA_clicked()
{
    ToggleMaximised();
}

void RTADlg::on_btnMenu_Close_clicked()
{
    // Only reports the wish to close; the window does not hide itself here.
    emit closeRTA();
}

void RTADlg::on_QCom_LMD_currentIndexChanged(int index)
{
    if (!comboGuard)
        ChooseSensitivity(index);
}

// A user's pick can arrive twice, through the changed and the activated signal; the second finds
// the index equal and stops. The -1 of an emptied list is turned away too.
void RTADlg::ChooseSensitivity(int index)
{
    if (index == RtaSensitivity || index < 0 || index > 2)
        return;
    RtaSensitivity = index;
    ApplySensitivity();
}

// Handles index changes from any source and is therefore silenced by comboGuard, unlike the
// activated signal, which goes straight to ChooseChannel.
void RTADlg::On_ComboBox_CH_Changed(int mRoute)
{
    if (!comboGuard)
        ChooseChannel(mRoute);
}

void RTADlg::ChooseChannel(int mRoute)
{
    if (!ValidChannel(mRoute))
        return;
    {
        StoreGuard guard;
        // Picking the channel already in use changes nothing, so follow mode stays on in that
        // case.
        if (mRoute == EditSystem.SysBlock6.analyserChannel)
            return;
        RtaFollowsOutput = 0;
        EditSystem.SysBlock6.analyserChannel = uint8_t(mRoute);
    }
    // Widgets and the signal come after the guard's scope, so a receiver of outCH_Changed can take
    // the store itself. setChecked does not run the clicked slot, hence the text is set by hand.
    QB_Binding->setChecked(false);
    QB_Binding->setText(tr("固定"));
    emit outCH_Changed(mRoute);
}

void RTADlg::SLOT_RTADB(int v)
{
    // Nothing is redrawn here; the next UpdateLevelBars adds the new offset.
    RtaLevelOffset = v;
}

void RTADlg::UpdateFreqText_Postion()
{
    // A resize can arrive before the constructor has filled both lists.
    if (bars.size() < BandCount || axisLabels.size() < AxisCount)
        return;
    const float s = UiScale;
    const int left = QWidget_RTABarRect->x();
    for (int k = 0; k < AxisCount; ++k) {
        const QRect r = bars[AxisBars[k]]->geometry();
        // Relative to the bar area: a bar from 40 to 49 gives 44. With the area at x 9 and a label
        // 30 wide, the label goes to 9 + 44 - 15 = 38.
        axisX[k] = (r.left() + r.right()) / 2;
        // The labels belong to the window: centred under their bar.
        NumLabel *label = axisLabels[k];
        label->move(left + axisX[k] - label->width() / 2, height() - int(27.0f * s));
    }
    // The vertical grid lines are painted from axisX, so they have to follow the labels.
    update();
}

// ---------------------------------------------------------------- the frame

RTADlg::Edge RTADlg::EdgeAt(const QPoint &tl, const QPoint &br, const QPoint &g, float scale)
{
    // At scale 1 with the bottom right at (500, 400), the point (496, 397) hits the corner and
    // (499, 200) the right edge. The corner is tested first because its square overlaps the right
    // and bottom strips. The other corners have no case of their own, and left wins over top.
    const double corner = 6.0 * double(scale);
    const double side = 2.0 * double(scale);
    const int x = g.x();
    const int y = g.y();
    if (br.x() - corner <= x && x <= br.x() && br.y() - corner <= y && y <= br.y())
        return EdgeBottomRight;
    if (tl.x() <= x && x <= tl.x() + side)
        return EdgeLeft;
    if (br.x() - side <= x && x <= br.x())
        return EdgeRight;
    if (tl.y() <= y && y <= tl.y() + side)
        return EdgeTop;
    if (br.y() - side <= y && y <= br.y())
        return EdgeBottom;
    return EdgeNone;
}

void RTADlg::UpdateEdge(const QPoint &global)
{
    // Global coordinates, like the point passed in.
    const QRect g = frameGeometry();
    edge = EdgeAt(g.topLeft(), g.bottomRight(), global, UiScale);
    switch (edge) {
    case EdgeBottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case EdgeLeft:
    case EdgeRight: setCursor(Qt::SizeHorCursor); break;
    case EdgeTop:
    case EdgeBottom: setCursor(Qt::SizeVerCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

bool RTADlg::InSlider(const QPoint &local) const
{
    // The slider's rectangle in window coordinates; presses and double clicks inside it must not
    // start a drag, a resize or a maximise.
    const QRect r(QSlider_RTADB->mapTo(this, QPoint(0, 0)), QSlider_RTADB->size());
    return r.contains(local);
}

void RTADlg::mousePressEvent(QMouseEvent *event)
{
    const QPoint local = event->pos();
    if (InSlider(local))
        return;
    if (event->button() == Qt::LeftButton) {
        const double s = double(UiScale);
        const int x = local.x();
        const int y = local.y();
        // The title strip, without the outer 2 units that serve for resizing. Should a press set
        // both flags, mouseMoveEvent looks at resizing first.
        if (2.0 * s < y && y < 30.0 * s && 2.0 * s < x && x < width() - 2.0 * s) {
            dragMaximiseCount = 0;
            dragging = true;
            pressWindowPos = pos();
            pressGlobal = event->globalPos();
            const QScreen *screen = QGuiApplication::primaryScreen();
            const int avail = screen ? screen->availableGeometry().width() : 0;
            // Keeps the pointer at the same fraction of the width if the drag restores a maximised
            // window: pressed at 960 of 1920 with a minimum width of 860, the offset is 430.
            restoreOffsetX = avail > 0 ? int(double(minimumWidth()) * (double(pressGlobal.x()) / avail)) : 0;
            event->accept();
        }
        if (!maximised) {
            UpdateEdge(event->globalPos());
            if (edge != EdgeNone)
                resizing = true;
        }
    }
    QWidget::mousePressEvent(event);
}

void RTADlg::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint g = event->globalPos();
    // The edge stays as chosen while resizing, even if the pointer runs ahead of the window.
    if (!maximised && !resizing)
        UpdateEdge(g);
    if (resizing && !maximised && edge != EdgeNone) {
        QRect r = frameGeometry();
        // Top and left test the minimum first, because setGeometry would enforce the minimum size
        // from the top-left corner and so push the window along. For right and bottom that same
        // rule just stops the shrinking.
        if (edge == EdgeTop && r.bottom() - g.y() > minimumHeight())
            r.setTop(g.y());
        if (edge == EdgeLeft && r.right() - g.x() > minimumWidth())
            r.setLeft(g.x());
        if (edge == EdgeRight || edge == EdgeBottomRight)
            r.setRight(g.x() - 1);
        if (edge == EdgeBottom || edge == EdgeBottomRight)
            r.setBottom(g.y() - 1);
        setGeometry(r);
        return;
    }
    if (dragging && dragMaximiseCount == 0) {
        if ((event->buttons() & Qt::LeftButton) && maximised) {
            // Dragging a maximised window returns it to its minimum size under the pointer: with
            // the press at 960 and an offset of 430 its left side lands on 530.
            resize(minimumSize());
            move(pressGlobal.x() - restoreOffsetX, pressGlobal.y() - 2);
            maximised = false;
            // Later moves are measured from this position, not from that of the maximised window.
            pressWindowPos = pos();
            QBtn_max_RTA->SetSelected(false, false);
        } else {
            move(pressWindowPos + (g - pressGlobal));
        }
        // Touching the top of the screen maximises. The count then blocks the rest of this drag
        // until the next press resets it, or the next move would restore the window again.
        if (g.y() <= 3 && dragMaximiseCount == 0) {
            ToggleMaximised();
            dragMaximiseCount = 1;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void RTADlg::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    resizing = false;
    if (edge != EdgeNone)
        setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}

void RTADlg::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint local = event->pos();
    if (InSlider(local))
        return;
    const double s = double(UiScale);
    // The strip is 40 units high here, against 30 for dragging.
    if (2.0 * s < local.y() && local.y() < 40.0 * s)
        ToggleMaximised();
    QWidget::mouseDoubleClickEvent(event);
}

void RTADlg::ToggleMaximised()
{
    if (!maximised) {
        // Saved before the geometry changes, so the second toggle can return to it. The state
        // lives in the maximised flag, and the window is only resized to the available screen
        // area.
        normalGeometry = geometry();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
    } else {
        setGeometry(normalGeometry);
    }
    maximised = !maximised;
    QBtn_max_RTA->SetSelected(maximised, false);
}

void RTADlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const float s = UiScale;
    const int strip = int(30.0f * s);
    QPainter p(this);
    pixelrects::FramedRect(p, QRect(0, 0, width() - 1, height() - 1), QColor(QStringLiteral("#4b5864")),
                           QColor(QStringLiteral("#12171b")));
    // Starts below the title strip and inside the one-pixel frame, so both keep the colours
    // painted above.
    p.fillRect(QRect(1, strip, width() - 2, height() - 2 - strip), QColor(QStringLiteral("#171d23")));

    const QRect area = QWidget_RTABarRect->geometry();
    const int top = area.top() - 1;
    const int bottom = area.bottom() - int(19.0f * s);
    // There is no room for a grid while the area is too low.
    if (bottom <= top)
        return;
    const QColor grid(QStringLiteral("#2b415a"));
    pixelrects::Frame(p, QRect(QPoint(area.left(), top), QPoint(area.right(), bottom)), grid);
    // Seven lines make eight rows. From 100 to 500 the step is 401 / 8 = 50, giving lines at 150
    // to 450; any remainder falls to the last row.
    const int step = (bottom - top + 1) / 8;
    for (int j = 1; j <= 7; ++j)
        pixelrects::HLine(p, area.left(), area.right(), top + j * step, grid);
    for (int k = 0; k + 1 < AxisCount; ++k) {
        // Halfway between neighbouring axis texts: 40 and 100 give 70, counted from the left of
        // the bar area.
        const int x = area.left() + (axisX[k] + axisX[k + 1]) / 2;
        pixelrects::VLine(p, x, top, bottom, grid);
    }
}

bool RTADlg::eventFilter(QObject *watched, QEvent *event)
{
    // A filter sees the event before the widget does, when the bars still have their old places.
    // The zero timer postpones the reading until the layout has run.
    if (watched == QWidget_RTABarRect && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &RTADlg::UpdateFreqText_Postion);
    return QWidget::eventFilter(watched, event);
}

void RTADlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The labels hang from the bottom of the window, so a change of height alone moves them too.
    UpdateFreqText_Postion();
}

void RTADlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing by the system sends the same signal as the close button.
    emit closeRTA();
}
