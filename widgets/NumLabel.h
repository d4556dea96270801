#pragma once

#include <QFont>
#include <QLabel>

// Text label of the EQ band rows and the analyser; recoloured to mark the item in work.
class NumLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NumLabel(QWidget *parent = nullptr);

    void SetTextColor(const QString &colour);
    void SetFontPointSize(int size);
    QString TextColor() const { return m_textColor; }

    bool clickable = false;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_textColor = QStringLiteral("#666");
    QFont m_font;
};
