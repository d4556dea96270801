#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks for the name of a device preset before the current sound is stored into it. The typed
// name is held to the 13 GBK bytes of a name field; on confirmation it is left, GBK-encoded, in
// PresetNameBuffer and, as text, in AcceptedName().
class SaveDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SaveDlg(QWidget *parent = nullptr);

    // Numbers the dialog (1..6) and offers the stored name of that preset for editing.
    void SetPresetNumber(int n);
    QString AcceptedName() const { return m_acceptedName; }
    QString KeptText() const { return m_keptText; }
    QLineEdit *NameEdit() const { return m_edit; }

    // Bytes a name may take in the field; one more is kept for the NUL.
    static constexpr int NameMaxBytes = 13;

public slots:
    void SLOT_CheckEditLimit(const QString &str);
    void on_QB_next_clicked();
    void on_QB_skip_clicked();
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void RetranslateTexts();
    void PlaceButtons();

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QWidget *m_row = nullptr;
    QLabel *m_number = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_skip = nullptr;
    QString m_acceptedName;
    QString m_keptText;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
