// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/BoxStatusHandler.h"

#include "notify/MonitorLog.h"

namespace {

// The flag bit of each status a start can be wanted for; the first three are the box's own
// bits, the errors have bits of their own only in the file start.
struct CStatusFlagBit {
    MonitorStatus Status;
    std::int32_t Bit;
};
// Open, CHECKING and NoStatus have no row here, so StatusFlagBit gives 0 for them and no start can
// be wanted on entering them.
constexpr CStatusFlagBit StatusFlagBits[] = {
    {MonitorStatus::Up, 1},      {MonitorStatus::Down, 2},      {MonitorStatus::Close, 4},
    {MonitorStatus::IPERROR, 8}, {MonitorStatus::NETERROR, 16},
};
constexpr std::int32_t StatusBits = 1 | 2 | 4;
constexpr std::int32_t ErrorBits = 8 | 16;

std::int32_t StatusFlagBit(MonitorStatus status) {
    for (const CStatusFlagBit& row : StatusFlagBits) {
        if (row.Status == status)
            return row.Bit;
    }
    return 0;
}

// A start is wanted when a report enters a status whose bit is set in the flags.
bool StartWanted(MonitorStatus oldStatus, MonitorStatus newStatus, std::int32_t flags) {
    // Example: old Up, new Down, flags 2 gives true; old Down, new Down gives false whatever the
    // flags, so a repeated status never starts anything again.
    return oldStatus != newStatus && (flags & StatusFlagBit(newStatus)) != 0;
}

// Sound and message box take the box's status bits, and one global switch for both errors.
std::int32_t WithErrorSwitch(std::int32_t boxFlags, std::int32_t errorSwitch) {
    // The box's own error bits are masked off and replaced by the global switch: box flags 31 with
    // the switch at 0 give 7, and with the switch at 1 give 31.
    return (boxFlags & StatusBits) | (errorSwitch != 0 ? ErrorBits : 0);
}

// The bit of a status in a box's custom sound and speech flags, with the file and the words
// of each; Close has one row for both methods.
struct CCustomSoundRow {
    MonitorStatus Status;
    std::int32_t Method; // 0 for any
    std::int32_t Bit;
    QString CMonitorBox::*Path;
    QString CMonitorBox::*Speech;
};
// The order matters because the first match wins: a ping Down takes the row with bit 2, while a
// TCP Down skips that row and takes bit 16; the Close row has method 0 and so matches either
// method.
constexpr CCustomSoundRow CustomSoundRows[] = {
    {MonitorStatus::Up, MethodPing, 1, &CMonitorBox::UpPath, &CMonitorBox::UpTextString},
    {MonitorStatus::Down, MethodPing, 2, &CMonitorBox::DownPath, &CMonitorBox::DownTextString},
    {MonitorStatus::Open, MethodTcp, 4, &CMonitorBox::OpenPath, &CMonitorBox::OpenTextString},
    {MonitorStatus::Down, MethodTcp, 16, &CMonitorBox::TcpDownPath, &CMonitorBox::TDownTextString},
    {MonitorStatus::Close, 0, 8, &CMonitorBox::ClosePath, &CMonitorBox::CloseTextString},
};

const CCustomSoundRow* CustomSoundRowOf(MonitorStatus status, std::int32_t method) {
    for (const CCustomSoundRow& row : CustomSoundRows) {
        if (row.Status == status && (row.Method == 0 || row.Method == method))
            return &row;
    }
    return nullptr;
}

} // namespace

bool SoundWanted(MonitorStatus oldStatus, MonitorStatus newStatus, std::uint8_t sound,
                 std::int32_t errorSound) {
    return StartWanted(oldStatus, newStatus, WithErrorSwitch(sound, errorSound));
}

bool MessageBoxWanted(MonitorStatus oldStatus, MonitorStatus newStatus, std::int32_t msgBox,
                      std::int32_t errorMsgBox) {
    return StartWanted(oldStatus, newStatus, WithErrorSwitch(msgBox, errorMsgBox));
}

bool StatusFileWanted(MonitorStatus oldStatus, MonitorStatus newStatus, std::int32_t execFileStatusCheck) {
    // The status-file flags are used whole, so bits 8 and 16 in ExecFileStatusCheck select starts
    // on IPERROR and NETERROR for each box separately.
    return StartWanted(oldStatus, newStatus, execFileStatusCheck);
}

bool RepaintWanted(MonitorStatus oldStatus, MonitorStatus newStatus, std::int32_t oldReplyTime,
                   std::int32_t newReplyTime, bool showReplyTime) {
    if (oldStatus != newStatus)
        return true;
    // With an unchanged status, only a changed reply time on an Up or Close monitor repaints, and
    // only while ShowReplyTime is set.
    return newReplyTime != oldReplyTime && showReplyTime &&
           (newStatus == MonitorStatus::Up || newStatus == MonitorStatus::Close);
}

CSoundThread FillSoundThread(const CMonitorBox& box, const CGlobalSettings& settings, MonitorStatus newStatus,
                             const QString& programFolder) {
    CSoundThread sound;
    sound.Status = static_cast<std::int32_t>(newStatus);
    sound.ProgramFolder = programFolder;

    // Both error statuses are voiced from the global settings alone; the box's custom sound and
    // speech flags do not apply to them.
    if (newStatus == MonitorStatus::IPERROR || newStatus == MonitorStatus::NETERROR) {
        sound.SoundPath = settings.PlayErrorDefSoundPath;
        sound.UseSoundPath = settings.ErrorDefaultSound != 0 ? 1 : 0;
        sound.Speak = settings.ErrorTextSpeechSound;
        sound.SpeechText = settings.ErrorTextSpeechText;
        sound.BoxText = box.Text;
        return sound;
    }

    // A status with no matching row, such as Open on a ping monitor, returns the record with only
    // Status and ProgramFolder set.
    const CCustomSoundRow* row = CustomSoundRowOf(newStatus, box.VerifyMetod);
    if (!row)
        return sound;
    // When a status has both its custom sound bit and its speech bit set, the sound file wins and
    // no speech is set.
    if (box.CustomSoundCheck & row->Bit) {
        sound.SoundPath = box.*row->Path;
        sound.UseSoundPath = 1;
    } else if (box.SpeechTextCheck & row->Bit) {
        sound.Speak = 1;
        sound.SpeechText = box.*row->Speech;
        sound.BoxText = box.Text;
    } else {
        sound.UseSoundPath = 0;
    }
    return sound;
}

CBoxStatusHandler::CBoxStatusHandler(CMonitorTable& table, const CGlobalSettings& settings,
                                     const CDataPaths& paths, INotificationStarter& starter)
    : Table(table), Settings(settings), Paths(paths), Starter(starter) {}

std::int32_t CBoxStatusHandler::OnBoxStatus(std::uint32_t wParam, std::int32_t lParam) {
    const std::int32_t index = BoxIndexOf(wParam);
    // A report that carries DestroyedBoxIndex belongs to no record and is dropped before any
    // lookup.
    if (index == DestroyedBoxIndex)
        return 0;
    // At returns null for a negative index, an index at or beyond NumBox, or one at or beyond
    // MaxMonitors, so a report whose index is no longer in use is dropped.
    CMonitorBox* box = Table.At(index);
    if (!box)
        return 0;

    const MonitorStatus newStatus = BoxStatusOf(wParam);
    const MonitorStatus oldStatus = box->Status;
    const std::int32_t oldReplyTime = box->ReplyTime;
    // Status, reply time and history are updated for every report, even when nothing is repainted
    // or started afterwards.
    box->Status = newStatus;
    box->ReplyTime = lParam;
    box->History.Add(HistoryClock(), newStatus, lParam);

    if (!RepaintWanted(oldStatus, newStatus, oldReplyTime, lParam, Settings.ShowReplyTime))
        return 0;

    // The status text is rebuilt before the repaint so that the strip shows the new text.
    box->UpdateStatusText();

    if (Repaint)
        Repaint();

    // A repaint caused only by a changed reply time stops here; sound, message box, log and status
    // file follow status changes only.
    if (oldStatus == newStatus)
        return 0;

    if (SoundWanted(oldStatus, newStatus, box->Sound, Settings.ErrorSound))
        Starter.StartSound(FillSoundThread(*box, Settings, newStatus, Paths.ProgramFolder));

    if (MessageBoxWanted(oldStatus, newStatus, box->MsgBox, Settings.ErrorMsgBox))
        Starter.StartStatusMessage(StatusRecordOf(*box));

    // Either the global switch or the box's own switch turns on the log line; the result of the
    // append is not checked.
    if (Settings.EnableLog != 0 || box->Logging != 0)
        AppendMonitorLog(Paths.LogsFolder, newStatus, box->VerifyMetod, box->IPAdress, box->Port, Now());

    // ExecFileCheck acts as a master switch that is tested before the per-status bits.
    if (box->ExecFileCheck != 0 && StatusFileWanted(oldStatus, newStatus, box->ExecFileStatusCheck))
        Starter.StartStatusFile(
            StatusFileCommand(box->ExecFilePath, box->ExecFileParam, StatusRecordOf(*box)));

    return 0;
}
