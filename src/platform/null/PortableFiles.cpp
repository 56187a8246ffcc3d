// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

namespace {

QString ErrorText(int errorNumber) {
    return QString::fromStdString(std::generic_category().message(errorNumber));
}

bool Fail(QString* errorText, int errorNumber) {
    if (errorText)
        *errorText = ErrorText(errorNumber);
    return false;
}

// Where a replace writes: the end of a chain of links, or the path itself.
QString ReplaceTarget(const QString& path) {
    const QFileInfo link(path);
    if (!link.isSymLink())
        return link.filePath();
    const QString canonical = link.canonicalFilePath();
    return canonical.isEmpty() ? link.symLinkTarget() : canonical;
}

class CPortableFiles final : public IFiles {
public:
    std::optional<QByteArray> ReadWholeFile(const QString& path, bool* readable, qint64 maxBytes) override {
        if (readable)
            *readable = true;
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            return std::nullopt;
        const auto unreadable = [readable]() -> std::optional<QByteArray> {
            if (readable)
                *readable = false;
            return std::nullopt;
        };
        // Checked before opening, so a FIFO in the file's place is never opened.
        const auto tooLarge = [maxBytes](qint64 size) { return maxBytes >= 0 && size > maxBytes; };
        if (!info.isFile() || tooLarge(info.size()))
            return unreadable();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return unreadable();
        QByteArray data = file.read(maxBytes >= 0 ? maxBytes + 1 : file.size());
        while (!file.atEnd() && !tooLarge(data.size()))
            data += file.read(65536);
        if (file.error() != QFileDevice::NoError || tooLarge(data.size()))
            return unreadable();
        return data;
    }

    bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* errorText) override {
        if (path.isEmpty())
            return Fail(errorText, ENOENT);
        const QString target = ReplaceTarget(path);
        const QFileInfo info(target);
        if (info.exists()) {
            if (info.isDir())
                return Fail(errorText, EISDIR);
            if (!info.isFile())
                return Fail(errorText, EINVAL);
            const auto writeBits =
                QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
            if (!(info.permissions() & writeBits) || !info.isWritable())
                return Fail(errorText, EACCES);
        } else if (!QFileInfo(info.path()).isDir()) {
            return Fail(errorText, ENOENT);
        }
        // Writes a synced temporary file beside the target and renames it over the target,
        // keeping the target's permissions.
        QSaveFile file(target);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
            if (errorText)
                *errorText = file.errorString();
            return false;
        }
        return true;
    }

    bool AppendToFile(const QString& path, const QByteArray& data) override {
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isFile()))
            return false;
        const bool created = !info.exists();
        QFile file(path);
        // Unbuffered: the data goes out in one write at the end of the file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        if (created)
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther);
        return file.write(data) == data.size();
    }

    QString UnreadableFileReason(const QString& path) override {
        const QFileInfo info(path);
        if (!info.exists())
            return ErrorText(ENOENT);
        if (info.isDir())
            return ErrorText(EISDIR);
        if (info.isFile() && !info.isReadable())
            return ErrorText(EACCES);
        return ErrorText(EINVAL);
    }

    bool RemoveFile(const QString& path) override {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return true;
        return QFile::remove(path);
    }

    // The owner of the home folder stands for the user.
    unsigned CurrentUserId() override { return QFileInfo(QDir::homePath()).ownerId(); }
};

} // namespace

IFiles& PortableFiles() {
    // Never destroyed: a writer thread may still replace a file while statics are destroyed.
    static CPortableFiles* const files = new CPortableFiles;
    return *files;
}
