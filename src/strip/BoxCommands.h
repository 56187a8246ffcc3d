// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorTable.h"
#include "strip/BoxCommandIds.h"
#include "strip/ProgramArt.h"
#include "strip/StripLayout.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// One entry of the box menu: an item, a submenu holding the items that follow it up to its
// end marker, or a separator.
struct BoxMenuEntry {
    enum Kind { Item, SubmenuBegin, SubmenuEnd, Separator };
    Kind EntryKind = Item;
    const char* Text = nullptr; // item text or submenu title
    int Command = 0;
    ArtPicture Picture = ArtPicture::None;         // beside the item in a horizontal strip
    ArtPicture VerticalPicture = ArtPicture::None; // in a vertical one
    friend bool operator==(const BoxMenuEntry&, const BoxMenuEntry&) = default;
};

// The menu in its order. The move items' texts here are the ones before the menu opens; see
// BoxMenuItemText.
const std::vector<BoxMenuEntry>& BoxMenuLayout();

// Whether a command id belongs to the box menu.
bool IsBoxCommand(int command);

// The text an item shows for the layout: the move items read "Move Left " and "Move Right "
// (trailing blank kept) in a horizontal strip, "Move Up" and "Move Down" in a vertical one.
QString BoxMenuItemText(int command, bool horizontal);

// The picture beside an item; the move items' pictures follow the layout.
ArtPicture BoxMenuPicture(int command, bool horizontal);

// What the availability of the items depends on.
struct BoxMenuState {
    int SelectedBox = 0; // position the menu was opened on, 0 for the grip
    int NumBox = 0;
    bool StripCanGrow = true; // one more box fits on the screen
};

// Whether one more box would still fit: the box's side plus the current client size along the
// strip stays within the work area's far edge (exclusive edges).
bool StripCanGrow(const StripRect& workArea, QSize client, bool horizontal, int xBox, int yBox);

// Availability of an item (grip, the only monitor, the last box, a full table, a full screen).
bool BoxCommandAvailable(int command, const BoxMenuState& state);

// The two positions a move exchanges, or nothing when the move is not possible.
std::optional<std::pair<int, int>> MoveTargets(int command, int selectedBox, int numBox);

// Renumbering of the table; records keep their workers, whose reports are resolved from the
// record itself and so follow it. Positions count from 1.

// Opens position k+1 by moving every record after position k one place on. Needs a free slot.
bool ShiftUpAfter(CMonitorTable& table, int k);
// Closes the gap at position k (whose slot must be empty) by moving the records after it back.
void ShiftDownFrom(CMonitorTable& table, int k);
// Exchanges the records at positions a and b with their BoxIndex values.
bool SwapPositions(CMonitorTable& table, int a, int b);
