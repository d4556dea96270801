#pragma once

#include <QWidget>

class QLabel;

// A grey title row inside a menu ("左" / "右" of the speaker-type menu).
class MyMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit MyMenuItem(const QString &text, QWidget *parent = nullptr);

    QString Text() const;

private:
    QLabel *m_label = nullptr;
};
