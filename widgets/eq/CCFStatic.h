#pragma once

// The EQ response graph: a log frequency grid from 20 Hz to 40 kHz and a linear one from +12 to
// -12 dB, the curves of the other visible channels, the filled response of the channel being
// edited, a marker per band and per crossover filter, and the info text of the selected marker.
// Hovering selects a marker, dragging edits EditBlock through the channel model.

#include "widgets/PaintMemo.h"

#include <QColor>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

class Circlewidget;
class EQFilter;
class QPainter;

class CCFStatic : public QLabel
{
    Q_OBJECT

public:
    static constexpr int GridLineCount = 28;

    explicit CCFStatic(QWidget *parent = nullptr);
    ~CCFStatic() override;

    void InitGraph(int x1, int y1, int x2, int y2, int dataType, int channel);
    void ReloadChannel(int item);
    void UpdateCurve(int item);
    void SetGEQMode(bool graphic, bool resetBands);
    void ResetEQ();
    void ApplyEQBypass(bool restore);
    void SetBypassFlag(bool flat);

    static QPainterPath SmoothPath(const QVector<QPointF> &points, bool closed, double tension,
                                   int segments);
    static QPainterPath CardinalSplinePath(const QVector<double> &numbers, bool closed,
                                           double tension, int segments);

    int SelectedItem() const { return m_selected; }
    // True while eqChanged reports a press on a marker, which selects it and edits nothing.
    bool ReportingPress() const { return m_reportingPress; }
    int DataType() const { return m_dataType; }
    int Channel() const { return m_channel; }
    QRect PlotRect() const { return m_plot; }
    QRect ClipRect() const { return m_clip; }
    const QPainterPath &CurrentPath() const { return m_currentPath; }
    EQFilter *CurrentModel() const { return m_current; }
    Circlewidget *MarkerWidget() const { return m_marker; }

signals:
    void eqChanged(int item, bool updateEQMap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void DrawGrid();
    void DrawCurvesOrLocked();
    void DrawLockedCurve();
    void DrawCurves();
    // Which channels of this graph's kind show their curves, and how many channels there are.
    const uint8_t *CurveShownFlags(int &count) const;
    bool AnyOtherCurveShown() const;
    void DrawOtherCurves(QPainter &painter);
    QByteArray OtherCurvesKey() const;
    void DrawBandMarker(QPainter &painter, int item, bool dim);
    void HideMarkerWidget();
    QColor CurveColor(int channel) const;

    int m_selected = -1;
    bool m_reportingPress = false;
    int m_dataType = 4;
    double m_gridFreq[GridLineCount];
    double m_gridX[GridLineCount] = {};
    EQFilter *m_current;
    EQFilter *m_other;
    Circlewidget *m_marker;
    QRect m_plot;
    QRect m_clip;
    int m_width = 0;
    int m_height = 0;
    QColor m_frameColor;
    QColor m_gridColor;
    QColor m_freqLabelColor;
    QColor m_dbLabelColor;
    QColor m_dimColor;
    QColor m_labelColor;
    QColor m_selectedColor;
    QColor m_selectedLowColor;
    QColor m_handleColor;
    QColor m_infoColor;
    QColor m_markerFill;
    QFont m_markerFont;
    QRect m_markerRect;
    QString m_dbLabels[9];
    // The frame, grid and scales: the same on every paint until the size or the colours
    // change, and kept with the pixels beneath them like an entry's box.
    struct GridLook {
        QRect plot;
        QSize size;
        QFont font;
        QRgb colours[4] = {};
        double gridX[GridLineCount] = {};
        float scale = 0;
        QString labels;
        bool operator==(const GridLook &o) const;
    };
    GridLook CurrentGridLook() const;
    LookMemo<GridLook> m_gridMemo;
    // At rest (no band hovered or held) the whole graph is kept as well, over the kept grid:
    // its curves and markers change only with what they are drawn from, which is all here.
    struct CurvesLook {
        bool locked = false;
        QRgb own = 0;
        QRgb dim = 0;
        QRgb label = 0;
        QRect clip;
        QFont font;
        QPolygonF area;
        QVector<QPointF> curve;
        QVector<QRectF> markers;
        QByteArray others;
        bool operator==(const CurvesLook &o) const;
    };
    struct RestLook {
        GridLook grid;
        CurvesLook curves;
        bool operator==(const RestLook &o) const { return grid == o.grid && curves == o.curves; }
    };
    CurvesLook CurrentCurvesLook() const;
    LookMemo<RestLook> m_restMemo;
    QPainterPath m_currentPath;
    // The curves of the other shown channels change only when their records do: they are kept
    // drawn in a layer, together with everything they were drawn from.
    QImage m_otherLayer;
    QByteArray m_otherKey;
    int m_channel = 0;
    int m_bandCount = 31;
    int m_hpItem = 31;
    int m_lpItem = 32;
};
