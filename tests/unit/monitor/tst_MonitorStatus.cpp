// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/NetErrors.h"
#include "types/MonitorStatus.h"
#include "types/SocketErrors.h"

#include <QSet>
#include <QTest>
#include <cerrno>
#include <netdb.h>

class TestMonitorStatus : public QObject {
    Q_OBJECT
private slots:
    void statusNames_data();
    void statusNames();
    void payload_data();
    void payload();
    void windowMessagesAreDistinct();
    void errnoToStatus_data();
    void errnoToStatus();
    void resolverToStatus_data();
    void resolverToStatus();
    void socketCodeTable_data();
    void socketCodeTable();
};

// Status is an int column so that 3, which no enumerator names, can be cast and checked. The
// method only matters for 2: it reads Up for Ping and Open for Tcp, and has no word for method 0
// while its name stays Up.
void TestMonitorStatus::statusNames_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordWithChecking");
    QTest::addColumn<QString>("boxText");

    // NoStatus has a name but no word and no box text.
    QTest::newRow("nostatus") << 0 << MethodPing << "NoStatus"
                              << ""
                              << ""
                              << "";
    QTest::newRow("down ping") << 1 << MethodPing << "Down"
                               << "Down"
                               << "Down"
                               << "";
    QTest::newRow("down tcp") << 1 << MethodTcp << "Down"
                              << "Down"
                              << "Down"
                              << "";
    QTest::newRow("2 ping is Up") << 2 << MethodPing << "Up"
                                  << "Up"
                                  << "Up"
                                  << "";
    QTest::newRow("2 tcp is Open") << 2 << MethodTcp << "Open"
                                   << "Open"
                                   << "Open"
                                   << "";
    QTest::newRow("2 other method has no word") << 2 << 0 << "Up"
                                                << ""
                                                << ""
                                                << "";
    // Only the two error states and CHECKING get box text, and the error texts are spelled with a
    // space, unlike their names.
    QTest::newRow("neterror") << 4 << MethodPing << "NETERROR"
                              << "NETERROR"
                              << "NETERROR"
                              << "NET ERROR";
    QTest::newRow("iperror") << 5 << MethodTcp << "IPERROR"
                             << "IPERROR"
                             << "IPERROR"
                             << "IP ERROR";
    // CHECKING has a word only when the last StatusWord argument is true.
    QTest::newRow("checking only for double-click") << 6 << MethodPing << "CHECKING"
                                                    << ""
                                                    << "CHECKING"
                                                    << "CHECKING";
    QTest::newRow("close") << 7 << MethodTcp << "Close"
                           << "Close"
                           << "Close"
                           << "";
    // 3 yields empty text from every function.
    QTest::newRow("3 is unused") << 3 << MethodPing << ""
                                 << ""
                                 << ""
                                 << "";
}

void TestMonitorStatus::statusNames() {
    QFETCH(int, status);
    QFETCH(int, method);
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(QString, wordWithChecking);
    QFETCH(QString, boxText);
    // Values outside the named enumerators, such as 3, are cast straight to the enum.
    const auto s = static_cast<MonitorStatus>(status);
    QCOMPARE(QString::fromLatin1(StatusName(s, method)), name);
    QCOMPARE(QString::fromLatin1(StatusWord(s, method, false)), word);
    QCOMPARE(QString::fromLatin1(StatusWord(s, method, true)), wordWithChecking);
    // ErrorStatusText can return null; that becomes a null QString, which QCOMPARE treats as equal
    // to the empty expected text.
    const char* text = ErrorStatusText(s);
    QCOMPARE(text ? QString::fromLatin1(text) : QString(), boxText);
}

// The status travels in the high 16 bits and the index in the low 16. For example, status 7 and
// slot 59 pack to 0x0007003B.
void TestMonitorStatus::payload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("wParam");
    QTest::addColumn<int>("indexBack");

    QTest::newRow("up slot 0") << 2 << 0 << 0x00020000u << 0;
    QTest::newRow("close slot 59") << 7 << 59 << 0x0007003Bu << 59;
    QTest::newRow("checking slot 1") << 6 << 1 << 0x00060001u << 1;
    QTest::newRow("destroyed marker") << 1 << 0xFFFF << 0x0001FFFFu << 0xFFFF;
    // 0x12345 loses bit 16 and comes back as 0x2345, so an index above 0xFFFF does not come back
    // as given.
    QTest::newRow("only low 16 bits travel") << 4 << 0x12345 << 0x00042345u << 0x2345;
    // -1 packs as 0xFFFF and unpacks as 65535, not -1, so the index is read back without sign.
    QTest::newRow("negative index keeps low bits") << 5 << -1 << 0x0005FFFFu << 0xFFFF;
}

void TestMonitorStatus::payload() {
    QFETCH(int, status);
    QFETCH(int, index);
    QFETCH(uint, wParam);
    QFETCH(int, indexBack);
    // Each row checks both directions: the packed value, and what BoxStatusOf and BoxIndexOf
    // recover from it.
    const std::uint32_t packed = MakeBoxStatusWParam(static_cast<MonitorStatus>(status), index);
    QCOMPARE(packed, static_cast<std::uint32_t>(wParam));
    QCOMPARE(static_cast<int>(BoxStatusOf(packed)), status);
    QCOMPARE(BoxIndexOf(packed), indexBack);
}

void TestMonitorStatus::windowMessagesAreDistinct() {
    // Each message of the main window has a number of its own in the program's range, so that a
    // report can never be taken for another message.
    const std::uint32_t messages[] = {WM_TRAYNOTIFY, WM_APPLY_PROPERTIES, WM_APPLY_BOX, WM_BOX_STATUS,
                                      WM_SHOW_MAIN};
    // The set catches a repeat whichever pair of constants collides; the failure message names the
    // repeated value.
    QSet<std::uint32_t> seen;
    for (const std::uint32_t message : messages) {
        // Strictly above WM_USER, so none equals WM_USER itself.
        QVERIFY2(message > WM_USER, qPrintable(QString::number(message)));
        QVERIFY2(!seen.contains(message), qPrintable(QString("%1 twice").arg(message)));
        seen.insert(message);
    }
}

// Each errno is first translated to a numeric socket code, then to a status. Per the statusNames
// rows, 1 is Down, 4 NETERROR, 5 IPERROR and 7 Close.
void TestMonitorStatus::errnoToStatus_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");

    QTest::newRow("refused") << ECONNREFUSED << 10061 << 7;
    QTest::newRow("net down") << ENETDOWN << 10050 << 4;
    QTest::newRow("address not available") << EADDRNOTAVAIL << 10049 << 5;
    QTest::newRow("invalid") << EINVAL << 10022 << 5;
    // EINTR ends as Down, the same as a time-out.
    QTest::newRow("interrupted") << EINTR << 10004 << 1;
    QTest::newRow("timed out") << ETIMEDOUT << 10060 << 1;
    QTest::newRow("net unreachable") << ENETUNREACH << 10051 << 1;
    QTest::newRow("host unreachable") << EHOSTUNREACH << 10065 << 1;
    QTest::newRow("reset") << ECONNRESET << 10054 << 1;
    // An errno with no entry gives code -1, which in turn falls to Down.
    QTest::newRow("unlisted errno") << EPIPE << -1 << 1;
}

void TestMonitorStatus::errnoToStatus() {
    QFETCH(int, error);
    QFETCH(int, code);
    QFETCH(int, status);
    QCOMPARE(SocketErrorFromErrno(error), code);
    // The status is derived from the code SocketErrorFromErrno returns, so both mappings are
    // checked as a chain.
    QCOMPARE(static_cast<int>(StatusFromSocketError(SocketErrorFromErrno(error))), status);
}

// The second argument is the errno that goes with the resolver result; rows that pass 0 expect it
// to be ignored.
void TestMonitorStatus::resolverToStatus_data() {
    QTest::addColumn<int>("eai");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");

    // Three different name failures collapse to one code and IPERROR.
    QTest::newRow("no such name") << EAI_NONAME << 0 << 11001 << 5;
    QTest::newRow("no address for name") << EAI_NODATA << 0 << 11001 << 5;
    QTest::newRow("no name server reachable") << EAI_AGAIN << 0 << 11001 << 5;
    QTest::newRow("bad flags") << EAI_BADFLAGS << 0 << 10022 << 5;
    // Only EAI_SYSTEM consults the errno argument: ENETDOWN gives the same code and NETERROR as in
    // the errno table.
    QTest::newRow("system error uses errno") << EAI_SYSTEM << ENETDOWN << 10050 << 4;
    QTest::newRow("resolver failure") << EAI_FAIL << 0 << 11003 << 1;
    // Resolver failure and lack of memory are both reported as Down.
    QTest::newRow("memory") << EAI_MEMORY << 0 << 10055 << 1;
}

void TestMonitorStatus::resolverToStatus() {
    QFETCH(int, eai);
    QFETCH(int, systemError);
    QFETCH(int, code);
    QFETCH(int, status);
    QCOMPARE(SocketErrorFromResolver(eai, systemError), code);
    QCOMPARE(static_cast<int>(StatusFromSocketError(code)), status);
}

// The code-to-status table is checked directly here: every code not listed, 0 included, is Down.
void TestMonitorStatus::socketCodeTable_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");

    QTest::newRow("host not found") << 11001 << 5;
    QTest::newRow("einval") << 10022 << 5;
    QTest::newRow("addr not avail") << 10049 << 5;
    QTest::newRow("net down") << 10050 << 4;
    QTest::newRow("refused") << 10061 << 7;
    // 10004 is the code EINTR maps to above, and like a time-out it is Down.
    QTest::newRow("eintr is the time-out") << 10004 << 1;
    QTest::newRow("any other") << 10060 << 1;
    QTest::newRow("zero is no listed error") << 0 << 1;
}

void TestMonitorStatus::socketCodeTable() {
    QFETCH(int, code);
    QFETCH(int, status);
    QCOMPARE(static_cast<int>(StatusFromSocketError(code)), status);
}

// QTEST_APPLESS_MAIN creates no application object; none of these tests needs an event loop.
QTEST_APPLESS_MAIN(TestMonitorStatus)
#include "tst_MonitorStatus.moc"
