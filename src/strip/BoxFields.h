// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorBox.h"

#include <QString>
#include <cstdint>

class CIniFile;

// What the box properties dialog edits and hands back to the strip: a monitor's settings
// without its run-time state, plus the dialog's two mode flags.
struct CBoxFields {
    COLORREF OnLineBoxColor = 0;
    COLORREF OffLineBoxColor = 0;
    COLORREF OnLineTextColor = 0;
    COLORREF OffLineTextColor = 0;
    QString Text;
    // File names inside the pictures folder, and the full paths the dialog composes from them.
    QString OnLinePicFile;
    QString OffLinePicFile;
    QString OnLinePicPath;
    QString OffLinePicPath;
    QString IPAdress;
    std::int32_t IPv = 0;
    std::int32_t VerifyMetod = 1;
    std::int32_t Port = 80;
    std::uint8_t Sound = 0;
    std::int32_t Logging = 0;
    std::int32_t MsgBox = 0;
    QString UpPath;
    QString DownPath;
    QString OpenPath;
    QString ClosePath;
    QString TcpDownPath;
    std::int32_t CustomSoundCheck = 0;
    QString UpTextString;
    QString DownTextString;
    QString OpenTextString;
    QString CloseTextString;
    QString TDownTextString;
    std::int32_t SpeechTextCheck = 0;
    QString ExecFilePath;
    QString ExecFileParam;
    std::int32_t ExecFileCheck = 0;
    std::int32_t ExecFileStatusCheck = 0;

    // Caption "Add Monitor" when set, "Edit Monitor" when clear.
    bool AddMode = false;
    // The skin field shows "Default" when set, "Custom" when clear.
    bool SkinIsDefault = false;

    bool operator==(const CBoxFields&) const = default;
};

// The fields of a new monitor: colours and pictures from the default skin's section "skin",
// Ping over IPv4 on port 80, no notifications, the five spoken texts; AddMode and SkinIsDefault
// set. Picture paths are composed from `picturesFolder` (ending with "/").
CBoxFields NewMonitorFields(const CIniFile& defaultSkin, const QString& picturesFolder);

// The fields of an existing monitor for Edit (MsgBox keeps its low 8 bits); modes clear.
CBoxFields FieldsFromRecord(const CMonitorBox& record);

// The target changed when the address differs (exactly, case kept) or the method, port or IP
// version does. A new record (method 0) always counts as changed.
bool TargetChanged(const CBoxFields& fields, const CMonitorBox& record);

// First part of the apply: colours, text and the picture names and paths. The caller then
// loads the pictures, which also sets their kinds.
void CopyLookToRecord(const CBoxFields& fields, CMonitorBox& record);
// Second part: target and notifications.
void CopyTargetToRecord(const CBoxFields& fields, CMonitorBox& record);
