#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class ComBoxBtn;
class LineButton;
class QLabel;

// The bar above the input EQ graph: the EQ gain step and one curve button per input, which
// adds that input's response to the graph.
class HeadLineForm : public QWidget
{
    Q_OBJECT

public:
    explicit HeadLineForm(QWidget *parent = nullptr);

    void RetranslateTexts();

    bool IsRetranslating() const { return retranslating; }

signals:
    void updateEQMap();

public slots:
    void SLOT_Btn_Clicked();
    void on_comboBox_db_step_currentTextChanged(const QString &arg1);

private:
    void InitButtons();
    void UpdateButtonTexts();

    QLabel *Label_CurCHName = nullptr;
    ComBoxBtn *comboBox_db_step = nullptr;
    QWidget *QLineDlg_Widget = nullptr;

    bool retranslating = false;
    QString linePath;
    QList<LineButton *> curveButtons;
};
