// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

// A program that records the arguments it receives, one a line, into "<path>.args" and then marks
// that it ran with "<path>.done". It uses shell builtins only, so it runs with any PATH. thenRun,
// when given, is shell text run after the recording (for a terminal that goes on to run its
// command).
inline bool WriteRecordingProgram(const QString& path, const QByteArray& thenRun = {}) {
    const QByteArray out = QFile::encodeName(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".args'\n: > '" + out + ".done'\n" + thenRun);
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline bool RecordingProgramRan(const QString& path) {
    return QFile::exists(path + ".done");
}

// The arguments the program recorded, waiting up to five seconds for it to run; "<not run>" when it
// did not.
inline QStringList RecordedArguments(const QString& path) {
    for (int i = 0; i < 100 && !RecordingProgramRan(path); ++i)
        QTest::qWait(50);
    QFile f(path + ".args");
    if (!RecordingProgramRan(path) || !f.open(QIODevice::ReadOnly))
        return {"<not run>"};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
