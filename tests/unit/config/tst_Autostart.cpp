// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Prefixes the three header lines shared by the hand-written entries, so each row gives only the
// lines after Name.
QByteArray Entry(const QByteArray& body) {
    return "[Desktop Entry]\nType=Application\nName=Pylarix\n" + body;
}

} // namespace

// Tests the login-autostart desktop entry: its path, the text written for a program path with
// every kind of awkward character, how an existing entry is recognised as starting that program,
// and the file lifecycle on disk.
class tst_Autostart : public QObject {
    Q_OBJECT
private slots:
    // The entry lives at <config home>/autostart/Pylarix.desktop.
    void entryPath() {
        QCOMPARE(AutostartEntryPathIn("/home/u/.config"),
                 QString("/home/u/.config/autostart/Pylarix.desktop"));
    }

    // Each row pairs a program path with the exact Exec line expected. In the C++ literals every
    // backslash in the file is written as two.
    void entryTextStartsItsProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("execLine");
        QTest::newRow("plain") << "/usr/bin/pylarix" << QByteArray("Exec=/usr/bin/pylarix");
        // A blank makes the whole path quoted; without one the path is written bare.
        QTest::newRow("blank") << "/opt/my apps/pylarix" << QByteArray("Exec=\"/opt/my apps/pylarix\"");
        // Inside quotes, '"' and '$' get a backslash, and the entry format then doubles that
        // backslash. For /opt/a"b$c/p the file therefore holds Exec="/opt/a\\"b\\$c/p".
        QTest::newRow("quote and dollar") << "/opt/a\"b$c/p" << QByteArray("Exec=\"/opt/a\\\\\"b\\\\$c/p\"");
        // One backslash is doubled by the argument quoting and doubled again by the entry format:
        // the file holds four backslashes for the one in the path.
        QTest::newRow("backslash") << "/opt/a\\b/p" << QByteArray("Exec=\"/opt/a\\\\\\\\b/p\"");
        // '%' is doubled to "%%" so it is not read as a field code. It does not by itself make the
        // path quoted.
        QTest::newRow("percent") << "/opt/100%/p" << QByteArray("Exec=/opt/100%%/p");
        QTest::newRow("percent with a blank")
            << "/opt/my 50%/pylarix" << QByteArray("Exec=\"/opt/my 50%%/pylarix\"");
        // A newline is stored as the two characters backslash-n, and the path is quoted. A raw
        // newline would break the line count checked below.
        QTest::newRow("newline") << "/opt/a\nb/p" << QByteArray("Exec=\"/opt/a\\nb/p\"");
        QTest::newRow("tab") << "/opt/a\tb/p" << QByteArray("Exec=\"/opt/a\\tb/p\"");
        // A carriage return is stored as backslash-r but, unlike newline and tab, does not make
        // the path quoted.
        QTest::newRow("carriage return") << "/opt/a\rb/p" << QByteArray("Exec=/opt/a\\rb/p");
        QTest::newRow("all of them") << "/opt/x \\%\n\t\r$\"/p"
                                     << QByteArray("Exec=\"/opt/x \\\\\\\\%%\\n\\t\\r\\\\$\\\\\"/p\"");
        // Non-ASCII characters are written as UTF-8, unchanged and unquoted.
        QTest::newRow("non-ASCII") << QString::fromUtf8("/opt/Prüfung/pylarix")
                                   << QString::fromUtf8("Exec=/opt/Prüfung/pylarix").toUtf8();
    }
    // Besides the exact Exec line, checks that the written text is recognised as starting its own
    // program, and not a path one character longer.
    void entryTextStartsItsProgram() {
        QFETCH(QString, program);
        QFETCH(QByteArray, execLine);
        const QByteArray text = AutostartEntryText(program);
        const QList<QByteArray> lines = text.split('\n');
        // Splitting on '\n' gives one more part than there are lines, the last one empty. Any
        // newline leaking from the path would raise the count above six.
        QCOMPARE(lines.size(), 6); // five lines and the last line's end
        QCOMPARE(lines.value(0), QByteArray("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Name=Pylarix"));
        // On failure the whole entry text is printed, so the actual Exec line is visible.
        QVERIFY2(lines.contains(execLine), text.constData());
        QVERIFY(AutostartEntryStarts(text, program));
        QVERIFY(!AutostartEntryStarts(text, program + "x"));
    }

    // The desktop's own checker accepts every entry written, whatever the path holds.
    void entryPassesTheDesktopChecker_data() { entryTextStartsItsProgram_data(); }
    // Each path from the rows above is written to disk and checked by desktop-file-validate. It is
    // then read back through ReadStartAtLogin to close the round trip.
    void entryPassesTheDesktopChecker() {
        QFETCH(QString, program);
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        // The test command installs it; a missing checker must not pass as a valid entry.
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is not installed (package desktop-file-utils)");
        QTemporaryDir dir;
        const QString entry = AutostartEntryPathIn(dir.path());
        QVERIFY(WriteStartAtLogin(entry, true, program));
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validator, {entry});
        // The one-minute bound turns a hung validator into a failure instead of a stalled run.
        QVERIFY(check.waitForFinished(60000));
        const QByteArray output = check.readAll();
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0, output.constData());
        // Besides a normal zero exit, the merged output must not mention "error".
        QVERIFY2(!output.contains("error"), output.constData());
        QCOMPARE(ReadStartAtLogin(entry, program), std::optional<bool>(true));
    }

    // A path no entry can hold (a control character the format has no escape for) is refused:
    // nothing is written, and the box reads clear at the next opening.
    void unwritablePathRefused_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("bell") << QString("/opt/a\ab/p");
        QTest::newRow("escape") << QString("/opt/a\x1b[0m/p");
        QTest::newRow("delete") << QString("/opt/a\x7f/p");
    }
    // An empty text marks a path that cannot be written. WriteStartAtLogin then fails without
    // creating the file, and the missing entry reads as off (false) rather than unknown.
    void unwritablePathRefused() {
        QFETCH(QString, program);
        QVERIFY(AutostartEntryText(program).isEmpty());
        QTemporaryDir dir;
        const QString entry = AutostartEntryPathIn(dir.path());
        QVERIFY(!WriteStartAtLogin(entry, true, program));
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(ReadStartAtLogin(entry, program), std::optional<bool>(false));
    }

    // Rows for AutostartEntryStarts against the program /opt/Pylarix/pylarix; starts is whether
    // the entry counts as launching it.
    void entryRecognised_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("starts");
        QTest::newRow("same path") << Entry("Exec=/opt/Pylarix/pylarix\n") << true;
        // The path is compared without regard to case.
        QTest::newRow("other case") << Entry("Exec=/OPT/pylarix/PYLARIX\n") << true;
        QTest::newRow("CRLF lines") << QByteArray("[Desktop Entry]\r\nExec=/opt/Pylarix/pylarix\r\n") << true;
        QTest::newRow("quoted") << Entry("Exec=\"/opt/Pylarix/pylarix\"\n") << true;
        // A trailing escaped blank adds no argument, so the command is still just the program.
        QTest::newRow("trailing blank as \\s") << Entry("Exec=/opt/Pylarix/pylarix\\s\n") << true;
        QTest::newRow("program moved") << Entry("Exec=/usr/local/bin/pylarix\n") << false;
        // Only the bare program counts: an extra argument makes it a different command.
        QTest::newRow("with an argument") << Entry("Exec=/opt/Pylarix/pylarix --x\n") << false;
        // Hidden=true switches the entry off; Hidden=false reads the same as no Hidden key.
        QTest::newRow("hidden entry") << Entry("Exec=/opt/Pylarix/pylarix\nHidden=true\n") << false;
        QTest::newRow("shown entry") << Entry("Exec=/opt/Pylarix/pylarix\nHidden=false\n") << true;
        // Only an Exec key inside [Desktop Entry] counts; the same line in an action group does
        // not.
        QTest::newRow("Exec of another group") << QByteArray("[Desktop Entry]\nName=P\n[Desktop Action x]\n"
                                                             "Exec=/opt/Pylarix/pylarix\n")
                                               << false;
        // A single '%' starts a field code, so the command is not the plain path.
        QTest::newRow("field code") << Entry("Exec=/opt/Pylarix/pylarix%f\n") << false;
        QTest::newRow("no Exec") << Entry("") << false;
        // A quote left open makes the Exec line unreadable, and it never matches.
        QTest::newRow("broken quotes") << Entry("Exec=\"/opt/Pylarix/pylarix\n") << false;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void entryRecognised() {
        QFETCH(QByteArray, text);
        // QTEST compares the result with the row's "starts" column.
        QTEST(AutostartEntryStarts(text, "/opt/Pylarix/pylarix"), "starts");
    }

    // Hand-written entries: the quoting is undone before the doubled percent signs.
    void quotedPercentRecognised_data() {
        // Each row gives an Exec value as written by hand and the program path it should or should
        // not match.
        QTest::addColumn<QByteArray>("exec");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("starts");
        QTest::newRow("quoted, blank")
            << QByteArray("\"/opt/my 50%%/pylarix\"") << "/opt/my 50%/pylarix" << true;
        QTest::newRow("quoted, no blank")
            << QByteArray("\"/opt/50%%/pylarix\"") << "/opt/50%/pylarix" << true;
        QTest::newRow("quoted, two doubled") << QByteArray("\"/opt/%%%%/p\"") << "/opt/%%/p" << true;
        // Quotes may cover only part of the argument. They are removed first, then "%%" becomes
        // '%', giving /opt/my 50%/pylarix.
        QTest::newRow("half quoted") << QByteArray("/opt/\"my 50\"%%/pylarix") << "/opt/my 50%/pylarix"
                                     << true;
        // Quoting does not protect a single '%': it is still a field code, so there is no match.
        QTest::newRow("single percent is a field code")
            << QByteArray("\"/opt/my 50%/pylarix\"") << "/opt/my 50%/pylarix" << false;
        // A lone '%' at the end has nothing after it, and the entry does not match.
        QTest::newRow("percent at the end") << QByteArray("/opt/p%") << "/opt/p%" << false;
    }
    void quotedPercentRecognised() {
        QFETCH(QByteArray, exec);
        QFETCH(QString, program);
        QTEST(AutostartEntryStarts(Entry("Exec=" + exec + "\n"), program), "starts");
    }

    // Walks one entry through its lifecycle: absent, written, rewritten for a moved program,
    // removed, and removed again.
    void readWriteRemove() {
        QTemporaryDir dir;
        // The config folder under dir does not exist yet either; the write must create the whole
        // path.
        const QString entry = AutostartEntryPathIn(dir.filePath("config"));
        const QString program = "/opt/Pylarix/pylarix";
        // A missing entry reads as off (false), not as unknown.
        QCOMPARE(ReadStartAtLogin(entry, program), std::optional<bool>(false));
        // The autostart folder does not exist yet.
        QVERIFY(WriteStartAtLogin(entry, true, program));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds exactly the bytes AutostartEntryText builds.
        QCOMPARE(file.readAll(), AutostartEntryText(program));
        file.close();
        QCOMPARE(ReadStartAtLogin(entry, program), std::optional<bool>(true));
        QCOMPARE(ReadStartAtLogin(entry, "/elsewhere/pylarix"), std::optional<bool>(false));
        // Written again for the moved program: the entry now names the new path only.
        QVERIFY(WriteStartAtLogin(entry, true, "/elsewhere/pylarix"));
        QCOMPARE(ReadStartAtLogin(entry, program), std::optional<bool>(false));
        QCOMPARE(ReadStartAtLogin(entry, "/elsewhere/pylarix"), std::optional<bool>(true));
        // Switching off deletes the entry file rather than marking it hidden.
        QVERIFY(WriteStartAtLogin(entry, false, program));
        QVERIFY(!QFile::exists(entry));
        // Removing an entry that is already gone still reports success.
        QVERIFY(WriteStartAtLogin(entry, false, program)); // nothing to remove
        QVERIFY(QDir(dir.filePath("config/autostart")).isEmpty());
    }

    // nullopt means the state cannot be told. An empty path gives it for reads and failure for
    // writes.
    void unknownOrUnwritable() {
        QTemporaryDir dir;
        QCOMPARE(ReadStartAtLogin(QString(), "/p"), std::optional<bool>());
        QVERIFY(!WriteStartAtLogin(QString(), true, "/p"));
        // A folder where the entry should be cannot be read: the caller keeps what it had.
        const QString folderEntry = AutostartEntryPathIn(dir.filePath("a"));
        // mkpath makes a folder at the entry's own path.
        QVERIFY(QDir().mkpath(folderEntry));
        QCOMPARE(ReadStartAtLogin(folderEntry, "/p"), std::optional<bool>());
        QVERIFY(!WriteStartAtLogin(folderEntry, true, "/p"));
        // A file where the autostart folder should be: nothing can be written, quietly.
        QFile blocker(dir.filePath("b/autostart"));
        QVERIFY(QDir().mkpath(dir.filePath("b")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Here the entry's folder is a plain file, so the write fails.
        QVERIFY(!WriteStartAtLogin(AutostartEntryPathIn(dir.filePath("b")), true, "/p"));
        // Unlike a folder at the entry path, a missing entry under a blocked folder reads as off,
        // not unknown.
        QCOMPARE(ReadStartAtLogin(AutostartEntryPathIn(dir.filePath("b")), "/p"), std::optional<bool>(false));
    }
};

// GUI-less main: entries are built and checked without a display.
QTEST_GUILESS_MAIN(tst_Autostart)
#include "tst_Autostart.moc"
