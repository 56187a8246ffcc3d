// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/BackgroundWrites.h"

#include "platform/Files.h"

#include <QFileInfo>
#include <QObject>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class CBackgroundWriter {
    // The edits queued for one file, in order.
    using CPending = std::vector<FileEdit>;

public:
    ~CBackgroundWriter() {
        {
            std::lock_guard lock(Mutex);
            Stopping = true;
        }
        Changed.notify_all();
        if (Writer.joinable())
            Writer.join();
    }

    void QueueEdit(const QString& path, FileEdit edit) {
        {
            std::lock_guard lock(Mutex);
            Queued[Key(path)].push_back(std::move(edit));
            StartWriter();
        }
        Changed.notify_all();
    }

    std::optional<QByteArray> Pending(const QString& path) {
        const QString key = Key(path);
        std::unique_lock lock(Mutex);
        // Edits still to apply: their text exists only once the writer has built it.
        Changed.wait(lock,
                     [&] { return !Queued.contains(key) && !(Writing && WritingPath == key && !Built); });
        if (Writing && WritingPath == key)
            return WritingData;
        return std::nullopt;
    }

    void Flush() {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return Queued.empty() && !Writing; });
    }

    void SetFailureHandler(QObject* context, std::function<void(const QString&, const QString&)> handler) {
        std::lock_guard lock(Mutex);
        FailureContext = context;
        FailureHandler = context ? std::move(handler) : nullptr;
    }

private:
    // One spelling per file for the paths the program builds.
    static QString Key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

    void StartWriter() {
        if (!Writer.joinable())
            Writer = std::thread([this] { Run(); });
    }

    // The text the file holds once the queued edits are applied; nothing for a file that cannot
    // be read.
    static std::optional<QByteArray> BuildText(const QString& path, const CPending& edits, QString* error) {
        bool readable = true;
        QByteArray text = ReadWholeFile(path, &readable).value_or(QByteArray());
        if (!readable) {
            *error = QStringLiteral("the file cannot be read");
            return std::nullopt;
        }
        for (const FileEdit& edit : edits)
            if (std::optional<QByteArray> edited = edit(text))
                text = std::move(*edited);
        return text;
    }

    void Run() {
        std::unique_lock lock(Mutex);
        for (;;) {
            Changed.wait(lock, [this] { return Stopping || !Queued.empty(); });
            if (Queued.empty())
                return;
            const auto next = Queued.begin();
            WritingPath = next->first;
            CPending pending = std::move(next->second);
            Queued.erase(next);
            Writing = true;
            Built = false;
            lock.unlock();
            QString error;
            std::optional<QByteArray> text = BuildText(WritingPath, pending, &error);
            bool stored = false;
            lock.lock();
            if (text) {
                WritingData = std::move(*text);
                Built = true;
                Changed.notify_all();
                lock.unlock();
                stored = WriteFileAtomically(WritingPath, WritingData, &error);
                lock.lock();
            }
            Writing = false;
            if (!stored && FailureContext)
                // Posted under the lock: the handler cannot be removed and its context destroyed
                // in between (posted calls to a destroyed context are dropped).
                QMetaObject::invokeMethod(
                    FailureContext,
                    [handler = FailureHandler, path = WritingPath, error] { handler(path, error); },
                    Qt::QueuedConnection);
            // Dropped with the inline release, so a race detector sees it pair with a reader's copy.
            WritingData = QByteArray();
            Changed.notify_all();
        }
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    std::map<QString, CPending> Queued;
    bool Writing = false;
    bool Built = false; // WritingData holds the text being written
    QString WritingPath;
    QByteArray WritingData;
    bool Stopping = false;
    QObject* FailureContext = nullptr;
    std::function<void(const QString&, const QString&)> FailureHandler;
    std::thread Writer;
};

CBackgroundWriter& Writer() {
    static CBackgroundWriter writer;
    return writer;
}

} // namespace

void QueueFileEdit(const QString& path, FileEdit edit) {
    Writer().QueueEdit(path, std::move(edit));
}

std::optional<QByteArray> PendingFileText(const QString& path) {
    return Writer().Pending(path);
}

void FlushFileWrites() {
    Writer().Flush();
}

void SetFileWriteFailureHandler(QObject* context,
                                std::function<void(const QString& path, const QString& error)> handler) {
    Writer().SetFailureHandler(context, std::move(handler));
}
