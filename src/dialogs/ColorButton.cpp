// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ColorButton.h"

#include "strip/StripOps.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

// The colour buttons never become the default through focus, so Enter in the dialog still reaches
// its OK button. The default chooser is a window-modal colour dialog that gives nullopt on Cancel;
// tests put their own function in ChooseColor.
CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setMinimumSize(40, 22);
    ChooseColor = [](QWidget* owner, const QColor& start) -> std::optional<QColor> {
        QColorDialog chooser(start, owner);
        chooser.setWindowModality(Qt::WindowModal);
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
        return chooser.selectedColor();
    };
    connect(this, &QPushButton::clicked, this, &CColorButton::OnPressed);
}

// Packs red into the low byte, green into the second and blue into the third, dropping alpha:
// QColor(0x12, 0x34, 0x56) becomes 0x00563412.
COLORREF CColorButton::RefFromColor(const QColor& c) {
    return static_cast<COLORREF>(c.red()) | (static_cast<COLORREF>(c.green()) << 8) |
           (static_cast<COLORREF>(c.blue()) << 16);
}

void CColorButton::SetColor(COLORREF color) {
    // The mask keeps the 0x00BBGGRR layout: 0xFF563412 is stored as 0x00563412.
    m_Color = color & 0x00FFFFFF;
    repaint();
}

// Without a chooser, after Cancel or with an invalid colour, nothing changes and no signal goes
// out.
void CColorButton::OnPressed() {
    if (!ChooseColor)
        return;
    const std::optional<QColor> chosen = ChooseColor(window(), ColorFromRef(m_Color));
    if (!chosen || !chosen->isValid())
        return;
    SetColor(RefFromColor(*chosen));
    emit ColorChosen(m_Color);
}

// The style draws the button's frame first; the colour then fills the contents rectangle inset by
// 2 pixels. The outline is drawn one pixel short at the right and bottom so that it stays inside
// the filled face.
void CColorButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect face =
        style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 2, -2, -2);
    painter.fillRect(face, ColorFromRef(m_Color));
    // A disabled button's outline takes the Mid colour, so it looks greyed.
    painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid));
    painter.drawRect(face.adjusted(0, 0, -1, -1));
}
