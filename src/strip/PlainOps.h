// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/StripOps.h"

#include <QPoint>
#include <QRect>

class QPainter;

// The pixels of an axis-aligned line from `from` up to but not including `to`, as one rectangle.
QRect LineSpan(QPoint from, QPoint to);

// Carries out the operations that need neither fonts nor caches: fills, frames, solid lines and
// bitmap copies. Returns false, drawing nothing, for any other kind.
bool DrawPlainOp(QPainter& painter, const StripDrawOp& op);
