// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/HoverCard.h"

#include "monitor/MonitorBox.h"

#include <algorithm>

namespace {

// Padding is the inner margin at the card's left and right for text lines and the sparkline;
// BarWidth is the width of one spark bar; MinBar is the lowest height a successful bar gets;
// LineHeight is the height of one text line's rectangle.
constexpr int Padding = 6;
constexpr int BarWidth = 2;
constexpr int MinBar = 3;
constexpr int LineHeight = 12;
// Space between the strip and the card.
constexpr int Gap = 2;

const QColor CardBackground(255, 255, 240);
const QColor CardText(0, 0, 0);
const QColor SparkBackground(255, 255, 255);
const QColor SuccessBar(60, 90, 140);

// An error text takes precedence over the status name. NoStatus gives an empty word, which
// HoverCardContent turns into "No report yet".
QString StatusWordOf(MonitorStatus status, std::int32_t verifyMetod) {
    if (const char* text = ErrorStatusText(status))
        return QString::fromLatin1(text);
    if (status == MonitorStatus::NoStatus)
        return QString();
    return QString::fromLatin1(StatusName(status, verifyMetod));
}

// Only Ping and TCP add their method; any other method value shows the address alone.
QString AddressText(const CMonitorBox& box) {
    if (box.VerifyMetod == MethodPing)
        return box.IPAdress + QStringLiteral(", Ping");
    if (box.VerifyMetod == MethodTcp)
        return box.IPAdress + QStringLiteral(", TCP %1").arg(box.Port);
    return box.IPAdress;
}

// A negative MinReply marks a history with no successful check. The average gets one decimal below
// 10 ms and none above, so 7.34 reads "7.3" and 123.6 reads "124".
QString ReplyLineOf(const CHistoryStats& stats) {
    if (stats.MinReply < 0)
        return QStringLiteral("Reply: no successful check");
    const double avg = stats.AverageReply;
    return QStringLiteral("Reply min %1 / avg %2 / max %3 ms")
        .arg(stats.MinReply)
        .arg(QString::number(avg, 'f', avg < 10.0 ? 1 : 0))
        .arg(stats.MaxReply);
}

// With no checks, a fixed text replaces the ratio. A share of 0.075 becomes qRound(7.5) = 8, so
// the line ends in "(8%)".
QString FailureLineOf(const CHistoryStats& stats) {
    if (stats.Checks == 0)
        return QStringLiteral("No check yet");
    return QStringLiteral("Failed %1 of %2 checks (%3%)")
        .arg(stats.Failures)
        .arg(stats.Checks)
        .arg(qRound(stats.FailureShare() * 100.0));
}

// A fill, a frame or a text; the other fields keep their defaults.
StripDrawOp CardOp(StripDrawOp::Kind kind, const StripRect& rect, const QColor& colour,
                   const QString& text = {}, StripFontKind font = StripFontKind::Small) {
    // Flags are set for every kind, fills and frames included. Only text operations use them, and
    // card text is always left-aligned.
    StripDrawOp op;
    op.Type = kind;
    op.Rect = rect;
    op.Colour = colour;
    op.Text = text;
    op.Flags = StripTextFlags | Qt::AlignLeft;
    op.Font = font;
    return op;
}

StripDrawOp TextLine(int top, const QString& text, StripFontKind font) {
    // Each line runs from Padding to Padding short of the card's right edge and is LineHeight tall
    // from `top`.
    const StripRect line{Padding, top, HoverCardSize().width() - Padding, top + LineHeight};
    return CardOp(StripDrawOp::Kind::Text, line, CardText, text, font);
}

// A failed check fills the area. A successful one stands MinBar pixels high, so that a run of
// instant answers still shows, and the slowest of the shown ones fills the area.
int BarHeight(const CSparkBar& bar, std::int32_t maxReply, int areaHeight) {
    // Example with the card's spark area, 34 pixels high: for maxReply 200 and a reply of 100, the
    // bar is 3 + 100 * 31 / 200 = 18 pixels.
    if (bar.Failed)
        return areaHeight;
    // This covers no shown success or only zero-millisecond ones, and keeps the division below
    // from dividing by zero.
    if (maxReply <= 0)
        return MinBar;
    // A negative reply time, such as the -1 default, counts as 0. The 64-bit product keeps reply *
    // (areaHeight - MinBar) from overflowing.
    const std::int64_t reply = std::max(bar.ReplyTime, 0);
    return MinBar + static_cast<int>(reply * (areaHeight - MinBar) / maxReply);
}

} // namespace

// Negative spans count as zero, and milliseconds are truncated to whole seconds. For example, 8
// 040 000 ms is 8040 s, which gives 2 h and 840 / 60 = 14 min.
QString SpanText(std::int64_t ms) {
    const std::int64_t s = std::max<std::int64_t>(ms, 0) / 1000;
    if (s < 60)
        return QStringLiteral("%1 s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min").arg(s / 60);
    if (s < 86400)
        return QStringLiteral("%1 h %2 min").arg(s / 3600).arg(s % 3600 / 60);
    return QStringLiteral("%1 d %2 h").arg(s / 86400).arg(s % 86400 / 3600);
}

// Builds every text line and the bar list, and takes a copy of the off-line colour. HoverCardOps
// later lays these out without further access to the box.
CHoverCardContent HoverCardContent(const CMonitorBox& box, std::int64_t now) {
    const CMonitorHistory& history = box.History;
    CHoverCardContent card;
    card.Title = box.Text;
    card.Address = AddressText(box);
    const QString word = StatusWordOf(history.CurrentStatus(), box.VerifyMetod);
    // The span runs from the moment the history says the current status began to `now`, so both
    // must be on the same clock.
    card.StatusLine = word.isEmpty() ? QStringLiteral("No report yet")
                                     : word + QStringLiteral(" for ") + SpanText(now - history.Since());
    card.Bars.reserve(static_cast<std::size_t>(history.Count()));
    // Bars follow the history's own index order, from At(0) to At(Count() - 1).
    for (int i = 0; i < history.Count(); ++i) {
        const CHistoryEntry& e = history.At(i);
        card.Bars.push_back(CSparkBar{!IsSuccessfulCheck(e.Status), e.ReplyTime});
    }
    const CHistoryStats stats = history.Stats();
    card.ReplyLine = ReplyLineOf(stats);
    card.FailureLine = FailureLineOf(stats);
    // The singular form is used only for exactly one change.
    card.ChangesLine = history.Changes() == 1 ? QStringLiteral("1 status change")
                                              : QStringLiteral("%1 status changes").arg(history.Changes());
    card.FailColour = ColorFromRef(box.OffLineBoxColor);
    return card;
}

QSize HoverCardSize() {
    // The width holds exactly Capacity bars plus the padding on both sides. The height is fixed
    // and covers the text lines laid out at fixed tops in HoverCardOps.
    return QSize(CMonitorHistory::Capacity * BarWidth + 2 * Padding, 128);
}

StripRect SparkArea() {
    // The area spans rows 48 to 82 (34 pixels). Its right edge is where the last of Capacity bars
    // ends.
    return StripRect{Padding, 48, Padding + CMonitorHistory::Capacity * BarWidth, 82};
}

std::vector<StripDrawOp> HoverCardOps(const CHoverCardContent& content) {
    const QSize size = HoverCardSize();
    const StripRect spark = SparkArea();
    std::vector<StripDrawOp> ops;
    // The extra 10 covers the fixed operations: background, frame, three top lines, spark fill,
    // spark frame and three bottom lines.
    ops.reserve(content.Bars.size() + 10);
    const StripRect whole{0, 0, size.width(), size.height()};
    // Operations paint in list order, so the background must come first and everything else lands
    // on top of it.
    ops.push_back(CardOp(StripDrawOp::Kind::FillRect, whole, CardBackground));
    ops.push_back(CardOp(StripDrawOp::Kind::FrameRect, whole, CardText));
    ops.push_back(TextLine(4, content.Title, StripFontKind::Title));
    ops.push_back(TextLine(18, content.Address, StripFontKind::Small));
    ops.push_back(TextLine(31, content.StatusLine, StripFontKind::Title));

    ops.push_back(CardOp(StripDrawOp::Kind::FillRect, spark, SparkBackground));
    // The newest check at the right edge; a longer list than the area holds shows its end.
    const int shown = std::min<int>(static_cast<int>(content.Bars.size()), CMonitorHistory::Capacity);
    // For example, 5 bars in a larger area give shown 5 and first 0, and they sit against the
    // right edge. A list longer than Capacity skips its oldest entries.
    const int first = static_cast<int>(content.Bars.size()) - shown;
    std::int32_t maxReply = 0;
    // Only the shown, successful bars set the scale, so a failed check's reply time never
    // stretches the others.
    for (int i = first; i < first + shown; ++i) {
        const CSparkBar& bar = content.Bars[static_cast<std::size_t>(i)];
        if (!bar.Failed)
            maxReply = std::max(maxReply, bar.ReplyTime);
    }
    for (int i = 0; i < shown; ++i) {
        const CSparkBar& bar = content.Bars[static_cast<std::size_t>(first + i)];
        // Bar i's left edge is Right - (shown - i) * BarWidth, so the last bar occupies Right - 2
        // up to Right.
        const int left = spark.Right - (shown - i) * BarWidth;
        const int height = BarHeight(bar, maxReply, spark.Height());
        // Bars stand on the area's bottom row and grow upward by their computed height.
        ops.push_back(CardOp(StripDrawOp::Kind::FillRect,
                             StripRect{left, spark.Bottom - height, left + BarWidth, spark.Bottom},
                             bar.Failed ? content.FailColour : SuccessBar));
    }
    // The frame lies one pixel outside the area on every side and comes after the bars, so no bar
    // covers it.
    ops.push_back(CardOp(StripDrawOp::Kind::FrameRect,
                         StripRect{spark.Left - 1, spark.Top - 1, spark.Right + 1, spark.Bottom + 1},
                         CardText));

    ops.push_back(TextLine(86, content.ReplyLine, StripFontKind::Small));
    ops.push_back(TextLine(99, content.FailureLine, StripFontKind::Small));
    ops.push_back(TextLine(112, content.ChangesLine, StripFontKind::Small));
    return ops;
}

// Horizontal strip: the card aligns with the box's left edge and goes below the strip, or above if
// it would pass the work area's bottom. Vertical strip: it aligns with the box's top and goes
// right of the strip, or left.
QPoint HoverCardPosition(const StripRect& workArea, const StripRect& strip, const StripRect& box, QSize card,
                         bool horizontal) {
    int x = 0;
    int y = 0;
    if (horizontal) {
        x = box.Left;
        y = strip.Bottom + Gap;
        // For example, with a strip bottom of 1040, a work area bottom of 1040 and a 128-high
        // card, y = 1042 overflows, so the card moves to strip.Top - 2 - 128.
        if (y + card.height() > workArea.Bottom)
            y = strip.Top - Gap - card.height();
    } else {
        x = strip.Right + Gap;
        y = box.Top;
        if (x + card.width() > workArea.Right)
            x = strip.Left - Gap - card.width();
    }
    // Left and top win when the work area is smaller than the card.
    x = std::max(std::min(x, workArea.Right - card.width()), workArea.Left);
    y = std::max(std::min(y, workArea.Bottom - card.height()), workArea.Top);
    return QPoint(x, y);
}
