// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// File replaces made on one writer thread, so the caller does not wait for the disk. Each is a
// WriteFileAtomically (a crash or kill leaves the old or the new whole file). A text queued for a
// path while another is queued or being written for it takes the queued one's place: only the
// newest text of a path is written. Any thread; the writer finishes its queue before the process
// ends.

// Queues `data` to replace the file at `path`.
void QueueFileReplace(const QString& path, const QByteArray& data);

// The newest text queued or being written for `path`: what the file will hold.
std::optional<QByteArray> PendingFileText(const QString& path);

// Waits until every queued replace is done (before anything reads, copies or removes the files
// from disk).
void FlushFileWrites();

// Who hears of a replace that failed: `handler` runs on the thread of `context` (queued) with the
// path and the system's text for the error. A null context removes the handler; the owner of the
// context removes it before destroying the context.
void SetFileWriteFailureHandler(QObject* context,
                                std::function<void(const QString& path, const QString& error)> handler);
