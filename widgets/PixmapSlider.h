#pragma once

#include <QPixmap>
#include <QWidget>

// The slider of the interface, drawn from a groove picture, a filled picture laid over the
// groove up to the handle, and a handle picture. Horizontal or vertical by the groove's shape.
class PixmapSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapSlider(QWidget *parent = nullptr);

    void SetGroovePixmaps(const QString &groove, const QString &filled);
    void SetHandlePixmaps(const QString &normal, const QString &pressed);
    void SetMargins(int left, int top, int right, int bottom);
    void SetRange(int min, int max);
    void SetValue(int value, bool notify);
    void StepValueUp();
    void StepValueDown();
    void SetFocusWidget(QWidget *partner, bool toPartner);

    int Value() const { return m_value; }
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    bool IsVertical() const { return m_vertical; }
    bool IsPressedLook() const { return m_pressedLook; }
    bool IsDragging() const { return m_dragging; }

    // Geometry along the slider's axis, as painting and the mouse use it.
    int HandleCenter() const;
    int ValueAtPixel(int pixel) const;
    QRect HandleRect() const;
    QRect FilledRect() const;

    int step = 1;

signals:
    void sliderClicked();
    void valueChanged(int);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int Length() const;
    int StartMargin() const;
    int EndMargin() const;
    int HandleSize() const;
    int PixelOf(int value) const;     // P(v)
    int RawValueAt(int pixel) const;  // V(p)
    int TargetOf(const QPointF &pos) const;
    int AxisOf(const QPointF &pos) const;

    bool m_pressedLook = false;
    bool m_handingFocus = false;
    bool m_mouseDown = false;
    bool m_dragging = false;
    int m_pressOffset = 0;
    bool m_vertical = false;
    int m_value = 0;
    int m_maximum = 0;
    int m_minimum = 0;
    int m_handleHeight = 0;
    int m_handleWidth = 0;
    bool m_focusToPartner = false;
    QWidget *m_partner = nullptr;
    QPixmap m_groove, m_filled, m_handle, m_pressedHandle;
    QRect m_grooveRect;
    int m_leftMargin = 0, m_rightMargin = 0, m_topMargin = 0, m_bottomMargin = 0;
};
