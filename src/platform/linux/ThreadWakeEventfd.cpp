// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ThreadWakeEventfd.h"

#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Owns the descriptor; the notifier belongs to the context, so a wake-up that outlives it (held
// by a worker) keeps its descriptor open and a late write never reaches a reused one.
class CEventfdThreadWake final : public IThreadWake {
public:
    explicit CEventfdThreadWake(int fd) : Fd(fd) {}
    ~CEventfdThreadWake() override { ::close(Fd); }
    CEventfdThreadWake(const CEventfdThreadWake&) = delete;
    CEventfdThreadWake& operator=(const CEventfdThreadWake&) = delete;

    bool Wake() override { return ::eventfd_write(Fd, 1) == 0; }

    const int Fd;
};

class CEventfdThreadWakes final : public IThreadWakes {
public:
    std::unique_ptr<IThreadWake> CreateThreadWake(QObject* context, std::function<void()> onWake) override {
        const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, context);
        QObject::connect(notifier, &QSocketNotifier::activated, context, [fd, onWake = std::move(onWake)] {
            eventfd_t count = 0;
            ::eventfd_read(fd, &count);
            onWake();
        });
        return std::make_unique<CEventfdThreadWake>(fd);
    }
};

} // namespace

IThreadWakes& EventfdThreadWakes() {
    static CEventfdThreadWakes wakes;
    return wakes;
}
