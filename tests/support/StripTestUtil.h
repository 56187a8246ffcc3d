// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/StripLayout.h"

#include <QByteArray>
#include <QTest>

// Readable rectangles in failure messages.
inline char* toString(const StripRect& r) {
    // QTest picks this overload by argument type, so a failing QCOMPARE of two StripRects prints
    // e.g. "StripRect(0, 0, 90, 80)"; QTest frees the copy.
    return qstrdup(QByteArray("StripRect(" + QByteArray::number(r.Left) + ", " + QByteArray::number(r.Top) +
                              ", " + QByteArray::number(r.Right) + ", " + QByteArray::number(r.Bottom) + ")")
                       .constData());
}
