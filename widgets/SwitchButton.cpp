/*
 * Paints a two-part switch beneath two see-through push buttons, which supply the texts and the
 * clicks. The choice is m_type, false for the left half; painting goes by it, while the text
 * colour goes by the checked states of the buttons, so the two must change together. A click runs
 * one of two slots that set both and emit changeType with 0 or 1.
 */
#include "widgets/SwitchButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
{
    m_left = new QPushButton(this);
    m_right = new QPushButton(this);
    for (QPushButton *b : {m_left, m_right}) {
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    m_left->setChecked(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_left);
    layout->addWidget(m_right);

    RetranslateTexts();
    connect(m_left, &QPushButton::clicked, this, &SwitchButton::Slot_PGCall_func);
    connect(m_right, &QPushButton::clicked, this, &SwitchButton::Slot_PGSave_func);
    // The buttons only carry the texts; the halves are painted beneath them. Without
    // "border:none" a style-sheet button still draws a native (opaque) panel on Linux styles.
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;color:#cbd3db;padding:0px;margin:0px;}"
                                 "QPushButton:checked{color:#ffffff;}"));
}

void SwitchButton::RetranslateTexts()
{
    if (m_presetMode) {
        m_left->setText(tr("调用"));
        m_right->setText(tr("保存"));
    } else {
        m_left->setText(tr("被动输入"));
        m_right->setText(tr("主动输入"));
    }
}

void SwitchButton::SetPresetMode(bool presetMode)
{
    m_presetMode = presetMode;
    RetranslateTexts();
    update();
}

void SwitchButton::SetRadius(int radius)
{
    m_radius = radius;
    update();
}

void SwitchButton::SetType(int type)
{
    // Any value but 0 chooses the right half. No changeType goes out: setChecked does not emit
    // clicked, so the slots stay out of it.
    m_type = type != 0;
    m_left->setChecked(!m_type);
    m_right->setChecked(m_type);
    update();
}

void SwitchButton::Slot_PGCall_func()
{
    m_type = false;
    // Qt has already toggled the clicked button, so a click on the chosen half has just unchecked
    // it; setting both buttons restores the pair. changeType is emitted in that case too.
    m_left->setChecked(true);
    m_right->setChecked(false);
    emit changeType(0);
    update();
}

void SwitchButton::Slot_PGSave_func()
{
    m_type = true;
    m_left->setChecked(false);
    m_right->setChecked(true);
    emit changeType(1);
    update();
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    const qreal w = width();
    const qreal h = height();
    const qreal r = m_radius;
    const QColor chosen(QStringLiteral("#2c9afe"));

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(QStringLiteral("#435a6a")));

    // Outside preset mode this bar shows through as the half not chosen; in preset mode that half
    // gets an outline instead.
    if (!m_presetMode) {
        p.setBrush(QColor(QStringLiteral("#25303c")));
        p.drawRoundedRect(QRectF(0, 0, w, h), 2 * r, 2 * r);
    }

    QPainterPath right;
    right.moveTo(w, h - r);
    right.lineTo(w, r);
    right.arcTo(QRectF(w - 2 * r, 0, 2 * r, 2 * r), 0, 90);
    right.lineTo(w / 2, 0);
    right.lineTo(w / 2, h);
    // arcTo counts degrees counterclockwise from three o'clock and first draws a line to the start
    // of its arc. With w = 100, h = 40 and r = 6 that line is the bottom edge from (50, 40) to
    // (94, 40).
    right.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 270, 90);

    QPainterPath left;
    left.moveTo(w / 2, 0);
    left.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 90);
    left.lineTo(0, h - r);
    left.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 180, 90);
    left.lineTo(w / 2, h);
    left.lineTo(w / 2, 0);

    auto drawHalf = [&](const QPainterPath &path, bool isChosen) {
        if (isChosen) {
            p.fillPath(path, chosen);
        } else if (m_presetMode) {
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    };
    drawHalf(right, m_type);
    drawHalf(left, !m_type);
}
