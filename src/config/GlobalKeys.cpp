// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/GlobalKeys.h"

#include "config/ConfigFile.h"

namespace {

using K = GlobalKeyKind;
using G = CGlobalSettings;

// Every name and first-start text in the table is plain ASCII, so reading the literals as Latin-1
// keeps them unchanged.
QString T(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// clang-format off
const std::vector<CGlobalKey>& GlobalKeys() {
    // Built once, on the first call. The entries with an empty Field (App, FirstStart, NumBox and
    // ShowVMethodIPX) fill no setting. ApplyOrder uses each of 1 to 22 exactly once, so the write
    // order of applied properties is fixed here apart from the table order, and HideTaskBarButton,
    // at 1, goes first. Only Volume has a Missing text; its 65535 equals the struct's starting
    // value. The three Negated keys start at "0", which makes their settings true. DCOBEFPath and
    // DCOBEFParameters are the only applied keys that Default leaves alone.
    static const std::vector<CGlobalKey> keys = {
        {.Name = ConfigMarkerKey, .Field = {}, .Kind = K::String, .FirstStart = ConfigMarkerValue},
        {.Name = FirstStartKey, .Field = {}, .Kind = K::Int, .FirstStart = T("1")},
        {.Name = NumBoxKey, .Field = {}, .Kind = K::Int, .FirstStart = T("1")},
        {.Name = T("XBox"), .Field = &G::XBox, .Kind = K::Int, .FirstStart = T("90"), .ApplyOrder = 8, .DefaultResets = true},
        {.Name = T("YBox"), .Field = &G::YBox, .Kind = K::Int, .FirstStart = T("80"), .ApplyOrder = 9, .DefaultResets = true},
        {.Name = T("PosX"), .Field = &G::PosX, .Kind = K::Int, .FirstStart = T("300")},
        {.Name = T("PosY"), .Field = &G::PosY, .Kind = K::Int, .FirstStart = T("300")},
        {.Name = T("WinPos"), .Field = &G::WinPos, .Kind = K::Int, .FirstStart = T("1")},
        {.Name = T("WinBeh"), .Field = &G::WinBeh, .Kind = K::Int, .FirstStart = T("1")},
        {.Name = T("VerifyTime"), .Field = &G::VerifyTime, .Kind = K::UInt, .FirstStart = T("3"), .ApplyOrder = 10, .DefaultResets = true},
        {.Name = T("TimeOut"), .Field = &G::TimeOut, .Kind = K::UInt, .FirstStart = T("3000"), .ApplyOrder = 11, .DefaultResets = true},
        {.Name = T("Transparent"), .Field = &G::Transparent, .Kind = K::LowByte, .FirstStart = T("255"), .ApplyOrder = 12, .DefaultResets = true},
        {.Name = T("ShowOnLineOffLineTime"), .Field = &G::ShowOnLineOffLineTime, .Kind = K::LowByte, .FirstStart = T("1"), .ApplyOrder = 13, .DefaultResets = true},
        {.Name = T("DCOBEFE"), .Field = &G::DCOBEFE, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 5, .DefaultResets = true},
        {.Name = T("DCOBEFPath"), .Field = &G::DCOBEFPath, .Kind = K::String, .FirstStart = T(""), .ApplyOrder = 6},
        {.Name = T("DCOBEFParameters"), .Field = &G::DCOBEFParameters, .Kind = K::String, .FirstStart = T(""), .ApplyOrder = 7},
        {.Name = T("ErrorDefaultSound"), .Field = &G::ErrorDefaultSound, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 3, .WrittenUnsigned = true, .DefaultResets = true},
        {.Name = T("PlayErrorDefSoundPath"), .Field = &G::PlayErrorDefSoundPath, .Kind = K::String, .FirstStart = T(""), .ApplyOrder = 4, .DefaultResets = true},
        {.Name = T("ErrorTextSpeechSound"), .Field = &G::ErrorTextSpeechSound, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 19, .DefaultResets = true},
        {.Name = T("ErrorTextSpeechText"), .Field = &G::ErrorTextSpeechText, .Kind = K::String, .FirstStart = T("%text Error"), .ApplyOrder = 20, .DefaultResets = true},
        {.Name = T("ErrorSound"), .Field = &G::ErrorSound, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 2, .DefaultResets = true},
        {.Name = T("EnableLog"), .Field = &G::EnableLog, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 14, .DefaultResets = true},
        {.Name = T("ErrorMsgBox"), .Field = &G::ErrorMsgBox, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 15, .DefaultResets = true},
        {.Name = T("ShowUpDownTime"), .Field = &G::ShowReplyTime, .Kind = K::Negated, .FirstStart = T("0"), .ApplyOrder = 16, .DefaultResets = true},
        {.Name = T("ShowStatusX"), .Field = &G::ShowStatus, .Kind = K::Negated, .FirstStart = T("0"), .ApplyOrder = 18, .DefaultResets = true},
        {.Name = T("ShowVMethodIPX"), .Field = {}, .Kind = K::Int, .FirstStart = T("0")},
        {.Name = T("ShowIPandMethodX"), .Field = &G::ShowIPandMethod, .Kind = K::Negated, .FirstStart = T("0"), .ApplyOrder = 17, .DefaultResets = true},
        {.Name = T("VolumeMute"), .Field = &G::VolumeMute, .Kind = K::Int, .FirstStart = T("0"), .ApplyOrder = 21, .DefaultResets = true},
        {.Name = T("Volume"), .Field = &G::Volume, .Kind = K::UInt, .Missing = T("65535"), .FirstStart = T("65535"), .ApplyOrder = 22, .WrittenUnsigned = true, .DefaultResets = true},
        {.Name = T("HideTaskBarButton"), .Field = &G::HideTaskBarButton, .Kind = K::Int, .FirstStart = T("0"), .InMainIni = true, .ApplyOrder = 1, .WrittenUnsigned = true, .DefaultResets = true},
    };
    return keys;
}
// clang-format on

const QString& GlobalKeyName(GlobalField field) {
    // A function-level static, so the empty name can be returned by reference just like the
    // table's names.
    static const QString none;
    // Needed before the loop: monostate compares equal to monostate, so otherwise the search would
    // stop at App, the first key without a field.
    if (std::holds_alternative<std::monostate>(field))
        return none;
    for (const CGlobalKey& key : GlobalKeys()) {
        // Variant equality compares the held alternative and then the member pointer. Each setting
        // appears in only one entry, so the first match is its key.
        if (key.Field == field)
            return key.Name;
    }
    // Reached for a member pointer that no entry lists; the caller then gets the same empty name
    // as for monostate.
    return none;
}
