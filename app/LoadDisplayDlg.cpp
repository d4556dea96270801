/*
 * Covers a window with a dimmed picture and a progress ring while work is running. The owner sets
 * geometry and maximum first, then reports progress through setPersent, which shows the overlay
 * when needed and restarts the watchdog. Reaching the maximum emits loadOver and starts a fade
 * that ends in hiding; silence lets the watchdog hide the overlay without that signal.
 */
#include "app/LoadDisplayDlg.h"

#include "app/Zelvan.h"

#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "widgets/QCustomProgressbar.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// Passed through TimeScale::Ms when used, unlike the fade time below.
constexpr int WatchdogMs = 3000;
constexpr int FadeOutMs = 200;
} // namespace

LoadDisplayDlg::LoadDisplayDlg(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags()), m_indicator(new QCustomProgressbar(this)), m_watchdog(new QTimer(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoadDisplayDlg"));
    resize(1280, 720);
    m_indicator->setObjectName(QStringLiteral("QLoading_widget"));
    m_indicator->setGeometry(510, 180, 260, 260);
    setWindowTitle(tr("数据加载中"));
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_watchdog->setSingleShot(false);
    connect(m_watchdog, &QTimer::timeout, this, &QWidget::hide);
}

bool LoadDisplayDlg::WatchdogActive() const
{
    return m_watchdog->isActive();
}

void LoadDisplayDlg::SetOverlayGeometry(const QRect &rect)
{
    m_overlayRect = rect;
    setGeometry(rect);
    // The new geometry must be set before this, as the ring is centred from width() and height().
    // For 1280 by 720 at scale 1 the side is 200 and the corner lands at 540, 260.
    const int side = int(200.0f * UiScale);
    m_indicator->resize(side, side);
    m_indicator->move(width() / 2 - m_indicator->width() / 2, height() / 2 - m_indicator->height() / 2);
}

void LoadDisplayDlg::StopFade()
{
    if (m_fade) {
        // Disconnected before stopping, so an abandoned fade cannot call HideWidget later. The
        // animation was started with DeleteWhenStopped, so stop() also arranges its deletion and
        // the pointer is only cleared.
        m_fade->disconnect(this);
        m_fade->stop();
        m_fade = nullptr;
    }
}

void LoadDisplayDlg::setPersent(int mPos)
{
    if (isHidden()) {
        // A fade at the end of the last operation left the opacity at 0: showing the overlay
        // again without resetting it would show nothing.
        StopFade();
        setWindowOpacity(1.0);
        show();
    }
    m_indicator->SetPersent(mPos);
    // Starting a running timer begins its period again, so each report buys another full wait.
    m_watchdog->start(TimeScale::Ms(WatchdogMs));
    // Only an exact match ends the operation; the last report must equal the value given to
    // setMaxRange.
    if (mPos != m_maximum)
        return;
    // Sent before the fade starts, so receivers run while the overlay is still on screen.
    emit loadOver();
    StatusHoldFlag = false;
    StopFade();
    m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade->setDuration(FadeOutMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, &LoadDisplayDlg::HideWidget);
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
    // From here the end of the fade does the hiding.
    m_watchdog->stop();
}

void LoadDisplayDlg::setMaxRange(int maxPos)
{
    m_maximum = maxPos;
    m_indicator->SetMaximum(maxPos);
}

void LoadDisplayDlg::HideWidget()
{
    hide();
}

void LoadDisplayDlg::showEvent(QShowEvent *event)
{
    QWidget *source = m_backdropSource ? m_backdropSource : static_cast<QWidget *>(Zelvan::Instance());
    // Grabbed once for each showing, so later changes in the source do not appear. Without a
    // visible source the picture is null and paintEvent draws only the dimming.
    m_backdrop = source && source->isVisible() ? source->grab() : QPixmap();
    QDialog::showEvent(event);
}

void LoadDisplayDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(QPoint(0, 0), m_backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#000000")));
    // Set after the picture is drawn, so only the black layer is translucent: a white pixel of 255
    // ends up near 102. The dimmed area comes from m_overlayRect, so SetOverlayGeometry must have
    // run.
    painter.setOpacity(0.6);
    painter.drawRect(QRect(0, 0, m_overlayRect.right() - m_overlayRect.left(),
                           m_overlayRect.bottom() - m_overlayRect.top()));
}
