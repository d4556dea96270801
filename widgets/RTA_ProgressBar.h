#pragma once

#include <QWidget>

class QTimer;

// One bar of the analyser window: a level that falls after each new high and a white peak line
// that falls more slowly.
class RTA_ProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit RTA_ProgressBar(QWidget *parent = nullptr);

    void SetValue(int v);
    void SetHoldType(int type);

    int Value() const { return m_value; }
    int BarLevel() const { return m_barLevel; }
    int PeakLevel() const { return m_peakLevel; }
    int HoldTime() const { return m_holdTime; }
    int BarPeriod() const { return m_holdTime + 20; }
    int PeakPeriod() const { return 2 * m_holdTime + 100; }
    QTimer *LineTimer() const { return m_lineTimer; }
    QTimer *PeakTimer() const { return m_peakTimer; }

    static constexpr int Minimum = 0;
    static constexpr int Maximum = 60;

public slots:
    void RTA_Buffer();
    void RTALine_Buffer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_peakTimer = nullptr;
    QTimer *m_lineTimer = nullptr;
    int m_value = 0;
    int m_peakLevel = 0;
    int m_barLevel = 0;
    int m_holdTime = 0;
};
