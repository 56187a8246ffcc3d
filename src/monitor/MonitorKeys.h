// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorSettings.h"

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

// How a monitor key is read from and written to its section.
enum class MonitorKeyKind {
    String,      // ReadString / WriteString
    Int,         // ReadInt / WriteUInt
    Unsigned,    // ReadUInt / WriteUInt
    LowByte,     // ReadInt keeping the low 8 bits / WriteUInt of the 8-bit value
    PictureType, // ReadUInt / WriteInt
};

// Where a new monitor's value comes from.
enum class NewMonitorValue {
    Missing,     // the value of the missing key
    FirstStart,  // the first-start value
    DefaultSkin, // the key of the same name in the Default skin's section "skin"
};

using MonitorField = std::variant<QString CMonitorSettings::*, std::int32_t CMonitorSettings::*,
                                  std::uint32_t CMonitorSettings::*, std::uint8_t CMonitorSettings::*>;

// One key of a monitor's section: the record member of the same name and where its values come from.
struct CMonitorKey {
    QString Name;
    MonitorField Field;
    MonitorKeyKind Kind;
    // The text read in place of a missing key (empty: 0 or an empty string).
    QString Missing{};
    // Place in the section "Box 0" of the first-start file (0: not written there), and the value there.
    int FirstStartPlace = 0;
    QString FirstStart{};
    NewMonitorValue New = NewMonitorValue::Missing;
    // The box dialog's Default sets the new monitor's value (the skin's keys come with the skin).
    bool DefaultResets = false;
};

// Every key of a monitor section, in the order the section is saved.
const std::vector<CMonitorKey>& MonitorKeys();

// The key of a record field; empty for a field that is not stored.
const QString& MonitorKeyName(MonitorField field);

// The text a new monitor's value is made from, for the keys that do not come from the skin.
const QString& NewMonitorText(const CMonitorKey& key);
