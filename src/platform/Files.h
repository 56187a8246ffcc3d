// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The program's file calls on the local file system: whole-file reads, atomic replaces, log
// appends and removals.
class IFiles {
public:
    virtual ~IFiles() = default;

    // The file's bytes; nothing when there is no file there. `readable` is false when something
    // exists at the path but cannot be read as a file (a folder, no permission), or when the file
    // is larger than `maxBytes` (when not negative; such a file is not read into memory).
    virtual std::optional<QByteArray> ReadWholeFile(const QString& path, bool* readable, qint64 maxBytes) = 0;

    // Writes `data` into a new temporary file beside `path` (flushed to disk) and renames it over
    // `path`, keeping the mode of a file that was there; the folder is flushed after the rename. A
    // symbolic link is followed and its target replaced. An existing file without any write
    // permission, a folder at the path and a missing folder are refused. On failure nothing at
    // `path` has changed, no temporary file is left and `errorText` (when given) holds the
    // system's text for the error.
    virtual bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* errorText) = 0;

    // Appends `data` to the file at `path` with one write, creating it (mode 0644) when missing,
    // without ever blocking on what is there. A symbolic link at the path, a file another writer
    // holds locked and anything that is not a regular file (a FIFO, a device) are left alone
    // (false).
    virtual bool AppendToFile(const QString& path, const QByteArray& data) = 0;

    // The system's text for why the file at `path` cannot be read (no file, a folder, no
    // permission).
    virtual QString UnreadableFileReason(const QString& path) = 0;

    // Removes the file; true when it is gone afterwards (also when there was none).
    virtual bool RemoveFile(const QString& path) = 0;

    // The real user id of the process.
    virtual unsigned CurrentUserId() = 0;
};

// The process's file calls (platform/Platform.h installs them; until then the portable ones).
IFiles& SystemFiles();

// Shorthands for the calls of SystemFiles().
inline std::optional<QByteArray> ReadWholeFile(const QString& path, bool* readable = nullptr,
                                               qint64 maxBytes = -1) {
    return SystemFiles().ReadWholeFile(path, readable, maxBytes);
}
inline bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* errorText = nullptr) {
    return SystemFiles().WriteFileAtomically(path, data, errorText);
}
inline bool AppendToFile(const QString& path, const QByteArray& data) {
    return SystemFiles().AppendToFile(path, data);
}
inline QString UnreadableFileReason(const QString& path) {
    return SystemFiles().UnreadableFileReason(path);
}
inline bool RemoveFile(const QString& path) {
    return SystemFiles().RemoveFile(path);
}
inline unsigned CurrentUserId() {
    return SystemFiles().CurrentUserId();
}

// The file calls made with Qt alone, for the null backend: the same results, without the folder
// flush after a replace and without the lock check of appends.
IFiles& PortableFiles();
