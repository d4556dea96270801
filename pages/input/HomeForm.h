#pragma once

#include <QWidget>

// The home page, page 0 of the main window. For now it carries only what the main window calls.
class HomeForm : public QWidget
{
    Q_OBJECT

public:
    explicit HomeForm(QWidget *parent = nullptr);

    void RefreshFromData();
    void RetranslateTexts();
    // Checks the main-source button of mainSource in EditSystem.
    void ShowInputSource();
    // The main source the page shows.
    int ShownSource() const { return m_shownSource; }

public slots:
    void Slot_update_focus_PG();

private:
    int m_shownSource = -1;
};
