// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigBackup.h"

#include "config/BackgroundWrites.h"
#include "config/ConfigFile.h"
#include "platform/Files.h"

#include <QFileInfo>

bool CopyFileReplacing(const QString& sourcePath, const QString& targetPath, QString* errorText) {
    bool readable = true;
    const std::optional<QByteArray> data = ReadWholeFile(sourcePath, &readable);
    if (!data) {
        // Only the reason is wanted here; the file was already found unreadable.
        if (errorText)
            *errorText = UnreadableFileReason(sourcePath);
        return false;
    }
    return WriteFileAtomically(targetPath, *data, errorText);
}

CConfigCommandOutcome BackupConfig(CIniFile& configFile, const QString& targetPath) {
    EnsureConfigMarker(configFile);
    // The copy is made from the disk.
    FlushFileWrites();
    CConfigCommandOutcome outcome;
    QString error;
    if (!CopyFileReplacing(configFile.Path, targetPath, &error))
        outcome.Message = error;
    return outcome;
}

CConfigCommandOutcome RestoreConfig(const QString& sourcePath, const QString& configPath) {
    CConfigCommandOutcome outcome;
    if (sourcePath.isEmpty() || !QFileInfo::exists(sourcePath))
        return outcome;
    // Read once: the bytes checked for the marker are the bytes that become the live file.
    const std::optional<QByteArray> data = ReadWholeFile(sourcePath, nullptr, RestoreSizeLimit);
    if (!data || CIniFile::Snapshot(*data).ReadString(MainSection, ConfigMarkerKey) != ConfigMarkerValue) {
        outcome.Message = RestoreNotValidText;
        return outcome;
    }
    // A save still queued must not land over the restored file.
    FlushFileWrites();
    QString error;
    if (!WriteFileAtomically(configPath, *data, &error))
        outcome.Message = error;
    outcome.Reload = true;
    return outcome;
}

CConfigCommandOutcome ResetConfig(const QString& configPath) {
    CConfigCommandOutcome outcome;
    // A save still queued must not bring the file back.
    FlushFileWrites();
    if (!RemoveFile(configPath)) {
        outcome.Message = ResetDeleteFailedText;
        return outcome;
    }
    outcome.Reload = true;
    return outcome;
}
