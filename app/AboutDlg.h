#pragma once

#include <QDialog>
#include <QPoint>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The about box: model, software version, the processor's identification and, when the
// processor's device text names the model, its serial number. Reads the store once, changes
// nothing.
class AboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDlg(QWidget *parent = nullptr);

    // The product line for a device text of up to 40 bytes (NUL-terminated or not).
    static QString ProductLine(const QByteArray &deviceText);

    QLabel *ProductLabel() const { return label_MacModel; }
    QLabel *SoftwareVersionLabel() const { return QLabel_About_softwareVersion; }
    QLabel *DeviceVersionLabel() const { return QLabel_About_DrivceVersion; }

public slots:
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void BuildForm();
    void RetranslateForm();
    void BalanceNotice();

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QLabel *label_MacModel = nullptr;
    QWidget *layoutWidget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *QLabel_About_softwareTitle = nullptr;
    QLabel *QLabel_About_softwareVersion = nullptr;
    QWidget *layoutWidget1 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *QLabel_About_DrivceTitle = nullptr;
    QLabel *QLabel_About_DrivceVersion = nullptr;
    QLabel *label_Notice = nullptr;

    bool m_dragging = false;
    QPoint m_dragOffset;
};
