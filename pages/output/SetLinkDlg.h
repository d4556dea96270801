#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;

// The modal link-settings dialog of the input or output side: which kinds of value follow a
// link group. Confirming updates the options in memory and saves both sides under "SetLink".
class SetLinkDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SetLinkDlg(QWidget *parent = nullptr);
    ~SetLinkDlg() override;

    // 3 selects the input side, any other value the output side.
    void SetMode(int mode);
    int Mode() const { return m_mode; }

public slots:
    void on_QB_next_clicked();
    void on_QB_skip_clicked();
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void RetranslateTexts();

    struct Form;
    Form *ui = nullptr;
    int m_mode = 4;
    QList<QCheckBox *> m_boxes;   // option order 0..5
    bool m_rearranged = false;
    bool m_dragging = false;
    int m_dragX = 0;
    int m_dragY = 0;
};
