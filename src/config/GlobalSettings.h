// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// The global settings, as loaded from section "main" of the configuration file (and
// HideTaskBarButton from Main.ini), held by the main window and edited by the properties dialog.
// The key table (GlobalKeys.h) says how each member is read, written and defaulted; every member
// starts as the value of its missing key. NumBox lives with the monitor table. The workers read
// VerifyTime and TimeOut through the process-wide copies (monitor/SharedTiming.h).
struct CGlobalSettings {
    std::int32_t XBox = 0;
    std::int32_t YBox = 0;
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::int32_t WinPos = 0;
    std::int32_t WinBeh = 0;
    std::uint32_t VerifyTime = 0;
    std::uint32_t TimeOut = 0;
    std::uint8_t Transparent = 0;
    std::uint8_t ShowOnLineOffLineTime = 0;
    std::int32_t DCOBEFE = 0;
    QString DCOBEFPath;
    QString DCOBEFParameters;
    std::int32_t ErrorDefaultSound = 0;
    QString PlayErrorDefSoundPath;
    std::int32_t HideTaskBarButton = 0;
    std::int32_t ErrorSound = 0;
    std::int32_t EnableLog = 0;
    std::int32_t ErrorMsgBox = 0;
    bool ShowReplyTime = true;   // key ShowUpDownTime, stored negated
    bool ShowIPandMethod = true; // key ShowIPandMethodX, stored negated
    bool ShowStatus = true;      // key ShowStatusX, stored negated
    std::int32_t ErrorTextSpeechSound = 0;
    QString ErrorTextSpeechText;
    std::uint32_t Volume = 65535;
    std::int32_t VolumeMute = 0;

    bool operator==(const CGlobalSettings&) const = default;
};
