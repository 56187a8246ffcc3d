// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorBox.h"

#include <QString>

class CIniFile;

// What the box properties dialog edits and hands back to the strip: a monitor's stored settings
// (the record it derives from), the full picture paths the dialog composes from the file names,
// and the dialog's two mode flags.
struct CBoxFields : CMonitorSettings {
    QString OnLinePicPath;
    QString OffLinePicPath;

    // Caption "Add Monitor" when set, "Edit Monitor" when clear.
    bool AddMode = false;
    // The skin field shows "Default" when set, "Custom" when clear.
    bool SkinIsDefault = false;

    bool operator==(const CBoxFields&) const = default;
};

// The fields of a new monitor (colours and pictures from the default skin's section "skin", the
// rest from the key table); AddMode and SkinIsDefault set. Picture paths are composed from
// `picturesFolder` (ending with "/").
CBoxFields NewMonitorFields(const CIniFile& defaultSkin, const QString& picturesFolder);

// The fields of an existing monitor for Edit (MsgBox keeps its low 8 bits); modes clear.
CBoxFields FieldsFromRecord(const CMonitorBox& record);

// The target changed when the address differs (exactly, case kept) or the method, port or IP
// version does. A new record (method 0) always counts as changed.
bool TargetChanged(const CBoxFields& fields, const CMonitorBox& record);

// The apply: the settings whole and the picture paths. The caller then loads the pictures, which
// also sets their kinds.
void CopyFieldsToRecord(const CBoxFields& fields, CMonitorBox& record);
