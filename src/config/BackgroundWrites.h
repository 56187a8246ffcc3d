// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// File replaces made on one writer thread, so the caller does not wait for the disk. Each is a
// WriteFileAtomically (a crash or kill leaves the old or the new whole file). Edits queued for a
// file while another replace of it is queued are applied together, in order, with one replace.
// Any thread; the writer finishes its queue before the process ends.

// A change the writer makes to a file's text: the new text, or nothing to leave it as it is.
using FileEdit = std::function<std::optional<QByteArray>(const QByteArray& text)>;
// Queues `edit` for the file at `path`: the writer applies it to the text the file holds once
// everything queued before it is applied (empty for a missing file), so the caller does not even
// wait for the new text to be built. A file that cannot be read is left alone and reported as a
// failed replace.
void QueueFileEdit(const QString& path, FileEdit edit);

// What the file at `path` will hold: waits until the edits queued for it are built, then gives the
// text being written, or nothing when no replace of it is under way (the file on disk is current).
std::optional<QByteArray> PendingFileText(const QString& path);

// Waits until every queued replace is done (before anything reads, copies or removes the files
// from disk).
void FlushFileWrites();

// Who hears of a replace that failed: `handler` runs on the thread of `context` (queued) with the
// path and the system's text for the error. A null context removes the handler; the owner of the
// context removes it before destroying the context.
void SetFileWriteFailureHandler(QObject* context,
                                std::function<void(const QString& path, const QString& error)> handler);
