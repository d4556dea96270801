#pragma once

#include "widgets/PaintMemo.h"

#include <QFont>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

class QRegExpValidator;

// The numeric entry of every page: holds the raw device value and shows it in the user's unit
// through a value kind (0..20) with a scale factor and an offset; typed text goes back through
// the same kind.
class NumSpin : public QSpinBox
{
    Q_OBJECT
public:
    // Value kinds.
    enum Kind : int {
        KindQ = 0, KindEqFreq = 1, KindEqGain = 2, KindGainDb = 3,
        KindDelayMs = 4, KindDelayCm = 5, KindDelayInch = 6,
        KindFreqHz = 7, KindMasterVolume = 8, KindPercent = 9, KindWholeDb = 10,
        KindMixLevel = 11, KindPlain = 12, KindBassPhase = 13, KindDbu = 14,
        KindScaled = 15, KindPlain2 = 16, KindGainStep = 17, KindTemperature = 18,
        KindSlope = 19, KindPowerOffDelay = 20,
    };

    explicit NumSpin(QWidget *parent = nullptr);

    void SetRange(int min, int max);
    void SetValueType(int kind, bool refresh);
    void SetStep(double factor);
    void SetOffset(double offset);
    void SetTextColor(const QString &colour);
    void SetCheckedValue(int value);
    // True while the entry has the focus and shows text the user has not confirmed.
    bool HoldsTyping() const;
    // SetCheckedValue for a refresh that spares such text: the value, the one a step starts
    // from, follows the store all the same, and the typed text stays for Return to commit.
    void SetCheckedValueKeepingTyping(int value);
    void CommitText();
    void StepValueUp();
    void StepValueDown();

    int ValueType() const { return m_kind; }
    int RangeMin() const { return m_min; }
    int RangeMax() const { return m_max; }
    double StepFactor() const { return m_factor; }
    int Offset() const { return m_offset; }
    int LastValue() const { return m_lastValue; }
    bool LastStepUp() const { return m_stepUp; }
    int Route() const { return m_route; }
    QLineEdit *Editor() const { return lineEdit(); }

    // The kind table, without touching the widget's value.
    QString TextForValue(int value) const;
    int ValueForText(const QString &text) const;  // clamped into the range
    int StepUpFrom(int value) const;
    int StepDownFrom(int value) const;
    static QString DataErrorLabel(int kind);

    // True while a data-error notice is open; a second one is never stacked on it.
    static bool DataErrorBoxOpen();

signals:
    void spinValue_Changed(int value, int Route = -1);
    void spinClicked(int Route = -1);
    void spinFocusOut();

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the editor shows while it has no focus, as far as it changes its pixels: the shown
    // text, its margins and alignment, and the editor's and the entry's states.
    struct EditorLook {
        PlainLook base;
        QString placeholder;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        bool operator==(const EditorLook &o) const
        {
            return base == o.base && placeholder == o.placeholder && cursor == o.cursor
                && selectionStart == o.selectionStart && selectionLength == o.selectionLength;
        }
    };
    EditorLook CurrentEditorLook() const;

    double RawFromText(const QString &text) const;
    double DelayRawFromText(double number) const;
    QString DelayText(int value) const;
    int GridStep(int value, bool up) const;
    double SafeFactor() const;
    void ReportDataError(int value);
    void ApplyStep(bool up);

    QRegExpValidator *m_validator = nullptr;
    int m_lastValue = 0;
    int m_kind = 0;
    int m_min = 0;
    int m_max = 0;
    double m_factor = 1.0;
    int m_offset = 0;
    bool m_stepUp = false;
    int m_route = -1;
    // The box the style draws around the editor, as far as it changes its pixels. It does not
    // change with the value, and a page repaints a hundred of them at a time: the next paint
    // with the same look over the same pixels copies it back.
    struct FrameLook {
        QStyleOptionSpinBox option;
        QFont font;
        const QStyle *style = nullptr;
        const QWidget *parent = nullptr;
        bool readOnly = false;
        bool operator==(const FrameLook &o) const;
    };
    LookMemo<FrameLook> m_frame;
    // The same for the editor while it has no focus (with the focus its cursor blinks).
    LookMemo<EditorLook> m_editor;
    bool m_paintingEditor = false;
};
