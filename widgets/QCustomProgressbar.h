#pragma once

#include <QWidget>

// The progress circle of the loading overlay: fills clockwise from 12 o'clock, with
// "数据处理中" in its middle.
class QCustomProgressbar : public QWidget
{
    Q_OBJECT
public:
    explicit QCustomProgressbar(QWidget *parent = nullptr);

    void SetPersent(int value);
    void SetMaximum(int maximum);

    int Value() const { return m_value; }
    int Maximum() const { return m_maximum; }
    // Degrees of the filled segment for the current value.
    int FilledAngle() const;
    static int TextPointSize();

    static constexpr int FullHoldMs = 50;

signals:
    void hideShade();

public slots:
    void ResetPersent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    int m_maximum = 100;
    int m_angle = 0;
};
