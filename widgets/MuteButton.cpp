/*
 * Shows one of six pictures for a button that is normal, hovered or highlighted, each muted or
 * not, and tells single from double clicks by a timer. SetButtonPixmaps loads the set and fixes
 * the widget's size, the state setters and hover events ask for a repaint, and CurrentPixmap picks
 * the picture. A left press starts m_clickTimer; mouseClicked is sent when it runs out, unless a
 * double click stopped it first.
 */
#include "widgets/MuteButton.h"

#include "widgets/SkinPixmaps.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

MuteButton::MuteButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
    connect(&m_clickTimer, &QTimer::timeout, this, &MuteButton::slotTimerTimeOut);
    // The limit is in kilobytes and applies to the whole application's pixmap cache, not just to
    // this button.
    QPixmapCache::setCacheLimit(1);
}

void MuteButton::SetButtonPixmaps(const QString &normal, const QString &focus, const QString &selected,
                                  const QString &normalMute, const QString &focusMute,
                                  const QString &selectedMute)
{
    using SkinPixmaps::LoadFitted;
    m_normal = SkinPixmaps::LoadScaled(normal);
    // The normal picture sets the size for the other five and for the widget, so it has to be
    // loaded first.
    const QSize size = m_normal.size();
    m_focus = LoadFitted(focus, size);
    m_selectedPix = LoadFitted(selected, size);
    m_normalMute = LoadFitted(normalMute, size);
    m_focusMute = LoadFitted(focusMute, size);
    m_selectedMute = LoadFitted(selectedMute, size);

    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
    update();
}

void MuteButton::SetSelected(bool selected, bool notify)
{
    if (selected != m_selected) {
        m_selected = selected;
        m_mutedSet = selected;
        update();
    }
    // Sent even when the state did not change; enterEvent does not send it.
    if (notify)
        emit mouseEntered();
}

void MuteButton::SetHighlight(bool on)
{
    m_highlight = on;
    update();
}

void MuteButton::slotTimerTimeOut()
{
    m_clickTimer.stop();
    emit mouseClicked();
}

QPixmap MuteButton::CurrentPixmap() const
{
    // Highlight wins over hover: a button that is muted, hovered and highlighted shows
    // m_selectedMute.
    if (m_highlight)
        return m_mutedSet ? m_selectedMute : m_selectedPix;
    if (m_hovered)
        return m_mutedSet ? m_focusMute : m_focus;
    return m_mutedSet ? m_normalMute : m_normal;
}

void MuteButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.5);
    // Without a normal picture the area is filled with the window colour and the other pictures
    // are not tried.
    if (m_normal.isNull()) {
        p.setPen(Qt::NoPen);
        p.fillRect(rect(), palette().brush(QPalette::Window));
        return;
    }
    const int x = (width() - m_normal.width()) / 2;
    const int y = (height() - m_normal.height()) / 2;
    p.drawPixmap(x, y, CurrentPixmap());
}

void MuteButton::mousePressEvent(QMouseEvent *event)
{
    // The base never sees the press: no pressed look and no clicked().
    if (event->button() == Qt::LeftButton)
        m_clickTimer.start(ClickDelayMs);
}

void MuteButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}

void MuteButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler passes the event to mousePressEvent, which restarts the timer; were it
    // stopped any earlier, a single click would follow the double one.
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_clickTimer.stop();
        emit doubleClicked();
    }
}

void MuteButton::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_hovered = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void MuteButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    emit mouseLeaved();
    QPushButton::leaveEvent(event);
}
