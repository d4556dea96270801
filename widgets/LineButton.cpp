/*
 * Draws a row of text with a coloured dot at its left edge and avoids repeating work when nothing
 * visible has changed. paintEvent collects the text, colour and sizes into a Look and gives it to
 * m_memo together with Draw, which does the real painting. The setters and hover events change the
 * state and ask for a repaint.
 */
#include "widgets/LineButton.h"

#include "model/DataStore.h"

#include <QPainter>

LineButton::LineButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
}

void LineButton::SetTextColors(const QColor &normal, const QColor &focus, const QColor &selected)
{
    m_normalColor = normal;
    m_focusColor = focus;
    m_selectedColor = selected;
    // Hovering a selected row keeps the selected colour. Until the first call this colour is
    // invalid and CurrentColor falls back to m_selectedColor.
    m_selectedFocusColor = selected;
    update();
}

void LineButton::SetButtonText(const QString &text)
{
    m_text = text;
    update();
}

void LineButton::SetTextLeft(int left)
{
    // Scaled once here, while FontPixelSize scales at each call, so a new UiScale needs this
    // method called again.
    m_textLeft = int(left * UiScale);
    update();
}

void LineButton::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

int LineButton::FontPixelSize() const
{
    return qMax(1, int(m_fontPixelSize * UiScale));
}

QColor LineButton::CurrentColor() const
{
    if (m_hovered && m_selected)
        return m_selectedFocusColor.isValid() ? m_selectedFocusColor : m_selectedColor;
    if (m_hovered)
        return m_focusColor;
    if (m_selected)
        return m_selectedColor;
    return m_normalColor;
}

QString LineButton::ShownText() const
{
    return m_text.isEmpty() ? QAbstractButton::text() : m_text;
}

void LineButton::paintEvent(QPaintEvent *event)
{
    Look look;
    if (!PushButtonLook(this, look.base)) {
        m_memo.Drop();
        Draw(event);
        return;
    }
    // Whatever state Draw reads must be part of Look, or an outdated picture could be reused after
    // it changes.
    look.text = m_text;
    look.colour = CurrentColor().rgba();
    look.textLeft = m_textLeft;
    look.fontPixelSize = FontPixelSize();
    m_memo.Paint(this, event, look, [&] { Draw(event); });
}

void LineButton::changeEvent(QEvent *event)
{
    m_memo.Notice(event);
    QPushButton::changeEvent(event);
}

void LineButton::Draw(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    QFont font;
    font.setPixelSize(FontPixelSize());
    p.setFont(font);
    // From here on m_text hides the button's own text, so later changes go through SetButtonText.
    if (m_text.isEmpty())
        m_text = QAbstractButton::text();

    const QColor colour = CurrentColor();
    p.setPen(colour);
    p.setBrush(colour);
    p.drawText(QRect(QPoint(m_textLeft, 0), QPoint(width() - 1, height() - 1)),
               Qt::AlignLeft | Qt::AlignVCenter, m_text);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(QStringLiteral("#000")));
    // The dot is centred on the row and filled with the text colour: in a row 30 high its box
    // starts at y = 11.
    p.drawEllipse(QRect(0, height() / 2 - 4, 8, 8));
}

void LineButton::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_hovered = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void LineButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}
