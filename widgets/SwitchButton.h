#pragma once

#include <QWidget>

class QPushButton;

// Two-choice switch drawn as a rounded bar split in halves: recall/store of the preset panel,
// or the two mixer modes.
class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    void RetranslateTexts();
    void SetPresetMode(bool presetMode);
    void SetRadius(int radius);
    void SetType(int type);

    int Type() const { return m_type ? 1 : 0; }
    bool IsPresetMode() const { return m_presetMode; }
    QPushButton *LeftButton() const { return m_left; }
    QPushButton *RightButton() const { return m_right; }

signals:
    void changeType(int);

public slots:
    void Slot_PGCall_func();
    void Slot_PGSave_func();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_left = nullptr;
    QPushButton *m_right = nullptr;
    bool m_type = false;
    bool m_presetMode = true;
    int m_radius = 6;
};
