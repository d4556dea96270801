/*
 * Runs the frameless main window: it builds and scales the five pages, switches between them, and
 * does its own moving, resizing and maximising. The constructor creates the widgets and calls
 * InitWindow, which reads settings, connects signals, adds the pages and scales everything last. A
 * click on a page button goes through Slot_MainGui_switch to ShowPage. The mouse handlers share
 * the drag, resize and edge state, which a press sets, a move uses and a release ends. Closing
 * fades the window out, stops the data thread, closes the device and leaves the event loop.
 */
#include "app/Zelvan.h"

#include "app/ChannelNames.h"
#include "app/LanguageSwitcher.h"
#include "app/LoadDisplayDlg.h"
#include "app/MainGain_Dlg.h"
#include "app/OptionsMenuBtn.h"
#include "app/PresetFileBtn.h"
#include "app/ProgramStart.h"
#include "app/USBTempForm.h"
#include "app/ZelvanForm.h"
#include "link/DataCommunication.h"
#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "pages/input/HomeForm.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "platform/HidBackend.h"
#include "tools/RTADlg.h"
#include "tools/SignalGenDlg.h"
#include "tools/UpgradeProcessDlg.h"
#include "widgets/PaintMemo.h"
#include "widgets/myPushButton.h"

#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Cuts the fraction off instead of rounding: 36 at scale 1.2 is 43.2 and gives 43.
int Scaled(int v, float s)
{
    return int(float(v) * s);
}

// Without a primary screen the rectangle is empty, so callers that divide by its width must test
// for zero.
QRect AvailableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

// The order matters: connectSlotsByName finds only children that setupUi has already made and
// named, and RefreshAllPages comes after InitWindow because that is where the pages are created.
Zelvan::Zelvan(QWidget *parent) : QDialog(parent, Qt::WindowFlags()), ui(new ZelvanForm)
{
    InstallPaintMemos();
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    InitWindow();
    RefreshAllPages(false);
}

Zelvan::~Zelvan()
{
    m_closing = true;
    // The data thread ends before the device is closed and before the dialogs and the ui object
    // are deleted.
    FinishDataThread();
    if (CommEnabled)
        m_hid.CloseUsb();
    // The tool windows have no parent; they must not outlive the window they call back.
    delete m_rtaDlg;
    delete m_signalGenDlg;
    delete m_loadDlg;
    delete ui;
    // The pointer is cleared only if it still names this window, so that another instance that has
    // set it since stays reachable.
    if (MainWindowInstance == this)
        MainWindowInstance = nullptr;
}

Zelvan *Zelvan::Instance()
{
    // Only the window sets the pointer, so what it points to is a Zelvan.
    return static_cast<Zelvan *>(MainWindowInstance);
}

void Zelvan::InitWindow()
{
    m_hid.ClearUsbPath();
    ReadStartSettings();
    BuildNameTables();
    connect(SetLanguage::Instance(), &SetLanguage::LanguageChaned, this, &Zelvan::RetranslateAll);
    ui->QB_Option_Menu->UpdateLanguageActions();

    // Without a system frame there is no title bar or border to grab, which is why the mouse
    // handlers below move and resize the window themselves.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setWindowTitle(ProductName);
    setMouseTracking(true);

    m_normalGeometry = geometry();
    m_inputCopied = m_outputCopied = false;
    m_maximised = m_dragging = m_resizing = false;
    m_dragCounter = 0;
    m_currentPage = 0;
    m_edgeRegion = EdgeNone;

    // Set before the pages are built, so Instance() already answers while their constructors run.
    MainWindowInstance = this;
    platform::DeviceNotifier &notifier = m_hid.RegisterUsbNotify();
    connect(&notifier, &platform::DeviceNotifier::deviceArrived, this, &Zelvan::OnHidDeviceArrived);
    connect(&notifier, &platform::DeviceNotifier::deviceRemoved, this, &Zelvan::OnHidDeviceRemoved);

    ui->QB_File_Menu->EnableDeviceActions(false);
    connect(ui->QB_File_Menu, &PresetFileBtn::updateEffName, this, &Zelvan::SLOT_Show_CurEffName);
    connect(ui->QB_Option_Menu, &OptionsMenuBtn::showSignalGen_Dlg, this, &Zelvan::SLOT_Show_SignalGenDlg);
    // Queued, so the slot runs from the event loop after the menu's emit has returned, not inside
    // it.
    connect(ui->QB_Option_Menu, &OptionsMenuBtn::showUpdateProcess, this, &Zelvan::Show_UpgradeProcess_Dlg,
            Qt::QueuedConnection);

    // The position in this list is the page number: it has to match the order of the addTab calls
    // below and the cases in ShowPage.
    m_pageButtons = {ui->QBtn_home_gui, ui->QBtn_inputeq_gui, ui->QBtn_eq_gui, ui->QBtn_delay_gui,
                     ui->QBtn_mixer_gui};
    for (QPushButton *button : qAsConst(m_pageButtons)) {
        // A dialog's auto-default buttons look through all of its thousands of buttons whenever
        // one takes or loses the focus; the page buttons are clicked all the time.
        button->setAutoDefault(false);
        button->setFixedSize(Scaled(70, UiScale), Scaled(24, UiScale));
        connect(button, &QPushButton::clicked, this, &Zelvan::Slot_MainGui_switch);
    }

    ui->btnMenu_Max->SetButtonPixmaps(PublicIconPath + QStringLiteral("Main/Main_max_Normal"),
                                      PublicIconPath + QStringLiteral("Main/Main_max_Focus"),
                                      PublicIconPath + QStringLiteral("Main/Main_max_Sel_Normal"),
                                      PublicIconPath + QStringLiteral("Main/Main_max_Sel_Focus"), QString(),
                                      QString());
    ui->btnMenu_Max->setToolTip(tr("最大化"));
    // The page buttons replace the tab bar; the tab texts "1" to "5" are not seen.
    ui->mainTabWidget->tabBar()->hide();

    // The pages are built straight into the tab widget's stack: a page built on its own and
    // moved there afterwards has the style of each of its thousand widgets worked out again.
    QWidget *stack = ui->mainTabWidget->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    m_pageStack = stack;
    m_homePage = new HomeForm(stack);
    ui->mainTabWidget->addTab(m_homePage, QStringLiteral("1"));
    ui->mainTabWidget->setCurrentIndex(0);
    m_inputEqPage = new InputEQForm(stack);
    ui->mainTabWidget->addTab(m_inputEqPage, QStringLiteral("2"));
    m_eqPage = new EQForm(stack);
    ui->mainTabWidget->addTab(m_eqPage, QStringLiteral("3"));
    m_delayPage = new DelayForm(stack);
    ui->mainTabWidget->addTab(m_delayPage, QStringLiteral("4"));
    m_mixerPage = new MixerForm(stack);
    ui->mainTabWidget->addTab(m_mixerPage, QStringLiteral("5"));

    connect(ui->QTemp_widget, &USBTempForm::usbClick, this, &Zelvan::SLOT_LinkUSB_Func);

    m_lockOverlay = new QLabel(this);
    m_lockOverlay->setObjectName(QStringLiteral("LabelEncryDlg"));
    m_lockOverlay->setText(tr("数据已加密"));
    m_lockOverlay->setAlignment(Qt::AlignCenter);
    m_lockOverlay->raise();
    m_lockOverlay->hide();

    m_loadDlg = new LoadDisplayDlg(nullptr);
    m_loadDlg->hide();

    // Has to come after all child widgets are made, since it scales those it finds at this moment.
    // The load dialog has no parent and is not among them.
    ApplyUiScale();
    UpdateFocusList();
}

void Zelvan::BuildNameTables()
{
    BuildSpeakerTypeNames();
    BuildInputChannelNames();
}

// Scales the design layout to UiScale. The loop multiplies the sizes and positions the widgets
// have now, so a second call would scale them twice. The fixed sizes set after it are worked out
// from design numbers and do not build up in that way.
void Zelvan::ApplyUiScale()
{
    const float s = UiScale;
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        w->resize(Scaled(w->width(), s), Scaled(w->height(), s));
        w->move(Scaled(w->x(), s), Scaled(w->y(), s));
    }

    ApplyTitleButtonSizes();
    ui->QLabel_CurEffName->setFixedSize(Scaled(250, s), Scaled(20, s));
    for (QPushButton *b : {ui->btnMenu_Min, static_cast<QPushButton *>(ui->btnMenu_Max), ui->btnMenu_Close})
        b->setFixedSize(Scaled(20, s), Scaled(20, s));
    ui->QMain_nav_Widget->setFixedHeight(Scaled(36, s));
    ui->QTemp_widget->setFixedSize(Scaled(360, s), Scaled(36, s));
    ui->QMainGainWidget->setFixedWidth(Scaled(380, s));
    for (QPushButton *b : qAsConst(m_pageButtons))
        b->setFixedSize(Scaled(70, s), Scaled(24, s));
    ui->QBtn_RTA_gui->setFixedSize(Scaled(70, s), Scaled(24, s));

    // At scale 1.2 the top margin is 3 (3.6 cut off), at 0.8 it is 1 and at 0.6 it is 0.
    const int top = s >= 1.0f ? Scaled(3, s) : (s < 0.7f ? 0 : 1);
    ui->TopLayout->setContentsMargins(0, top, 0, 0);

    // At scale 1.2 this gives 1536 x 876. The minimum size also limits resizing by the edges, and
    // it is the size a maximised window takes when it is dragged loose.
    setMinimumSize(Scaled(DesignWidth, s), Scaled(DesignHeight, s));
    resize(Scaled(DesignWidth, s), Scaled(DesignHeight, s));

    // The window's size is read when the timer fires, so a resize before then is taken into
    // account. A 1536 x 876 window in an area of 1920 x 1040 goes to 192, 82.
    QTimer::singleShot(50, this, [this] {
        const QRect area = AvailableArea();
        // The area's origin is not added, as the window always did.
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    });
}

void Zelvan::ApplyTitleButtonSizes()
{
    const int w = LanguageId == LanguageChinese ? 60 : 86;
    ui->QBtn_Encry->setFixedSize(Scaled(w, UiScale), Scaled(20, UiScale));
    // The file and options buttons are 60 wide, or as wide as their text with room on both
    // sides ("オプション" fills 60 edge to edge).
    for (QPushButton *b : {static_cast<QPushButton *>(ui->QB_File_Menu), static_cast<QPushButton *>(ui->QB_Option_Menu)}) {
        // The font from the style sheet is applied by polishing; without this call, a button not
        // yet shown could be measured with the wrong font.
        b->ensurePolished();
        const int text = b->fontMetrics().horizontalAdvance(b->text());
        // At scale 1 a text 50 wide gives a button of 66, while one 40 wide would need 56 and gets
        // the lower limit of 60.
        b->setFixedSize(qMax(Scaled(60, UiScale), text + Scaled(16, UiScale)), Scaled(20, UiScale));
    }
}

// ---------------------------------------------------------------- start settings

void Zelvan::ApplyLinkOptionText(const QString &text, bool (&options)[6])
{
    for (const QChar c : text) {
        // Each character stands for one option: "135" switches on options 1, 3 and 5. A character
        // that is not a digit counts as 0, and digits above 5 are ignored. Options are only
        // switched on here, never off, so what was already true stays true.
        const int d = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
        if (d <= 5)
            options[d] = true;
    }
}

void Zelvan::ReadStartSettings()
{
    QSettings pcFile(SettingsOrg, SettingsAppPcFile);
    LastHexName = pcFile.value(SettingsKeyHexName).toString();
    LastHexPath = pcFile.value(SettingsKeyHexPath).toString();
    if (LastHexPath.isEmpty())
        LastHexPath = QDir::currentPath();

    QSettings link(SettingsOrg, SettingsAppSetLink);
    // This flag decides which texts take effect. When it is false the default text sets the
    // options, even if other texts are stored; those are still read into the two text variables
    // and are not overwritten. Only empty ones are filled with the default and written back.
    const bool useStored = link.value(SettingsKeyBoolSetLink, false).toBool();
    InputLinkOptionText = link.value(SettingsKeySetInputLink).toString();
    OutputLinkOptionText = link.value(SettingsKeySetOutputLink).toString();
    if (!useStored) {
        if (InputLinkOptionText.isEmpty()) {
            InputLinkOptionText = LinkTextDefault;
            link.setValue(SettingsKeySetInputLink, LinkTextDefault);
        }
        if (OutputLinkOptionText.isEmpty()) {
            OutputLinkOptionText = LinkTextDefault;
            link.setValue(SettingsKeySetOutputLink, LinkTextDefault);
        }
    }
    // Taken after the settings have been read and written, and held to the end of the function, so
    // it covers just the changes to the option arrays.
    StoreGuard guard;
    ApplyLinkOptionText(useStored ? InputLinkOptionText : LinkTextDefault, InputLinkOptions);
    ApplyLinkOptionText(useStored ? OutputLinkOptionText : LinkTextDefault, OutputLinkOptions);
}

// ---------------------------------------------------------------- pages

void Zelvan::Slot_MainGui_switch()
{
    // The clicked button is recognised by its object name, so the page buttons need distinct
    // names. Called other than through a signal, there is no sender, the name is empty and no page
    // is chosen unless a button has an empty name.
    const QString name = sender() ? sender()->objectName() : QString();
    int index = -1;
    for (int i = 0; i < m_pageButtons.size(); ++i) {
        const bool match = m_pageButtons.at(i)->objectName() == name;
        // The buttons are set one by one, so that after a click just the clicked one is checked.
        m_pageButtons.at(i)->setChecked(match);
        if (match)
            index = i;
    }
    if (index >= 0)
        ShowPage(index);
}

void Zelvan::ShowPage(int index)
{
    m_currentPage = index;
    // The stack's layout holds the stack's updates around a change of page, and turning them
    // off and on again walks every widget of all five pages and asks each shown one for a
    // repaint of its own. The page change and its paint happen in this one turn of the event
    // loop anyway: the stack counts as holding its updates already and is repainted once.
    const bool hold = m_pageStack && m_pageStack->updatesEnabled();
    if (hold)
        m_pageStack->setAttribute(Qt::WA_UpdatesDisabled, true);
    ui->mainTabWidget->setCurrentIndex(index);
    // Unlike setUpdatesEnabled(true), clearing the attribute directly asks for no repaint, so
    // update() has to do it.
    if (hold) {
        m_pageStack->setAttribute(Qt::WA_UpdatesDisabled, false);
        m_pageStack->update();
    }
    // The page is current by now, and what may have gone stale while it was hidden is brought up
    // to date. The home page needs nothing here.
    switch (index) {
    case 1:
        m_inputEqPage->RebuildEQGraph();
        m_inputEqPage->UpdateLayout();
        break;
    case 2:
        m_eqPage->RebuildEQGraph();
        m_eqPage->UpdateLayout();
        break;
    case 3:
        m_delayPage->UpdatePairedCover(-1);
        // Mutes change on other pages too (a gain change switches a muted output on): the
        // speaker buttons show the data as it is now.
        m_delayPage->RefreshSpeakerMute();
        break;
    case 4:
        m_mixerPage->UpdatePairedCover(-1);
        break;
    default:
        break;
    }
    UpdateFocusList();
    UpdateLockView();
}

// ---------------------------------------------------------------- frame

bool Zelvan::InTitleBand(int localY, float scale)
{
    // Both limits are exclusive: at scale 1 the band covers the rows 3 to 39.
    return 2.0f * scale < float(localY) && float(localY) < 40.0f * scale;
}

// Finds the edge under a point given in the same coordinates as the frame. The bottom right corner
// is tested first because it overlaps the right and bottom strips, which would otherwise hide it.
// In the other corners the earlier test wins, so top left counts as left. At scale 1, a 1280 x 730
// frame at 0, 0 has its corner at x 1273 to 1279 and y 723 to 729, and its left strip at x 0 to 2.
int Zelvan::EdgeRegionAt(const QRect &frame, const QPoint &p, float s)
{
    const QPoint tl = frame.topLeft();
    const QPoint br = frame.bottomRight();
    const float x = float(p.x());
    const float y = float(p.y());
    const float edge = 2.0f * s;
    const float corner = 6.0f * s;
    if (float(br.x()) - corner <= x && p.x() <= br.x() && float(br.y()) - corner <= y && p.y() <= br.y())
        return EdgeBottomRight;
    if (tl.x() <= p.x() && x <= float(tl.x()) + edge)
        return EdgeLeft;
    if (float(br.x()) - edge <= x && p.x() <= br.x())
        return EdgeRight;
    if (tl.y() <= p.y() && y <= float(tl.y()) + edge)
        return EdgeTop;
    if (float(br.y()) - edge <= y && p.y() <= br.y())
        return EdgeBottom;
    return EdgeNone;
}

// Besides answering whether the point is on an edge, it stores the region in m_edgeRegion and sets
// the cursor. mouseMoveEvent relies on that stored region during a resize.
bool Zelvan::HitTestEdge(const QPoint &globalPos)
{
    m_edgeRegion = EdgeRegionAt(QRect(pos(), size()), globalPos, UiScale);
    switch (m_edgeRegion) {
    case EdgeBottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case EdgeLeft:
    case EdgeRight:
        setCursor(Qt::SizeHorCursor);
        break;
    case EdgeTop:
    case EdgeBottom:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        return false;
    }
    return true;
}

void Zelvan::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const float s = UiScale;
        const QPoint local = event->localPos().toPoint();
        const QPoint global = event->screenPos().toPoint();
        // A drag starts only in the title band and away from the sides. The band is measured in
        // window coordinates, while the press point kept for the move is in screen coordinates,
        // which do not shift as the window moves.
        if (InTitleBand(local.y(), s) && 2.0f * s < float(local.x()) && float(local.x()) < float(width()) - 2.0f * s) {
            m_dragCounter = 0;
            m_dragging = true;
            m_positionAtPress = pos();
            m_pressPoint = global;
            const int areaWidth = AvailableArea().width();
            // The press position as a share of the screen width, applied to the window's width; an
            // area without width gives 0 instead of a division by zero.
            m_grabOffset = areaWidth > 0 ? int(double(width()) * global.x() / areaWidth) : 0;
        }
        if (!m_maximised && HitTestEdge(global))
            m_resizing = true;
    }
    QDialog::mousePressEvent(event);
}

void Zelvan::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint g = event->screenPos().toPoint();
    if (!m_maximised) {
        // The edge is looked up only while no resize is under way. During one, the region from the
        // press stays, even if the pointer leaves the strip.
        if (!m_resizing) {
            HitTestEdge(g);
        } else if (m_edgeRegion != EdgeNone) {
            const QPoint tl = pos();
            const QPoint br = tl + QPoint(width() - 1, height() - 1);
            QRect r(tl, br);
            switch (m_edgeRegion) {
            case EdgeTop:
                // Top and left move the window's origin, so they stop before the minimum size:
                // otherwise the size would be held at the minimum while the origin went on, and
                // the window would be pushed along. Bottom and right keep the origin, and there
                // the minimum size alone is enough.
                if (br.y() - g.y() > minimumHeight())
                    r.setTop(g.y());
                break;
            case EdgeBottom:
                r.setBottom(g.y() - 1);
                break;
            case EdgeLeft:
                if (br.x() - g.x() > minimumWidth())
                    r.setLeft(g.x());
                break;
            case EdgeRight:
                r.setRight(g.x() - 1);
                break;
            case EdgeBottomRight:
                r.setRight(g.x() - 1);
                r.setBottom(g.y() - 1);
                break;
            default:
                break;
            }
            setGeometry(r);
        }
    }
    if (m_dragging && m_dragCounter == 0) {
        // Dragging a maximised window first turns it back to its minimum size near the pointer.
        // The position at the press is replaced by the new one, so the following moves go on from
        // there.
        if (event->buttons() != Qt::NoButton && m_maximised) {
            resize(minimumSize());
            const QPoint restored(m_pressPoint.x() - m_grabOffset, m_pressPoint.y() - 2);
            move(restored);
            m_maximised = false;
            m_positionAtPress = restored;
            ui->btnMenu_Max->SetSelected(false, true);
        } else {
            // Worked out from the press each time, not from the last move, so no error adds up
            // over a long drag.
            move(m_positionAtPress + (g - m_pressPoint));
        }
    }
    // Dragging to the top three or so rows of the screen maximises the window. The counter then
    // stops both drag steps until the next press; without it the next move would pull the window
    // loose again.
    if (m_dragging && g.y() <= 3 && m_dragCounter == 0) {
        ToggleMaximised();
        ++m_dragCounter;
    }
    QDialog::mouseMoveEvent(event);
}

void Zelvan::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    m_resizing = false;
    if (m_edgeRegion != EdgeNone)
        setCursor(Qt::ArrowCursor);
    QDialog::mouseReleaseEvent(event);
}

void Zelvan::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toggle comes first because the base class passes a double click on as a press:
    // mousePressEvent then records the position the window has after the toggle.
    if (InTitleBand(event->localPos().toPoint().y(), UiScale))
        ToggleMaximised();
    QDialog::mouseDoubleClickEvent(event);
}

void Zelvan::on_btnMenu_Max_clicked()
{
    ToggleMaximised();
}

// Maximising is done by geometry and m_maximised, not by Qt's window state, so isMaximized() does
// not tell it. The geometry is saved before the window grows, as it is what the next call
// restores.
void Zelvan::ToggleMaximised()
{
    if (m_maximised) {
        setGeometry(m_normalGeometry);
        ui->btnMenu_Max->setToolTip(tr("最大化"));
    } else {
        m_normalGeometry = geometry();
        setGeometry(AvailableArea());
        ui->btnMenu_Max->setToolTip(tr("还原"));
    }
    m_maximised = !m_maximised;
    ui->btnMenu_Max->SetSelected(m_maximised, true);
}

void Zelvan::on_btnMenu_Min_clicked()
{
    showMinimized();
}

void Zelvan::keyPressEvent(QKeyEvent *event)
{
    // A dialog rejects itself on Escape; for the main window that would hide the program while a
    // tool window keeps it running.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Zelvan::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    setAttribute(Qt::WA_Mapped);
}

void Zelvan::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The null tests let a resize pass while a page or the overlay does not exist yet.
    if (m_eqPage)
        m_eqPage->UpdateLayout();
    if (m_inputEqPage)
        m_inputEqPage->UpdateLayout();
    // isHidden() tells whether the overlay itself was hidden, so it is also placed when it is due
    // to show but the window is not visible yet.
    if (m_lockOverlay && !m_lockOverlay->isHidden())
        PlaceLockOverlay();
    if (m_mixerPage)
        m_mixerPage->UpdatePairedCover(-1);
    if (m_delayPage)
        m_delayPage->UpdatePairedCover(-1);
}

void Zelvan::PlaceLockOverlay()
{
    // Leaves the top 70 design rows free and covers the rest: at scale 1 a 1280 x 730 window gives
    // 3, 70, 1274 x 660.
    m_lockOverlay->setGeometry(3, Scaled(70, UiScale), width() - 6, int(float(height()) - 70.0f * UiScale));
}

// ---------------------------------------------------------------- closing

void Zelvan::on_btnMenu_Close_clicked()
{
    // A refusal leaves the window open with nothing changed. Otherwise only the fade starts here,
    // and the actual closing waits for its finished signal.
    if (!UpgradeProcessDlg::ConfirmStopUpgrade())
        return;
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(TimeScale::Ms(1000));
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &Zelvan::SLOT_CloseWindows);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void Zelvan::SLOT_CloseWindows()
{
    m_closing = true;
    m_hid.ClearUsbPath();
    // The device closes once the worker has left its last exchange; the wait is bounded, also
    // when the worker is blocked in an upgrade's reopen request.
    FinishDataThread();
    m_hid.CloseUsb();
    // Ends the event loop outright, so a tool window still open cannot keep the program running.
    // The destructor calls FinishDataThread again, so that call has to bear being repeated.
    QCoreApplication::exit(0);
}
