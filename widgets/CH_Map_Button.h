#pragma once

#include <QPushButton>
#include <QString>

class QAction;
class QMenu;
class QWidgetAction;
class MyMenuItem;

// The speaker-type button in a channel strip's header: shows the channel's type and offers the
// others in a popup. A choice writes the type byte and applies the type's crossover and mixer
// defaults at once.
class CH_Map_Button : public QPushButton
{
    Q_OBJECT
public:
    explicit CH_Map_Button(QWidget *parent = nullptr);
    ~CH_Map_Button() override;

    static constexpr int EntryCount = 32;

    // The menu is made when it is first wanted (most are never opened); a rebuild for a new
    // language remakes only a menu made.
    void BuildMenu();
    void RebuildMenu();
    void UpdateText();
    void SetBlank(bool blank = true);
    void SetLocked(bool locked);
    void SetChannel(int kind, int channel);

    bool IsBlank() const { return m_blank; }
    bool IsLocked() const { return m_locked; }
    int ShownType() const { return m_shownType; }
    QMenu *TypeMenu();
    QAction *Entry(int type);
    // Pixel size of the button's and the menu's text for the current language and scale.
    static int TextPixelSize();

    // Written directly by the strips: input side (3) with the high-level input 0..11, or the
    // output side (4) with the output 0..13. Unbound (-1) writes nothing.
    int mChannel = -1;
    int mKind = 0;

signals:
    void eqChanged();
    void doubleClicked();
    void rightButtonClicked(QPoint);

public slots:
    void popupmenu();
    void CH_Map_Changed(QAction *mAct);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool IsBound() const;
    uint8_t *TypeSlot() const;
    void FreeEntries();

    QMenu *m_typeMenu = nullptr;
    QMenu *m_front = nullptr;
    QMenu *m_rear = nullptr;
    QMenu *m_centre = nullptr;
    QMenu *m_subwoofer = nullptr;
    QMenu *m_surround = nullptr;
    QAction *m_entries[EntryCount] = {};
    QWidgetAction *m_sideTitles[4] = {};
    MyMenuItem *m_sideTitleWidgets[4] = {};
    QString m_bandTexts[8];
    bool m_blank = false;
    bool m_locked = false;
    int m_shownType = 0;
};
