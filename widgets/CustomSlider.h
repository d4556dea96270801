#pragma once

#include <QSlider>

// A framework slider that can hand the keyboard focus to a partner when pressed.
class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget *parent = nullptr);

    void SetValue(int value);
    void SetRange(int min, int max);
    void StepValueUp();
    void StepValueDown();
    void SetFocusWidget(QWidget *partner, bool toPartner);

signals:
    void sliderClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    bool m_focusToPartner = false;
    QWidget *m_partner = nullptr;
};
