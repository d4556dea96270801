/*
 * Shows the output layouts as a grid of picture buttons and tells the page which one was chosen. A
 * click merely changes m_selected and the highlight; the choice takes effect with Next, by button
 * or by Return or Enter, which emits clickedType(1). The clear button resets the stored layout to
 * 0 and emits clickedType(2). SyncFromData goes the other way and loads the stored layout into the
 * buttons. Captions are translated into m_captions first and then broken and sized by FitCaptions,
 * which needs the buttons to exist.
 */
#include "pages/output/SetOutputModeDlg.h"

#include "model/DataStore.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Cuts off the fraction: 41 at a scale of 1.5 is 61.5 and becomes 61.
int Scaled(int v)
{
    return int(v * UiScale);
}

constexpr int ButtonsPerRow = 5;
constexpr int CaptionFontPixels = 11;
// The font size used when no larger one fits; FitCaptions takes it without a test.
constexpr int SmallestCaptionFont = 8;
constexpr int CaptionMargin = 6;  // kept free between a caption and either side of its button
constexpr int CaptionBottom = 41; // the caption's area ends this far below the button's top
constexpr int CaptionLineCount = 2; // more would crowd the area

// Breaks a line that is too wide before one of its '+', as the two-line captions are broken,
// keeping as much on each line as fits. A part without a '+' to break at stays as it is.
QStringList BreakBeforePlus(const QString &line, const QFontMetrics &fm, int room)
{
    // With room for "AA+BB" but not for "AA+BB+CC", the result is "AA+BB" and "+CC".
    QStringList out;
    QString rest = line;
    while (fm.horizontalAdvance(rest) > room) {
        int cut = -1;
        // The search starts at index 1 to skip a '+' that opens the rest after an earlier cut.
        // Cutting there would add an empty line and leave the rest as long as before, so the loop
        // would not end.
        for (int i = rest.indexOf(QLatin1Char('+'), 1); i > 0; i = rest.indexOf(QLatin1Char('+'), i + 1)) {
            if (fm.horizontalAdvance(rest.left(i).trimmed()) > room)
                break;
            // Later places overwrite earlier ones, so the last '+' whose left part still fits
            // wins.
            cut = i;
        }
        // Not even the first part fits, so the rest goes out too wide; FitCaptions sees that and
        // tries a smaller font.
        if (cut < 0)
            break;
        out << rest.left(cut).trimmed();
        // The '+' stays with the rest and opens the next line. At least one character is removed
        // per pass, which ends the loop.
        rest = rest.mid(cut);
    }
    out << rest;
    return out;
}

// The captions of layouts 0..19; the number of outputs in brackets is what each one sets.
const char *const LayoutCaptions[SetOutputModeDlg::LayoutCount] = {
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "自定义"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前声场立体声(2CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "四声道全频(4CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "四声道全频+前中置(5CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "四声道全频+超低(5CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "四声道全频+左右超低(6CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动二分频+后全频(6CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动二分频+后全频\n+超低(7CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "四声道全频+前中置\n+左右超低(7CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动二分频+后全频\n+左右超低(8CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动二分频+后全频+前中置\n+超低(8CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动二分频+后全频+前中置\n+左右超低(9CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后全频+超低(9CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后全频\n+左右超低(10CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后全频+前中置\n+超低(10CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后全频+前中置\n+左右超低(11CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后主动二分频\n+前中置+超低(12CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动二分频+后主动二分频+\n前中置+后中置+左右超低(12CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后主动二分频\n+前中置+左右超低(13CH)"),
    QT_TRANSLATE_NOOP("SetOutputModeDlg", "前主动三分频+后主动二分频+\n前中置+后中置+左右超低(14CH)"),
};

} // namespace

SetOutputModeDlg::SetOutputModeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetOutputModeDlg"));
    // A panel laid over the page, not a window of its own.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    BuildForm();
    // No layout buttons exist yet, so this call fills m_captions but FitCaptions returns at once.
    // That is why RetranslateLayoutTexts is called again after the grid is built.
    RetranslateTexts();
    connect(m_next, &QPushButton::clicked, this, &SetOutputModeDlg::on_QB_next_B_clicked);
    connect(m_clear, &QPushButton::clicked, this, &SetOutputModeDlg::on_QB_Mode_To_Custom_clicked);

    // The main Return key and the keypad's Enter are different keys in Qt, so each needs a
    // shortcut. The window context makes them work without focus in this panel, whose buttons take
    // none.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &SetOutputModeDlg::on_QB_next_B_clicked);
    }

    const QString folder = ThemePath + QStringLiteral("SetCHType/");
    for (int n = 0; n < LayoutCount; ++n) {
        // Picture names follow the layout number: layout 0 uses "Custom", layout 7 uses "CHType7",
        // each with a suffix for its state.
        const QString base = folder + (n == 0 ? QStringLiteral("Custom") : QStringLiteral("CHType%1").arg(n));
        m_normalPictures << base + QStringLiteral("_Normal");
        m_hoverPictures << base + QStringLiteral("_Focus");
        m_selectedPictures << base + QStringLiteral("_Sel");
    }

    auto *grid = new QVBoxLayout(m_contents);
    grid->setSpacing(Scaled(16));
    grid->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *row = nullptr;
    for (int n = 0; n < LayoutCount; ++n) {
        // A new row starts at layouts 0, 5, 10 and 15.
        if (n % ButtonsPerRow == 0) {
            row = new QHBoxLayout;
            row->setSpacing(Scaled(6));
            row->setContentsMargins(0, 0, 0, 0);
            grid->addLayout(row);
        }
        auto *b = new myPushButton(m_contents);
        // Output_TypeSelect_Func recognises the clicked button by this name, so it must be unique
        // within the grid.
        b->setObjectName(QStringLiteral("OutModeType%1").arg(n));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->SetButtonPixmaps(m_normalPictures.at(n), m_hoverPictures.at(n), m_selectedPictures.at(n),
                            m_selectedPictures.at(n), QString(), QString());
        b->SetTextColors(QColor(QStringLiteral("#cbd3db")), QColor(QStringLiteral("#fff")),
                         QColor(QStringLiteral("#fff")), QColor(QStringLiteral("#fff")));
        b->SetTextBottom(CaptionBottom);
        b->SetFontPixelSize(CaptionFontPixels);
        b->mUserValue = n;
        connect(b, &QPushButton::clicked, this, &SetOutputModeDlg::Output_TypeSelect_Func);
        row->addWidget(b);
        m_buttons.append(b);
    }
    // Takes the spare height, which keeps the rows together at the top.
    grid->addStretch(1);

    RetranslateLayoutTexts();
    SyncFromData();

    resize(Scaled(880), Scaled(680));
    // BuildForm set unscaled margins and minimum sizes; the scaled values here replace them.
    if (auto *bar = findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_4")))
        bar->setContentsMargins(Scaled(10), Scaled(15), Scaled(10), Scaled(3));
    layout()->setContentsMargins(Scaled(2), Scaled(9), Scaled(2), 0);
    m_clear->setFixedSize(Scaled(100), Scaled(26));
    m_next->setFixedSize(Scaled(75), Scaled(26));
    SyncFromData();
}

SetOutputModeDlg::~SetOutputModeDlg() = default;

void SetOutputModeDlg::BuildForm()
{
    const int font = Scaled(12);
    setStyleSheet(QStringLiteral(
        "SetOutputModeDlg{background-color:#171d24;}"
        "QScrollArea,QWidget#OutModeTypeScrollAreaContents{background:transparent;}"
        "QPushButton#QB_Mode_To_Custom,QPushButton#QB_next_B{background-color:#20272e;color:#ffffff;"
        "border:none;border-radius:3px;font-size:%1px;}"
        "QPushButton#QB_Mode_To_Custom:hover,QPushButton#QB_next_B:hover{background-color:#0e9ee7;}"
        "QPushButton#QB_Mode_To_Custom:disabled{color:#5b6672;}").arg(font));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(2, 9, 2, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("OutModeTypeScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    // As the area is resizable, the size given below is just a starting value.
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("OutModeTypeScrollAreaContents"));
    m_contents->resize(858, 618);
    m_scroll->setWidget(m_contents);
    grid->addWidget(m_scroll, 0, 0);

    auto *bar = new QHBoxLayout;
    bar->setObjectName(QStringLiteral("horizontalLayout_4"));
    bar->setSpacing(12);
    bar->setContentsMargins(10, 15, 10, 3);
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("QB_Mode_To_Custom"));
    // Stays off until SyncFromData finds a stored layout other than 0.
    m_clear->setEnabled(false);
    m_clear->setMinimumSize(100, 28);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("QB_next_B"));
    m_next->setMinimumHeight(28);
    for (QPushButton *b : {m_clear, m_next}) {
        b->setCursor(Qt::PointingHandCursor);
        // Buttons in a QDialog are auto-default unless told otherwise and could then answer Return
        // themselves; here that key belongs to the shortcuts.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    bar->addWidget(m_clear);
    bar->addStretch(1);
    bar->addWidget(m_next);
    grid->addLayout(bar, 1, 0);
}

// Takes over the stored layout number, which drops a click not yet confirmed with Next.
void SetOutputModeDlg::SyncFromData()
{
    {
        StoreGuard guard;
        m_selected = EditSystem.SysBlock5.outputConfig;
    }
    // Compares with 0 alone, so a stored number without a button can be cleared as well. A click
    // in the grid does not change this state.
    m_clear->setEnabled(m_selected != 0);
    // A byte that names no layout of ours (from a processor or a file) selects no button.
    for (myPushButton *b : qAsConst(m_buttons))
        b->SetSelected(SelectsButton() && b == m_buttons.at(m_selected), true);
    UpdateNextText();
}

void SetOutputModeDlg::UpdateNextText()
{
    // Layout 0 leads to another dialog for the output counts, so its button reads "next step"; the
    // others go straight to tuning.
    m_next->setText(m_selected != 0 ? tr("进入调音") : tr("下一步"));
    // Next confirms a layout of the panel; until one is chosen there is nothing to confirm.
    m_next->setEnabled(SelectsButton());
}

// Rebuilds the caption list in layout order, so entry n belongs to button n. FitCaptions works
// from these unbroken texts each time, not from what the buttons show.
void SetOutputModeDlg::RetranslateLayoutTexts()
{
    m_captions.clear();
    for (int n = 0; n < LayoutCount; ++n)
        m_captions << tr(LayoutCaptions[n]);
    FitCaptions();
    UpdateNextText();
}

// Breaks written into a caption are kept and each part is broken further where needed. A two-part
// caption can thus become three lines, which FitCaptions counts as not fitting.
QStringList SetOutputModeDlg::CaptionLines(const QString &caption, const QFont &font, int room)
{
    const QFontMetrics fm(font);
    QStringList lines;
    for (const QString &line : caption.split(QLatin1Char('\n')))
        lines << BreakBeforePlus(line, fm, room);
    return lines;
}

// The first button stands for all of them, with a design width of 164 until one exists. At scale
// 1.0 that width leaves 164 - 2 * 6 = 152 pixels; the margin is at least one pixel a side.
int SetOutputModeDlg::CaptionRoom() const
{
    const int width = m_buttons.isEmpty() ? Scaled(164) : m_buttons.first()->width();
    return width - 2 * qMax(1, Scaled(CaptionMargin));
}

// The captions share one font: 11 pixels, or the largest smaller size at which every caption
// fits its button in two lines, a line too wide being broken before a '+'.
void SetOutputModeDlg::FitCaptions()
{
    if (m_buttons.isEmpty())
        return;
    const int room = CaptionRoom();
    const int height = Scaled(CaptionBottom);
    int px = CaptionFontPixels;
    // Tests 11, 10 and 9. If 9 is the first to fit, the loop stops with px at 9; if none fits, px
    // runs down to 8 and is used as it is.
    for (; px > SmallestCaptionFont; --px) {
        m_buttons.first()->SetFontPixelSize(px);
        // The font is read back from the button, so the text is measured in the font the button
        // reports for that size.
        const QFont font = m_buttons.first()->TextFont();
        const QFontMetrics fm(font);
        bool fits = true;
        for (const QString &caption : qAsConst(m_captions)) {
            const QStringList lines = CaptionLines(caption, font, room);
            // The width is checked even after breaking, since a part without a usable '+' may
            // still be too wide.
            for (const QString &line : lines)
                fits = fits && fm.horizontalAdvance(line) <= room;
            fits = fits && lines.size() <= CaptionLineCount && lines.size() * fm.lineSpacing() <= height;
        }
        if (fits)
            break;
    }
    // The lines are broken again in the final font, because the places for the breaks depend on
    // the size. The first button also gets its size set again, as the trials changed it.
    for (int n = 0; n < m_buttons.size() && n < m_captions.size(); ++n) {
        myPushButton *b = m_buttons.at(n);
        b->SetFontPixelSize(px);
        const QString text = CaptionLines(m_captions.at(n), b->TextFont(), room).join(QLatin1Char('\n'));
        b->SetTexts(text, text);
    }
}

void SetOutputModeDlg::RetranslateTexts()
{
    setWindowTitle(tr("输出方式设置"));
    m_clear->setText(tr("一键清空"));
    m_next->setText(tr("进入调音"));
    RetranslateLayoutTexts();
}

void SetOutputModeDlg::Output_TypeSelect_Func()
{
    // Null when the function is called directly and not through a signal; the selection then stays
    // as it was.
    QObject *from = sender();
    if (!from)
        return;
    for (int n = 0; n < m_buttons.size(); ++n) {
        if (m_buttons.at(n)->objectName() == from->objectName()) {
            m_buttons.at(n)->SetSelected(true, true);
            // Kept in the dialog for now; on_QB_next_B_clicked stores it.
            m_selected = n;
            UpdateNextText();
        } else {
            m_buttons.at(n)->SetSelected(false, true);
        }
    }
}

void SetOutputModeDlg::on_QB_next_B_clicked()
{
    // The Return and Enter shortcuts reach this slot even while the Next button is disabled, so
    // the check is repeated here.
    if (!SelectsButton())
        return;
    // Set before either signal, so a receiver of clickedType can already read the chosen layout.
    ChosenOutputLayout = m_selected;
    if (m_selected == 0) {
        // The count dialog comes first; the byte stays as it is.
        CustomLayoutChosen = 0;
        emit clickedType(1);
        return;
    }
    // The page applies a layout at once. Under one lock the link cannot send the new byte as an
    // ordinary edit ahead of the configuration it belongs to.
    StoreGuard guard;
    EditSystem.SysBlock5.outputConfig = uint8_t(m_selected);
    CustomLayoutChosen = 0;
    // The guard lives until the function returns, so directly connected receivers run inside the
    // lock.
    emit clickedType(1);
}

void SetOutputModeDlg::on_QB_Mode_To_Custom_clicked()
{
    CustomLayoutChosen = 1;
    {
        StoreGuard guard;
        // Here the lock ends with this block, before the signal goes out, unlike when a layout is
        // applied.
        EditSystem.SysBlock5.outputConfig = 0;
    }
    // With the stored layout at 0 there is nothing left to clear.
    m_clear->setEnabled(false);
    emit clickedType(2);
}
