// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/StripLayout.h"
#include "strip/StripOps.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class CMonitorBox;

// One check in the card's sparkline.
struct CSparkBar {
    bool Failed = false;
    std::int32_t ReplyTime = -1;
    friend bool operator==(const CSparkBar&, const CSparkBar&) = default;
};

// What the hover card of a monitor says, from its record and its history.
struct CHoverCardContent {
    QString Title;               // the monitor's text
    QString Address;             // "127.0.0.1, TCP 8080"
    QString StatusLine;          // "Up for 2 h 14 min"
    std::vector<CSparkBar> Bars; // the held checks, oldest first
    QString ReplyLine;           // min / average / max over the successful checks
    QString FailureLine;         // share of failed checks
    QString ChangesLine;         // number of status changes
    QColor FailColour;           // failed checks are marked in the monitor's off-line colour
    friend bool operator==(const CHoverCardContent&, const CHoverCardContent&) = default;
};

// A span of time as the card words it: "42 s", "5 min", "2 h 14 min", "3 d 4 h".
QString SpanText(std::int64_t milliseconds);

// The card of a monitor at time `now` (on the history's clock).
CHoverCardContent HoverCardContent(const CMonitorBox& box, std::int64_t now);

// The card's fixed size: room for a full history of two-pixel bars.
QSize HoverCardSize();
// The sparkline's area inside the card; a bar is two pixels wide, the newest at the right.
StripRect SparkArea();

// The card's painting, in card coordinates, in the strip's drawing operations.
std::vector<StripDrawOp> HoverCardOps(const CHoverCardContent& content);

// Where the card goes, in screen pixels: next to the strip beside the hovered box (below or
// above a horizontal strip, right or left of a vertical one), inside the work area.
QPoint HoverCardPosition(const StripRect& workArea, const StripRect& strip, const StripRect& box, QSize card,
                         bool horizontal);
