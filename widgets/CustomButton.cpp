#include "widgets/CustomButton.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>

CustomButton::CustomButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(&m_firstStepTimer, &QTimer::timeout, this, &CustomButton::slotTimerTimeOut);
    connect(&m_repeatTimer, &QTimer::timeout, this, &CustomButton::SLOT_PressTimeOut);
}

void CustomButton::mousePressEvent(QMouseEvent *event)
{
    // The base never sees the press: no pressed look, no clicked().
    if (event->button() == Qt::LeftButton) {
        m_firstStepTimer.start(FirstStepMs);
        m_repeatTimer.start(RepeatMs);
    }
}

void CustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
    // A quick click still gets its first step: only the repeat stops here.
    m_repeatTimer.stop();
}

void CustomButton::slotTimerTimeOut()
{
    m_firstStepTimer.stop();
    emit mouseClicked();
}

void CustomButton::SLOT_PressTimeOut()
{
    emit mouseClicked();
}

namespace {

struct LookKey {
    QString name;
    QSize size;
    qreal ratio;
    int state;
    int features;
    bool operator==(const LookKey &o) const
    {
        return name == o.name && size == o.size && ratio == o.ratio && state == o.state && features == o.features;
    }
};

uint qHash(const LookKey &k, uint seed = 0)
{
    return ::qHash(k.name, seed) ^ uint(k.size.width() * 131 + k.size.height()) ^ uint(k.state * 31 + k.features)
        ^ ::qHash(k.ratio, seed);
}

QHash<LookKey, QPixmap> &SharedLooks()
{
    static QHash<LookKey, QPixmap> looks;
    return looks;
}

} // namespace

void CustomButton::paintEvent(QPaintEvent *event)
{
    if (!m_sharedLook || !text().isEmpty() || !icon().isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    const LookKey key{objectName(), size(), ratio, int(option.state), int(option.features)};
    QPixmap &look = SharedLooks()[key];
    if (look.isNull()) {
        // Drawn as the base would draw it, with the painter set up as on the widget itself.
        look = QPixmap(size() * ratio);
        look.setDevicePixelRatio(ratio);
        look.fill(Qt::transparent);
        QPainter p(&look);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        p.setBrush(palette().brush(backgroundRole()));
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
    }
    QPainter(this).drawPixmap(0, 0, look);
}

void CustomButton::changeEvent(QEvent *event)
{
    // A new style sheet or palette may draw every button differently.
    if (m_sharedLook && (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange))
        SharedLooks().clear();
    QPushButton::changeEvent(event);
}
