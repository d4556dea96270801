#pragma once

// The selected marker of the EQ graph: a filled disc with the band label and a ring that grows
// one pixel per tick and fades over its last steps before it starts again.

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

class Circlewidget : public QWidget
{
    Q_OBJECT

public:
    explicit Circlewidget(QWidget *parent = nullptr);

    void SetAnimating(bool on);
    void SetLabel(const QString &text);
    void SetFillColor(const QColor &color);
    void SetGraphicMode(bool graphic);

    int RingRadius() const { return m_radius; }
    int RingLevel() const { return m_level; }
    QString Label() const { return m_label; }
    QColor FillColor() const { return m_fill; }
    bool IsAnimating() const { return m_timer.isActive(); }

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateCursor();

    int m_radius;
    int m_level = 7;
    QString m_label;
    QColor m_fill;
    QColor m_text;
    QTimer m_timer;
    bool m_graphic = false;
};
