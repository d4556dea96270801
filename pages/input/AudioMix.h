#pragma once

#include "pages/input/HomeSources.h"

#include <QDialog>
#include <QList>

class QLabel;
class myPushButton;

// The second panel of the home page: the source mixed in beside the main source, or none. A
// choice that is the main source itself (optical and coaxial count as one) is kept but drawn
// greyed and at half opacity.
class AudioMix : public QDialog
{
    Q_OBJECT

public:
    explicit AudioMix(QWidget *parent = nullptr);

    void RefreshFromData();
    void UpdateClashStyles();
    void RetranslateTexts();

    // Whether the mixed-in choice clashes with the main source.
    static bool Clashes(int choice, int mixSource, int mainSource);

    const QList<myPushButton *> &ChoiceButtons() const { return m_choices.buttons; }
    const QList<QLabel *> &ChoiceLabels() const { return m_choices.labels; }

public slots:
    void On_Source_Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
    SourceChoiceRow m_choices; // high-level, low-level, optical, Bluetooth, coaxial, off
};
