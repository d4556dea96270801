#pragma once

#include <QWidget>

class QTimer;

// Brightness of a pulsing dot: swings between 2 and 10 tenths, resting one tick at each end.
class PulseCounter
{
public:
    explicit PulseCounter(int start = 0) : m_count(start) {}
    void Step();
    int Count() const { return m_count; }

private:
    int m_count;
    bool m_falling = false;
};

// The green dot of an input strip that pulses while the input carries a signal.
class SignalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SignalWidget(QWidget *parent = nullptr);

    void SetBlinking(bool on);
    bool IsBlinking() const;
    int Brightness() const { return m_counter.Count(); }

    static constexpr int FrameMs = 160;

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    PulseCounter m_counter;
};
