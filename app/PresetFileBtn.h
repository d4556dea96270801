#pragma once

#include <QPushButton>

// The file button of the title row. Its menu of sound-data files joins it later; the main window
// already relies on these members.
class PresetFileBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit PresetFileBtn(QWidget *parent = nullptr);

    // The complete-file entries work only while a processor is linked.
    void EnableDeviceActions(bool linked);
    void RetranslateMenu();
    bool DeviceActionsEnabled() const { return m_deviceActions; }

signals:
    void updateEffName();

public slots:
    void SaveAllPresetFile();

private:
    bool m_deviceActions = false;
};
