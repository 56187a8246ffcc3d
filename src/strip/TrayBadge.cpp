// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/TrayBadge.h"

#include "monitor/MonitorTable.h"

#include <QPainter>
#include <algorithm>

// Walks every slot below NumBox and skips empty ones. The first Down, Close, NETERROR or IPERROR
// returns Red at once, so one off-line monitor outranks any number of pending ones. Up (the same
// code as Open) leaves the verdict alone. Example: Up and CHECKING gives None, Up and Up gives
// Green, and CHECKING and Close gives Red.
TrayBadge TrayBadgeFor(const CMonitorTable& table) {
    bool anyPending = false;
    int count = 0;
    for (int i = 0; i < table.NumBox; ++i) {
        const CMonitorBox* box = table.At(i);
        if (!box)
            continue;
        ++count;
        switch (box->Status) {
        case MonitorStatus::Up:
            break;
        case MonitorStatus::Down:
        case MonitorStatus::Close:
        case MonitorStatus::NETERROR:
        case MonitorStatus::IPERROR:
            return TrayBadge::Red;
        case MonitorStatus::CHECKING:
        case MonitorStatus::NoStatus:
            anyPending = true;
            break;
        }
    }
    // With no monitor at all there is nothing to vouch for.
    return anyPending || count == 0 ? TrayBadge::None : TrayBadge::Green;
}

QRect BadgeRect(int side) {
    // The circle's diameter is half the side, rounded up, but never below 4. A side of 16 gives 8
    // at (8, 8), a side of 5 gives max(4, 3) = 4 at (1, 1).
    const int d = std::max(4, (side + 1) / 2);
    return QRect(side - d, side - d, d, d);
}

QImage BadgedImage(const QImage& icon, TrayBadge badge) {
    // The copy gets an alpha channel QPainter can draw into. A None badge or a null image still
    // returns this converted copy.
    QImage image = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (badge == TrayBadge::None || image.isNull())
        return image;
    const int side = std::min(image.width(), image.height());
    const QRect r = BadgeRect(side);
    // A light ring keeps the mark apart from the dark icon beneath it.
    const int ring = std::max(1, side / 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    p.setBrush(BadgeColour(badge));
    p.drawEllipse(r.adjusted(ring, ring, -ring, -ring));
    return image;
}

QIcon BadgedIcon(const QIcon& icon, TrayBadge badge) {
    if (badge == TrayBadge::None)
        return icon;
    QIcon badged;
    // Each size is badged on its own pixmap, so the mark keeps its proportion at every tray size.
    for (int side : {16, 20, 22, 24, 32, 48, 64})
        badged.addPixmap(QPixmap::fromImage(BadgedImage(icon.pixmap(side, side).toImage(), badge)));
    return badged;
}
