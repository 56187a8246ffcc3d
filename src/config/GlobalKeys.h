// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/GlobalSettings.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// How a key of section "main" is read at load.
enum class GlobalKeyKind {
    Int,     // ReadInt
    UInt,    // ReadUInt
    LowByte, // ReadInt, low 8 bits kept
    String,  // ReadString
    Negated, // ReadInt; the setting is set when the value is 0
};

// What the load fills: a setting, or nothing (the load reads the key itself, or not at all).
using GlobalField =
    std::variant<std::monostate, std::int32_t CGlobalSettings::*, std::uint32_t CGlobalSettings::*,
                 std::uint8_t CGlobalSettings::*, bool CGlobalSettings::*, QString CGlobalSettings::*>;

// One key of section "main".
struct CGlobalKey {
    QString Name;
    GlobalField Field;
    GlobalKeyKind Kind;
    // The text read in place of a missing key (empty: 0 or an empty string).
    QString Missing{};
    // The value the first-start file holds; the first start writes the keys in table order.
    std::optional<QString> FirstStart{};
    bool InMainIni = false;       // lives in Main.ini, not in the configuration file
    int ApplyOrder = 0;           // place among the writes of applied global properties; 0 none
    bool WrittenUnsigned = false; // applied with WriteUInt (else WriteInt, WriteString for texts)
    // The properties dialog's Default sets the first-start value.
    bool DefaultResets = false;
};

inline const QString FirstStartKey = QStringLiteral("FirstStart");
inline const QString NumBoxKey = QStringLiteral("NumBox");

// Every key of section "main" (and Main.ini's), in the order of the first-start file.
const std::vector<CGlobalKey>& GlobalKeys();

// The key of a setting; empty for one that is not stored.
const QString& GlobalKeyName(GlobalField field);
