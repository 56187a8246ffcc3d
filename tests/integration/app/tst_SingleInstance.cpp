// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <barrier>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

// What a crash leaves behind: a socket file bound by a process that is gone, so connects are refused.
bool LeaveStaleSocket(const QString& path) {
    // Binding without listening creates the socket file. Closing the descriptor without unlinking
    // leaves the file behind with nobody accepting, so connects to it are refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // The address is zero-initialised, so copying the path's bytes without a terminating zero
    // still leaves sun_path ended by a zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = path.toLocal8Bit();
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // The caller's setup counts only when the bind succeeded and the file is left on disk.
    return bound && QFileInfo::exists(path);
}

// A second start runs on its own thread: its Claim() blocks until the first instance, served by
// the test's event loop, has answered.
struct SecondStart {
    // Done is atomic because the test thread polls it while the start thread writes it. Result and
    // EndedAtMs are plain fields, read only after Thread is joined.
    std::atomic<bool> Done{false};
    bool Result = true;
    qint64 EndedAtMs = 0;
    // The thread must be joined before SecondStart is destroyed, or std::thread's destructor
    // terminates the program, so each test joins it.
    std::thread Thread;
    void Run(const QString& path, const QElapsedTimer& clock, int timeoutMs = 3000) {
        // The clock is captured by reference, so it must outlive the thread, and the tests keep it
        // in the same scope and join first.
        Thread = std::thread([this, path, &clock, timeoutMs] {
            CSingleInstance second(path);
            // For a start that reaches a running instance, Claim returns false, as the tests
            // expect. The elapsed time is taken right after it returns.
            Result = second.Claim(timeoutMs);
            EndedAtMs = clock.elapsed();
            Done = true;
        });
    }
};

} // namespace

class tst_SingleInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartServes();
    void secondStartAsksFirstToShow();
    void secondStartWaitsUntilHandled();
    void staleSocketDoesNotBlock();
    void foreignFileAtSocketPathIsTakenOver();
    void strangeRequestsAreIgnored_data();
    void strangeRequestsAreIgnored();
    void simultaneousStartsLeaveOneInstance();
    void socketGoesWithTheInstance();
    void fallbackFolderIsPrivate();
    void foreignOwnedSocketPath_data();
    void foreignOwnedSocketPath();
};

void tst_SingleInstance::initTestCase() {
    // QLockFile stamps its file with the local time. Without TZ, glibc rebuilds its time zone
    // name on every call under a lock that ThreadSanitizer cannot see; with TZ set (to the same
    // zone) it does so once, here.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    ::tzset();
}

void tst_SingleInstance::firstStartServes() {
    QTemporaryDir dir;
    CSingleInstance first(dir.path() + "/Pylarix-0");
    // A first start with nothing at the path claims it, serves, and leaves a socket file at
    // SocketPath.
    QVERIFY(first.Claim());
    QVERIFY(first.IsServing());
    QVERIFY(QFileInfo::exists(first.SocketPath()));
    // Claiming again is harmless.
    QVERIFY(first.Claim());
}

void tst_SingleInstance::secondStartAsksFirstToShow() {
    QTemporaryDir dir;
    CSingleInstance first(dir.path() + "/Pylarix-0");
    QVERIFY(first.Claim());
    QSignalSpy shows(&first, &CSingleInstance::ShowMainRequested);

    QElapsedTimer clock;
    clock.start();
    SecondStart second;
    second.Run(first.SocketPath(), clock);
    // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it polls, which lets the first
    // instance answer. Joining the thread at once would wait on a Claim that needs that loop.
    QTRY_VERIFY_WITH_TIMEOUT(second.Done, 10000);
    second.Thread.join();

    QCOMPARE(second.Result, false);
    // The second start asks exactly once, and the first instance goes on serving after answering.
    QCOMPARE(shows.size(), 1);
    QVERIFY(first.IsServing());
}

void tst_SingleInstance::secondStartWaitsUntilHandled() {
    QTemporaryDir dir;
    CSingleInstance first(dir.path() + "/Pylarix-0");
    QVERIFY(first.Claim());
    QElapsedTimer clock;
    clock.start();
    qint64 handledAtMs = -1;
    // The handler runs on the test thread and sleeps 300 ms. The second start's Claim ending no
    // earlier than handledAtMs shows that it waits for the show to be handled, not only for the
    // request to be sent.
    connect(&first, &CSingleInstance::ShowMainRequested, this, [&] {
        QThread::msleep(300); // a slow show on the first instance
        handledAtMs = clock.elapsed();
    });

    SecondStart second;
    second.Run(first.SocketPath(), clock);
    QTRY_VERIFY_WITH_TIMEOUT(second.Done, 10000);
    second.Thread.join();

    QVERIFY(handledAtMs >= 0);
    QVERIFY2(
        second.EndedAtMs >= handledAtMs,
        qPrintable(
            QString("second ended at %1 ms, show handled at %2 ms").arg(second.EndedAtMs).arg(handledAtMs)));
}

void tst_SingleInstance::staleSocketDoesNotBlock() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Pylarix-0";
    // The probe confirms that the leftover refuses connections before Claim meets it. Claim then
    // takes the path over instead of treating it as a running instance.
    QVERIFY(LeaveStaleSocket(path));
    QLocalSocket probe;
    probe.connectToServer(path);
    QVERIFY(!probe.waitForConnected(500));

    CSingleInstance next(path);
    QVERIFY(next.Claim());
    QVERIFY(next.IsServing());

    // And it really serves: a later start reaches it.
    QSignalSpy shows(&next, &CSingleInstance::ShowMainRequested);
    QElapsedTimer clock;
    clock.start();
    SecondStart second;
    second.Run(path, clock);
    QTRY_VERIFY_WITH_TIMEOUT(second.Done, 10000);
    second.Thread.join();
    QCOMPARE(second.Result, false);
    QCOMPARE(shows.size(), 1);
}

void tst_SingleInstance::foreignFileAtSocketPathIsTakenOver() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Pylarix-0";
    // A regular file at the socket path is replaced, so the claim succeeds and the instance
    // serves.
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a socket");
    junk.close();
    CSingleInstance next(path);
    QVERIFY(next.Claim());
    QVERIFY(next.IsServing());
}

// None of these may trigger a show: an unknown command, the show command without its line end, the
// command followed by more text, 64 KiB with no line end, and binary bytes.
void tst_SingleInstance::strangeRequestsAreIgnored_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("unknown line") << QByteArray("QUIT\n");
    QTest::newRow("request without end of line") << QByteArray("WM_SHOW_MAIN");
    QTest::newRow("request with a tail") << QByteArray("WM_SHOW_MAIN please\n");
    QTest::newRow("long blob") << QByteArray(64 * 1024, 'x');
    // The explicit size of 3 keeps the leading zero byte, which would otherwise end the string at
    // once.
    QTest::newRow("binary") << QByteArray("\0\xff\n", 3);
}

void tst_SingleInstance::strangeRequestsAreIgnored() {
    QFETCH(QByteArray, request);
    QTemporaryDir dir;
    CSingleInstance first(dir.path() + "/Pylarix-0");
    QVERIFY(first.Claim());
    QSignalSpy shows(&first, &CSingleInstance::ShowMainRequested);

    QLocalSocket client;
    client.connectToServer(first.SocketPath());
    QVERIFY(client.waitForConnected(2000));
    client.write(request);
    client.flush();
    // Give the first instance time to read and judge the request.
    QTest::qWait(300);
    // Aborting drops the connection without a clean close, and the short wait lets the server
    // handle the drop before the count is read.
    client.abort();
    QTest::qWait(50);
    QCOMPARE(shows.size(), 0);

    // The instance keeps serving real requests.
    QElapsedTimer clock;
    clock.start();
    SecondStart second;
    second.Run(first.SocketPath(), clock);
    QTRY_VERIFY_WITH_TIMEOUT(second.Done, 10000);
    second.Thread.join();
    // A well-formed start after the strange request still gets exactly one show.
    QCOMPARE(shows.size(), 1);
}

void tst_SingleInstance::simultaneousStartsLeaveOneInstance() {
    // The window between "nobody answers" and "listening" is short; many rounds of many starts
    // make a missing guard show.
    constexpr int Starts = 8;
    constexpr int Rounds = 15;
    // Each round leaves a stale socket so that all starts meet a path nobody answers on. The first
    // barrier then releases all eight at once.
    for (int round = 0; round < Rounds; ++round) {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Pylarix-0";
        QVERIFY(LeaveStaleSocket(path));
        std::barrier together(Starts);
        std::barrier finished(Starts);
        std::atomic<int> running{0};
        std::atomic<int> serving{0};
        std::vector<std::thread> starts;
        for (int i = 0; i < Starts; ++i) {
            starts.emplace_back([&] {
                CSingleInstance start(path);
                together.arrive_and_wait();
                // Nobody answers on these threads, so the losers give up after the short wait.
                if (start.Claim(200))
                    ++running;
                if (start.IsServing())
                    ++serving;
                // The second barrier keeps every CSingleInstance alive until all have claimed. If
                // the winner were destroyed early, its socket would go with it, as
                // socketGoesWithTheInstance shows, and a late start could claim too.
                finished.arrive_and_wait();
            });
        }
        for (std::thread& t : starts)
            t.join();
        // Exactly one start per round both wins Claim and serves, and every other start's Claim
        // fails after its 200 ms wait.
        QCOMPARE(running.load(), 1);
        QCOMPARE(serving.load(), 1);
    }
}

void tst_SingleInstance::socketGoesWithTheInstance() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Pylarix-0";
    {
        CSingleInstance first(path);
        QVERIFY(first.Claim());
    }
    CSingleInstance next(path);
    QVERIFY(next.Claim());
    QVERIFY(next.IsServing());
}

void tst_SingleInstance::fallbackFolderIsPrivate() {
    QTemporaryDir dir;
    // With an empty second argument, the path lies in a folder under the given fallback that does
    // not exist yet, so Claim has to create it.
    const QString path = SingleInstanceSocketPath(::getuid(), QString(), dir.path() + "/cache");
    const QString folder = QFileInfo(path).path();
    QVERIFY(!QFileInfo::exists(folder));
    CSingleInstance first(path);
    QVERIFY(first.Claim());
    QVERIFY(first.IsServing());
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    // Masking with 0777 keeps just the permission bits, so only the owner, the effective user, may
    // read, write or enter the folder.
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
}

// These are four things another user may have put at the path: a file, a stale socket, a socket
// that answers, or the folder itself.
void tst_SingleInstance::foreignOwnedSocketPath_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("file") << "file";
    QTest::newRow("stale socket") << "stale";
    QTest::newRow("socket that answers") << "answering";
    QTest::newRow("folder") << "folder";
}

void tst_SingleInstance::foreignOwnedSocketPath() {
    QFETCH(QString, what);
    // When not run as root the test fails rather than skips, since handing the item to another
    // user with chown needs root.
    QVERIFY2(::geteuid() == 0, "handing a file to another user needs root");
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody != nullptr && nobody->pw_uid != 0);
    QTemporaryDir dir;
    const QString path = SingleInstanceSocketPath(::getuid(), QString(), dir.path() + "/cache");
    const QString folder = QFileInfo(path).path();
    QVERIFY(QDir().mkpath(folder));
    // The folder is made owner-only first. In the folder row it is then handed to nobody as a
    // whole.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Another user got there first, the way a shared temporary folder allows.
    std::unique_ptr<CSingleInstance> squatter;
    QString owned = path;
    if (what == "file") {
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a socket");
    } else if (what == "stale") {
        QVERIFY(LeaveStaleSocket(path));
    } else if (what == "answering") {
        squatter = std::make_unique<CSingleInstance>(path);
        QVERIFY(squatter->Claim());
        QVERIFY(squatter->IsServing());
    } else {
        owned = folder;
    }
    // The chosen item, either the socket path or the folder, now belongs to nobody.
    QCOMPARE(::chown(QFile::encodeName(owned).constData(), nobody->pw_uid, nobody->pw_gid), 0);

    CSingleInstance next(path);
    // Claim still returns true, so the start goes on, but it does not serve at a path another user
    // owns.
    QVERIFY2(next.Claim(500), "the start ended because of a path another user owns");
    // Left as it was: neither taken over nor removed.
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(owned).constData(), &st), 0);
    QCOMPARE(st.st_uid, nobody->pw_uid);
    QVERIFY(!next.IsServing());
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
