#pragma once

#include <QPushButton>

// The unit in which the delay widgets show delays: 4 ms (at start), 5 cm, 6 inch.
extern int DelayDisplayUnit;

// Formats an output's delay in a unit: ms fixed to 3 decimals, cm and inch to 6 digits.
// An output outside 0..13 reads as no delay.
QString DelayValueText(int outputChannel, int unit);

// A button showing one output's delay with its unit.
class DelayButton : public QPushButton
{
    Q_OBJECT
public:
    explicit DelayButton(QWidget *parent = nullptr);

    void SetChannel(int outputChannel);
    void UpdateDelay();

    QString ValueText() const;
    QString UnitText() const;
    int UnitColumnWidth() const;
    bool IsHovered() const { return m_hovered; }

    int mChannel = 0;

signals:
    void rightButtonClicked(QPoint);

public slots:
    void CustomRightButtonClicked(QPoint mPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_valueText = QStringLiteral("0.000");
    QString m_unitText = QStringLiteral("ms");
    int m_unitWidth = 13;
    bool m_hovered = false;
};
