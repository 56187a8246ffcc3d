// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/StripOps.h"

#include "config/GlobalSettings.h"
#include "monitor/MonitorTable.h"

#include <algorithm>

// The low byte is red, the next green and the third blue; the top byte is ignored. 0x00FF8000
// gives red 0, green 0x80 and blue 0xFF.
QColor ColorFromRef(std::uint32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

StripDrawOp FillOp(const StripRect& rect, const QColor& colour) {
    StripDrawOp op;
    op.Type = StripDrawOp::Kind::FillRect;
    op.Rect = rect;
    op.Colour = colour;
    return op;
}

StripDrawOp FrameOp(const StripRect& rect, const QColor& colour) {
    StripDrawOp op = FillOp(rect, colour);
    op.Type = StripDrawOp::Kind::FrameRect;
    return op;
}

// The kind selects a plain Line or a SelectionLine; only the points and colour are set.
StripDrawOp LineOp(QPoint from, QPoint to, const QColor& colour, StripDrawOp::Kind kind) {
    StripDrawOp op;
    op.Type = kind;
    op.From = from;
    op.To = to;
    op.Colour = colour;
    return op;
}

namespace {

StripDrawOp TextOp(const StripRect& rect, const QString& text, int flags, const QColor& colour,
                   StripFontKind font) {
    StripDrawOp op;
    op.Type = StripDrawOp::Kind::Text;
    op.Rect = rect;
    op.Text = text;
    op.Flags = flags;
    op.Colour = colour;
    op.Font = font;
    return op;
}

} // namespace

StripDrawOp FittedTextOp(const StripRect& rect, const QString& text, StripFontKind font, const QColor& colour,
                         int boxWidth, const StripTextMeasure& measure) {
    // The caller's measure callback gives the text's width in the chosen font. A text as wide as
    // the box is still centred, and a wider one is left-aligned.
    const int align = CentreFits(measure(font, text), boxWidth) ? Qt::AlignHCenter : Qt::AlignLeft;
    return TextOp(rect, text, StripTextFlags | align, colour, font);
}

StripDrawOp CentredTextOp(const StripRect& rect, const QString& text, StripFontKind font,
                          const QColor& colour) {
    return TextOp(rect, text, StripTextFlags | Qt::AlignHCenter, colour, font);
}

// Returns nullopt when the type is neither bitmap nor icon, or the chosen picture is null.
// Otherwise it returns the drawn size, even when that size is empty and no operation was added.
std::optional<QSize> AddPictureOp(std::vector<StripDrawOp>& ops, std::int32_t picType, const CKBitmap& bitmap,
                                  const CBoxIcon& icon, const StripRect& area) {
    StripDrawOp op;
    QSize drawn;
    if (picType == PicTypeBitmap) {
        if (bitmap.IsNull())
            return std::nullopt;
        // A bitmap is copied unscaled, so SourceSize limits the copy to the part that fits the
        // area.
        drawn = BitmapDrawnSize(bitmap.Image.width(), bitmap.Image.height(), area);
        op.Type = StripDrawOp::Kind::BitmapCopy;
        op.Image = bitmap.Image;
        op.SourceSize = drawn;
    } else if (picType == PicTypeIcon) {
        if (icon.IsNull())
            return std::nullopt;
        drawn = IconDrawnSize(icon.Width, icon.Height, area);
        // An icon is stretched into the placement rectangle, which already has the drawn size.
        op.Type = StripDrawOp::Kind::IconStretched;
        op.Image = icon.Image;
    } else {
        return std::nullopt;
    }
    // A box too low for its text lines has no picture area left.
    if (drawn.width() > 0 && drawn.height() > 0) {
        op.Rect = PicturePlacement(area, drawn);
        ops.push_back(std::move(op));
    }
    return drawn;
}

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

bool IsOffLine(MonitorStatus s) {
    return s == MonitorStatus::Down || s == MonitorStatus::Close;
}
bool HasStatusLines(MonitorStatus s) {
    return s == MonitorStatus::Up || IsOffLine(s);
}

// Up uses the on-line picture and Down or Close the off-line one; any other status shows no
// picture.
void AddPicture(std::vector<StripDrawOp>& ops, const CMonitorBox& box, const StripRect& area) {
    const bool onLine = box.Status == MonitorStatus::Up;
    if (!onLine && !IsOffLine(box.Status))
        return;
    if (onLine)
        AddPictureOp(ops, box.PicTypeOnLine, box.OnLineBitmap, box.OnLineIcon, area);
    else
        AddPictureOp(ops, box.PicTypeOffLine, box.OffLineBitmap, box.OffLineIcon, area);
}

// The grip sits just inside the frame at (1, 1), at its own full size.
void AddGrip(std::vector<StripDrawOp>& ops, const QImage& grip) {
    StripDrawOp op;
    op.Type = StripDrawOp::Kind::BitmapCopy;
    op.Image = grip;
    op.SourceSize = grip.size();
    op.Rect = StripRect{1, 1, 1 + grip.width(), 1 + grip.height()};
    ops.push_back(std::move(op));
}

// The outer frame and the line before each box (one at least, after the grip).
void AddFrameAndSeparators(std::vector<StripDrawOp>& ops, const StripGeometry& g) {
    const QSize size = StripSize(g);
    ops.push_back(FrameOp(StripRect{0, 0, size.width(), size.height()}, Black));
    // With W 80, the separators fall at x 7, 88 and 169. At least one is drawn, for the grip, even
    // with no boxes. LineSpan leaves out the end point, so each line covers rows 0 to H and the
    // frame supplies row H + 1.
    for (int k = 0; k < std::max(g.NumBox, 1); ++k) {
        if (g.Horizontal) {
            const int x = k * (g.XBox + 1) + 7;
            ops.push_back(LineOp(QPoint(x, 0), QPoint(x, g.YBox + 1), Black));
        } else {
            const int y = k * (g.YBox + 1) + 7;
            ops.push_back(LineOp(QPoint(0, y), QPoint(g.XBox + 1, y), Black));
        }
    }
}

// Empty table slots are skipped. A status other than Up, off-line or NETERROR gets no fill, so the
// box keeps whatever lies beneath.
void AddFills(std::vector<StripDrawOp>& ops, const StripGeometry& g, const CMonitorTable& table) {
    for (int k = 1; k <= g.NumBox; ++k) {
        const CMonitorBox* box = table.At(k - 1);
        if (!box)
            continue;
        const StripRect rect = BoxRect(g, k);
        if (box->Status == MonitorStatus::Up)
            ops.push_back(FillOp(rect, ColorFromRef(box->OnLineBoxColor)));
        else if (IsOffLine(box->Status))
            ops.push_back(FillOp(rect, ColorFromRef(box->OffLineBoxColor)));
        else if (box->Status == MonitorStatus::NETERROR)
            ops.push_back(FillOp(rect, White));
    }
}

void AddPictures(std::vector<StripDrawOp>& ops, const StripGeometry& g, const CMonitorTable& table,
                 const CGlobalSettings& settings) {
    // The text band height depends only on the settings, so every box's picture area starts at the
    // same offset.
    const int p = TextBandHeight(settings.ShowReplyTime, settings.ShowStatus, settings.ShowIPandMethod);
    for (int k = 1; k <= g.NumBox; ++k) {
        if (const CMonitorBox* box = table.At(k - 1))
            AddPicture(ops, *box, PictureAreaRect(BoxRect(g, k), p));
    }
}

// The texts of one box in `textColour`, which the box's status may change for this box and the
// ones after it.
void AddBoxTexts(std::vector<StripDrawOp>& ops, const StripGeometry& g, const StripRect& rect,
                 CMonitorBox& box, const CGlobalSettings& settings, const StripTextMeasure& measure,
                 QColor& textColour) {
    // Only Up, the off-line statuses and those with an error text set a colour. Any other status
    // keeps the previous box's colour, as AddTexts passes it along.
    const MonitorStatus s = box.Status;
    if (s == MonitorStatus::Up)
        textColour = ColorFromRef(box.OnLineTextColor);
    else if (IsOffLine(s))
        textColour = ColorFromRef(box.OffLineTextColor);
    else if (ErrorStatusText(s))
        textColour = Black;

    if (!box.Text.isEmpty())
        ops.push_back(
            FittedTextOp(TitleBandRect(rect), box.Text, StripFontKind::Title, textColour, g.XBox, measure));

    // UpdateStatusText is called on the box itself, which is why the box and table are passed
    // non-const. The error text is always black and centred, whatever the text colour is.
    if (box.UpdateStatusText())
        ops.push_back(CentredTextOp(ErrorBandRect(rect), box.StatusText, StripFontKind::Title, Black));

    if (settings.ShowIPandMethod) {
        if (!box.IPAdress.isEmpty())
            ops.push_back(FittedTextOp(AddressLineRect(rect), box.IPAdress, StripFontKind::Small, textColour,
                                       g.XBox, measure));
        const QString method = MethodText(box.VerifyMetod, box.Port);
        if (!method.isEmpty())
            ops.push_back(CentredTextOp(MethodLineRect(rect), method, StripFontKind::Small, textColour));
    }
    if (settings.ShowStatus && HasStatusLines(s)) {
        const QString status = StatusLineText(s, box.VerifyMetod);
        if (!status.isEmpty())
            ops.push_back(CentredTextOp(StatusLineRect(rect), status, StripFontKind::Small, textColour));
    }
    // Both Up and the off-line statuses give a non-empty ReplyText, so this line needs no
    // emptiness check.
    if (settings.ShowReplyTime && HasStatusLines(s))
        ops.push_back(CentredTextOp(ReplyLineRect(rect), ReplyText(s, box.ReplyTime), StripFontKind::Small,
                                    textColour));
}

void AddTexts(std::vector<StripDrawOp>& ops, const StripGeometry& g, CMonitorTable& table,
              const CGlobalSettings& settings, const StripTextMeasure& measure) {
    // The text colour carries over from box to box when a status sets none, as on a device
    // context whose colour is only changed, never reset.
    QColor textColour = Black;
    for (int k = 1; k <= g.NumBox; ++k) {
        if (CMonitorBox* box = table.At(k - 1))
            AddBoxTexts(ops, g, BoxRect(g, k), *box, settings, measure, textColour);
    }
}

void AddSelection(std::vector<StripDrawOp>& ops, const StripGeometry& g, const StripSelection& selection) {
    // Nothing is drawn when showing is off or the selected number is not a box.
    if (!selection.ShowSelection || selection.SelectedBox < 1 || selection.SelectedBox > g.NumBox)
        return;
    const StripRect m = SelectionMarkRect(g, selection.SelectedBox);
    const QPoint tl(m.Left, m.Top), tr(m.Right, m.Top), br(m.Right, m.Bottom), bl(m.Left, m.Bottom);
    const auto mark = [&](QPoint from, QPoint to) {
        // These are SelectionLine operations, which DrawPlainOp declines by returning false.
        ops.push_back(LineOp(from, to, SelectionColour(), StripDrawOp::Kind::SelectionLine));
    };
    // InsertionMark 0 outlines the whole box. Otherwise only the side after the box is drawn: the
    // right edge on a horizontal strip, the bottom edge on a vertical one.
    if (selection.InsertionMark == 0) {
        // Each segment omits its end point and the next one starts there, so going round draws all
        // four corners exactly once.
        mark(tl, tr);
        mark(tr, br);
        mark(br, bl);
        mark(bl, tl);
    } else if (g.Horizontal) {
        mark(tr, br);
    } else {
        mark(br, bl);
    }
}

} // namespace

// The append order is the paint order: grip, frame and separators, fills, pictures, texts, then
// the selection on top. The box count is cut to MaxMonitors here, then to 60 in
// StripGeometry::From.
std::vector<StripDrawOp> BuildStripOps(CMonitorTable& table, const CGlobalSettings& settings,
                                       const StripSelection& selection, const StripTextMeasure& measure,
                                       const QImage& horizontalGrip, const QImage& verticalGrip) {
    const StripGeometry g = StripGeometry::From(settings, std::clamp(table.NumBox, 0, MaxMonitors));
    std::vector<StripDrawOp> ops;
    // This only estimates the per-box operations; the vector grows if a box adds more.
    ops.reserve(4 + static_cast<std::size_t>(g.NumBox) * 9 + 4);
    AddGrip(ops, g.Horizontal ? horizontalGrip : verticalGrip);
    AddFrameAndSeparators(ops, g);
    AddFills(ops, g, table);
    AddPictures(ops, g, table, settings);
    AddTexts(ops, g, table, settings, measure);
    AddSelection(ops, g, selection);
    return ops;
}
