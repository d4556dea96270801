/*
 * Fits the shared band column to the input EQ page by tightening its margins, letting its spins
 * take focus by click and Tab, and turning edits into signals.
 */
#include "pages/input/InEQControls.h"

#include "widgets/NumSpin.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

InEQControls::InEQControls(QWidget *parent)
    : BandControls(ChannelKindInput, "QSP_Freq", "QSP_Q", "QSP_dB", parent)
{
    setObjectName(QStringLiteral("InEQControls"));
    resize(82, 140);
    column->setSpacing(6);
    column->setContentsMargins(column->contentsMargins().left(), 0, column->contentsMargins().right(), 0);
    bypassRow->setContentsMargins(0, 0, 0, 3);
    for (NumSpin *spin : {freqSpin, qSpin, gainSpin})
        spin->setFocusPolicy(Qt::StrongFocus);
}

void InEQControls::GainEdited()
{
    // The band's change is reported first, so directly connected slots handle it before the bypass
    // check runs.
    emit eqChanged(band);
    emit checkByPass();
    RefreshBypassButton();
}

void InEQControls::BypassToggled()
{
    FocusGainSpin();
    emit eqChanged(band);
    emit checkByPass();
}
