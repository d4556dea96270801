/*
 * Builds a row of source buttons from the HomeSourceChoices table, marks the chosen one and writes
 * a choice into the edited data. The source number ties these steps together: Build puts it in the
 * button's mUserValue, and Show and ChoiceOf read it from there. The position in the row plays no
 * part, as the first button carries 3.
 */
#include "pages/input/HomeSources.h"

#include "model/DataStore.h"
#include "pages/common/PageServices.h"
#include "widgets/NumLabel.h"
#include "widgets/myPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// How long the meter replies may not overwrite a source just chosen.
constexpr int SourceHoldMs = 1200;

// Rounds to the nearest pixel: at a scale of 1.25, 10 becomes 12.5 and then 13.
int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

} // namespace

QHBoxLayout *SourceChoiceRow::Build(QWidget *owner, int count)
{
    auto *row = new QHBoxLayout;
    for (int i = 0; i < count; ++i) {
        // count must not exceed the six table entries; 5 leaves out the last one, "off".
        const HomeSourceChoice &c = HomeSourceChoices[i];
        auto *column = new QVBoxLayout;
        column->setSpacing(Scaled(10));
        auto *b = new myPushButton(owner);
        b->setObjectName(QLatin1String(c.button));
        QLabel *l = c.number == SourceNone ? new NumLabel(owner) : new QLabel(owner);
        l->setObjectName(QLatin1String(c.label));
        l->setAlignment(Qt::AlignCenter);
        column->addStretch(1);
        column->addWidget(b, 0, Qt::AlignHCenter);
        column->addStretch(1);
        column->addWidget(l, 0, Qt::AlignHCenter);
        row->addLayout(column);

        const QString picture = ThemePath + QLatin1String(c.picture);
        b->SetButtonPixmaps(picture, picture, picture, QString(), QString(), QString());
        b->setMinimumSize(Scaled(138), Scaled(88));
        b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->mUserValue = c.number;
        b->SetFrameVisible(true);
        l->setFixedSize(Scaled(80), Scaled(20));
        // Both lists grow together, because Show pairs a button with its label by index.
        buttons.append(b);
        labels.append(l);
    }
    return row;
}

void SourceChoiceRow::Show(int number)
{
    for (int i = 0; i < buttons.size(); ++i) {
        // A number that no button carries leaves the whole row unchecked and the labels enabled.
        const bool chosen = buttons[i]->mUserValue.toInt() == number;
        buttons[i]->setChecked(chosen);
        labels[i]->setEnabled(!chosen);
    }
}

int SourceChoiceRow::ChoiceOf(QObject *sender)
{
    auto *clicked = qobject_cast<myPushButton *>(sender);
    return clicked ? clicked->mUserValue.toInt() : -1;
}

void SourceChoiceRow::Store(int number, bool mix)
{
    if (MainWindowInstance)
        MainWindowInstance->HoldStatusSync(SourceHoldMs);
    // The cast would turn the -1 of ChoiceOf into 255, the number for none, so callers must sort
    // out -1 first.
    StoreGuard guard;
    (mix ? EditSystem.SysBlock2.mixSource : EditSystem.SysBlock2.mainSource) = uint8_t(number);
}
