/*
 * Shows the link group of one channel and lets the user change it from a menu that is built on
 * first use. A left press starts a timer; when it runs out the menu opens, and a chosen entry goes
 * through SLOT_Link_Changed, which stores the group and refreshes the text. A double click stops
 * the timer and is reported by a signal instead. mChannel and mKind pick the record, and
 * UpdateText must follow when they are written directly.
 */
#include "widgets/FreeLinkButton.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "widgets/WidgetHooks.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

FreeLinkButton::FreeLinkButton(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    connect(&m_menuTimer, &QTimer::timeout, this, &FreeLinkButton::slotTimerTimeOut);
}

QMenu *FreeLinkButton::LinkMenu()
{
    BuildMenu();
    return m_menu;
}

QWidgetAction *FreeLinkButton::Entry(int k)
{
    // The index runs from 0 to 8: entries 0 to 7 stand for groups 1 to 8, and entry 8 clears the
    // group.
    if (k < 0 || k >= EntryCount)
        return nullptr;
    BuildMenu();
    return m_entries[k];
}

QLabel *FreeLinkButton::EntryLabel(int k)
{
    if (k < 0 || k >= EntryCount)
        return nullptr;
    BuildMenu();
    return m_labels[k];
}

void FreeLinkButton::SetChannel(int kind, int channel)
{
    mKind = kind;
    mChannel = channel;
    UpdateText();
}

bool FreeLinkButton::IsBound() const
{
    if (mKind == ChannelKindOutput)
        return mChannel >= 0 && mChannel < OutputChannelCount;
    if (mKind == ChannelKindInput)
        return mChannel >= 0 && mChannel < InputChannelCount;
    return false;
}

void FreeLinkButton::BuildMenu()
{
    if (m_menu)
        return;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("QMenu_LinkBtn"));
    for (int k = 0; k < EntryCount; ++k) {
        auto *entry = new QWidgetAction(m_menu);
        const QString name = QStringLiteral("LinkActLabel") + QString::number(k + 1);
        QLabel *label;
        if (k < EntryCount - 1) {
            label = new QLabel(tr("联调 ") + QString::number(k + 1));
            // The data is the group number that SLOT_Link_Changed stores; the last entry carries 0
            // for no group.
            entry->setData(k + 1);
        } else {
            label = new QLabel(tr("取消联调"));
            entry->setData(0);
        }
        label->setObjectName(name);
        label->setFixedSize(int(80 * UiScale), int(30 * UiScale));
        label->setAlignment(Qt::AlignCenter);
        // A line between rows, none above the first.
        const QString row = k == 0 ? QStringLiteral("{color:#010001;background:#c7cdd1;}")
                                   : QStringLiteral("{color:#010001;background:#c7cdd1;border-top:1px solid #8b969d;}");
        label->setStyleSheet(QStringLiteral("QLabel#") + name + row + QStringLiteral("QLabel#") + name
                             + QStringLiteral(":hover{background:#58646e;color:#fff;}"));
        // The action takes ownership of the label, and the menu owns the action.
        entry->setDefaultWidget(label);
        m_entries[k] = entry;
        m_labels[k] = label;
        m_menu->addAction(entry);
    }
    connect(m_menu, &QMenu::triggered, this, &FreeLinkButton::SLOT_Link_Changed);
}

void FreeLinkButton::RebuildMenu()
{
    if (!m_menu)
        return;
    disconnect(m_menu, &QMenu::triggered, nullptr, nullptr);
    delete m_menu;  // entries and labels go with it
    // BuildMenu returns at once while m_menu is set, so it must be null here. Pointers handed out
    // earlier by LinkMenu, Entry and EntryLabel are no longer valid.
    m_menu = nullptr;
    BuildMenu();
}

void FreeLinkButton::UpdateText()
{
    int group = 0;
    if (IsBound())
        group = mKind == ChannelKindOutput ? OutputLinkGroup[mChannel] : InputLinkGroup[mChannel];
    setText(group > 0 && group <= LinkGroupMax ? QString::number(group) : QString());
}

void FreeLinkButton::SLOT_Link_Changed(QAction *mAct)
{
    if (!mAct || !IsBound())
        return;
    bool ok = false;
    const int g = mAct->data().toInt(&ok);
    if (!ok || g < 0 || g > LinkGroupMax)
        return;
    {
        // The link array and the edit block hold the same group and are written together. The
        // guard ends before the text update and the signal, so directly connected receivers run
        // outside it.
        StoreGuard guard;
        if (mKind == ChannelKindOutput) {
            OutputLinkGroup[mChannel] = g;
            EditBlock.outputs[mChannel].ctrl.linkGroup = uint8_t(g);
            // The right output of a bridged pair joins or leaves the group with its left one.
            SyncBtlPartner(mChannel);
        } else {
            InputLinkGroup[mChannel] = g;
            EditBlock.inputs[mChannel].ctrl.linkGroup = uint8_t(g);
        }
    }
    UpdateText();
    emit mouseClicked();
}

void FreeLinkButton::slotTimerTimeOut()
{
    // The timer repeats, so it is stopped before the menu is opened at the button's top right
    // corner.
    m_menuTimer.stop();
    WidgetHooks::RunMenu(LinkMenu(), mapToGlobal(QPoint(width(), 0)));
}

void FreeLinkButton::mousePressEvent(QMouseEvent *event)
{
    // The base never sees the press: a click neither toggles nor emits clicked().
    if (event->button() == Qt::LeftButton)
        m_menuTimer.start(MenuDelayMs);
}

void FreeLinkButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler calls mousePressEvent, which starts the timer again, so the stop has to
    // come after it.
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_menuTimer.stop();
        emit doubleClicked();
    }
}

void FreeLinkButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}
