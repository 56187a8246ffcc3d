// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorBox.h"

#include <QColor>
#include <QPushButton>
#include <functional>
#include <optional>

// A button that holds one colour (0x00BBGGRR) and shows it as its face. Pressing it opens the
// colour chooser started from the button's colour; OK sets the chosen colour (the button and,
// through ColorChosen, the owner's preview repaint at once); Cancel changes nothing.
class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    COLORREF Color() const { return m_Color; }
    // Stores the colour and repaints the button at once.
    void SetColor(COLORREF color);

    // The colour chooser: parent and starting colour; nullopt when cancelled. Tests script it.
    std::function<std::optional<QColor>(QWidget*, const QColor&)> ChooseColor;

    static COLORREF RefFromColor(const QColor& color);

signals:
    // After a colour was chosen with OK.
    void ColorChosen(COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnPressed();
    COLORREF m_Color = 0;
};
