// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/StripPainter.h"

#include "strip/FontFit.h"
#include "strip/GripArt.h"
#include "strip/PlainOps.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cstdlib>

// Takes Verdana by exact, case-insensitive name when it is installed. Otherwise QFontInfo reports
// the face the font matcher would really use for a Verdana request with a sans-serif hint. The
// general system font is the last resort.
QString StripFonts::PickFamily() {
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Verdana"), Qt::CaseInsensitive))
        return QStringLiteral("Verdana");
    QFont probe(QStringLiteral("Verdana"));
    probe.setStyleHint(QFont::SansSerif);
    const QString resolved = QFontInfo(probe).family();
    if (!resolved.isEmpty())
        return resolved;
    // Reached only when the matcher reports an empty family name.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

namespace {

// The largest pixel size whose cell (ascent + descent) is at most 12 pixels.
QFont CellFont(const QString& family, int weight) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Tries sizes from 12 down to 6 and keeps the first whose height fits. For example, a face 14
    // pixels tall at 12 px and 12 pixels tall at 10 px stops at 10. If even 6 px is too tall, the
    // 6-pixel font is returned anyway.
    for (int px = 12; px >= 6; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).height() <= 12)
            break;
    }
    return font;
}

// The strip's texts were laid out for fonts of these average widths; another face keeps its
// height and takes the stretch at which its own average comes nearest.
QFont FittedToWidth(QFont font, int averageWidth) {
    // The lambda captures its own mutable copy of the font, so trying stretches never touches the
    // font being returned. Only the stretch that StretchForAverageWidth picks is set on it.
    font.setStretch(StretchForAverageWidth(averageWidth, [font](int stretch) mutable {
        font.setStretch(stretch);
        return QFontMetricsF(font).averageCharWidth();
    }));
    return font;
}

// Pixels of an axis-aligned line from `from` up to but not including `to`.
template <typename Plot> void WalkLine(QPoint from, QPoint to, Plot plot) {
    // dx and dy are each -1, 0 or 1. The walk moves along x until it reaches to.x, then along y.
    // From (2,5) to (5,5) it plots x = 2, 3, 4, and it plots nothing when from equals to.
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    QPoint p = from;
    while (p != to) {
        plot(p);
        if (dx != 0 && p.x() != to.x())
            p.rx() += dx;
        else
            p.ry() += dy;
    }
}

// Caps the entry count of each width table and each image cache; reaching it empties the table
// instead of evicting one entry.
constexpr int CacheLimit = 1024;
// Pictures kept between paints stay within this many bytes; anything larger is made for one paint.
constexpr qsizetype CacheBytes = 32 * 1024 * 1024;

} // namespace

// Both fonts share one family and one cell height. Only weight and the target average width
// differ: 600 with TitleAverageWidth, normal with SmallAverageWidth.
StripFonts StripFonts::Make() {
    const QString family = PickFamily();
    return StripFonts{FittedToWidth(CellFont(family, 600), TitleAverageWidth),
                      FittedToWidth(CellFont(family, QFont::Normal), SmallAverageWidth)};
}

CStripPainter::CStripPainter()
    : m_Fonts(StripFonts::Make()), m_HorizontalGrip(GripArt::Horizontal()),
      m_VerticalGrip(GripArt::Vertical()) {}

// The closure captures this, so it must not outlive the painter. Title widths go to table 0 and
// every other kind to table 1, so one text measured in both fonts is kept twice.
StripTextMeasure CStripPainter::Measure() const {
    return [this](StripFontKind kind, const QString& text) {
        QHash<QString, int>& widths = m_Widths[kind == StripFontKind::Title ? 0 : 1];
        if (const auto it = widths.constFind(text); it != widths.constEnd())
            return it.value();
        if (widths.size() >= CacheLimit)
            widths.clear();
        const int width = QFontMetrics(m_Fonts.Of(kind)).horizontalAdvance(text);
        widths.insert(text, width);
        return width;
    };
}

// An image over CacheBytes / 8 (4 MiB) is handed back without being kept. When keeping one would
// pass 32 MiB in total, or its cache already holds CacheLimit entries, both image caches are
// emptied and the byte count restarts at zero. m_CacheBytes counts the two caches together.
QImage CStripPainter::Keep(QHash<QString, QImage>& cache, const QString& key, QImage image) const {
    const qsizetype bytes = image.sizeInBytes();
    if (bytes > CacheBytes / 8)
        return image;
    if (m_CacheBytes + bytes > CacheBytes || cache.size() >= CacheLimit) {
        m_TextImages.clear();
        m_ScaledIcons.clear();
        m_CacheBytes = 0;
    }
    m_CacheBytes += bytes;
    cache.insert(key, image);
    return image;
}

QImage CStripPainter::TextImage(const StripDrawOp& op, qreal dpr) const {
    // The drawn position is left out of the key, so the same text, font, colour and size reuses
    // one image wherever it lands. The text goes last, after all the numeric fields.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|")
                            .arg(static_cast<int>(op.Font))
                            .arg(op.Flags)
                            .arg(op.Colour.rgba())
                            .arg(op.Rect.Width())
                            .arg(op.Rect.Height())
                            .arg(dpr) +
                        op.Text;
    if (const auto it = m_TextImages.constFind(key); it != m_TextImages.constEnd())
        return it.value();

    const QSize size(op.Rect.Width(), op.Rect.Height());
    // Backing pixels are the logical size times dpr; a 40×12 rectangle at dpr 1.5 gives a 60×18
    // image. The image's device pixel ratio makes it draw back at 40×12.
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A transparent start lets only the glyphs cover the background that Draw has already filled.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(m_Fonts.Of(op.Font));
        p.setPen(op.Colour);
        p.drawText(QRect(QPoint(0, 0), size), op.Flags, op.Text);
    }
    return Keep(m_TextImages, key, std::move(image));
}

QImage CStripPainter::ScaledIcon(const StripDrawOp& op, qreal dpr) const {
    // cacheKey() identifies the source image's contents, so each icon at each target size and dpr
    // is scaled once.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(op.Image.cacheKey())
                            .arg(op.Rect.Width())
                            .arg(op.Rect.Height())
                            .arg(dpr);
    if (const auto it = m_ScaledIcons.constFind(key); it != m_ScaledIcons.constEnd())
        return it.value();

    // Ignoring the aspect ratio makes the icon fill the operation's rectangle exactly.
    QImage image = op.Image.scaled((QSizeF(op.Rect.Width(), op.Rect.Height()) * dpr).toSize(),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(dpr);
    return Keep(m_ScaledIcons, key, std::move(image));
}

std::vector<StripDrawOp> CStripPainter::Build(CMonitorTable& table, const CGlobalSettings& settings,
                                              const StripSelection& selection) const {
    // Measure() gives the layout the widths of the very fonts TextImage draws with, so layout and
    // drawing agree.
    return BuildStripOps(table, settings, selection, Measure(), m_HorizontalGrip, m_VerticalGrip);
}

void CStripPainter::Draw(QPainter& painter, const QRect& client, const QColor& background,
                         const std::vector<StripDrawOp>& ops) const {
    // The save and restore keep the render-hint change from reaching the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(client, background);
    // Without a paint device the images are made at 1:1.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The dot pattern runs on from one selection line to the next, as one pen would.
    int dotPhase = 0;
    for (const StripDrawOp& op : ops) {
        // DrawPlainOp draws the operation kinds it knows and returns true; only the rest reach the
        // switch.
        if (DrawPlainOp(painter, op))
            continue;
        switch (op.Type) {
        case StripDrawOp::Kind::SelectionLine:
            WalkLine(op.From, op.To, [&](QPoint p) {
                // Three pixels on, three off: with dotPhase counting 0 to 5, pixels 0–2 are drawn
                // and 3–5 skipped.
                if (dotPhase % 6 < 3)
                    painter.fillRect(QRect(p, QSize(1, 1)), op.Colour);
                ++dotPhase;
            });
            break;
        case StripDrawOp::Kind::IconStretched:
            if (op.Image.isNull() || op.Rect.Width() <= 0 || op.Rect.Height() <= 0)
                break;
            // The estimate is the scaled image's bytes, the same limit Keep uses. A 1000×1000 icon
            // is 4,000,000 bytes at dpr 1, under 4,194,304, so it is cached. At dpr 2 it is
            // 16,000,000, so it is scaled during drawing instead of being made for one paint.
            if (qsizetype(op.Rect.Width()) * op.Rect.Height() * 4 * dpr * dpr > CacheBytes / 8) {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(op.Rect.ToQRect(), op.Image);
                painter.restore();
            } else {
                // Drawn at the rectangle's top-left; the image's own device pixel ratio sizes it
                // to the rectangle.
                painter.drawImage(QPoint(op.Rect.Left, op.Rect.Top), ScaledIcon(op, dpr));
            }
            break;
        case StripDrawOp::Kind::Text:
            // The text's own image is its rectangle, so what runs past the rectangle is cut.
            if (!op.Text.isEmpty() && op.Rect.Width() > 0 && op.Rect.Height() > 0)
                painter.drawImage(QPoint(op.Rect.Left, op.Rect.Top), TextImage(op, dpr));
            break;
        default: // drawn above
            break;
        }
    }
    painter.restore();
}

void CStripPainter::Paint(QPainter& painter, const QRect& client, const QColor& background,
                          CMonitorTable& table, const CGlobalSettings& settings,
                          const StripSelection& selection) const {
    // The operations are rebuilt on every paint; only the painter's caches carry over.
    Draw(painter, client, background, Build(table, settings, selection));
}
