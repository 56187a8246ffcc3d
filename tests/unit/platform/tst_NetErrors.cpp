// SPDX-License-Identifier: GPL-3.0-or-later
// The socket error codes and statuses the system's errno and resolver errors map to.
#include "platform/linux/NetErrors.h"
#include "types/SocketErrors.h"

#include <QTest>
#include <cerrno>
#include <netdb.h>

class tst_NetErrors : public QObject {
    Q_OBJECT
private slots:
    void errnoToStatus_data();
    void errnoToStatus();
    void resolverToStatus_data();
    void resolverToStatus();
};

// Each errno maps to a socket error code, and that code maps to a status. Several errnos share
// status 1, and an errno outside the table gives code -1, which also yields status 1.
void tst_NetErrors::errnoToStatus_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");

    QTest::newRow("refused") << ECONNREFUSED << 10061 << 7;
    QTest::newRow("net down") << ENETDOWN << 10050 << 4;
    QTest::newRow("address not available") << EADDRNOTAVAIL << 10049 << 5;
    QTest::newRow("invalid") << EINVAL << 10022 << 5;
    QTest::newRow("interrupted") << EINTR << 10004 << 1;
    QTest::newRow("timed out") << ETIMEDOUT << 10060 << 1;
    QTest::newRow("net unreachable") << ENETUNREACH << 10051 << 1;
    QTest::newRow("host unreachable") << EHOSTUNREACH << 10065 << 1;
    QTest::newRow("reset") << ECONNRESET << 10054 << 1;
    QTest::newRow("unlisted errno") << EPIPE << -1 << 1;
}

void tst_NetErrors::errnoToStatus() {
    QFETCH(int, error);
    QFETCH(int, code);
    QFETCH(int, status);
    QCOMPARE(SocketErrorFromErrno(error), code);
    // The status is taken from the mapped code, so the two lookups are checked in the order they
    // are chained.
    QCOMPARE(static_cast<int>(StatusFromSocketError(SocketErrorFromErrno(error))), status);
}

// No name, no data and try-again all collapse to one code. EAI_SYSTEM instead maps the errno given
// beside it the same way SocketErrorFromErrno does, and that errno is 0 and unused in the other
// rows.
void tst_NetErrors::resolverToStatus_data() {
    QTest::addColumn<int>("eai");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");

    QTest::newRow("no such name") << EAI_NONAME << 0 << 11001 << 5;
    QTest::newRow("no address for name") << EAI_NODATA << 0 << 11001 << 5;
    QTest::newRow("no name server reachable") << EAI_AGAIN << 0 << 11001 << 5;
    QTest::newRow("bad flags") << EAI_BADFLAGS << 0 << 10022 << 5;
    QTest::newRow("system error uses errno") << EAI_SYSTEM << ENETDOWN << 10050 << 4;
    QTest::newRow("resolver failure") << EAI_FAIL << 0 << 11003 << 1;
    QTest::newRow("memory") << EAI_MEMORY << 0 << 10055 << 1;
}

void tst_NetErrors::resolverToStatus() {
    QFETCH(int, eai);
    QFETCH(int, systemError);
    QFETCH(int, code);
    QFETCH(int, status);
    QCOMPARE(SocketErrorFromResolver(eai, systemError), code);
    // Feeding the expected code rather than the mapped one checks the status table on its own.
    QCOMPARE(static_cast<int>(StatusFromSocketError(code)), status);
}

QTEST_APPLESS_MAIN(tst_NetErrors)
#include "tst_NetErrors.moc"
