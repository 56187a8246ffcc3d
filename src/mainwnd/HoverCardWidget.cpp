// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/HoverCardWidget.h"

#include "mainwnd/StripPainter.h"

#include <QPainter>

CHoverCardWidget::CHoverCardWidget(const CStripPainter& painter, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_Painter(painter) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    // The card only shows: clicks fall through to nothing in the program.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Pylarix Card"));
    // The size is fixed from HoverCardSize, so no content ever resizes the window.
    setFixedSize(HoverCardSize());
}

void CHoverCardWidget::SetContent(CHoverCardContent content) {
    // An empty op list means nothing was built yet, so the first content is turned into ops even
    // when it equals the default.
    if (content == m_Content && !m_Ops.empty())
        return;
    m_Content = std::move(content);
    m_Ops = HoverCardOps(m_Content);
    update();
}

void CHoverCardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painting only replays the ops built in SetContent, on the palette's tool-tip background
    // colour.
    m_Painter.Draw(painter, rect(), palette().color(QPalette::ToolTipBase), m_Ops);
}
