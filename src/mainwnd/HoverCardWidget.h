// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/HoverCard.h"

#include <QWidget>
#include <vector>

class CStripPainter;

// The hover card's window: a small frameless window beside the strip that shows one monitor's
// card. It never takes the keyboard focus and is never activated.
class CHoverCardWidget : public QWidget {
    Q_OBJECT
public:
    // The painter's fonts draw the card's texts; it must outlive the card.
    explicit CHoverCardWidget(const CStripPainter& painter, QWidget* parent = nullptr);

    void SetContent(CHoverCardContent content);
    const CHoverCardContent& Content() const { return m_Content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CStripPainter& m_Painter;
    CHoverCardContent m_Content;
    std::vector<StripDrawOp> m_Ops;
};
