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
    // Making the style option asks the style sheet for the icon size: on a page of 560
    // buttons that was most of their repaint. It is made only to draw a look not drawn yet.
    QStyleOptionButton option;
    int state = 0;
    int features = 0;
    const bool known = LookState(state, features);
    if (!known) {
        initStyleOption(&option);
        state = int(option.state);
        features = int(option.features);
    }
    const qreal ratio = devicePixelRatioF();
    const LookKey key{objectName(), size(), ratio, state, features};
    QPixmap &look = SharedLooks()[key];
    if (look.isNull()) {
        if (known)
            initStyleOption(&option);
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

bool CustomButton::LookState(int &state, int &features) const
{
    if (menu() || (hasMouseTracking() && underMouse()))
        return false;
    const QWidget *w = window();
    QStyle::State s = QStyle::State_None;
    if (isEnabled())
        s |= QStyle::State_Enabled;
    if (hasFocus())
        s |= QStyle::State_HasFocus;
    if (w->testAttribute(Qt::WA_KeyboardFocusChange))
        s |= QStyle::State_KeyboardFocusChange;
    if (underMouse())
        s |= QStyle::State_MouseOver;
    if (w->isActiveWindow())
        s |= QStyle::State_Active;
    if (isWindow())
        s |= QStyle::State_Window;
    if (isDown())
        s |= QStyle::State_Sunken;
    if (isChecked())
        s |= QStyle::State_On;
    if (!isFlat() && !isDown())
        s |= QStyle::State_Raised;
    QStyleOptionButton::ButtonFeatures f = QStyleOptionButton::None;
    if (isFlat())
        f |= QStyleOptionButton::Flat;
    if (autoDefault())
        f |= QStyleOptionButton::AutoDefaultButton;
    if (isDefault())
        f |= QStyleOptionButton::DefaultButton;
    state = int(s);
    features = int(f);
    return true;
}

void CustomButton::changeEvent(QEvent *event)
{
    // A new style sheet or palette may draw every button differently.
    if (m_sharedLook && (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange))
        SharedLooks().clear();
    QPushButton::changeEvent(event);
}
