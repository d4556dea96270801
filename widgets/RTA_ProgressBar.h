#pragma once

#include <QWidget>

class QRegion;
class QTimer;

// One bar of the analyser window: a level that falls after each new high and a white peak line
// that falls more slowly.
//
// The bar draws the levels it last showed, and a move repaints only the rows it changes. A
// frame-paced bar only announces its moves (levelsMoved); its owner shows them with ShowMoves at
// the rate it paints, so that many bars fed faster than the screen shows share one paint.
class RTA_ProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit RTA_ProgressBar(QWidget *parent = nullptr);

    void SetValue(int v);
    void SetHoldType(int type);
    void SetFramePaced(bool paced);
    // Takes the current levels into the picture, repainting the rows they change.
    void ShowMoves();

    int Value() const { return m_value; }
    int BarLevel() const { return m_barLevel; }
    int PeakLevel() const { return m_peakLevel; }
    int ShownBarLevel() const { return m_shownBar; }
    int ShownPeakLevel() const { return m_shownPeak; }
    int HoldTime() const { return m_holdTime; }
    int BarPeriod() const { return m_holdTime + 20; }
    int PeakPeriod() const { return 2 * m_holdTime + 100; }
    QTimer *LineTimer() const { return m_lineTimer; }
    QTimer *PeakTimer() const { return m_peakTimer; }

    static constexpr int Minimum = 0;
    static constexpr int Maximum = 60;

signals:
    void levelsMoved();

public slots:
    void RTA_Buffer();
    void RTALine_Buffer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Moved();
    // The rows whose pixels differ between the pictures of two pairs of levels.
    QRegion ChangedRows(int bar, int peak, int newBar, int newPeak) const;

    QTimer *m_peakTimer = nullptr;
    QTimer *m_lineTimer = nullptr;
    int m_value = 0;
    int m_peakLevel = 0;
    int m_barLevel = 0;
    int m_holdTime = 0;
    int m_shownBar = 0;
    int m_shownPeak = 0;
    bool m_paced = false;
};
