// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigBackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestFiles.h"

#include <sys/stat.h>

namespace {

// A valid live configuration carrying the App=Pylarix marker in [main]. Tests compare the live
// file against these bytes to show a failed command left it untouched.
const QByteArray Live = "[main]\nApp=Pylarix\nNumBox=2\nPosX=10\n[Box 0]\nText=a\n[Box 1]\nText=b\n";

// A valid configuration of exactly `size` bytes: the marker, then one long key.
QByteArray ValidOfSize(qsizetype size) {
    // The 23-byte header is followed by padding and a final newline. For 4 MiB (4194304 bytes)
    // that is 4194304 - 23 - 1 = 4194280 'x' bytes, so the total is exactly size.
    QByteArray bytes = "[main]\nApp=Pylarix\nPad=";
    bytes += QByteArray(size - bytes.size() - 1, 'x');
    bytes += '\n';
    return bytes;
}

// 1024 * 1024 bytes; 4 MiB is 4194304 bytes.
constexpr qsizetype MiB = 1024 * 1024;

} // namespace

// Tests the backup, restore and reset commands and the copy helper they share, each against a live
// file of its own in one temporary folder.
class tst_ConfigBackup : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Named after the running test function, so tests in the shared folder never touch each
    // other's live file.
    QString ConfigPath;

private slots:
    void init() {
        QVERIFY(Dir.isValid());
        ConfigPath = Dir.filePath(QStringLiteral("%1-PylarixA.ini").arg(QTest::currentTestFunction()));
    }

    // The backup overwrites an existing target completely, asks for no reload and leaves the live
    // file as it was.
    void backupCopiesTheLiveFile() {
        WriteBytes(ConfigPath, Live);
        CIniFile config(ConfigPath);
        const QString target = Dir.filePath("backup.ini");
        WriteBytes(target, "old backup");
        const CConfigCommandOutcome out = BackupConfig(config, target);
        QCOMPARE(out.Message, QString());
        QVERIFY(!out.Reload);
        QCOMPARE(ReadBytes(target), Live);
        QCOMPARE(ReadBytes(ConfigPath), Live);
    }

    // Before copying, the backup puts the marker into the live file itself. A missing App key is
    // appended to [main], and a value in another case is rewritten as "Pylarix". Both files end up
    // with the same bytes.
    void backupWritesTheMarkerFirst_data() {
        QTest::addColumn<QByteArray>("live");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("removed by hand")
            << QByteArray("[main]\nNumBox=1\n") << QByteArray("[main]\nNumBox=1\nApp=Pylarix\n");
        QTest::newRow("other case") << QByteArray("[main]\nApp=PYLARIX\n")
                                    << QByteArray("[main]\nApp=Pylarix\n");
    }
    void backupWritesTheMarkerFirst() {
        QFETCH(QByteArray, live);
        QFETCH(QByteArray, expected);
        WriteBytes(ConfigPath, live);
        CIniFile config(ConfigPath);
        const QString target = Dir.filePath("marked.ini");
        QCOMPARE(BackupConfig(config, target).Message, QString());
        QCOMPARE(ReadBytes(ConfigPath), expected);
        QCOMPARE(ReadBytes(target), expected);
        // The backup is restorable.
        const QString other = Dir.filePath("restored-live.ini");
        WriteBytes(other, "[main]\nApp=Pylarix\n");
        const CConfigCommandOutcome restore = RestoreConfig(target, other);
        QVERIFY(restore.Reload);
        QCOMPARE(ReadBytes(other), expected);
    }

    // On failure the message is the system's error text for the target, and the live file keeps
    // its bytes.
    void backupFailureGivesTheSystemText_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "nowhere/backup.ini"
                                        << "No such file or directory";
        QTest::newRow("a folder") << "."
                                  << "Is a directory";
    }
    void backupFailureGivesTheSystemText() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        WriteBytes(ConfigPath, Live);
        CIniFile config(ConfigPath);
        const CConfigCommandOutcome out = BackupConfig(config, Dir.filePath(target));
        QCOMPARE(out.Message, message);
        QVERIFY(!out.Reload);
        QCOMPARE(ReadBytes(ConfigPath), Live);
    }

    // With no live file there is nothing to copy: the system's text is returned and no target is
    // created.
    void backupOfAMissingLiveFile() {
        CIniFile config(Dir.filePath("gone/PylarixA.ini"));
        const QString target = Dir.filePath("never.ini");
        const CConfigCommandOutcome out = BackupConfig(config, target);
        QCOMPARE(out.Message, QStringLiteral("No such file or directory"));
        QVERIFY(!QFile::exists(target));
    }

    // Rows show what makes a source valid. The App key in [main] must hold exactly "Pylarix"; the
    // section and key names may differ in case, but the value may not.
    void restore_data() {
        QTest::addColumn<QByteArray>("source"); // "<missing>": no file at the path
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("valid") << QByteArray("[main]\nApp=Pylarix\nNumBox=5\n") << "" << true << true;
        QTest::newRow("marker in another section only")
            << QByteArray("[other]\nApp=Pylarix\n") << "Restored config file is not valid." << false << false;
        QTest::newRow("marker in other case")
            << QByteArray("[main]\nApp=pylarix\n") << "Restored config file is not valid." << false << false;
        QTest::newRow("no marker") << QByteArray("[main]\nNumBox=5\n") << "Restored config file is not valid."
                                   << false << false;
        // The explicit length keeps the zero bytes at the end, which a plain C string would cut
        // off.
        QTest::newRow("not an INI file") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                                         << "Restored config file is not valid." << false << false;
        QTest::newRow("empty file") << QByteArray() << "Restored config file is not valid." << false << false;
        // A missing source gives neither a message nor a reload.
        QTest::newRow("missing file ends silently") << QByteArray("<missing>") << "" << false << false;
        QTest::newRow("section and key names in other case")
            << QByteArray("[MAIN]\napp=Pylarix\n") << "" << true << true;
        // A bound far above any real configuration keeps a huge file out of memory.
        QTest::newRow("4 MiB") << ValidOfSize(4 * MiB) << "" << true << true;
        QTest::newRow("one byte over 4 MiB")
            << ValidOfSize(4 * MiB + 1) << "Restored config file is not valid." << false << false;
    }
    void restore() {
        QFETCH(QByteArray, source);
        QFETCH(QString, message);
        QFETCH(bool, reload);
        QFETCH(bool, replaced);
        WriteBytes(ConfigPath, Live);
        const QString sourcePath = Dir.filePath("chosen.ini");
        // Removed first because the folder is shared across rows: a file left by an earlier row
        // would otherwise be found in the "<missing>" row.
        QFile::remove(sourcePath);
        if (source != "<missing>")
            WriteBytes(sourcePath, source);
        const CConfigCommandOutcome out = RestoreConfig(sourcePath, ConfigPath);
        QCOMPARE(out.Message, message);
        QCOMPARE(out.Reload, reload);
        // A replaced live file holds exactly the source's bytes; otherwise it keeps Live.
        QCOMPARE(ReadBytes(ConfigPath), replaced ? source : Live);
    }

    // The size is known before anything is read: a sparse file far beyond the bound, marker
    // first, is refused at once.
    void restoreOfAHugeFile() {
        WriteBytes(ConfigPath, Live);
        const QString source = Dir.filePath("huge.ini");
        WriteBytes(source, "[main]\nApp=Pylarix\n");
        QFile huge(source);
        // resize extends the file with zeros, so the 256 MiB take no real disk writes. The file is
        // removed at the end so the folder does not keep it.
        QVERIFY(huge.resize(qint64{256} * MiB));
        const CConfigCommandOutcome out = RestoreConfig(source, ConfigPath);
        QCOMPARE(out.Message, QStringLiteral("Restored config file is not valid."));
        QVERIFY(!out.Reload);
        QCOMPARE(ReadBytes(ConfigPath), Live);
        QVERIFY(QFile::remove(source));
    }

    // A folder as source is refused as not valid, with no system text, and the live file is kept.
    void restoreOfAFolder() {
        WriteBytes(ConfigPath, Live);
        const CConfigCommandOutcome out = RestoreConfig(Dir.path(), ConfigPath);
        QCOMPARE(out.Message, QStringLiteral("Restored config file is not valid."));
        QVERIFY(!out.Reload);
        QCOMPARE(ReadBytes(ConfigPath), Live);
    }

    // No one writes to the pipe, so a blocking open for reading would wait forever. Both commands
    // must return an answer instead.
    void backupAndRestoreNeverWaitOnAFifo() {
        const QString fifo = Dir.filePath("pipe.ini");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
        WriteBytes(ConfigPath, Live);
        const CConfigCommandOutcome restore = RestoreConfig(fifo, ConfigPath);
        QCOMPARE(restore.Message, QStringLiteral("Restored config file is not valid."));
        QCOMPARE(ReadBytes(ConfigPath), Live);
        CIniFile pipeAsLive(fifo);
        const CConfigCommandOutcome backup = BackupConfig(pipeAsLive, Dir.filePath("from-pipe.ini"));
        // As the live file, the pipe gives the system text "Invalid argument", and no backup is
        // created.
        QCOMPARE(backup.Message, QStringLiteral("Invalid argument"));
        QVERIFY(!QFile::exists(Dir.filePath("from-pipe.ini")));
        // A folder as live file gives "Is a directory" for a backup.
        CIniFile folderAsLive(Dir.path());
        QCOMPARE(BackupConfig(folderAsLive, Dir.filePath("from-folder.ini")).Message,
                 QStringLiteral("Is a directory"));
    }

    // The source is valid but the target's folder is missing. The copy fails with the system text,
    // yet Reload is still true.
    void restoreCopyFailureStillReloads() {
        const QString source = Dir.filePath("valid.ini");
        WriteBytes(source, "[main]\nApp=Pylarix\n");
        const CConfigCommandOutcome out = RestoreConfig(source, Dir.filePath("missing/PylarixA.ini"));
        QCOMPARE(out.Message, QStringLiteral("No such file or directory"));
        QVERIFY(out.Reload);
    }

    // The live file is made read-only (0444), so the copy fails with "Permission denied". Reload
    // is still requested and the old bytes stay.
    void restoreOverAReadOnlyLiveFile() {
        WriteBytes(ConfigPath, Live);
        QVERIFY(::chmod(QFile::encodeName(ConfigPath).constData(), 0444) == 0);
        const QString source = Dir.filePath("valid2.ini");
        WriteBytes(source, "[main]\nApp=Pylarix\nNumBox=9\n");
        const CConfigCommandOutcome out = RestoreConfig(source, ConfigPath);
        QCOMPARE(out.Message, QStringLiteral("Permission denied"));
        QVERIFY(out.Reload);
        QCOMPARE(ReadBytes(ConfigPath), Live);
    }

    // Reset deletes only the live file; Main.ini in the same folder survives.
    void resetDeletesTheLiveFile() {
        WriteBytes(ConfigPath, Live);
        const QString mainIni = Dir.filePath("Main.ini");
        WriteBytes(mainIni, "[main]\nHideTaskBarButton=1\n");
        const CConfigCommandOutcome out = ResetConfig(ConfigPath);
        QCOMPARE(out.Message, QString());
        QVERIFY(out.Reload);
        QVERIFY(!QFile::exists(ConfigPath));
        QVERIFY(QFile::exists(mainIni));
    }

    // Resetting when the file is already gone counts as success and still asks for a reload.
    void resetOfAFileAlreadyGone() {
        const CConfigCommandOutcome out = ResetConfig(ConfigPath);
        QCOMPARE(out.Message, QString());
        QVERIFY(out.Reload);
    }

    // A folder with a file inside cannot be removed as a file. The message names Pylarix.ini, no
    // reload is asked for, and the contents survive.
    void resetThatCannotDelete() {
        // A folder in the file's place cannot be deleted as a file.
        QVERIFY(QDir().mkpath(ConfigPath));
        WriteBytes(ConfigPath + "/inside", "x");
        const CConfigCommandOutcome out = ResetConfig(ConfigPath);
        QCOMPARE(out.Message, QStringLiteral("Can't delete Pylarix.ini file."));
        QVERIFY(!out.Reload);
        QVERIFY(QFile::exists(ConfigPath + "/inside"));
    }

    // The target keeps its 0600 mode after replacement. On success the error string is left as it
    // was; on a missing source it gets the system text and the target is unchanged. Copying a file
    // onto itself keeps its bytes.
    void copyReplacesAtomicallyAndKeepsTheMode() {
        const QString source = Dir.filePath("src.ini");
        const QString target = Dir.filePath("dst.ini");
        WriteBytes(source, QByteArray(100000, 'x'));
        WriteBytes(target, "old");
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);
        QString error = "unchanged";
        QVERIFY(CopyFileReplacing(source, target, &error));
        QCOMPARE(error, QStringLiteral("unchanged"));
        QCOMPARE(ReadBytes(target), QByteArray(100000, 'x'));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits from st_mode.
        QCOMPARE(st.st_mode & 07777, 0600u);
        QVERIFY(!CopyFileReplacing(Dir.filePath("nope.ini"), target, &error));
        QCOMPARE(error, QStringLiteral("No such file or directory"));
        QCOMPARE(ReadBytes(target), QByteArray(100000, 'x'));
        QVERIFY(CopyFileReplacing(target, target, &error));
        QCOMPARE(ReadBytes(target), QByteArray(100000, 'x'));
    }
};

// GUI-less main: only files are involved.
QTEST_GUILESS_MAIN(tst_ConfigBackup)
#include "tst_ConfigBackup.moc"
