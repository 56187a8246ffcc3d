// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BoxPreview.h"

#include "dialogs/BoxPreviewOps.h"
#include "strip/PlainOps.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

CBoxPreview::CBoxPreview(QWidget* parent) : QWidget(parent) {
    // The size is fixed because the operations use absolute coordinates inside this area.
    setFixedSize(PreviewAreaWidth, PreviewAreaHeight);
    // Pixel sizes rather than point sizes keep text widths in step with the fixed pixel layout.
    TitleFont.setPixelSize(11);
    TitleFont.setWeight(QFont::DemiBold);
    SmallFont.setPixelSize(10);
    // The leading spaces shift the captions right inside their labels. ApplyMethodView later
    // replaces these texts with the method's captions.
    m_Up = new QLabel(QStringLiteral("   Up"), this);
    m_Down = new QLabel(QStringLiteral("     Down"), this);
    // Each label starts 12 pixels inside its sunken edge, 8 pixels from the top, above the boxes
    // drawn around y 62.
    m_Up->setGeometry(PreviewOnLineEdge.Left + 12, 8, PreviewOnLineEdge.Width() - 12, 18);
    m_Down->setGeometry(PreviewOffLineEdge.Left + 12, 8, PreviewOffLineEdge.Width() - 12, 18);
    setAccessibleName(QStringLiteral("Box Preview"));
}

StripTextMeasure CBoxPreview::Measure() const {
    // The measure captures this and reads the fonts when called, so it sees later font changes but
    // must not outlive the widget.
    return [this](StripFontKind kind, const QString& text) {
        return QFontMetrics(kind == StripFontKind::Title ? TitleFont : SmallFont).horizontalAdvance(text);
    };
}

void CBoxPreview::Draw(QPainter& painter, const std::vector<StripDrawOp>& ops, const QFont& titleFont,
                       const QFont& smallFont) {
    painter.save();
    // Antialiasing is off so the one-pixel lines and frames stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const StripDrawOp& op : ops) {
        // DrawPlainOp returns true for the kinds it draws. Only the kinds it declines reach the
        // switch.
        if (DrawPlainOp(painter, op))
            continue;
        switch (op.Type) {
        case StripDrawOp::Kind::SelectionLine:
            painter.fillRect(LineSpan(op.From, op.To), op.Colour);
            break;
        case StripDrawOp::Kind::IconStretched:
            // Null images and empty rectangles are skipped. Smooth scaling is switched on only for
            // the stretch and restored afterwards.
            if (!op.Image.isNull() && op.Rect.Width() > 0 && op.Rect.Height() > 0) {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(op.Rect.ToQRect(), op.Image);
                painter.restore();
            }
            break;
        case StripDrawOp::Kind::Text:
            if (op.Text.isEmpty() || op.Rect.Width() <= 0 || op.Rect.Height() <= 0)
                break;
            painter.save();
            // The clip keeps text that is wider than its rectangle from spilling over.
            painter.setClipRect(op.Rect.ToQRect());
            painter.setFont(op.Font == StripFontKind::Title ? titleFont : smallFont);
            painter.setPen(op.Colour);
            painter.drawText(op.Rect.ToQRect(), op.Flags, op.Text);
            painter.restore();
            break;
        default: // drawn above
            break;
        }
    }
    painter.restore();
}

void CBoxPreview::paintEvent(QPaintEvent*) {
    // With no builder set, nothing is painted over the background.
    if (!BuildOps)
        return;
    QPainter painter(this);
    Draw(painter, BuildOps(), TitleFont, SmallFont);
}
