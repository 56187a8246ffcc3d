// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/PlainOps.h"

#include <QPainter>
#include <cstdlib>

// For a horizontal line, from (10,5) to (4,5) gives left 5 and width 6, covering columns 5 to 10:
// `from` is included and `to` is not. Equal points give an empty rectangle. A non-horizontal pair
// is treated as vertical at from.x().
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

bool DrawPlainOp(QPainter& painter, const StripDrawOp& op) {
    switch (op.Type) {
    case StripDrawOp::Kind::FillRect:
        painter.fillRect(op.Rect.ToQRect(), op.Colour);
        return true;
    case StripDrawOp::Kind::FrameRect: {
        const QRect r = op.Rect.ToQRect();
        // An empty rectangle is skipped but still counts as handled.
        if (r.isEmpty())
            return true;
        // The frame is four one-pixel strips. QRect's right() and bottom() are the last column and
        // row inside, so the frame lies within the rectangle.
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), op.Colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), op.Colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), op.Colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), op.Colour);
        return true;
    }
    case StripDrawOp::Kind::Line:
        painter.fillRect(LineSpan(op.From, op.To), op.Colour);
        return true;
    case StripDrawOp::Kind::BitmapCopy:
        // Only SourceSize pixels from the image's top-left corner are copied, unscaled, to Rect's
        // top-left. A null image draws nothing, yet the operation still counts as handled.
        if (!op.Image.isNull())
            painter.drawImage(QPoint(op.Rect.Left, op.Rect.Top), op.Image,
                              QRect(QPoint(0, 0), op.SourceSize));
        return true;
    default:
        return false;
    }
}
