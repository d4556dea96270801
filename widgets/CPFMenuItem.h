/*
 * Declares a row widget that reports to its owner through two signals, each carrying the row's
 * text as its only argument.
 */
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// A menu row with its text and a small delete button.
class CPFMenuItem : public QWidget
{
    Q_OBJECT
public:
    CPFMenuItem(QWidget *parent, const QString &text);

    QString Text() const { return m_text; }
    QLabel *TitleLabel() const { return m_title; }
    QPushButton *DeleteButton() const { return m_delete; }
    bool IsHovered() const { return m_hovered; }

signals:
    void clicked(QString);
    // Only announces the request: the row neither hides nor deletes itself, so removing it is up
    // to whoever is connected.
    void delItem(QString);

public slots:
    void On_Del_Item_Func();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_text;
    QLabel *m_title = nullptr;
    QPushButton *m_delete = nullptr;
    QHBoxLayout *m_layout = nullptr;
    bool m_hovered = false;
};
