#pragma once

#include <QPixmap>
#include <QWidget>

// A rotary knob drawn from two pictures (or a plain pointer), turned by dragging around its centre.
class CustomDial : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDial(QWidget *parent = nullptr);

    void SetAngleRange(int min, int max);
    void SetValueRange(int min, int max);
    void SetValue(int value);
    void SetBackgroundPixmap(const QString &path);
    void SetKnobPixmap(const QString &path);
    void SetFocusWidget(QWidget *widget);

    int Value() const { return m_value; }
    int Angle() const { return m_angle; }

    // Whole degrees clockwise from straight below the centre, for an offset from the centre
    // (y grows downwards): left 90, above 180, right 270.
    static int PointerAngle(int dx, int dy);

signals:
    void valueChanged(int);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int AngleAt(const QPointF &pos) const;

    bool m_dragging = false;
    int m_minAngle = 0;
    int m_maxAngle = 360;
    int m_value = 0;
    int m_angle = 0;
    int m_lastPointerAngle = 0;
    int m_minValue = 0;
    int m_maxValue = 100;
    QString m_backgroundPath;
    QString m_knobPath;
    QPixmap m_background;
    QPixmap m_knob;
    QWidget *m_focusWidget = nullptr;
};
