#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QScrollArea;
class myPushButton;

// The panel in which the user chooses the layout of the twelve high-level inputs. It lives as
// a frameless child of the input EQ page, writes the chosen layout into the input
// configuration byte and reports the decision through clickedType.
class HiAUX_SelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit HiAUX_SelectDlg(QWidget *parent = nullptr);
    ~HiAUX_SelectDlg() override;

    static constexpr int LayoutCount = 18;

    void RetranslateTexts();
    int SelectedLayout() const { return selectedLayout; }

signals:
    // 1 after "next", 2 after the clear button.
    void clickedType(int type);

public slots:
    void on_QB_next_B_clicked();
    void HiLevel_TypeSelect_Func();
    void on_QB_Mode_To_Custom_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Form;
    void InitPanel();
    void UpdateNextText(bool layoutChosen);
    void SetNextText(const QString &text);
    void RetranslateLayoutNames();

    Form *ui;
    int selectedLayout = 0;
    myPushButton *layoutButtons[LayoutCount] = {};
    QString normalPictures[LayoutCount];
    QString focusPictures[LayoutCount];
    QString selectedPictures[LayoutCount];
};
