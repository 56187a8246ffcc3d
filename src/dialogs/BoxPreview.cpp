#include "dialogs/BoxPreview.h"

#include "dialogs/BoxPreviewOps.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <cstdlib>

namespace {

// The pixels of an axis-aligned line from `from` up to but not including `to`.
QRect LineSpan(QPoint from, QPoint to) {
    if (from == to)
        return QRect();
    if (from.y() == to.y()) {
        const int left = from.x() < to.x() ? from.x() : to.x() + 1;
        return QRect(left, from.y(), std::abs(to.x() - from.x()), 1);
    }
    const int top = from.y() < to.y() ? from.y() : to.y() + 1;
    return QRect(from.x(), top, 1, std::abs(to.y() - from.y()));
}

} // namespace

CBoxPreview::CBoxPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(PreviewAreaWidth, PreviewAreaHeight);
    TitleFont.setPixelSize(11);
    TitleFont.setWeight(QFont::DemiBold);
    SmallFont.setPixelSize(10);
    m_Up = new QLabel(QStringLiteral("   Up"), this);
    m_Down = new QLabel(QStringLiteral("     Down"), this);
    m_Up->setGeometry(PreviewOnLineEdge.Left + 12, 8, PreviewOnLineEdge.Width() - 12, 18);
    m_Down->setGeometry(PreviewOffLineEdge.Left + 12, 8, PreviewOffLineEdge.Width() - 12, 18);
    setAccessibleName(QStringLiteral("Box Preview"));
}

StripTextMeasure CBoxPreview::Measure() const {
    return [this](StripFontKind kind, const QString& text) {
        return QFontMetrics(kind == StripFontKind::Title ? TitleFont : SmallFont).horizontalAdvance(text);
    };
}

void CBoxPreview::Draw(QPainter& painter, const std::vector<StripDrawOp>& ops, const QFont& titleFont,
                       const QFont& smallFont) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const StripDrawOp& op : ops) {
        switch (op.Type) {
        case StripDrawOp::Kind::FillRect:
            painter.fillRect(op.Rect.ToQRect(), op.Colour);
            break;
        case StripDrawOp::Kind::FrameRect: {
            const QRect r = op.Rect.ToQRect();
            if (r.isEmpty())
                break;
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), op.Colour);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), op.Colour);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), op.Colour);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), op.Colour);
            break;
        }
        case StripDrawOp::Kind::Line:
        case StripDrawOp::Kind::SelectionLine:
            painter.fillRect(LineSpan(op.From, op.To), op.Colour);
            break;
        case StripDrawOp::Kind::BitmapCopy:
            if (!op.Image.isNull())
                painter.drawImage(QPoint(op.Rect.Left, op.Rect.Top), op.Image, QRect(QPoint(0, 0), op.SourceSize));
            break;
        case StripDrawOp::Kind::IconStretched:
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
            painter.setClipRect(op.Rect.ToQRect());
            painter.setFont(op.Font == StripFontKind::Title ? titleFont : smallFont);
            painter.setPen(op.Colour);
            painter.drawText(op.Rect.ToQRect(), op.Flags, op.Text);
            painter.restore();
            break;
        }
    }
    painter.restore();
}

void CBoxPreview::paintEvent(QPaintEvent*) {
    if (!BuildOps)
        return;
    QPainter painter(this);
    Draw(painter, BuildOps(), TitleFont, SmallFont);
}
