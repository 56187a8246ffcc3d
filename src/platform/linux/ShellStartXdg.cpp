// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ShellStartXdg.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <system_error>
#include <thread>

static bool HasUrlScheme(const QString& file) {
    const QUrl url(file, QUrl::StrictMode);
    // A single letter before ":" is no scheme worth opening; neither is a bare path.
    return url.isValid() && url.scheme().size() > 1 && file.contains(QStringLiteral(":"));
}

// A name with a slash is taken as a path: a missing one is opened only if it reads as a URL, an
// executable file is run, and anything else that exists goes to the opener. A bare name is looked
// up on PATH first, then tried as a URL, then as a file relative to the working directory. Empty
// input or no match gives None.
CShellTarget CShellStartXdg::ClassifyShellTarget(const QString& file) const {
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    if (info.isAbsolute() || file.contains(QLatin1Char('/'))) {
        if (!info.exists())
            return HasUrlScheme(file) ? CShellTarget{ShellTargetKind::Opener, file} : CShellTarget{};
        if (info.isFile() && info.isExecutable())
            return {ShellTargetKind::Executable, info.absoluteFilePath()};
        return {ShellTargetKind::Opener, info.absoluteFilePath()};
    }
    const QString found = QStandardPaths::findExecutable(file);
    if (!found.isEmpty())
        return {ShellTargetKind::Executable, found};
    if (HasUrlScheme(file))
        return {ShellTargetKind::Opener, file};
    if (info.exists())
        return {ShellTargetKind::Opener, info.absoluteFilePath()};
    return {};
}

bool CShellStartXdg::ShellOpen(const QString& file, const QString& parameters) {
    const CShellTarget target = ClassifyShellTarget(file);
    switch (target.Kind) {
    case ShellTargetKind::None:
        return false;
    case ShellTargetKind::Executable:
        // parameters are split like a shell command line, with quotes honoured. The program runs
        // detached, so only whether it started is reported.
        return QProcess::startDetached(target.Path, QProcess::splitCommand(parameters));
    case ShellTargetKind::Opener: {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty())
            return false;
        const QUrl url = HasUrlScheme(target.Path) && !QFileInfo::exists(target.Path)
                             ? QUrl(target.Path)
                             : QUrl::fromLocalFile(target.Path);
        return QProcess::startDetached(opener, {url.toString()});
    }
    }
    return false;
}

void CShellStartXdg::ShellOpenDetached(const QString& file, const QString& parameters) {
    try {
        // The thread captures this, so the object must outlive the thread, as the static in
        // LinuxPlatform does.
        std::thread([this, file, parameters] { ShellOpen(file, parameters); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: dropped like a start that fails.
    }
}

QString CShellStartXdg::FindProgram(const QString& program) const {
    if (program.isEmpty())
        return {};
    // A name with a slash is checked as a path and not searched on PATH.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

bool CShellStartXdg::StartProgram(const QString& program, const QStringList& arguments) {
    const QString path = FindProgram(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}
