// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/BoxCommands.h"

#include <algorithm>

using namespace BoxCommand;

const std::vector<BoxMenuEntry>& BoxMenuLayout() {
    using E = BoxMenuEntry;
    using A = ArtPicture;
    // Built on the first call and kept for the program's life, so the entry pointers ItemOf hands
    // out stay valid. Only the two move items carry different pictures for the two layouts.
    static const std::vector<BoxMenuEntry> layout{
        {E::SubmenuBegin, "Open"},
        {E::Item, "Windows Shares", WindowsShares, A::Share, A::Share},
        {E::Item, "Web", Web, A::Web, A::Web},
        {E::Item, "Ftp", Ftp, A::Ftp, A::Ftp},
        {E::Item, "Ping", Ping, A::Ping, A::Ping},
        {E::Item, "Trace rout", TraceRout, A::TraceRoute, A::TraceRoute},
        {E::Item, "Remote Desktop", RemoteDesktop, A::RemoteDesktop, A::RemoteDesktop},
        {E::SubmenuEnd},
        {E::SubmenuBegin, "Send"},
        {E::Item, "Net Message", NetMessage, A::NetMessage, A::NetMessage},
        {E::SubmenuEnd},
        {E::Separator},
        {E::Item, "Move Left ", MoveLeft, A::MoveLeft, A::MoveUp},
        {E::Item, "Move Right ", MoveRight, A::MoveRight, A::MoveDown},
        {E::Item, "Duplicate", Duplicate, A::Duplicate, A::Duplicate},
        {E::Item, "Add Monitor", AddMonitor, A::AddMonitor, A::AddMonitor},
        {E::Item, "Edit Monitor", EditMonitor, A::EditMonitor, A::EditMonitor},
        {E::Item, "Remove Mo.", RemoveMonitor, A::RemoveMonitor, A::RemoveMonitor},
    };
    return layout;
}

namespace {

const BoxMenuEntry* ItemOf(int command) {
    const auto& layout = BoxMenuLayout();
    // Only Item entries match, so submenu markers and separators, which keep Command 0, are never
    // found.
    const auto it = std::find_if(layout.begin(), layout.end(), [command](const BoxMenuEntry& e) {
        return e.EntryKind == BoxMenuEntry::Item && e.Command == command;
    });
    return it == layout.end() ? nullptr : &*it;
}

} // namespace

bool IsBoxCommand(int command) {
    // 0 is refused up front: it is the id every non-item entry carries.
    return command != 0 && ItemOf(command) != nullptr;
}

QString BoxMenuItemText(int command, bool horizontal) {
    // The move items' texts follow the layout, so they are chosen here and not read from the
    // table.
    if (command == MoveLeft)
        return horizontal ? QStringLiteral("Move Left ") : QStringLiteral("Move Up");
    if (command == MoveRight)
        return horizontal ? QStringLiteral("Move Right ") : QStringLiteral("Move Down");
    const BoxMenuEntry* item = ItemOf(command);
    return item ? QString::fromLatin1(item->Text) : QString();
}

ArtPicture BoxMenuPicture(int command, bool horizontal) {
    const BoxMenuEntry* item = ItemOf(command);
    if (!item)
        return ArtPicture::None;
    return horizontal ? item->Picture : item->VerticalPicture;
}

bool StripCanGrow(const StripRect& workArea, QSize client, bool horizontal, int xBox, int yBox) {
    // For example xBox 40, client width 200 and Right 240 give 240 <= 240, so one more box still
    // fits.
    return horizontal ? xBox + client.width() <= workArea.Right : yBox + client.height() <= workArea.Bottom;
}

bool BoxCommandAvailable(int command, const BoxMenuState& s) {
    // k counts from 1 and is 0 when the menu was opened on the grip.
    const int k = s.SelectedBox;
    const int n = s.NumBox;
    switch (command) {
    case WindowsShares:
    case Web:
    case Ftp:
    case Ping:
    case TraceRout:
    case RemoteDesktop:
    case NetMessage:
    case EditMonitor:
        return k != 0;
    case Duplicate:
        // A copy needs a free slot as well as room on the screen.
        return k != 0 && s.StripCanGrow && n < MaxMonitors;
    case AddMonitor:
        // Add needs no selected box, so it also works from the grip.
        return s.StripCanGrow && k < MaxMonitors && n < MaxMonitors;
    case RemoveMonitor:
        // Remove is refused only for the sole box: k 1 with n 1.
        return k != 0 && !(k == 1 && n == 1);
    case MoveLeft:
        return k != 0 && k != 1;
    case MoveRight:
        // For example k 3 with n 3: the last box cannot move right, or down in a vertical strip.
        return k != 0 && k != n;
    default:
        return false;
    }
}

std::optional<std::pair<int, int>> MoveTargets(int command, int k, int n) {
    // For example MoveLeft at 3 gives (2, 3). MoveRight at n, MoveLeft at 1 and any other command
    // give nothing.
    if (k < 1 || k > n)
        return std::nullopt;
    if (command == MoveLeft && k > 1)
        return std::pair{k - 1, k};
    if (command == MoveRight && k < n)
        return std::pair{k, k + 1};
    return std::nullopt;
}

bool ShiftUpAfter(CMonitorTable& table, int k) {
    const int n = table.NumBox;
    // Slot n is written, so n must stay below MaxMonitors. k 0 opens the first position. NumBox is
    // not changed here; the caller raises it.
    if (k < 0 || k > n || n >= MaxMonitors)
        return false;
    // Position j lives in slot j-1; moving from the end leaves no record overwritten.
    for (int j = n; j >= k + 1; --j) {
        auto& from = table.Slots[static_cast<std::size_t>(j - 1)];
        // BoxIndex holds the slot number, the position minus one, so a record moving to position
        // j+1 gets j. For example n 3, k 1: slot 2 goes to 3, then slot 1 goes to 2, and slot 1 is
        // left for the new record.
        if (from)
            from->BoxIndex = j;
        table.Slots[static_cast<std::size_t>(j)] = std::move(from);
    }
    return true;
}

void ShiftDownFrom(CMonitorTable& table, int k) {
    const int n = table.NumBox;
    if (k < 1 || k > n)
        return;
    // Front to back, each record lands in the slot just vacated. For example n 4, k 2: slot 2 goes
    // to 1, then slot 3 goes to 2. NumBox is left to the caller.
    for (int j = k + 1; j <= n; ++j) {
        auto& from = table.Slots[static_cast<std::size_t>(j - 1)];
        if (from)
            from->BoxIndex = j - 2;
        table.Slots[static_cast<std::size_t>(j - 2)] = std::move(from);
    }
}

bool SwapPositions(CMonitorTable& table, int a, int b) {
    if (a < 1 || b < 1 || a > table.NumBox || b > table.NumBox || a == b)
        return false;
    auto& sa = table.Slots[static_cast<std::size_t>(a - 1)];
    auto& sb = table.Slots[static_cast<std::size_t>(b - 1)];
    std::swap(sa, sb);
    // After the swap, sa holds the record that was at b, so it takes a's slot number.
    if (sa)
        sa->BoxIndex = a - 1;
    if (sb)
        sb->BoxIndex = b - 1;
    return true;
}
