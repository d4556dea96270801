/*
 * Shows product, software version and device version in a frameless dialog drawn for a 368 by 240
 * layout. The constructor builds the form at that size, fills in the version and product texts,
 * then multiplies the child geometry by UiScale and finally fits the notice. That order matters,
 * because the scaling works on the unscaled numbers and the notice is measured last. With no
 * native title bar, the mouse handlers let the user drag the window by its top strip.
 */
#include "app/AboutDlg.h"

#include "model/DataStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>


AboutDlg::AboutDlg(QWidget *parent) : QDialog(parent)
{
    // Has to come first: the lines below write into labels that BuildForm creates.
    BuildForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    QLabel_About_softwareVersion->setText(PcVersion + QStringLiteral(" (Release)"));
    QLabel_About_DrivceVersion->setText(DeviceVersion);
    QByteArray text;
    {
        // The guard covers just the copy out of the store. QByteArray takes its own copy of the
        // bytes, so the text stays valid after the guard ends.
        StoreGuard guard;
        const uint8_t *field = EditSystem.SysBlock18.deviceText;
        text = QByteArray(reinterpret_cast<const char *>(field), int(sizeof(EditSystem.SysBlock18.deviceText)));
    }
    label_MacModel->setText(ProductLine(text));

    const float s = UiScale;
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    // findChildren also returns the labels nested inside the two layout widgets. Results are cut
    // to whole pixels: at a scale of 1.5 the close button goes from 345, 6 with size 16 to 517, 9
    // with size 24.
    for (QWidget *w : widgets) {
        w->resize(int(float(w->width()) * s), int(float(w->height()) * s));
        w->move(int(float(w->x()) * s), int(float(w->y()) * s));
    }
    // Layouts are not widgets, so the loop above misses their margins. At 1.5 the left margin of 8
    // becomes 12 and the bottom margin of 5 becomes 7.
    for (QHBoxLayout *row : {horizontalLayout_2, horizontalLayout}) {
        const QMargins m = row->contentsMargins();
        row->setContentsMargins(int(float(m.left()) * s), int(float(m.top()) * s), int(float(m.right()) * s),
                                int(float(m.bottom()) * s));
    }
    resize(int(368.0f * s), int(240.0f * s));
    BalanceNotice();
}

void AboutDlg::BalanceNotice()
{
    // A notice that needs two lines gets two lines of about equal length, not one full line
    // and a last character on its own.
    label_Notice->ensurePolished();
    // The label must be polished before its font is read, or a font set by a style sheet could be
    // missing from the measurement.
    const QFontMetrics fm(label_Notice->font());
    const int padding = int(8.0f * UiScale);
    const int room = int(358.0f * UiScale) - padding - 2;
    const int text = fm.horizontalAdvance(label_Notice->text());
    int width = room;
    if (text > room && room > 0) {
        // Rounds up to whole lines. At scale 1 the room is 358 - 8 - 2 = 348, so a text of 400
        // pixels needs (400 + 347) / 348 = 2 lines. Each gets 200 pixels plus three average
        // characters of slack for uneven breaks, never more than the room.
        const int lines = (text + room - 1) / room;
        width = qMin(room, (text + lines - 1) / lines + 3 * fm.averageCharWidth());
    }
    label_Notice->resize(width + padding + 2, label_Notice->height());
}

QString AboutDlg::ProductLine(const QByteArray &deviceText)
{
    // The field is fixed in size and may be full, so a missing NUL means that all its bytes are
    // text. Otherwise the bytes from the first NUL on are dropped before decoding.
    const int end = deviceText.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? deviceText : deviceText.left(end)).trimmed();
    // The match is case-sensitive, and the whole trimmed text goes into the brackets, not just the
    // part after the name.
    if (text.contains(ProductName))
        return ProductName + QStringLiteral(" (S/N: ") + text + QLatin1Char(')');
    return ProductName;
}

// All coordinates here are for scale 1; the constructor scales them once afterwards, so UiScale
// must not be applied here as well.
void AboutDlg::BuildForm()
{
    setObjectName(QStringLiteral("AboutDlg"));
    resize(368, 240);
    QWidget_Title_Label = new QLabel(this);
    QWidget_Title_Label->setObjectName(QStringLiteral("QWidget_Title_Label"));
    QWidget_Title_Label->setGeometry(7, 4, 291, 21);
    QB_CloseDlg = new QPushButton(this);
    QB_CloseDlg->setObjectName(QStringLiteral("QB_CloseDlg"));
    QB_CloseDlg->setGeometry(345, 6, 16, 16);
    QB_CloseDlg->setCursor(Qt::PointingHandCursor);
    QB_CloseDlg->setFocusPolicy(Qt::NoFocus);
    QB_CloseDlg->setContextMenuPolicy(Qt::NoContextMenu);
    label_MacModel = new QLabel(this);
    label_MacModel->setObjectName(QStringLiteral("label_MacModel"));
    label_MacModel->setGeometry(6, 130, 221, 21);

    layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(6, 150, 341, 21);
    horizontalLayout_2 = new QHBoxLayout(layoutWidget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The version rows start where the padded product line and notice start.
    horizontalLayout_2->setContentsMargins(8, 0, 0, 0);
    QLabel_About_softwareTitle = new QLabel(layoutWidget);
    QLabel_About_softwareTitle->setObjectName(QStringLiteral("QLabel_About_softwareTitle"));
    horizontalLayout_2->addWidget(QLabel_About_softwareTitle);
    QLabel_About_softwareVersion = new QLabel(layoutWidget);
    QLabel_About_softwareVersion->setObjectName(QStringLiteral("QLabel_About_softwareVersion"));
    // The stretch of 8 against the title's 0 gives the spare width of the row to the version text.
    horizontalLayout_2->addWidget(QLabel_About_softwareVersion, 8);

    layoutWidget1 = new QWidget(this);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    layoutWidget1->setGeometry(6, 170, 341, 21);
    horizontalLayout = new QHBoxLayout(layoutWidget1);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(8, 0, 0, 5);
    QLabel_About_DrivceTitle = new QLabel(layoutWidget1);
    QLabel_About_DrivceTitle->setObjectName(QStringLiteral("QLabel_About_DrivceTitle"));
    horizontalLayout->addWidget(QLabel_About_DrivceTitle);
    QLabel_About_DrivceVersion = new QLabel(layoutWidget1);
    QLabel_About_DrivceVersion->setObjectName(QStringLiteral("QLabel_About_DrivceVersion"));
    horizontalLayout->addWidget(QLabel_About_DrivceVersion, 8);

    label_Notice = new QLabel(this);
    label_Notice->setObjectName(QStringLiteral("label_Notice"));
    label_Notice->setGeometry(6, 195, 358, 41);
    label_Notice->setWordWrap(true);

    RetranslateForm();
    // Connects on_QB_CloseDlg_clicked by matching the object name QB_CloseDlg, so the button must
    // exist and be named by now. Renaming either one alone breaks the close button.
    QMetaObject::connectSlotsByName(this);
}

void AboutDlg::RetranslateForm()
{
    setWindowTitle(tr("关于"));
    QWidget_Title_Label->setText(tr("关于"));
    QLabel_About_softwareTitle->setText(tr("软件版本："));
    QLabel_About_DrivceTitle->setText(tr("设备版本："));
    label_Notice->setText(tr("调音软件仅用于本公司出品的数字音频处理器，请勿用于其他设备。"));
}

void AboutDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void AboutDlg::mousePressEvent(QMouseEvent *event)
{
    // Only the top 30 scaled pixels start a drag. The offset from the window corner is kept, so
    // the window does not jump: pressed at 120, 110 on a window at 100, 100, the offset is 20, 10.
    if (event->button() == Qt::LeftButton && float(event->localPos().toPoint().y()) < 30.0f * UiScale) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void AboutDlg::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is tested as well as the flag, so a release that never arrived here does
    // not leave the window stuck to the cursor.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void AboutDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
