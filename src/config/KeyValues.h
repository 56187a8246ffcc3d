// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/GlobalKeys.h"
#include "config/IniFile.h"
#include "monitor/MonitorKeys.h"

#include <QString>

// A key's stored text into its member, converted the way its kind reads it (a missing key reads
// as the row's Missing text).
void SetMonitorValue(const CMonitorKey& key, const QString& text, CMonitorSettings& settings);
void SetGlobalValue(const CGlobalKey& key, const QString& text, CGlobalSettings& settings);

// The text a monitor key is saved as.
QString MonitorValueText(const CMonitorKey& key, const CMonitorSettings& settings);

// Reads one key from a file or a snapshot of it.
template <typename Reader>
void ReadMonitorValue(const Reader& file, const QString& section, const CMonitorKey& key,
                      CMonitorSettings& settings) {
    SetMonitorValue(key, file.ReadValue(section, key.Name).value_or(key.Missing), settings);
}
template <typename Reader>
void ReadGlobalValue(const Reader& file, const QString& section, const CGlobalKey& key,
                     CGlobalSettings& settings) {
    SetGlobalValue(key, file.ReadValue(section, key.Name).value_or(key.Missing), settings);
}

// A new monitor's settings: the skin's keys from section "skin" of the Default skin file, the rest
// from the key table.
CMonitorSettings NewMonitorSettings(const CIniFile& defaultSkin);
// The keys a skin holds (those a new monitor takes from the Default skin), copied.
void CopySkinKeys(const CMonitorSettings& from, CMonitorSettings& to);
// The box dialog's Default for the keys that do not come with the skin.
void ResetMonitorDefaults(CMonitorSettings& settings);

// The settings every key reads as when it is missing.
CGlobalSettings MissingGlobalSettings();
// The properties dialog's Default: its keys back to their first-start values.
void ResetGlobalDefaults(CGlobalSettings& settings);
// The settings the properties dialog applies (the keys with an apply place), copied.
void CopyAppliedSettings(const CGlobalSettings& from, CGlobalSettings& to);
