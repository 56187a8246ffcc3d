// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BoxPreviewOps.h"

namespace {

// One-pixel outer sunken border along the inside of the rectangle.
void AddSunkenEdge(std::vector<StripDrawOp>& ops, const StripRect& r, const CSunkenEdgeColours& c) {
    // Right and Bottom are exclusive, so the last column and row are one less. For
    // PreviewOnLineEdge {15,29,103,97} the shadow runs along x 15 and y 29, and the highlight
    // along x 102 and y 96.
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    ops.push_back(LineOp(QPoint(r.Left, r.Top), QPoint(right, r.Top), c.Shadow));
    ops.push_back(LineOp(QPoint(r.Left, r.Top), QPoint(r.Left, bottom), c.Shadow));
    ops.push_back(LineOp(QPoint(r.Left, bottom), QPoint(r.Right, bottom), c.Highlight));
    ops.push_back(LineOp(QPoint(right, r.Top), QPoint(right, bottom), c.Highlight));
}

void AddPicture(std::vector<StripDrawOp>& ops, CLoadedPicture& picture, const StripRect& area) {
    // AddPictureOp returns the drawn size only when it drew a picture.
    const std::optional<QSize> drawn = AddPictureOp(ops, picture.Type, picture.Bitmap, picture.Icon, area);
    // The fitted size is the icon's size from now on.
    if (drawn && picture.Type == PicTypeIcon) {
        // Writing the fitted size back to the icon makes the next paint start from this size.
        picture.Icon.Width = drawn->width();
        picture.Icon.Height = drawn->height();
    }
}

void AddBox(std::vector<StripDrawOp>& ops, const CBoxFields& f, CLoadedPicture& picture,
            const StripRect& edge, int centreX, COLORREF boxColour, COLORREF textColour, int w, int h,
            const StripTextMeasure& measure, const CSunkenEdgeColours& edgeColours) {
    AddSunkenEdge(ops, edge, edgeColours);
    // Both boxes share the centre y; only the centre x and the edge differ between them.
    const CPreviewBoxGeometry g = PreviewBoxGeometry(centreX, PreviewCentreY, w, h);
    ops.push_back(FrameOp(g.Frame, QColor(0, 0, 0)));
    ops.push_back(FillOp(g.Inner, ColorFromRef(boxColour)));
    AddPicture(ops, picture, g.PictureArea);

    // Texts are placed relative to the inner rectangle. The title takes its bottom 13 pixels, the
    // address runs from one pixel above the top to 14 below it, and the method line from 9 to 21
    // below the top.
    const StripRect& r = g.Inner;
    const QColor colour = ColorFromRef(textColour);
    if (!f.Text.isEmpty())
        ops.push_back(FittedTextOp(StripRect{r.Left, r.Bottom - 13, r.Right, r.Bottom}, f.Text,
                                   StripFontKind::Title, colour, r.Width(), measure));
    if (!f.IPAdress.isEmpty())
        ops.push_back(FittedTextOp(StripRect{r.Left, r.Top - 1, r.Right, r.Top + 14}, f.IPAdress,
                                   StripFontKind::Small, colour, r.Width(), measure));
    // The method line is left out when MethodText gives an empty text.
    const QString method = MethodText(f.VerifyMetod, f.Port);
    if (!method.isEmpty())
        ops.push_back(CentredTextOp(StripRect{r.Left, r.Top + 9, r.Right, r.Top + 21}, method,
                                    StripFontKind::Small, colour));
}

} // namespace

// With the defaults 80 x 60 at centre (58, 62): left = 18, top = 32, Frame = {18,32,100,94}, Inner
// = {19,33,99,93} and PictureArea = {19,55,99,80}. An odd width rounds the half down, so 81 gives
// left = centreX - 40.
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
    // Space is reserved up front. Each box adds four edge lines, a frame, a fill, its picture and
    // up to three texts.
    ops.reserve(20);
    // Both boxes draw the same text, address and method. Only the edge, centre x, colours and
    // picture differ between them.
    AddBox(ops, f, onLine, PreviewOnLineEdge, PreviewOnLineCentreX, f.OnLineBoxColor, f.OnLineTextColor, w, h,
           measure, edge);
    AddBox(ops, f, offLine, PreviewOffLineEdge, PreviewOffLineCentreX, f.OffLineBoxColor, f.OffLineTextColor,
           w, h, measure, edge);
    return ops;
}
