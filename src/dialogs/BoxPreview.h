// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/StripOps.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QPainter;

// The "Box Design" preview of the box properties dialog: an area of PreviewAreaWidth x
// PreviewAreaHeight pixels in the dialog's own coordinates, with the labels 1085 and 1086
// over the two boxes. Every paint asks BuildOps for the operations and draws them.
class CBoxPreview : public QWidget {
public:
    explicit CBoxPreview(QWidget* parent = nullptr);

    std::function<std::vector<StripDrawOp>()> BuildOps;
    // The dialog's TitleFont and SmallFont.
    QFont TitleFont;
    QFont SmallFont;

    QLabel* UpLabel() const { return m_Up; }
    QLabel* DownLabel() const { return m_Down; }
    // Widths of texts in the two fonts, for the fit rule.
    StripTextMeasure Measure() const;

    // The QPainter backend of the operations (texts clipped to their rectangles).
    static void Draw(QPainter& painter, const std::vector<StripDrawOp>& ops, const QFont& titleFont,
                     const QFont& smallFont);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_Up = nullptr;
    QLabel* m_Down = nullptr;
};
