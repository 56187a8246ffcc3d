// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/StavoryDlg.h"

#include "mainwnd/HoverCardWidget.h"
#include "mainwnd/StripPainter.h"
#include "mainwnd/SystemTray.h"
#include "notify/BoxStatusHandler.h"
#include "platform/WindowSystem.h"
#include "strip/HoverCard.h"
#include "strip/TrayBadge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

// The hover card of the boxes and the tray icon's badge: both follow the records.

namespace {

// Turns a global top-left corner and a size into a StripRect whose right and bottom edges are
// exclusive, like the work area's. A 100x30 window at (10,20) gives {10, 20, 110, 50}.
StripRect ScreenRect(QPoint topLeft, QSize size) {
    return {topLeft.x(), topLeft.y(), topLeft.x() + size.width(), topLeft.y() + size.height()};
}

} // namespace

// Looks at every event only for the hover card, then always passes it on to QWidget::event and
// returns that result.
bool CStavoryDlg::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        OnHoverMove(mouse->position().toPoint(), mouse->buttons());
        break;
    }
    // The mouse left, a click starts something else, a modal dialog took over the strip, or
    // the strip lost the focus to a popup.
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        HideHoverCard();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Decides, from a point in window coordinates, whether the card shows, switches box or waits. A
// held button, a drag, an open popup or a modal window closes it instead.
void CStavoryDlg::OnHoverMove(QPoint windowPoint, Qt::MouseButtons buttons) {
    if (TornDown || Dragging || buttons != Qt::NoButton || QApplication::activePopupWidget() ||
        QGuiApplication::modalWindow()) {
        HideHoverCard();
        return;
    }
    const int box =
        BoxFromPoint(StripGeometry::From(GlobalSettings, Monitors.NumBox), windowPoint.x(), windowPoint.y());
    // Box numbers start at 1, since ShowHoverCard reads record box - 1. A result of 0 means the
    // point is on no box.
    if (box == 0) {
        HideHoverCard();
        return;
    }
    // An open card follows the mouse at once; a closed one waits for the mouse to rest.
    if (CardBox != 0) {
        if (box != CardBox)
            ShowHoverCard(box);
        return;
    }
    // Moves inside the same box while the delay runs do not restart it, so small jitters cannot
    // keep putting the card off.
    if (box == RestingBox && HoverDelay && HoverDelay->isActive())
        return;
    RestingBox = box;
    if (!HoverDelay) {
        HoverDelay = new QTimer(this);
        HoverDelay->setSingleShot(true);
        connect(HoverDelay, &QTimer::timeout, this, [this] {
            // The timeout checks again: the card shows only if the mouse is still over the strip.
            if (underMouse())
                ShowHoverCard(RestingBox);
        });
    }
    HoverDelay->start(HoverRestMilliseconds);
}

bool CStavoryDlg::IsHoverRestPending() const {
    return HoverDelay && HoverDelay->isActive();
}

void CStavoryDlg::ShowHoverCard(int box) {
    // A box number with no record closes the card rather than showing it.
    const CMonitorBox* record = Monitors.At(box - 1);
    if (!record || TornDown || !isVisible()) {
        HideHoverCard();
        return;
    }
    if (!HoverCardWindow)
        HoverCardWindow = new CHoverCardWidget(*Painter, this);
    HoverCardWindow->SetContent(HoverCardContent(*record, StatusHandler->HistoryClock()));
    const StripGeometry g = StripGeometry::From(GlobalSettings, Monitors.NumBox);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const StripRect boxRect = BoxRect(g, box);
    const QRect work = WorkArea();
    // The card is placed from four inputs: the work area, the strip's global rectangle, the box
    // rectangle moved from window to global coordinates by the strip's origin, and the card's
    // size.
    HoverCardWindow->move(HoverCardPosition(
        StripRect{work.x(), work.y(), ExclusiveRight(work), ExclusiveBottom(work)},
        ScreenRect(origin, size()),
        ScreenRect(origin + QPoint(boxRect.Left, boxRect.Top), QSize(boxRect.Width(), boxRect.Height())),
        HoverCardWindow->size(), g.Horizontal));
    HoverCardWindow->show();
    // Setting both makes further moves inside this box return early in OnHoverMove.
    CardBox = box;
    RestingBox = box;
}

void CStavoryDlg::HideHoverCard() {
    // Stopping the timer keeps a rest that was still pending from opening the card after it was
    // dismissed.
    if (HoverDelay)
        HoverDelay->stop();
    RestingBox = 0;
    CardBox = 0;
    if (HoverCardWindow)
        HoverCardWindow->hide();
}

// Brings the tray badge up to date with the records. An open card is rebuilt for the same box, so
// its content and place follow too.
void CStavoryDlg::FollowRecords() {
    if (TornDown)
        return;
    SystemTray->SetBadge(TrayBadgeFor(Monitors));
    if (CardBox != 0)
        ShowHoverCard(CardBox);
}
