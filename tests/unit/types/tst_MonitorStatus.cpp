// SPDX-License-Identifier: GPL-3.0-or-later
#include "types/MonitorStatus.h"
#include "types/SocketErrors.h"

#include <QSet>
#include <QTest>

// Data-driven QtTest cases check four parts of the monitor status code: which names and words each
// status gets for each method, how a status and a slot index are packed into a single 32-bit
// window message parameter and read back, that the main window's message numbers are distinct, and
// how socket error codes map to statuses. Each `*_data` slot builds a table, and the slot of the
// same name without `_data` runs once per row, reading the columns with QFETCH.
class tst_MonitorStatus : public QObject {
    Q_OBJECT
private slots:
    void statusNames_data();
    void statusNames();
    void payload_data();
    void payload();
    void windowMessagesAreDistinct();
    void socketCodeTable_data();
    void socketCodeTable();
};

void tst_MonitorStatus::statusNames_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordWithChecking");
    QTest::addColumn<QString>("boxText");

    // Status 0 still has the name "NoStatus", but every row expects an empty word and an empty box
    // text for it.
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
    // Method 0 is neither ping nor tcp. The name stays "Up", but no word is given, so StatusWord
    // depends on the method in a way StatusName does not here.
    QTest::newRow("2 other method has no word") << 2 << 0 << "Up"
                                                << ""
                                                << ""
                                                << "";
    QTest::newRow("neterror") << 4 << MethodPing << "NETERROR"
                              << "NETERROR"
                              << "NETERROR"
                              << "NET ERROR";
    QTest::newRow("iperror") << 5 << MethodTcp << "IPERROR"
                             << "IPERROR"
                             << "IPERROR"
                             << "IP ERROR";
    // Status 6 gives its word only when the checking flag is true, unlike statuses 1, 2, 4, 5 and
    // 7.
    QTest::newRow("checking only for double-click") << 6 << MethodPing << "CHECKING"
                                                    << ""
                                                    << "CHECKING"
                                                    << "CHECKING";
    QTest::newRow("close") << 7 << MethodTcp << "Close"
                           << "Close"
                           << "Close"
                           << "";
    // Status 3 yields empty strings from all three functions.
    QTest::newRow("3 is unused") << 3 << MethodPing << ""
                                 << ""
                                 << ""
                                 << "";
}

void tst_MonitorStatus::statusNames() {
    QFETCH(int, status);
    QFETCH(int, method);
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(QString, wordWithChecking);
    QFETCH(QString, boxText);
    // Rows store plain ints, and this cast lets values with no named entry, such as 3, reach the
    // functions.
    const auto s = static_cast<MonitorStatus>(status);
    QCOMPARE(QString::fromLatin1(StatusName(s, method)), name);
    QCOMPARE(QString::fromLatin1(StatusWord(s, method, false)), word);
    QCOMPARE(QString::fromLatin1(StatusWord(s, method, true)), wordWithChecking);
    // ErrorStatusText may return null. Null becomes an empty QString, so a row's "" covers both
    // null and an empty string. Only statuses 4, 5 and 6 expect box text.
    const char* text = ErrorStatusText(s);
    QCOMPARE(text ? QString::fromLatin1(text) : QString(), boxText);
}

void tst_MonitorStatus::payload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("wParam");
    QTest::addColumn<int>("indexBack");

    // The status sits in the high 16 bits and the index in the low 16. For example, status 7 with
    // slot 59 (0x3B) packs to 0x0007003B.
    QTest::newRow("up slot 0") << 2 << 0 << 0x00020000u << 0;
    QTest::newRow("close slot 59") << 7 << 59 << 0x0007003Bu << 59;
    QTest::newRow("checking slot 1") << 6 << 1 << 0x00060001u << 1;
    QTest::newRow("destroyed marker") << 1 << 0xFFFF << 0x0001FFFFu << 0xFFFF;
    // 0x12345 loses its bit above 16 when packed, so BoxIndexOf returns 0x2345 rather than the
    // index passed in.
    QTest::newRow("only low 16 bits travel") << 4 << 0x12345 << 0x00042345u << 0x2345;
    // An index of -1 packs as 0xFFFF and reads back as 65535, so the unpacked index is never
    // negative.
    QTest::newRow("negative index keeps low bits") << 5 << -1 << 0x0005FFFFu << 0xFFFF;
}

void tst_MonitorStatus::payload() {
    QFETCH(int, status);
    QFETCH(int, index);
    QFETCH(uint, wParam);
    QFETCH(int, indexBack);
    const std::uint32_t packed = MakeBoxStatusWParam(static_cast<MonitorStatus>(status), index);
    QCOMPARE(packed, static_cast<std::uint32_t>(wParam));
    QCOMPARE(static_cast<int>(BoxStatusOf(packed)), status);
    QCOMPARE(BoxIndexOf(packed), indexBack);
}

void tst_MonitorStatus::windowMessagesAreDistinct() {
    // Each message of the main window has a number of its own in the program's range, so that a
    // report can never be taken for another message.
    const std::uint32_t messages[] = {WM_TRAYNOTIFY, WM_APPLY_PROPERTIES, WM_APPLY_BOX, WM_BOX_STATUS,
                                      WM_SHOW_MAIN};
    // The set records each number already seen, so a repeat fails on its second occurrence.
    QSet<std::uint32_t> seen;
    for (const std::uint32_t message : messages) {
        QVERIFY2(message > WM_USER, qPrintable(QString::number(message)));
        QVERIFY2(!seen.contains(message), qPrintable(QString("%1 twice").arg(message)));
        seen.insert(message);
    }
}

void tst_MonitorStatus::socketCodeTable_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");

    // The expected statuses follow the numbering tested above: 5 is IPERROR, 4 NETERROR, 7 Close
    // and 1 Down.
    QTest::newRow("host not found") << 11001 << 5;
    QTest::newRow("einval") << 10022 << 5;
    QTest::newRow("addr not avail") << 10049 << 5;
    QTest::newRow("net down") << 10050 << 4;
    QTest::newRow("refused") << 10061 << 7;
    // The row for this code expects Down, the same result as the fallback rows below.
    QTest::newRow("eintr is the time-out") << 10004 << 1;
    QTest::newRow("any other") << 10060 << 1;
    // Code 0 is not in the table and falls back to Down like any other unlisted code.
    QTest::newRow("zero is no listed error") << 0 << 1;
}

void tst_MonitorStatus::socketCodeTable() {
    QFETCH(int, code);
    QFETCH(int, status);
    QCOMPARE(static_cast<int>(StatusFromSocketError(code)), status);
}

// The macro builds main() without creating an application object. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(tst_MonitorStatus)
#include "tst_MonitorStatus.moc"
