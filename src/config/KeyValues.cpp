// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/KeyValues.h"

#include "config/Skins.h"

#include <type_traits>

namespace {

// Int uses the signed base-10 parse. LowByte keeps bits 0 to 7 of that parse, so "-1" gives 255
// and "257" gives 1. Unsigned, PictureType and String fall through to the unsigned parse with its
// base prefixes.
std::int64_t MonitorNumber(MonitorKeyKind kind, const QString& text) {
    switch (kind) {
    case MonitorKeyKind::Int:
        return ParseIniInt(text);
    case MonitorKeyKind::LowByte:
        return ParseIniInt(text) & 0xFF;
    case MonitorKeyKind::Unsigned:
    case MonitorKeyKind::PictureType:
    case MonitorKeyKind::String:
        break;
    }
    return ParseIniUInt(text);
}

// Negated gives 1 when the text parses to 0 (this includes empty or non-numeric text) and 0
// otherwise; for example, "5" gives 0. UInt takes the unsigned parse with its prefixes.
std::int64_t GlobalNumber(GlobalKeyKind kind, const QString& text) {
    switch (kind) {
    case GlobalKeyKind::UInt:
        return ParseIniUInt(text);
    case GlobalKeyKind::LowByte:
        return ParseIniInt(text) & 0xFF;
    case GlobalKeyKind::Negated:
        return ParseIniInt(text) == 0;
    case GlobalKeyKind::Int:
    case GlobalKeyKind::String:
        break;
    }
    return ParseIniInt(text);
}

// Stores a key's text in a member: as it stands for a string, else as the kind's number.
template <typename Field, typename Settings, typename Kind>
void SetMember(const Field& field, Settings& s, const QString& text, Kind kind,
               std::int64_t (*number)(Kind, const QString&)) {
    // The field is a variant of member pointers, and its monostate alternative names no member, so
    // such a key is skipped. A QString member takes the text verbatim; any other member gets the
    // kind's number narrowed by static_cast to the member's type.
    std::visit(
        [&](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                auto& value = s.*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, QString>)
                    value = text;
                else
                    value = static_cast<T>(number(kind, text));
            }
        },
        field);
}

template <typename Field, typename Settings>
void CopyMember(const Field& field, const Settings& from, Settings& to) {
    std::visit(
        [&](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                to.*member = from.*member;
        },
        field);
}

} // namespace

void SetMonitorValue(const CMonitorKey& key, const QString& text, CMonitorSettings& s) {
    SetMember(key.Field, s, text, key.Kind, &MonitorNumber);
}

void SetGlobalValue(const CGlobalKey& key, const QString& text, CGlobalSettings& s) {
    SetMember(key.Field, s, text, key.Kind, &GlobalNumber);
}

QString MonitorValueText(const CMonitorKey& key, const CMonitorSettings& s) {
    return std::visit(
        [&](auto field) -> QString {
            const auto& value = s.*field;
            // PictureType values print as signed 32-bit and other numbers as unsigned. For
            // example, a stored -1 prints "-1" for PictureType and "4294967295" otherwise.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
                return value;
            else if (key.Kind == MonitorKeyKind::PictureType)
                return QString::number(static_cast<std::int32_t>(value));
            else
                return QString::number(static_cast<std::uint32_t>(value));
        },
        key.Field);
}

CMonitorSettings NewMonitorSettings(const CIniFile& defaultSkin) {
    CMonitorSettings s;
    for (const CMonitorKey& key : MonitorKeys()) {
        // Keys marked DefaultSkin read their value from the default skin's SkinSection. Every
        // other key gets its NewMonitorText parsed by the same rules as a file read.
        if (key.New == NewMonitorValue::DefaultSkin)
            ReadMonitorValue(defaultSkin, SkinSection, key, s);
        else
            SetMonitorValue(key, NewMonitorText(key), s);
    }
    return s;
}

// Only the DefaultSkin keys are copied; every other member of `to` keeps its value.
void CopySkinKeys(const CMonitorSettings& from, CMonitorSettings& to) {
    for (const CMonitorKey& key : MonitorKeys())
        if (key.New == NewMonitorValue::DefaultSkin)
            CopyMember(key.Field, from, to);
}

// DefaultSkin keys are never reset, even when they are marked DefaultResets.
void ResetMonitorDefaults(CMonitorSettings& s) {
    for (const CMonitorKey& key : MonitorKeys())
        if (key.DefaultResets && key.New != NewMonitorValue::DefaultSkin)
            SetMonitorValue(key, NewMonitorText(key), s);
}

CGlobalSettings MissingGlobalSettings() {
    CGlobalSettings s;
    // Every global key starts from its Missing text, parsed by the kind's rules.
    for (const CGlobalKey& key : GlobalKeys())
        SetGlobalValue(key, key.Missing, s);
    return s;
}

void ResetGlobalDefaults(CGlobalSettings& s) {
    // Only keys that reset and have a FirstStart text change; all others keep their current value.
    for (const CGlobalKey& key : GlobalKeys())
        if (key.DefaultResets && key.FirstStart)
            SetGlobalValue(key, *key.FirstStart, s);
}

void CopyAppliedSettings(const CGlobalSettings& from, CGlobalSettings& to) {
    // Only keys with a positive ApplyOrder are copied.
    for (const CGlobalKey& key : GlobalKeys())
        if (key.ApplyOrder > 0)
            CopyMember(key.Field, from, to);
}
