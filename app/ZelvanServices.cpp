// The services the main window offers the pages: mute propagation, the channel strips' context
// menu, keyboard and wheel rules, refreshes, retranslation, the lock view and the tool windows.
#include "app/Zelvan.h"

#include "app/ChannelNames.h"
#include "app/LanguageSwitcher.h"
#include "app/MainGain_Dlg.h"
#include "app/OptionsMenuBtn.h"
#include "app/PresetFileBtn.h"
#include "app/USBTempForm.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/HomeForm.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MixerForm.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/SetLinkDlg.h"
#include "tools/DelayOFFDlg.h"
#include "tools/EncryPwd_Dlg.h"
#include "tools/RTADlg.h"
#include "tools/SignalGenDlg.h"
#include "widgets/CoverGuard.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/WidgetHooks.h"
#include "widgets/myPushButton.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

namespace {

constexpr int PageHome = 0;
constexpr int PageInputEq = 1;
constexpr int PageOutputEq = 2;
constexpr int PageDelay = 3;
constexpr int PageMixer = 4;

bool StartsBridgedPair(int ch)
{
    return (ch == 8 || ch == 10) && IsBtlMode(ch);
}

// The output after ch in Tab order. The right output of a bridged pair is a copy of the left
// one and is never selected on its own: an edit of it alone would split the pair.
int NextSelectableOutput(int ch)
{
    int next = ch;
    do {
        next = next >= OutputChannelCount - 1 ? 0 : next + 1;
    } while (IsCoveredPartner(next));
    return next;
}

// Events through which the user acts on a widget without the mouse; the lock cover only
// stops the mouse.
bool IsKeyboardLikeEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

template <typename T>
T *FocusedChild(QWidget *root)
{
    if (!root)
        return nullptr;
    const QList<T *> children = root->findChildren<T *>();
    for (T *child : children) {
        if (child->hasFocus())
            return child;
    }
    return nullptr;
}

QList<NumSpin *> SpinsOf(QWidget *root)
{
    return root ? root->findChildren<NumSpin *>() : QList<NumSpin *>();
}

// Windows whose own Return and Escape the user needs: the framework's file dialog (an ordinary
// dialog on Linux, not a native one) and popup menus.
bool KeepsOwnKeys(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    QWidget *window = widget->window();
    return qobject_cast<QFileDialog *>(window) || qobject_cast<QMenu *>(window);
}

} // namespace

// ---------------------------------------------------------------- mute propagation

void Zelvan::SLOT_CHMute_Clicked(int mRoute)
{
    SLOT_CHMute_Clicked(mRoute, 0);
}

void Zelvan::SLOT_CHMute_Clicked(int r, int t)
{
    if (r < 0 || r >= OutputChannelCount)
        return;
    auto refreshStrip = [this](int ch) {
        if (m_eqPage && ch >= 0 && ch < m_eqPage->strips.size())
            m_eqPage->strips.at(ch)->RefreshMuteButton();
    };
    auto refreshGeneratorRow = [this](int ch) {
        if (m_signalGenDlg)
            m_signalGenDlg->RefreshChannelMute(ch);
    };
    {
        StoreGuard guard;
        const uint8_t on = EditBlock.outputs[r].ctrl.on;
        const int group = OutputLinkGroup[r];
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            // A covered right output is muted with its left one below, never by itself.
            if (ch == r || OutputLinkGroup[ch] == 0 || OutputLinkGroup[ch] != group
                || !OutputLinkOptions[LinkMute] || IsCoveredPartner(ch))
                continue;
            EditBlock.outputs[ch].ctrl.on = on;
            refreshStrip(ch);
            refreshGeneratorRow(ch);
            if (StartsBridgedPair(ch)) {
                EditBlock.outputs[ch + 1].ctrl.on = on;
                refreshStrip(ch + 1);
                refreshGeneratorRow(ch + 1);
            }
        }
    }
    if (t == 1 || t == 2) {
        refreshStrip(r);
        if (StartsBridgedPair(r))
            refreshStrip(r + 1);
    }
    if (m_delayPage)
        m_delayPage->RefreshSpeakerMute();
    if (t != 2 && m_signalGenDlg) {
        refreshGeneratorRow(r);
        if (StartsBridgedPair(r))
            refreshGeneratorRow(r + 1);
    }
}

// ---------------------------------------------------------------- copy and paste

void Zelvan::ShowCopyPasteMenu(int kind, int channel, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    const QString tail = QLatin1Char('_') + QString::number(kind) + QLatin1Char('_') + QString::number(channel);
    QAction *copy = menu->addAction(QIcon(ThemePath + QStringLiteral("Menu_ico/Copy_ico")), tr("复制(Ctrl+C)"));
    copy->setData(QString(QStringLiteral("0") + tail));
    QAction *paste = menu->addAction(QIcon(ThemePath + QStringLiteral("Menu_ico/Paste_ico")), tr("粘贴(Ctrl+V)"));
    paste->setData(QString(QStringLiteral("1") + tail));
    paste->setEnabled(kind == ChannelKindInput ? m_inputCopied : kind == ChannelKindOutput ? m_outputCopied : false);
    QAction *link = menu->addAction(tr("联调设置"));
    link->setData(QString(QStringLiteral("2") + tail));
    connect(menu, &QMenu::triggered, this, &Zelvan::SLOT_CopyPaste_Triggered);
    WidgetHooks::RunMenu(menu, globalPos);
    menu->deleteLater();
}

void Zelvan::SLOT_CopyPaste_Triggered(QAction *mAct)
{
    if (!mAct)
        return;
    const QStringList parts = mAct->data().toString().split(QLatin1Char('_'));
    if (parts.size() != 3)
        return;
    const int op = parts.at(0).toInt();
    const int kind = parts.at(1).toInt();
    const int ch = parts.at(2).toInt();
    switch (op) {
    case 0:
        if (CopyChannel(kind, ch)) {
            if (kind == ChannelKindInput)
                m_inputCopied = true;
            else
                m_outputCopied = true;
        }
        break;
    case 1:
        if (PasteChannel(kind, ch))
            RefreshAfterPaste(kind, ch);
        break;
    case 2: {
        SetLinkDlg dialog(nullptr);
        dialog.SetMode(kind);
        ModalHook::Run(&dialog);
        break;
    }
    default:
        break;
    }
}

void Zelvan::RefreshAfterPaste(int kind, int ch)
{
    if (kind == ChannelKindInput) {
        if (ch < 0 || ch >= InputChannelCount)
            return;
        if (m_inputEqPage)
            m_inputEqPage->RefreshFromData(false);
        for (int i = 0; i < InputChannelCount; ++i) {
            if (i != ch && InputLinkGroup[i] != 0 && InputLinkGroup[i] == InputLinkGroup[ch] && m_inputEqPage
                && i < m_inputEqPage->strips.size())
                m_inputEqPage->strips.at(i)->RefreshMuteButton();
        }
        return;
    }
    if (ch < 0 || ch >= OutputChannelCount)
        return;
    if (m_eqPage)
        m_eqPage->RefreshFromData(false);
    if (m_delayPage)
        m_delayPage->RefreshChannelDelay(ch);
    if (m_mixerPage)
        m_mixerPage->InitMixData();
    if (m_signalGenDlg)
        m_signalGenDlg->RefreshChannelMute(ch);
    for (int i = 0; i < OutputChannelCount; ++i) {
        if (i == ch || OutputLinkGroup[ch] == 0 || OutputLinkGroup[i] != OutputLinkGroup[ch])
            continue;
        if (m_eqPage && i < m_eqPage->strips.size())
            m_eqPage->strips.at(i)->RefreshMuteButton();
        if (m_signalGenDlg)
            m_signalGenDlg->RefreshChannelMute(i);
        if (m_delayPage)
            m_delayPage->RefreshChannelDelay(i);
    }
    if (m_delayPage)
        m_delayPage->RefreshSpeakerMute();
}

void Zelvan::CopyCurrentChannel()
{
    if (m_currentPage == PageInputEq) {
        if (CopyChannel(ChannelKindInput, CurInputChannel))
            m_inputCopied = true;
    } else if (m_currentPage == PageOutputEq) {
        if (CopyChannel(ChannelKindOutput, CurOutputChannel))
            m_outputCopied = true;
    }
}

void Zelvan::PasteCurrentChannel()
{
    if (m_currentPage == PageInputEq) {
        const int ch = CurInputChannel;
        if (m_inputCopied && PasteChannel(ChannelKindInput, ch))
            RefreshAfterPaste(ChannelKindInput, ch);
    } else if (m_currentPage == PageOutputEq) {
        const int ch = CurOutputChannel;
        if (m_outputCopied && PasteChannel(ChannelKindOutput, ch))
            RefreshAfterPaste(ChannelKindOutput, ch);
    }
}

// ---------------------------------------------------------------- keyboard and wheel

bool Zelvan::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (DataLocked && (type == QEvent::FocusIn || IsKeyboardLikeEvent(type)) && IsUnderLockCover(watched)) {
        if (type == QEvent::FocusIn) {
            // Something gave a covered widget the focus; hand it back once that has settled.
            QTimer::singleShot(0, this, &Zelvan::KeepFocusOffCover);
            return false;
        }
        // Accepted, or a key would travel on to the parents outside the page.
        event->accept();
        return true;
    }
    // The covered right output of a bridged pair takes no key or shortcut either, in a page or in
    // the generator. A wheel turn over it still steps the focused entry, wherever that is.
    if (type != QEvent::Wheel && IsKeyboardLikeEvent(type) && CoverGuard::Covers(watched)) {
        event->accept();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::Wheel)
        return false;
    // The window system delivers each event to the native window first and then to the widget;
    // only the widget's copy counts, or a key would act twice.
    if (!watched->isWidgetType())
        return false;
    if (type == QEvent::KeyPress) {
        // A key the focus widget ignores travels up its parents; handle it once, at the start.
        // The start is the window's own focus widget when the framework knows no active window
        // (no window manager, some remote desktops): the key goes there all the same.
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            focus = widget->window()->focusWidget();
        if (focus ? widget != focus : !widget->isWindow())
            return false;
        if (KeepsOwnKeys(watched))
            return false;
        return HandleKeyPress(static_cast<QKeyEvent *>(event), widget);
    }
    return HandleWheel(static_cast<QWheelEvent *>(event));
}

bool Zelvan::HandleKeyPress(QKeyEvent *e, QWidget *target)
{
    if (!target)
        target = QApplication::focusWidget();
    const int key = e->key();
    if (key == Qt::Key_Tab && !DataLocked) {
        if (m_currentPage == PageInputEq && m_inputEqPage)
            m_inputEqPage->SelectInputChannel(CurInputChannel >= InputChannelCount - 1 ? 0 : CurInputChannel + 1);
        else if (m_currentPage == PageOutputEq && m_eqPage)
            m_eqPage->SelectOutputChannel(NextSelectableOutput(CurOutputChannel));
        return true;
    }
    if (FocusListKey(m_focusList, e, true))
        return true;
    if (PixmapSlider *slider = FocusedChild<PixmapSlider>(this)) {
        if (key == Qt::Key_Up) {
            slider->StepValueUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            slider->StepValueDown();
            return true;
        }
    }
    // The generator's own keys are its spin boxes' (or its own); a key for any other window
    // keeps the rules below, generator open or not.
    if (m_signalGenDlg && target && target->window() == m_signalGenDlg)
        return FocusListKey(SpinsOf(m_signalGenDlg), e, false);
    // Copy and paste act on the page's channel, which the lock cover keeps out of reach.
    if ((e->modifiers() & Qt::ControlModifier) && !CurrentPageCovered()) {
        if (key == Qt::Key_C)
            CopyCurrentChannel();
        else if (key == Qt::Key_V)
            PasteCurrentChannel();
    }
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool Zelvan::focusNextPrevChild(bool next)
{
    if (!DataLocked)
        return QDialog::focusNextPrevChild(next);
    QWidget *target = NextFocusPastCover(next);
    if (!target)
        return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget *Zelvan::NextFocusPastCover(bool next)
{
    // The framework's own rule for what Tab may stop at, less the covered widgets. A widget with
    // a focus proxy is passed over: the proxy has its own place in the chain.
    const int wanted = QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
                           ? Qt::TabFocus
                           : Qt::StrongFocus;
    QWidget *start = focusWidget() ? focusWidget() : this;
    QWidget *found = nullptr;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->focusProxy() || (w->focusPolicy() & wanted) != wanted || w->window() != this
            || !w->isVisibleTo(this) || !w->isEnabled() || IsUnderLockCover(w) || CoverGuard::Covers(w))
            continue;
        found = w;
        if (next)
            break;
    }
    return found;
}

int Zelvan::FocusMoveTarget(int i, int count, bool forward, const FocusIndexes &idx, bool inBandBlock)
{
    if (count <= 0)
        return -1;
    if (inBandBlock && idx.F <= i && i < idx.E) {
        // One band along; past the first or the last band the focus leaves the block.
        if (forward)
            return i + 3 < idx.E ? i + 3 : (idx.E < count ? idx.E : 0);
        return i - 3 >= idx.F ? i - 3 : (idx.F > 0 ? idx.F - 1 : count - 1);
    }
    if (forward)
        return i + 1 < count ? i + 1 : 0;
    return i > 0 ? i - 1 : count - 1;
}

bool Zelvan::FocusListKey(const QList<NumSpin *> &list, QKeyEvent *e, bool mainList)
{
    int i = -1;
    for (int k = 0; k < list.size(); ++k) {
        if (list.at(k)->hasFocus()) {
            i = k;
            break;
        }
    }
    if (i < 0)
        return false;
    NumSpin *spin = list.at(i);
    const int count = list.size();
    auto focusAt = [&list](int k) {
        if (k >= 0 && k < list.size())
            list.at(k)->setFocus(Qt::OtherFocusReason);
    };
    bool parametric = false;
    if (mainList && (m_currentPage == PageInputEq || m_currentPage == PageOutputEq)) {
        StoreGuard guard;
        parametric = m_currentPage == PageInputEq
                         ? CurInputChannel >= 0 && CurInputChannel < InputChannelCount
                               && EditBlock.inputs[CurInputChannel].ctrl.eqMode == 0
                         : CurOutputChannel >= 0 && CurOutputChannel < OutputChannelCount
                               && EditBlock.outputs[CurOutputChannel].ctrl.eqMode == 0;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        spin->CommitText();
        focusAt(i + 1 < count ? i + 1 : 0);
        return true;
    case Qt::Key_Up:
        spin->StepValueUp();
        return true;
    case Qt::Key_Down:
        spin->StepValueDown();
        return true;
    case Qt::Key_Left:
        spin->CommitText();
        focusAt(FocusMoveTarget(i, count, false, m_focusIndexes, parametric));
        return true;
    case Qt::Key_Right:
        spin->CommitText();
        focusAt(FocusMoveTarget(i, count, true, m_focusIndexes, parametric));
        return true;
    default:
        return false;
    }
}

bool Zelvan::HandleWheel(QWheelEvent *e)
{
    // The framework offers a turn nobody accepted to each parent of the widget under the pointer
    // in turn; accepting the one that acts keeps it at one step per notch.
    const bool handled = StepByWheel(e->angleDelta().y() > 0);
    if (handled)
        e->accept();
    return handled;
}

bool Zelvan::StepByWheel(bool up)
{
    for (NumSpin *spin : qAsConst(m_focusList)) {
        if (spin->hasFocus()) {
            up ? spin->StepValueUp() : spin->StepValueDown();
            return true;
        }
    }
    if (PixmapSlider *slider = FocusedChild<PixmapSlider>(this)) {
        up ? slider->StepValueUp() : slider->StepValueDown();
        return true;
    }
    if (m_signalGenDlg) {
        if (NumSpin *spin = FocusedChild<NumSpin>(m_signalGenDlg)) {
            up ? spin->StepValueUp() : spin->StepValueDown();
            return true;
        }
    }
    if (DelayOFFDlg *dialog = DelayOffDlgInstance) {
        if (FocusedChild<QSpinBox>(dialog)) {
            up ? dialog->StepUp() : dialog->StepDown();
            return true;
        }
    }
    return false;
}

void Zelvan::UpdateFocusList()
{
    QList<NumSpin *> list = SpinsOf(ui->QMainGainWidget);
    const int k = list.size();
    m_focusIndexes = FocusIndexes();
    if (!DataLocked) {
        switch (m_currentPage) {
        case PageInputEq:
            m_focusIndexes = {k, k + 30, k + 1, k + 2, k + 27, k + 28};
            if (m_inputEqPage)
                list += m_inputEqPage->FocusSpinList();
            break;
        case PageOutputEq:
            m_focusIndexes = {k, k + 93, k + 1, k + 2, k + 90, k + 91};
            if (m_eqPage)
                list += m_eqPage->FocusSpinList();
            break;
        case PageDelay:
            list += SpinsOf(m_delayPage);
            break;
        case PageMixer:
            list += SpinsOf(m_mixerPage);
            break;
        case PageHome:
            list += SpinsOf(m_homePage);
            break;
        default:
            break;
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](NumSpin *s) { return !s || !s->isEnabled(); }),
               list.end());
    m_focusList = list;
}

// ---------------------------------------------------------------- refreshes

void Zelvan::RefreshAllPages(bool quick)
{
    {
        StoreGuard guard;
        for (int i = 0; i < InputChannelCount; ++i)
            InputLinkGroup[i] = CheckedLinkGroup(EditBlock.inputs[i].ctrl.linkGroup);
        for (int i = 0; i < OutputChannelCount; ++i)
            OutputLinkGroup[i] = CheckedLinkGroup(EditBlock.outputs[i].ctrl.linkGroup);
    }
    if (!quick) {
        {
            StoreGuard guard;
            DataLocked = IsDataLocked();
            std::memcpy(LockPassword, EditBlock.outputs[0].tag + 2, sizeof(LockPassword));
        }
        UpdateLockView();
        ui->QMainGainWidget->RefreshFromData();
        for (int ch : {8, 10}) {
            if (IsPairUnassigned(ch))
                SetBtlMode(ch, false);
        }
    }
    if (m_homePage)
        m_homePage->RefreshFromData();
    if (m_eqPage)
        m_eqPage->RefreshFromData(quick);
    if (m_inputEqPage)
        m_inputEqPage->RefreshFromData(quick);
    if (m_mixerPage)
        m_mixerPage->InitMixData();
    if (m_delayPage)
        m_delayPage->RefreshFromData();
    if (m_signalGenDlg)
        m_signalGenDlg->RefreshFromData();
    if (m_rtaDlg) {
        m_rtaDlg->UpdatePairedChannelItem(8);
        m_rtaDlg->UpdatePairedChannelItem(10);
    }
}

void Zelvan::RetranslateAll()
{
    BuildNameTables();
    ui->QB_File_Menu->RetranslateMenu();
    ui->QB_Option_Menu->RetranslateMenu();
    m_lockOverlay->setText(tr("数据已加密"));
    ui->QMainGainWidget->RetranslateTexts();
    ui->QTemp_widget->RetranslateTexts();
    if (m_delayPage)
        m_delayPage->RetranslateTexts();
    if (m_eqPage)
        m_eqPage->RetranslateTexts();
    if (m_inputEqPage)
        m_inputEqPage->RetranslateTexts();
    if (m_homePage)
        m_homePage->RetranslateTexts();
    if (m_mixerPage)
        m_mixerPage->RetranslateTexts();
    if (m_rtaDlg)
        m_rtaDlg->RetranslateTexts();
    if (m_signalGenDlg)
        m_signalGenDlg->RetranslateTexts();
    ui->retranslateUi(this);
    ui->QBtn_Encry->setText(DataLocked ? tr("解密") : tr("加密"));
    ui->btnMenu_Max->setToolTip(m_maximised ? tr("还原") : tr("最大化"));
    if (CommEnabled)
        SLOT_Show_CurEffName();
    ApplyTitleButtonSizes();
}

void Zelvan::RefreshAfterFactoryReset()
{
    ClearChannelLinks();
    if (m_eqPage)
        m_eqPage->RefreshFromData(false);
    if (m_inputEqPage)
        m_inputEqPage->RefreshFromData(false);
    if (m_delayPage) {
        m_delayPage->UpdateDelayGroupHighlight(CurOutputChannel);
        m_delayPage->ClearDelayGroupButtons();
    }
}

void Zelvan::RefreshBridgeViews()
{
    if (m_signalGenDlg)
        m_signalGenDlg->UpdatePairedChannels();
    if (m_rtaDlg) {
        m_rtaDlg->UpdatePairedChannelItem(8);
        m_rtaDlg->UpdatePairedChannelItem(10);
    }
}

void Zelvan::SyncAnalyserChoice()
{
    if (m_rtaDlg)
        m_rtaDlg->SyncChannelCombo();
}

void Zelvan::RefreshMainGain()
{
    ui->QMainGainWidget->RefreshFromData();
}

// ---------------------------------------------------------------- tuning lock

void Zelvan::on_QBtn_Encry_clicked()
{
    m_lockDlg = new EncryPwd_Dlg(nullptr);
    if (ModalHook::Run(m_lockDlg) == QDialog::Accepted)
        RefreshAllPages(false);
    delete m_lockDlg;
    m_lockDlg = nullptr;
    UpdateFocusList();
}

bool Zelvan::IsUnderLockCover(const QObject *object) const
{
    if (!DataLocked)
        return false;
    // Parents, not parent widgets: a page's menus and shortcuts are covered with it.
    for (const QObject *o = object; o && o != this; o = o->parent()) {
        if (o == m_inputEqPage || o == m_eqPage || o == m_delayPage || o == m_mixerPage)
            return true;
    }
    return false;
}

bool Zelvan::CurrentPageCovered() const
{
    return DataLocked && m_currentPage != PageHome;
}

void Zelvan::KeepFocusOffCover()
{
    if (!DataLocked)
        return;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        if (IsUnderLockCover(popup))
            popup->close();
    }
    QWidget *focus = focusWidget();
    if (!focus || !IsUnderLockCover(focus))
        return;
    if (QWidget *next = NextFocusPastCover(true))
        next->setFocus(Qt::OtherFocusReason);
    else
        focus->clearFocus();
}

void Zelvan::UpdateLockView()
{
    if (DataLocked) {
        ui->QBtn_Encry->setText(tr("解密"));
        if (m_currentPage != PageHome) {
            PlaceLockOverlay();
            m_lockOverlay->raise();
            m_lockOverlay->show();
        } else {
            m_lockOverlay->hide();
        }
        KeepFocusOffCover();
        // The generator writes the outputs' mutes; like its menu entry, it is not open while
        // the data is locked. Its close is reported to SLOT_CloseSignalGenDlg, which forgets it.
        if (m_signalGenDlg)
            m_signalGenDlg->close();
    } else {
        ui->QBtn_Encry->setText(tr("加密"));
        m_lockOverlay->hide();
    }
}

// ---------------------------------------------------------------- analyser and generator

void Zelvan::ShowToolWindow(QWidget *window)
{
    window->show();
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(Qt::WindowNoState);
    else
        window->activateWindow();
}

void Zelvan::on_QBtn_RTA_gui_clicked()
{
    if (m_rtaDlg) {
        ShowToolWindow(m_rtaDlg);
        return;
    }
    m_rtaDlg = new RTADlg(nullptr);
    connect(m_rtaDlg, &RTADlg::outCH_Changed, this, &Zelvan::SelectOutputFromAnalyser);
    connect(m_rtaDlg, &RTADlg::closeRTA, this, &Zelvan::Slot_Close_RTA_Dlg);
    m_rtaDlg->show();
    m_rtaDlg->UpdateLevelBars();
    m_rtaDlg->ApplySensitivity();
}

void Zelvan::SelectOutputFromAnalyser(int ch)
{
    if (m_eqPage)
        m_eqPage->SelectOutputChannel(ch);
}

void Zelvan::Slot_Close_RTA_Dlg()
{
    // The analyser calls this from its own close signal: deleting it here would pull the object
    // out from under the signal that is still running. Let the event loop delete it.
    RTADlg *dialog = m_rtaDlg;
    m_rtaDlg = nullptr;
    if (!dialog)
        return;
    dialog->disconnect(this);
    dialog->close();
    dialog->deleteLater();
}

void Zelvan::SLOT_Show_SignalGenDlg()
{
    if (m_signalGenDlg) {
        ShowToolWindow(m_signalGenDlg);
        return;
    }
    m_signalGenDlg = new SignalGenDlg(nullptr);
    connect(m_signalGenDlg, &SignalGenDlg::chMute_Clicked, this,
            static_cast<void (Zelvan::*)(int, int)>(&Zelvan::SLOT_CHMute_Clicked));
    connect(m_signalGenDlg, &SignalGenDlg::closeDlg, this, &Zelvan::SLOT_CloseSignalGenDlg);
    m_signalGenDlg->show();
}

void Zelvan::SLOT_CloseSignalGenDlg()
{
    if (!m_signalGenDlg)
        return;
    m_signalGenDlg->deleteLater();
    m_signalGenDlg = nullptr;
}
