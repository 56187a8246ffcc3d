#include "dialogs/BoxPreviewOps.h"

namespace {

StripDrawOp LineOp(QPoint from, QPoint to, const QColor& colour) {
    StripDrawOp op;
    op.Type = StripDrawOp::Kind::Line;
    op.From = from;
    op.To = to;
    op.Colour = colour;
    return op;
}

// One-pixel outer sunken border along the inside of the rectangle.
void AddSunkenEdge(std::vector<StripDrawOp>& ops, const StripRect& r, const CSunkenEdgeColours& c) {
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    ops.push_back(LineOp(QPoint(r.Left, r.Top), QPoint(right, r.Top), c.Shadow));
    ops.push_back(LineOp(QPoint(r.Left, r.Top), QPoint(r.Left, bottom), c.Shadow));
    ops.push_back(LineOp(QPoint(r.Left, bottom), QPoint(r.Right, bottom), c.Highlight));
    ops.push_back(LineOp(QPoint(right, r.Top), QPoint(right, bottom), c.Highlight));
}

StripDrawOp TextOp(const StripRect& rect, const QString& text, int align, const QColor& colour,
                   StripFontKind font) {
    StripDrawOp op;
    op.Type = StripDrawOp::Kind::Text;
    op.Rect = rect;
    op.Text = text;
    op.Flags = StripTextFlags | align;
    op.Colour = colour;
    op.Font = font;
    return op;
}

int FitAlign(int textWidth, int boxWidth) {
    return CentreFits(textWidth, boxWidth) ? Qt::AlignHCenter : Qt::AlignLeft;
}

void AddPicture(std::vector<StripDrawOp>& ops, CLoadedPicture& picture, const StripRect& area) {
    StripDrawOp op;
    QSize drawn;
    if (picture.Type == PicTypeBitmap) {
        if (picture.Bitmap.IsNull())
            return;
        drawn = BitmapDrawnSize(picture.Bitmap.Image.width(), picture.Bitmap.Image.height(), area);
        op.Type = StripDrawOp::Kind::BitmapCopy;
        op.Image = picture.Bitmap.Image;
        op.SourceSize = drawn;
    } else if (picture.Type == PicTypeIcon) {
        if (picture.Icon.IsNull())
            return;
        drawn = IconDrawnSize(picture.Icon.Width, picture.Icon.Height, area);
        // The fitted size is the icon's size from now on.
        picture.Icon.Width = drawn.width();
        picture.Icon.Height = drawn.height();
        op.Type = StripDrawOp::Kind::IconStretched;
        op.Image = picture.Icon.Image;
    } else {
        return;
    }
    if (drawn.width() <= 0 || drawn.height() <= 0)
        return;
    op.Rect = PicturePlacement(area, drawn);
    ops.push_back(std::move(op));
}

void AddBox(std::vector<StripDrawOp>& ops, const CBoxFields& f, CLoadedPicture& picture,
            const StripRect& edge, int centreX, COLORREF boxColour, COLORREF textColour, int w, int h,
            const StripTextMeasure& measure, const CSunkenEdgeColours& edgeColours) {
    AddSunkenEdge(ops, edge, edgeColours);
    const CPreviewBoxGeometry g = PreviewBoxGeometry(centreX, PreviewCentreY, w, h);
    StripDrawOp frame;
    frame.Type = StripDrawOp::Kind::FrameRect;
    frame.Rect = g.Frame;
    frame.Colour = QColor(0, 0, 0);
    ops.push_back(frame);
    StripDrawOp fill;
    fill.Type = StripDrawOp::Kind::FillRect;
    fill.Rect = g.Inner;
    fill.Colour = ColorFromRef(boxColour);
    ops.push_back(fill);
    AddPicture(ops, picture, g.PictureArea);

    const StripRect& r = g.Inner;
    const QColor colour = ColorFromRef(textColour);
    if (!f.Text.isEmpty())
        ops.push_back(TextOp(StripRect{r.Left, r.Bottom - 13, r.Right, r.Bottom}, f.Text,
                             FitAlign(measure(StripFontKind::Title, f.Text), r.Width()), colour,
                             StripFontKind::Title));
    if (!f.IPAdress.isEmpty())
        ops.push_back(TextOp(StripRect{r.Left, r.Top - 1, r.Right, r.Top + 14}, f.IPAdress,
                             FitAlign(measure(StripFontKind::Small, f.IPAdress), r.Width()), colour,
                             StripFontKind::Small));
    const QString method = MethodText(f.VerifyMetod, f.Port);
    if (!method.isEmpty())
        ops.push_back(TextOp(StripRect{r.Left, r.Top + 9, r.Right, r.Top + 21}, method, Qt::AlignHCenter,
                             colour, StripFontKind::Small));
}

} // namespace

CPreviewBoxGeometry PreviewBoxGeometry(int centreX, int centreY, int w, int h) {
    CPreviewBoxGeometry g;
    const int left = centreX - w / 2;
    const int top = centreY - h / 2;
    g.Frame = StripRect{left, top, left + w + 2, top + h + 2};
    g.Inner = StripRect{left + 1, top + 1, left + 1 + w, top + 1 + h};
    g.PictureArea = StripRect{g.Inner.Left, g.Inner.Top + 22, g.Inner.Right, g.Inner.Bottom - 13};
    return g;
}

std::vector<StripDrawOp> BuildPreviewOps(const CBoxFields& f, CLoadedPicture& onLine, CLoadedPicture& offLine,
                                         int w, int h, const StripTextMeasure& measure,
                                         const CSunkenEdgeColours& edge) {
    std::vector<StripDrawOp> ops;
    ops.reserve(20);
    AddBox(ops, f, onLine, PreviewOnLineEdge, PreviewOnLineCentreX, f.OnLineBoxColor, f.OnLineTextColor, w, h,
           measure, edge);
    AddBox(ops, f, offLine, PreviewOffLineEdge, PreviewOffLineCentreX, f.OffLineBoxColor, f.OffLineTextColor,
           w, h, measure, edge);
    return ops;
}
