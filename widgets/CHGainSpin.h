/*
 * Declares a spin box whose raw value and displayed number differ by a step factor and, unless
 * absolute is set, an offset.
 */
#pragma once

#include <QSpinBox>

class QRegExpValidator;

// A gain entry drawn as a ring gauge, with the number on top.
class CHGainSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit CHGainSpin(QWidget *parent = nullptr);

    void SetValue(int value, bool notify);
    void CommitText();
    void SetRange(int min, int max);
    void SetStep(int step);
    void SetOffset(int offset);
    void StepValueUp();
    void StepValueDown();

    // When true, the text is the raw value divided by the step, without the offset.
    bool absolute = false;

    int SweepAngle() const;

signals:
    void spinClicked();
    void spinValue_Changed();
    void rightButtonClicked(QPoint);

public slots:
    void RightButtonMenuClicked(QPoint pos);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int ParseText(const QString &text) const;

    QRegExpValidator *m_validator = nullptr;
    // Set the limits through SetRange: QSpinBox's own setters would leave these copies behind, and
    // stepping and the ring use them.
    int m_maximum = 100;
    int m_minimum = 0;
    int m_step = 1;   // a divisor: never 0
    // Counted in displayed units, not raw ones.
    int m_offset = 0;
    int m_value = 0;
};
