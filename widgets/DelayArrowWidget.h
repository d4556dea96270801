#pragma once

#include <QWidget>

// A small floating panel with an output's speaker name and its delay in the two units other
// than the display unit.
class DelayArrowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DelayArrowWidget(QWidget *parent = nullptr);

    void SetChannel(int outputChannel);

    // The two units shown, in drawing order, for the current display unit.
    QPair<int, int> ShownUnits() const;
    QString ValueText(int unit) const;
    QString UnitName(int unit) const;
    QString SpeakerName() const;

    int mChannel = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_ms = QStringLiteral("0.000");
    QString m_cm = QStringLiteral("0");
    QString m_inch = QStringLiteral("0");
};
