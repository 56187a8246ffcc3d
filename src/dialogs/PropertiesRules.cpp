// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PropertiesRules.h"

#include "config/KeyValues.h"
#include "notify/StatusMessage.h"

#include <algorithm>

namespace {

// With reply time shown, the status and the check method and address lines are forced on and
// locked, because reply time stacks on both. Without it, status is unlocked but check method and
// address stay locked here; SetStatusLine, when called next, decides that one from the status
// field.
void SetBoxLines(CPropertiesFields& f, CPropertiesEnables& e) {
    if (f.ShowReplyTime) {
        e.ShowIPandMethod = false;
        e.ShowStatus = false;
        f.ShowIPandMethod = true;
        f.ShowStatus = true;
    } else {
        e.ShowIPandMethod = false;
        e.ShowStatus = true;
    }
}

// Status on forces the check method and address line on and locks it. Status off unlocks it and
// leaves its field as it was.
void SetStatusLine(CPropertiesFields& f, CPropertiesEnables& e) {
    if (f.ShowStatus) {
        e.ShowIPandMethod = false;
        f.ShowIPandMethod = true;
    } else {
        e.ShowIPandMethod = true;
    }
}

} // namespace

// The assignment goes through the CGlobalSettings base only, so StartWithWindows in the derived
// part keeps whatever value it held.
void CopySettingsToFields(const CGlobalSettings& g, CPropertiesFields& f) {
    static_cast<CGlobalSettings&>(f) = g;
}

void CopyFieldsToSettings(const CPropertiesFields& f, CGlobalSettings& g) {
    // The caller's HideTaskBarButton is saved before the copy and put back after it, so the
    // settings keep their old value whatever CopyAppliedSettings writes; the caller handles that
    // field itself.
    const std::int32_t hideTaskBarButton = g.HideTaskBarButton;
    CopyAppliedSettings(f, g);
    g.HideTaskBarButton = hideTaskBarButton;
}

// Each range is low, high, step. For example, TimeOut runs from 1000 to 5000 in steps of 500.
CSpinRange SpinRangeOf(PropertiesSpin spin) {
    switch (spin) {
    case PropertiesSpin::XBox:
        return {60, 300, 1};
    case PropertiesSpin::YBox:
        return {60, 100, 1};
    case PropertiesSpin::VerifyTime:
        return {1, 20, 1};
    case PropertiesSpin::TimeOut:
        return {1000, 5000, 500};
    }
    // Reached only for a value outside the enum. It gives {0, 0, 1}, so every click clamps to 0.
    return {};
}

std::uint32_t SpinClick(std::uint32_t value, const CSpinRange& range, bool up) {
    // Wide arithmetic: a hand-edited value near either end of 32 bits must not wrap.
    const std::int64_t moved = static_cast<std::int64_t>(value) + (up ? 1 : -1) * std::int64_t{range.Step};
    // Worked example: TimeOut at 4800 clicked up gives 5300, clamped to 5000. A hand-edited 70000
    // clicked down gives 69500, clamped to 5000. VerifyTime at 0 clicked down gives -1, clamped to
    // 1.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(moved, range.Low, range.High));
}

void ApplyOpeningRules(CPropertiesFields& f, CPropertiesEnables& e) {
    e.DoubleClickCommand = f.DCOBEFE != 0;
    // Speech wins over the custom sound before the enables are worked out, so the sound path and
    // its browse button open locked.
    if (f.ErrorTextSpeechSound && f.ErrorDefaultSound)
        f.ErrorDefaultSound = 0;
    e.ErrorSoundPath = e.ErrorSoundBrowse = f.ErrorDefaultSound != 0;
    e.ErrorSpeechText = f.ErrorTextSpeechSound != 0;
    // Order matters: SetStatusLine runs after SetBoxLines, so a status field forced on by reply
    // time also forces the check method and address line.
    SetBoxLines(f, e);
    SetStatusLine(f, e);
}

void ApplyCheckClick(PropertiesCheck check, CPropertiesFields& f, CPropertiesEnables& e) {
    switch (check) {
    case PropertiesCheck::Enable:
        e.DoubleClickCommand = f.DCOBEFE != 0;
        break;
    case PropertiesCheck::CustomSound:
        // Custom sound and speech exclude each other. Checking one clears the other's field and
        // locks its controls.
        if (f.ErrorDefaultSound) {
            e.ErrorSoundPath = e.ErrorSoundBrowse = true;
            f.ErrorTextSpeechSound = 0;
            e.ErrorSpeechText = false;
        } else {
            e.ErrorSoundPath = e.ErrorSoundBrowse = false;
        }
        break;
    case PropertiesCheck::TextSpeak:
        if (f.ErrorTextSpeechSound) {
            e.ErrorSoundPath = e.ErrorSoundBrowse = false;
            e.ErrorSpeechText = true;
            f.ErrorDefaultSound = 0;
        } else {
            e.ErrorSoundPath = f.ErrorDefaultSound != 0;
            e.ErrorSpeechText = false;
            e.ErrorSoundBrowse = false;
        }
        break;
    case PropertiesCheck::ShowReplyTime:
        SetBoxLines(f, e);
        break;
    case PropertiesCheck::ShowStatus:
        SetStatusLine(f, e);
        break;
    }
}

void ApplyDefault(CPropertiesFields& f, CPropertiesEnables& e) {
    // All enables end up false, ShowStatus included, so after Default the status and check method
    // lines are locked until a check box is clicked.
    ResetGlobalDefaults(f);
    f.StartWithWindows = 1;
    e.DoubleClickCommand = false;
    e.ErrorSoundPath = e.ErrorSoundBrowse = e.ErrorSpeechText = false;
    e.ShowIPandMethod = e.ShowStatus = false;
}

CSoundThread PropertiesTestSound(PropertiesSoundTest test, const CPropertiesFields& f,
                                 const QString& programFolder) {
    // Every test starts as an IP error with box text, and each case overrides only what it needs.
    // The file test plays the file with no box text. The notification test copies the check states
    // as a real error notification would use them. The volume test plays VolumeTestSound with
    // neither file nor speech.
    CSoundThread sound;
    sound.ProgramFolder = programFolder;
    sound.Status = static_cast<std::int32_t>(MonitorStatus::IPERROR);
    sound.BoxText = QStringLiteral("Box Text");
    switch (test) {
    case PropertiesSoundTest::ErrorSoundFile:
        sound.SoundPath = f.PlayErrorDefSoundPath;
        sound.UseSoundPath = 1;
        sound.Speak = 0;
        sound.BoxText.clear();
        break;
    case PropertiesSoundTest::ErrorSpeech:
        sound.Speak = 1;
        sound.SpeechText = f.ErrorTextSpeechText;
        break;
    case PropertiesSoundTest::ErrorNotification:
        sound.SoundPath = f.PlayErrorDefSoundPath;
        sound.UseSoundPath = f.ErrorDefaultSound;
        sound.Speak = f.ErrorTextSpeechSound;
        sound.SpeechText = f.ErrorTextSpeechText;
        break;
    case PropertiesSoundTest::Volume:
        sound.Status = VolumeTestSound;
        sound.UseSoundPath = 0;
        sound.Speak = 0;
        sound.BoxText.clear();
        break;
    }
    return sound;
}

QString ErrorMessageTestText(const QDateTime& now) {
    // The head uses a fixed local host name, the loopback address and the given time, followed by
    // the status text.
    return StatusMessageHead(QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), now) +
           QStringLiteral("Status=IP ERROR.");
}
