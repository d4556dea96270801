#pragma once

#include "model/SoundRecords.h"

#include <QVector>
#include <QWidget>

class NumLabel;
class NumSpin;
class myPushButton;
class QHBoxLayout;
class QVBoxLayout;

// What a band signal of a row or of the graph stands for: a click that only selects the band,
// an edit of its frequency or Q, or an edit of its gain (bypass included).
enum class BandChange { Select, Shape, Gain };

// One band column of an EQ page: the band number, its frequency, Q and gain entries and the
// band's bypass button, for band `band` of channel `channel` of one side (inputs or outputs).
// Edits go straight into the edited data of that channel and of the channels EQ-linked to it.
// The pages' rows derive from it and add what only their side does.
class BandControls : public QWidget
{
    Q_OBJECT

public:
    int Band() const { return band; }
    int Channel() const { return channel; }
    bool IsActive() const { return active; }
    // What the row's last eqChanged reported.
    BandChange LastChange() const { return lastChange; }

    void SetBand(int b);
    void SetChannel(int ch);
    // Shows the band of the record; an entry the user is typing into keeps its text.
    void Refresh();
    // The same after the band was edited elsewhere (the graph): unconfirmed typing gives way.
    void RefreshOverTyping();
    void SetPeqMode(bool parametric);
    void SetNumberHighlight(bool on);
    void FocusGainSpin();
    void RefreshBypassButton();

signals:
    void eqChanged(int band);
    void clearLastBGCol();

public slots:
    void ChangeBGCol();
    void ClearBGCol();

protected:
    // kind: ChannelKindInput or ChannelKindOutput; the names are the object names of the
    // frequency, Q and gain entries.
    BandControls(int kind, const char *freqName, const char *qName, const char *gainName, QWidget *parent);

    bool HasRecord() const;
    // The band of channel ch in one of the data blocks, on this row's side.
    EqBand &BandIn(GroupData &block, int ch) const;
    QVector<int> EqLinked() const;

    virtual void EditFreq(int freq);
    void EditQ(int q);
    void EditGain(int gain);
    void ToggleBypass();

    // What one side does beyond the shared edit.
    virtual int ShownFreq(const EqBand &shown) const { return shown.freq; }
    virtual void BeforeQEdit(EqBand &) {}
    virtual void BandBypassed(int) {}
    virtual void GainEdited() = 0;
    virtual void BypassToggled() = 0;
    // Frequency and Q keep the fixed colour while the row is lit.
    virtual bool FixedFields() const { return false; }

    void paintEvent(QPaintEvent *event) override;

    QVBoxLayout *column = nullptr;
    QHBoxLayout *bypassRow = nullptr;
    NumLabel *numberLabel = nullptr;
    NumSpin *freqSpin = nullptr;
    NumSpin *qSpin = nullptr;
    NumSpin *gainSpin = nullptr;
    myPushButton *bypassButton = nullptr;

    const int kind;
    int band = 0;
    int channel = -1;
    bool active = false;
    BandChange lastChange = BandChange::Select;

private:
    void ShowRecord(bool keepTyping);

    // The channel the entries last showed: typing is kept only for the record it was meant for.
    int shownChannel = -1;
};
