#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QPushButton;
class QScrollArea;
class myPushButton;

// The panel over the output EQ page that picks how the 14 outputs are used: one of 19 speaker
// layouts or the custom layout (0). It only records the choice in the output configuration byte
// and ChosenOutputLayout, or clears the configuration, and emits clickedType(1 next, 2 clear);
// the page applies it.
class SetOutputModeDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int LayoutCount = 20; // 0 custom, 1..19 the layouts

    explicit SetOutputModeDlg(QWidget *parent = nullptr);
    ~SetOutputModeDlg() override;

    void SyncFromData();
    void UpdateNextText();
    void RetranslateLayoutTexts();
    void RetranslateTexts();

    // The selected layout: 0..19, or a stored byte that names no button.
    int Selected() const { return m_selected; }
    const QList<myPushButton *> &LayoutButtons() const { return m_buttons; }
    QPushButton *ClearButton() const { return m_clear; }
    QPushButton *NextButton() const { return m_next; }

signals:
    void clickedType(int mtype);

public slots:
    void Output_TypeSelect_Func();
    void on_QB_next_B_clicked();
    void on_QB_Mode_To_Custom_clicked();

private:
    void BuildForm();
    void FitCaptions();
    // What a caption line may be wide in a layout button, and the lines a caption is shown in
    // with a font, broken where a line would be wider than that.
    int CaptionRoom() const;
    static QStringList CaptionLines(const QString &caption, const QFont &font, int room);
    bool SelectsButton() const { return m_selected >= 0 && m_selected < LayoutCount; }

    QList<myPushButton *> m_buttons;
    int m_selected = 0;
    QStringList m_captions;
    QStringList m_normalPictures, m_hoverPictures, m_selectedPictures;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_contents = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_next = nullptr;
};
