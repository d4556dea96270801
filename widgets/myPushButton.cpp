/*
 * Paints a push button from a set of skin pictures, with text whose colour and wording follow the
 * hovered, selected and disabled states. Setters and mouse events change the state fields, and
 * paintEvent gathers these into a Look value that it gives to m_memo together with Draw as the
 * real painting routine. CurrentPixmap, CurrentTextColor and CurrentText turn the same state into
 * what is shown. The normal picture decides the widget size, so the other pictures are fitted to
 * it.
 */
#include "widgets/myPushButton.h"

#include "model/DataStore.h"
#include "widgets/SkinPixmaps.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>

using SkinPixmaps::LoadFitted;

namespace {

// Halves rounding down, also below zero, where plain division would round towards zero: -3 gives
// -2, not -1. A picture larger than the button is therefore centred with the same rounding as a
// smaller one.
int FloorDiv2(int x)
{
    return x >= 0 ? x / 2 : -((-x + 1) / 2);
}

} // namespace

myPushButton::myPushButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // The buttons keep their own scaled pictures; the shared cache would only duplicate them.
    QPixmapCache::setCacheLimit(1);
    // The delay lets the creator call SetFrameVisible first. The flag is read once here, so a
    // later call does not change the style sheet. With this as context the callback is dropped if
    // the button is destroyed earlier.
    QTimer::singleShot(200, this, [this]() {
        if (!m_frameVisible)
            setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
    });
}

void myPushButton::SetFrameVisible(bool visible)
{
    m_frameVisible = visible;
}

void myPushButton::SetTextColors(const QColor &normal, const QColor &focus, const QColor &selected,
                                 const QColor &selectedFocus)
{
    m_normalColor = normal;
    m_focusColor = focus;
    m_selectedColor = selected;
    m_selectedFocusColor = selectedFocus.isValid() ? selectedFocus : focus;
    update();
}

void myPushButton::SetTexts(const QString &text, const QString &selectedText)
{
    m_text = text;
    m_selectedText = selectedText.isEmpty() ? text : selectedText;
    update();
}

void myPushButton::SetTextTop(int top)
{
    // Scaled when stored and cut to whole pixels, unlike the font size, which stays unscaled until
    // TextFont.
    m_textTop = int(top * UiScale);
}

void myPushButton::SetTextLeft(int left)
{
    m_textLeft = int(left * UiScale);
}

void myPushButton::SetTextBottom(int bottom)
{
    m_textBottom = int(bottom * UiScale);
}

void myPushButton::SetFontPixelSize(int size)
{
    m_fontPixelSize = size;
}

void myPushButton::SetButtonPixmaps(const QString &normal, const QString &focus, const QString &selected,
                                    const QString &selectedFocus, const QString &disabled,
                                    const QString &disabledSelected)
{
    m_normal = SkinPixmaps::LoadScaled(normal);
    const QSize size = m_normal.size();
    m_focus = LoadFitted(focus, size);
    m_selectedPix = LoadFitted(selected, size);
    m_disabled = LoadFitted(disabled, size);
    m_disabledSelected = LoadFitted(disabledSelected, size);
    // Falls back on the selected picture, which therefore has to be loaded before this.
    m_selectedFocus = selectedFocus.isEmpty() ? m_selectedPix : LoadFitted(selectedFocus, size);
    if (m_disabledSelected.isNull() && !m_disabled.isNull())
        m_disabledSelected = m_disabled;

    resize(size);
    // Equal minimum and maximum keep a layout from stretching the button away from its picture.
    setMinimumSize(size);
    setMaximumSize(size);
    update();
}

void myPushButton::SetSelected(bool selected, bool notify)
{
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
    if (isCheckable())
        setChecked(selected);
    // Sent on request even when the selection did not change.
    if (notify)
        emit mouseEntered();
}

QPixmap myPushButton::CurrentPixmap() const
{
    // Hover wins over selection, and selection over the disabled state; CurrentTextColor uses the
    // same order.
    if (m_hovered)
        return m_selected ? m_selectedFocus : m_focus;
    if (m_selected)
        return m_selectedPix;
    if (!isEnabled())
        return m_disabled;
    return m_normal;
}

QColor myPushButton::CurrentTextColor() const
{
    if (m_hovered)
        return m_selected ? (m_selectedFocusColor.isValid() ? m_selectedFocusColor : m_focusColor) : m_focusColor;
    if (m_selected)
        return m_selectedColor;
    return isEnabled() ? m_normalColor : m_disabledColor;
}

QString myPushButton::CurrentText() const
{
    const QString text = m_text.isEmpty() ? QAbstractButton::text() : m_text;
    const QString selectedText = m_text.isEmpty() ? QAbstractButton::text() : m_selectedText;
    return m_selected ? selectedText : text;
}

QRect myPushButton::TextRect() const
{
    const int bottom = m_textBottom != 0 ? m_textBottom : height();
    // The text is centred vertically, so doubling the top moves it by the set amount: with height
    // 40 and m_textTop 10 the area runs from 20 to 40, and its middle drops from about 20 to 30.
    // QRect includes both corners, hence the -1.
    return QRect(QPoint(m_textLeft, 2 * m_textTop), QPoint(m_textLeft + width() - 1, bottom));
}

QFont myPushButton::TextFont() const
{
    QFont font;
    font.setPixelSize(qMax(1, int(std::lround(m_fontPixelSize * UiScale))));
    return font;
}

// Whatever Draw depends on has to be compared here and filled in by paintEvent, otherwise a change
// to it goes unnoticed.
bool myPushButton::Look::operator==(const Look &o) const
{
    return base == o.base && texts[0] == o.texts[0] && texts[1] == o.texts[1]
        && std::equal(std::begin(colours), std::end(colours), std::begin(o.colours))
        && std::equal(std::begin(pictures), std::end(pictures), std::begin(o.pictures))
        && std::equal(std::begin(geometry), std::end(geometry), std::begin(o.geometry)) && opacity == o.opacity
        && scale == o.scale && flags == o.flags;
}

void myPushButton::paintEvent(QPaintEvent *event)
{
    Look look;
    if (!PushButtonLook(this, look.base)) {
        m_memo.Drop();
        Draw(event);
        return;
    }
    look.texts[0] = m_text;
    look.texts[1] = m_selectedText;
    const QColor colours[5] = {m_normalColor, m_focusColor, m_selectedColor, m_selectedFocusColor, m_disabledColor};
    // An invalid colour would read as opaque black, so it gets a transparent value to stay
    // distinct from a real black.
    for (int i = 0; i < 5; ++i)
        look.colours[i] = colours[i].isValid() ? colours[i].rgba() : 0x00ffffffu;
    const QPixmap *pictures[6] = {&m_normal, &m_focus, &m_selectedPix, &m_selectedFocus, &m_disabled, &m_disabledSelected};
    // The key changes with the pixmap's content, so no pixels need comparing.
    for (int i = 0; i < 6; ++i)
        look.pictures[i] = pictures[i]->cacheKey();
    look.geometry[0] = m_textTop;
    look.geometry[1] = m_textLeft;
    look.geometry[2] = m_textBottom;
    look.geometry[3] = m_fontPixelSize;
    look.opacity = mOpacity;
    look.scale = UiScale;
    // One bit per state: hovered and selected without a frame gives 3.
    look.flags = (m_hovered ? 1 : 0) | (m_selected ? 2 : 0) | (m_frameVisible ? 4 : 0);
    m_memo.Paint(this, event, look, [&] { Draw(event); });
}

void myPushButton::changeEvent(QEvent *event)
{
    m_memo.Notice(event);
    QPushButton::changeEvent(event);
}

void myPushButton::Draw(QPaintEvent *event)
{
    // The base class opens its own painter on this widget, so it must finish before p is created.
    QPushButton::paintEvent(event);

    QPainter p(this);
    p.setOpacity(mOpacity);
    const QRect textRect = TextRect();
    if (m_normal.isNull() && m_disabled.isNull()) {
        p.fillRect(textRect, palette().brush(QPalette::Window));
        return;
    }
    if (m_frameVisible) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameDefaultButton, &opt, &p, this);
    }

    const QPixmap &ref = m_normal.isNull() ? m_disabled : m_normal;
    const QPoint origin(FloorDiv2(width() - ref.width()), FloorDiv2(height() - ref.height()));
    if (!isEnabled() && !m_disabled.isNull())
        p.drawPixmap(origin, m_selected ? m_disabledSelected : m_disabled);

    p.setFont(TextFont());

    // Without SetTexts the button's own text is adopted for both states at the first paint that
    // gets here; from then on setText no longer changes what is drawn.
    if (m_text.isEmpty()) {
        m_text = QAbstractButton::text();
        m_selectedText = m_text;
    }

    // The unselected picture of a disabled button is the disabled one drawn above.
    const bool plainDisabled = !m_hovered && !m_selected && !isEnabled();
    // Left null so that the disabled picture is not painted twice, which would show at an opacity
    // below 1.
    const QPixmap pix = plainDisabled ? QPixmap() : CurrentPixmap();
    if (!pix.isNull())
        p.drawPixmap(origin, pix);

    const QString text = m_selected ? m_selectedText : m_text;
    if (!text.isEmpty()) {
        p.setPen(CurrentTextColor());
        p.drawText(textRect, Qt::AlignCenter, text);
    }
}

void myPushButton::enterEvent(QEvent *event)
{
    // A disabled button does not light up, but mouseEntered is still sent for it.
    if (isEnabled()) {
        m_hovered = true;
        update();
    }
    emit mouseEntered();
    QPushButton::enterEvent(event);
}

void myPushButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    emit mouseLeaved();
    QPushButton::leaveEvent(event);
}

void myPushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && mFocusPartner)
        mFocusPartner->setFocus(Qt::OtherFocusReason);
    QPushButton::mousePressEvent(event);
}

void myPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}

void myPushButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The QWidget handler passes the event to mousePressEvent, so the second click also counts as
    // a press and moves the focus to the partner.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
