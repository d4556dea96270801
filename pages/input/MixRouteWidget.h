#pragma once

#include <QList>
#include <QWidget>

class CoverGuard;
class MixControl;
class QLabel;

// One output's column of the mixer page: the 20 mix levels of the sources, top to bottom, above
// the caption "CH-n". The partner of a bridged pair (outputs 9 and 11) is covered as a whole.
class MixRouteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MixRouteWidget(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void RefreshFromData();
    void RefreshControl(int row);
    void ApplyMainSource();
    void UpdatePairedCover();
    void RetranslateTexts();

    int Channel() const { return m_channel; }
    MixControl *Control(int row) const { return m_controls.value(row); }
    QLabel *Cover() const { return m_cover; }
    QLabel *Caption() const { return m_caption; }

    static constexpr int RowCount = 20;
    // The MixSource a row edits: rows 6..19 skip the two unused sources 6 and 7.
    static int SourceOfRow(int row) { return row <= 5 ? row : row + 2; }
    static int RowOfSource(int source) { return source <= 5 ? source : source - 2; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_cover = nullptr;
    CoverGuard *m_coverGuard = nullptr;
    QList<MixControl *> m_controls;
    int m_channel = -1;
};
