#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class ComBoxBtn;
class LineButton;
class QLabel;

// The bar above the output EQ graph: the EQ gain step and one curve button per output, which
// chooses whether that output's response is drawn besides the selected output's.
class Channel_LineDlg : public QWidget
{
    Q_OBJECT

public:
    explicit Channel_LineDlg(QWidget *parent = nullptr);

    void RetranslateTexts();

    // While set, changes of the step choice come from refilling the list and are ignored.
    bool retranslating = false;
    // Index = output.
    QList<LineButton *> curveButtons;

    QLabel *Label_CurCHName = nullptr;
    ComBoxBtn *comboBox_db_step = nullptr;
    QWidget *QLineDlg_Widget = nullptr;

signals:
    void updateEQMap();

public slots:
    void SLOT_Btn_Clicked();
    void on_comboBox_db_step_currentTextChanged(const QString &arg1);

private:
    void FillStepList();
    void InitButtons();
};
