// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

using COLORREF = std::uint32_t; // 0x00BBGGRR

// A monitor's stored settings, named after their configuration keys and in the order a monitor's
// section is saved. A record, the box dialog's fields and a duplicate copy it whole; the key table
// (MonitorKeys.h) says how each member is read, written and defaulted. Every member starts as the
// value of its missing key: zero or empty.
struct CMonitorSettings {
    QString Text;
    std::int32_t PicTypeOnLine = 0;
    std::int32_t PicTypeOffLine = 0;
    COLORREF OnLineBoxColor = 0;
    COLORREF OffLineBoxColor = 0;
    COLORREF OnLineTextColor = 0;
    COLORREF OffLineTextColor = 0;
    QString OnLinePicFile;
    QString OffLinePicFile;
    QString IPAdress;
    std::int32_t IPv = 0;
    std::int32_t Port = 0;
    std::int32_t VerifyMetod = 0;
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
    std::int32_t ExecFileStatusCheck = 0;
    std::int32_t ExecFileCheck = 0;

    bool operator==(const CMonitorSettings&) const = default;
};
