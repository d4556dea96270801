#pragma once

// Response model of one channel for the EQ graph: copies the channel's bands and crossover out of
// EditBlock, computes the magnitude response on the display grid, places the band markers, the
// bandwidth handles and the crossover handles, and turns drags, reset and bypass into writes to
// EditBlock (with the linked channels and the bridged partner of an output).
//
// This is display maths only: the processor filters the audio itself.

#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

// One biquad b0 + b1 z^-1 + b2 z^-2 over a0 + a1 z^-1 + a2 z^-2. The default is the unity section.
struct BiquadSection
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0;
};

class EQFilter : public QObject
{
    Q_OBJECT

public:
    static constexpr int GridPoints = 241;
    static constexpr int MaxBands = 31;
    static constexpr int MaxItems = MaxBands + 2;
    static constexpr int XoverSlots = 4;
    static constexpr double SampleRate = 96000.0;

    explicit EQFilter(QObject *parent = nullptr);

    // ---- response ----
    void SetViewRect(const QRect &plot, int channel, int dataType);
    void ComputeBand(int band);
    void ComputeHighPass();
    void ComputeLowPass();
    void SumCurve(int band);

    // The sections the response is made of, for whoever wants to evaluate the same filters.
    // A crossover that is off, or of an unknown type or slope, gives four unity sections.
    static BiquadSection PeakingSection(double centreHz, int gainRaw, int bwIndex);
    static void HighPassSections(int freqHz, int slope, int type, BiquadSection out[XoverSlots]);
    static void LowPassSections(int freqHz, int slope, int type, BiquadSection out[XoverSlots]);
    // dB of one section at the grid angle whose cosine and sine are given.
    static double SectionDb(const BiquadSection &s, double cosw, double sinw);
    // Angular frequency of grid point i at the model's sampling rate (0 outside the grid).
    static double GridOmega(int i);

    // ---- channel model and editing ----
    void RecomputeAll();
    void LoadChannel();
    void UpdateMarker(int band);
    void UpdateWidthHandles(int band);
    void UpdateCrossoverHandles();
    void SetGEQMode(bool graphic, bool resetBands);
    void ResetBands();
    void ApplyBypass(bool restore);
    void SetGrabOffset(int x, int y, int item);
    bool DragBand(int x, int y, int band);
    bool DragWidthHandle(int x, int y, int band);
    void SetBandWidth(int band, double octaves);
    bool DragCrossover(int x, int y, int otherFrequency, int handle);
    void StoreCrossover(int handle);
    QString InfoText(int item) const;

    // A plot too small to map frequencies and gains onto: drags are ignored while it is so.
    bool PlotValid() const;

    // ---- read access for the graph ----
    QRectF MarkerRect(int item) const;
    QRect LowerWidthHandle(int band) const;
    QRect UpperWidthHandle(int band) const;
    QRectF HighPassHandle() const { return m_hpHandle; }
    QRectF LowPassHandle() const { return m_lpHandle; }
    QRectF InfoRect(int item) const;
    const QVector<QPointF> &Curve() const { return m_curve; }
    const QPolygonF &AreaPolygon() const { return m_area; }
    int BandCount() const { return m_bandCount; }
    int HighPassItem() const { return m_hpItem; }
    int LowPassItem() const { return m_lpItem; }
    int Channel() const { return m_channel; }
    int DataType() const { return m_dataType; }
    int PlotWidth() const { return m_plotW; }
    int PlotHeight() const { return m_plotH; }
    int ZeroLineY() const { return m_zeroY; }
    bool GraphicMode() const { return m_graphic; }

    // Responses in dB per grid point (0 for a band or grid index out of range).
    double SumAt(int i) const;
    double BandAt(int band, int i) const;
    double HighPassAt(int i) const;
    double LowPassAt(int i) const;
    float PointX(int i) const;
    float PointY(int i) const;

    // Model copies of the bound channel (clamped for display where the record was out of range).
    int BandFrequency(int band) const;
    int BandGain(int band) const;
    int BandWidthIndex(int band) const;
    int HighPassFrequency() const { return m_hpFreq; }
    int LowPassFrequency() const { return m_lpFreq; }

    // The graph arms and disarms drags and keeps the flat state through these.
    int dragItem = -1;
    bool lowerWidthActive = false;
    bool upperWidthActive = false;
    bool flatFlag = false;

private:
    bool IsBand(int band) const { return band >= 0 && band < m_bandCount; }
    bool ChannelValid() const;
    void SumSections(const BiquadSection s[XoverSlots], double *row);
    void RefreshDb(const double *lin, double *db, bool &stale) const;
    void SyncPartner();
    template <typename Fn> void ForLinked(int option, Fn fn);

    QRectF m_markers[MaxItems];
    QRect m_lowerHandles[MaxBands];
    QRect m_upperHandles[MaxBands];
    QRectF m_hpHandle;
    QRectF m_lpHandle;
    QRectF m_infoRects[MaxItems];
    QVector<QPointF> m_curve;
    QPolygonF m_area;
    float m_pointY[GridPoints] = {};
    float m_pointX[GridPoints] = {};
    int m_markerSize = 0;
    int m_handleSize = 0;
    int m_plotW = 0;
    int m_plotH = 0;
    double m_sum[GridPoints] = {};
    // Rows are kept as power ratios |H|^2 (1 is flat); the sum is one logarithm of their product.
    // The dB rows are only worked out when someone reads them.
    double m_hpLin[GridPoints];
    double m_lpLin[GridPoints];
    double m_bandLin[MaxBands][GridPoints];
    // The product of every band row but m_restBand's (-1: of all of them), made afresh from the
    // rows whenever one of them changed, so that dragging one band multiplies a single row into it.
    double m_restLin[GridPoints];
    int m_restBand = -1;
    bool m_restValid = false;
    mutable double m_hpRow[GridPoints] = {};
    mutable double m_lpRow[GridPoints] = {};
    mutable double m_bandRows[MaxBands][GridPoints] = {};
    mutable bool m_hpStale = false;
    mutable bool m_lpStale = false;
    mutable bool m_bandStale[MaxBands] = {};
    // The crossover settings the rows were made from: a band edit leaves them as they are.
    int m_hpKey[3] = {-1, -1, -1};
    int m_lpKey[3] = {-1, -1, -1};
    int m_grabX = 0;
    int m_grabY = 0;
    int m_dataType = 0;
    int m_bandCount = 0;
    bool m_graphic = true;
    int m_channel = 0;
    int m_hpItem = MaxBands;
    int m_lpItem = MaxBands + 1;
    int m_zeroY = 0;
    int m_freq[MaxBands] = {};
    int m_bwIndex[MaxBands] = {};
    int m_gain[MaxBands] = {};
    int m_hpFreq = 20;
    int m_hpSlope = 8;
    int m_hpType = 0;
    int m_lpFreq = 40000;
    int m_lpSlope = 8;
    int m_lpType = 0;
};
