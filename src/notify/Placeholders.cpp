// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/Placeholders.h"

#include "platform/ShellStart.h"

static QString MethodWord(std::int32_t verifyMetod) {
    // Only the two known methods get a word. Any other value makes "%method" disappear from the
    // text.
    if (verifyMetod == MethodPing)
        return QStringLiteral("Ping");
    if (verifyMetod == MethodTcp)
        return QStringLiteral("TCP");
    return {};
}

QString ExpandPlaceholders(const QString& text, const CStatusRecord& record, StatusWords words) {
    QString out = text;
    out.replace(QStringLiteral("%ip"), record.IPAdress);
    // With LeftAsTyped, "%status" stays in the text, while the replacements after it still run.
    if (words != StatusWords::LeftAsTyped) {
        const bool withChecking = words == StatusWords::WithChecking;
        out.replace(QStringLiteral("%status"),
                    QString::fromLatin1(StatusWord(record.Status, record.VerifyMetod, withChecking)));
    }
    out.replace(QStringLiteral("%method"), MethodWord(record.VerifyMetod));
    out.replace(QStringLiteral("%port"), QString::number(record.Port));
    QString text2 = record.Text;
    // Spaces in the record text become dashes before insertion, so "Main server" is inserted as
    // "Main-server". Spaces typed in the template itself are kept.
    text2.replace(QLatin1Char(' '), QLatin1Char('-'));
    out.replace(QStringLiteral("%text"), text2);
    return out;
}

CShellCommand StatusFileCommand(const QString& execFilePath, const QString& execFileParam,
                                const CStatusRecord& record) {
    return {execFilePath, ExpandPlaceholders(execFileParam, record, StatusWords::WithoutChecking)};
}

CShellCommand DoubleClickFileCommand(const QString& dcobefPath, const QString& dcobefParameters,
                                     const CStatusRecord& record) {
    QString file = dcobefPath;
    // Only "%ip" is expanded in the file path. Any other placeholder in the path stays as typed.
    file.replace(QStringLiteral("%ip"), record.IPAdress);
    return {file, ExpandPlaceholders(dcobefParameters, record, StatusWords::WithChecking)};
}

CShellCommand TestFileCommand(const QString& execFilePath, const QString& execFileParam,
                              const QString& ipAdress, std::int32_t verifyMetod, std::int32_t port,
                              const QString& text) {
    // The record is built from the dialog's values with NoStatus. Because LeftAsTyped skips
    // "%status", that status never reaches the output.
    const CStatusRecord record{ipAdress, MonitorStatus::NoStatus, verifyMetod, port, text};
    return {execFilePath, ExpandPlaceholders(execFileParam, record, StatusWords::LeftAsTyped)};
}

void RunStatusFile(const CShellCommand& command) {
    // RunStatusFile and RunDoubleClickFile make the same detached call and both ignore its result.
    SystemShellStart().ShellOpenDetached(command.File, command.Parameters);
}

void RunDoubleClickFile(const CShellCommand& command) {
    SystemShellStart().ShellOpenDetached(command.File, command.Parameters);
}
