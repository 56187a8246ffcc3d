// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Command ids of the box context menu.
namespace BoxCommand {
constexpr int WindowsShares = 32807;
constexpr int Web = 32811;
constexpr int Ftp = 32819;
constexpr int Ping = 32825;
constexpr int TraceRout = 32826;
constexpr int RemoteDesktop = 32828;
constexpr int NetMessage = 32809;
constexpr int MoveLeft = 32832;  // Move Up in a vertical strip
constexpr int MoveRight = 32834; // Move Down in a vertical strip
constexpr int Duplicate = 32838;
constexpr int AddMonitor = 32784;
constexpr int EditMonitor = 32785;
constexpr int RemoveMonitor = 32797;
} // namespace BoxCommand
