// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MonitorKeys.h"

namespace {

using K = MonitorKeyKind;
using N = NewMonitorValue;
using S = CMonitorSettings;

// Builds a QString from Latin-1 bytes; every name and first-start value below is plain ASCII.
QString T(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// clang-format off
const std::vector<CMonitorKey>& MonitorKeys() {
    // Built once, on first call, and shared afterwards. Each entry ties a stored name to a
    // CMonitorSettings member and the way its value is read. It also gives the entry's place and
    // value in the first-start configuration, where a new monitor takes its value (New), and
    // whether DefaultResets is set. FirstStartPlace runs from 1 to 31 with each place used once.
    // Sound has no place and no first-start value. The four colours come before the two picture
    // files in the table, although their places follow them. Fields whose entry leaves a setting
    // out take CMonitorKey's own defaults.
    static const std::vector<CMonitorKey> keys = {
        {.Name = T("Text"), .Field = &S::Text, .Kind = K::String, .FirstStartPlace = 1, .FirstStart = T("LOCAL"), .DefaultResets = true},
        {.Name = T("PicTypeOnLine"), .Field = &S::PicTypeOnLine, .Kind = K::PictureType, .FirstStartPlace = 2, .FirstStart = T("1")},
        {.Name = T("PicTypeOffLine"), .Field = &S::PicTypeOffLine, .Kind = K::PictureType, .FirstStartPlace = 3, .FirstStart = T("1")},
        {.Name = T("OnLineBoxColor"), .Field = &S::OnLineBoxColor, .Kind = K::Unsigned, .FirstStartPlace = 6, .FirstStart = T("16699845"), .New = N::DefaultSkin},
        {.Name = T("OffLineBoxColor"), .Field = &S::OffLineBoxColor, .Kind = K::Unsigned, .FirstStartPlace = 7, .FirstStart = T("7960953"), .New = N::DefaultSkin},
        {.Name = T("OnLineTextColor"), .Field = &S::OnLineTextColor, .Kind = K::Unsigned, .FirstStartPlace = 8, .FirstStart = T("0"), .New = N::DefaultSkin},
        {.Name = T("OffLineTextColor"), .Field = &S::OffLineTextColor, .Kind = K::Unsigned, .FirstStartPlace = 9, .FirstStart = T("16777215"), .New = N::DefaultSkin},
        {.Name = T("OnLinePicFile"), .Field = &S::OnLinePicFile, .Kind = K::String, .FirstStartPlace = 4, .FirstStart = T("1274607096_Desktop.ico"), .New = N::DefaultSkin},
        {.Name = T("OffLinePicFile"), .Field = &S::OffLinePicFile, .Kind = K::String, .FirstStartPlace = 5, .FirstStart = T("1274607096_Desktop_bw.ico"), .New = N::DefaultSkin},
        {.Name = T("IPAdress"), .Field = &S::IPAdress, .Kind = K::String, .FirstStartPlace = 10, .FirstStart = T("127.0.0.1"), .DefaultResets = true},
        {.Name = T("IPv"), .Field = &S::IPv, .Kind = K::Unsigned, .FirstStartPlace = 11, .FirstStart = T("0"), .New = N::FirstStart, .DefaultResets = true},
        {.Name = T("Port"), .Field = &S::Port, .Kind = K::Unsigned, .FirstStartPlace = 12, .FirstStart = T("80"), .New = N::FirstStart, .DefaultResets = true},
        {.Name = T("VerifyMetod"), .Field = &S::VerifyMetod, .Kind = K::Unsigned, .FirstStartPlace = 13, .FirstStart = T("1"), .New = N::FirstStart, .DefaultResets = true},
        {.Name = T("Sound"), .Field = &S::Sound, .Kind = K::LowByte, .DefaultResets = true},
        {.Name = T("Logging"), .Field = &S::Logging, .Kind = K::Int, .FirstStartPlace = 14, .FirstStart = T("0"), .DefaultResets = true},
        {.Name = T("MsgBox"), .Field = &S::MsgBox, .Kind = K::Int, .FirstStartPlace = 15, .FirstStart = T("0"), .DefaultResets = true},
        {.Name = T("UpPath"), .Field = &S::UpPath, .Kind = K::String, .FirstStartPlace = 16},
        {.Name = T("DownPath"), .Field = &S::DownPath, .Kind = K::String, .FirstStartPlace = 17},
        {.Name = T("OpenPath"), .Field = &S::OpenPath, .Kind = K::String, .FirstStartPlace = 18},
        {.Name = T("ClosePath"), .Field = &S::ClosePath, .Kind = K::String, .FirstStartPlace = 19},
        {.Name = T("TcpDownPath"), .Field = &S::TcpDownPath, .Kind = K::String, .FirstStartPlace = 20},
        {.Name = T("CustomSoundCheck"), .Field = &S::CustomSoundCheck, .Kind = K::Int, .FirstStartPlace = 21, .FirstStart = T("0")},
        {.Name = T("UpTextString"), .Field = &S::UpTextString, .Kind = K::String, .FirstStartPlace = 22, .FirstStart = T("%text is Up"), .New = N::FirstStart},
        {.Name = T("DownTextString"), .Field = &S::DownTextString, .Kind = K::String, .FirstStartPlace = 23, .FirstStart = T("%text is Down"), .New = N::FirstStart},
        {.Name = T("OpenTextString"), .Field = &S::OpenTextString, .Kind = K::String, .FirstStartPlace = 24, .FirstStart = T("%text is Open"), .New = N::FirstStart},
        {.Name = T("CloseTextString"), .Field = &S::CloseTextString, .Kind = K::String, .FirstStartPlace = 25, .FirstStart = T("%text is Close"), .New = N::FirstStart},
        {.Name = T("TDownTextString"), .Field = &S::TDownTextString, .Kind = K::String, .FirstStartPlace = 26, .FirstStart = T("%text is Down"), .New = N::FirstStart},
        {.Name = T("SpeechTextCheck"), .Field = &S::SpeechTextCheck, .Kind = K::Int, .FirstStartPlace = 27, .FirstStart = T("0"), .DefaultResets = true},
        {.Name = T("ExecFilePath"), .Field = &S::ExecFilePath, .Kind = K::String, .FirstStartPlace = 28},
        {.Name = T("ExecFileParam"), .Field = &S::ExecFileParam, .Kind = K::String, .FirstStartPlace = 29},
        {.Name = T("ExecFileStatusCheck"), .Field = &S::ExecFileStatusCheck, .Kind = K::Unsigned, .FirstStartPlace = 30, .FirstStart = T("0")},
        {.Name = T("ExecFileCheck"), .Field = &S::ExecFileCheck, .Kind = K::Unsigned, .FirstStartPlace = 31, .FirstStart = T("0"), .DefaultResets = true},
    };
    // The function returns a reference to the static vector, which lives to program exit.
    return keys;
}
// clang-format on

const QString& MonitorKeyName(MonitorField field) {
    // The static empty string lets a field missing from the table still return a valid reference.
    static const QString none;
    // Linear scan over the 32 entries. Each member appears in only one entry, so the first match
    // is the only one.
    for (const CMonitorKey& key : MonitorKeys()) {
        if (key.Field == field)
            return key.Name;
    }
    return none;
}

const QString& NewMonitorText(const CMonitorKey& key) {
    // Only keys marked FirstStart give their first-start value here. Every other key, DefaultSkin
    // ones included, gives its Missing value.
    return key.New == NewMonitorValue::FirstStart ? key.FirstStart : key.Missing;
}
