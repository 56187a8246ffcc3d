// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

struct CMonitorTable;

// The small mark on the tray icon that tells the state of all monitors at a glance.
enum class TrayBadge {
    None,  // some monitor has no result yet (or there is none), and none is off-line
    Green, // every monitor is on-line (Up or Open)
    Red,   // at least one is Down, Close or in an error state
};

TrayBadge TrayBadgeFor(const CMonitorTable& table);

inline QColor BadgeColour(TrayBadge badge) {
    return badge == TrayBadge::Red ? QColor(230, 0, 0) : QColor(0, 190, 0);
}

// The badge's circle in an icon of the given side: the bottom-right corner, half the side wide.
QRect BadgeRect(int side);

// The icon with the badge drawn over its bottom-right corner (unchanged for None).
QImage BadgedImage(const QImage& icon, TrayBadge badge);
// The same at the sizes trays ask for.
QIcon BadgedIcon(const QIcon& icon, TrayBadge badge);
