#pragma once

#include <QProgressBar>

// A progress bar drawn from two skin pictures, the front one uncovered from the left.
class RadiusProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RadiusProgressBar(QWidget *parent = nullptr);

    void SetMaximum(int maximum);
    void SetPosition(int position);

    int Position() const { return m_position; }
    int FilledWidth() const;
    QString PercentText() const;

signals:
    void showCurPos(QString);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_maximum = 100;
    int m_position = 0;
    double m_percentPerUnit = 1.0;
};
