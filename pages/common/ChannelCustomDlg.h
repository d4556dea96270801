#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <functional>

class ComBoxBtn;
class QLabel;
class QPushButton;
class QWidget;

// The small modal dialog that asks how many channels a custom layout uses: the high-level inputs
// (mode 3, from the input page) or the outputs (mode 4, from the output page). Next writes the
// count and the configuration byte into EditSystem and accepts (exec() returns 1); back and close
// write no sound data and reject (0). A page applies the configuration from accepted(), which
// next emits while it still holds the store lock.
class ChannelCustomDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode { HighLevelInputs = 3, Outputs = 4 };

    explicit ChannelCustomDlg(QWidget *parent = nullptr);
    ~ChannelCustomDlg() override;

    // Runs the dialog in `mode` until it closes. `take` runs inside next, under the lock the new
    // count is written with, so that the link never sends the count on its own ahead of the
    // configuration; `running` points to the dialog meanwhile. Returns whether next was taken,
    // and in `applied` what `take` returned.
    static bool RunForConfiguration(int mode, ChannelCustomDlg *&running,
                                    const std::function<bool()> &take, bool &applied);

    // 3: high-level inputs, any other value: outputs.
    void SetMode(int mode);
    int Mode() const { return m_mode; }

    // The counts as currently chosen (what next writes).
    int HighLevelCount() const { return m_hiCount; }
    int OutputCount() const { return m_outCount; }

public slots:
    void Channel_Hilevel_Changed(const QString &chIndex);
    void Out_CH_currentIndexChanged(const QString &chIndex);
    void on_QB_next_clicked();
    void on_QB_Prev_clicked();
    void on_QB_CloseDlg_clicked();
    void on_QB_minimize_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    // Every pick from a list, also of the entry that is already current.
    void OnHighLevelPicked(int index);
    void OnOutputPicked(int index);

private:
    void BuildForm();
    void RetranslateForm();
    void ScaleChildren();

    int m_mode = Outputs;
    int m_hiCount = 0;
    int m_outCount = 1;
    bool m_dragging = false;
    QPoint m_dragOffset;

    QLabel *m_title = nullptr;
    QPushButton *m_minimize = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_prompt = nullptr;
    QWidget *m_rowBlock = nullptr;
    QWidget *m_hiRow = nullptr;
    QLabel *m_hiLabel = nullptr;
    ComBoxBtn *m_hiCombo = nullptr;
    QWidget *m_outRow = nullptr;
    QLabel *m_outLabel = nullptr;
    ComBoxBtn *m_outCombo = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
};
