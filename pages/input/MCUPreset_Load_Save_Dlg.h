#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class SwitchButton;
class myPushButton;

// The six presets kept in the processor, as six buttons: a click recalls one into the current
// sound or, with the switch on its right half, stores the current sound into one under a typed
// name; a right press deletes the preset whose button holds the focus. Embedded in the home page,
// and run as a modal dialog of its own by the file menu. The panel prepares the data and sets
// the request flags; the device link does the transfers.
class MCUPreset_Load_Save_Dlg : public QDialog
{
    Q_OBJECT

public:
    explicit MCUPreset_Load_Save_Dlg(QWidget *parent = nullptr);

    void SetLoadMode(bool load);
    // Mode and switch together, for openers that want a given half chosen.
    void ShowMode(bool load);
    bool IsLoadMode() const { return m_loadMode; }

    void HighlightPreset(int index);
    void UpdatePresetLabels();
    void RetranslateTexts();

    void LoadPreset(int index);
    void SavePreset(int number);
    void DeletePreset(int number);

    myPushButton *PresetButton(int index) const { return m_buttons.value(index); }
    SwitchButton *ModeSwitch() const { return m_switch; }

public slots:
    void Slot_ChangedType(int type);
    void OnClickPresetBtn();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString NumberedText(int number) const;

    QLabel *m_title = nullptr;
    SwitchButton *m_switch = nullptr;
    QLabel *m_hint = nullptr;
    QList<myPushButton *> m_buttons;
    QString m_prefix;
    bool m_loadMode = true;
};
