#pragma once

#include <QWidget>

// The temperature bar of the navigation bar: a green-to-red gradient over dark stripes.
class TempLightPack : public QWidget
{
    Q_OBJECT
public:
    explicit TempLightPack(QWidget *parent = nullptr);

    void SetRange(int min, int max);
    void SetValue(int value);

    int Value() const { return m_value; }
    // Width in pixels of the filled part for the widget's current width.
    int FilledWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
};
