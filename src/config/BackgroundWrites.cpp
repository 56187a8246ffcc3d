// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/BackgroundWrites.h"

#include "platform/Files.h"

#include <QFileInfo>
#include <QObject>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

class CBackgroundWriter {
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

    void Queue(const QString& path, const QByteArray& data) {
        {
            std::lock_guard lock(Mutex);
            Queued.insert_or_assign(Key(path), data);
            if (!Writer.joinable())
                Writer = std::thread([this] { Run(); });
        }
        Changed.notify_all();
    }

    std::optional<QByteArray> Pending(const QString& path) {
        const QString key = Key(path);
        std::lock_guard lock(Mutex);
        if (const auto it = Queued.find(key); it != Queued.end())
            return it->second;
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

    void Run() {
        std::unique_lock lock(Mutex);
        for (;;) {
            Changed.wait(lock, [this] { return Stopping || !Queued.empty(); });
            if (Queued.empty())
                return;
            const auto next = Queued.begin();
            WritingPath = next->first;
            WritingData = std::move(next->second);
            Queued.erase(next);
            Writing = true;
            lock.unlock();
            QString error;
            const bool stored = WriteFileAtomically(WritingPath, WritingData, &error);
            lock.lock();
            Writing = false;
            if (!stored && FailureContext)
                // Posted under the lock: the handler cannot be removed and its context destroyed
                // in between (posted calls to a destroyed context are dropped).
                QMetaObject::invokeMethod(
                    FailureContext,
                    [handler = FailureHandler, path = WritingPath, error] { handler(path, error); },
                    Qt::QueuedConnection);
            WritingData.clear();
            Changed.notify_all();
        }
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    std::map<QString, QByteArray> Queued; // newest text per file
    bool Writing = false;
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

void QueueFileReplace(const QString& path, const QByteArray& data) {
    Writer().Queue(path, data);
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
