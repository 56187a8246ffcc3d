// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/BoxFields.h"
#include "strip/StripOps.h"
#include "types/KBitmap.h"

#include <QColor>
#include <vector>

// The preview's geometry, in pixels of the preview's own area, which stands for the dialog's
// client area the boxes were first laid out in.
constexpr int PreviewDefaultWidth = 80;
constexpr int PreviewDefaultHeight = 60;
constexpr int PreviewOnLineCentreX = 58;
constexpr int PreviewOffLineCentreX = 148;
constexpr int PreviewCentreY = 62;
// The sunken edges around the two boxes.
constexpr StripRect PreviewOnLineEdge{15, 29, 103, 97};
constexpr StripRect PreviewOffLineEdge{105, 29, 193, 97};
// The area the preview paints in: both edges with their borders.
constexpr int PreviewAreaWidth = 196;
constexpr int PreviewAreaHeight = 100;

// The two colours of an outer sunken border: shadow on the top and left, highlight on the bottom
// and right.
struct CSunkenEdgeColours {
    QColor Shadow = QColor(160, 160, 160);
    QColor Highlight = QColor(255, 255, 255);
};

// Rectangles of one preview box.
struct CPreviewBoxGeometry {
    StripRect Frame;       // the black frame, (width + 2) x (height + 2), centred on the centre
    StripRect Inner;       // R: the frame shrunk by one pixel
    StripRect PictureArea; // A: R with its top 22 lower and its bottom 13 higher
};
CPreviewBoxGeometry PreviewBoxGeometry(int centreX, int centreY, int previewWidth, int previewHeight);

// The preview of both boxes as drawing operations, in drawing order: for each box its sunken
// edge (four lines), frame, fill, picture, Text (title font), address and method line (small
// font). Icons draw at their recorded size after the fit rule, which is recorded back into the
// picture's icon for later paints, so the next paint keeps the size.
std::vector<StripDrawOp> BuildPreviewOps(const CBoxFields& fields, CLoadedPicture& onLine,
                                         CLoadedPicture& offLine, int previewWidth, int previewHeight,
                                         const StripTextMeasure& measure,
                                         const CSunkenEdgeColours& edge = {});
