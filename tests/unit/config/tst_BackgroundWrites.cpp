// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/BackgroundWrites.h"
#include "config/ConfigBackup.h"
#include "config/ConfigFile.h"
#include "config/IniDocument.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One key written the way a box save is: an edit of the file's text queued for the writer thread.
void QueueWriteInt(const QString& path, const QString& section, const QString& key, int value) {
    QueueFileEdit(path, [=](const QByteArray& text) {
        bool allStored = true;
        return CIniDocument::Rewrite(text, {{section, {{key, QString::number(value)}}}}, allStored);
    });
}

} // namespace

class tst_BackgroundWrites : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;

private slots:
    void cleanup() { FlushFileWrites(); }

    // Reads made before the writer is done already see the queued text; after a flush the disk
    // holds the newest text, the same bytes the writes made one by one would leave.
    void queuedWritesCoalesceToTheNewestText() {
        const QString path = Dir.filePath("coalesce.ini");
        CIniFile plain(Dir.filePath("plain.ini"));
        for (int i = 0; i < 200; ++i) {
            QueueWriteInt(path, "s", QStringLiteral("k%1").arg(i % 7), i);
            QVERIFY(plain.WriteInt("s", QStringLiteral("k%1").arg(i % 7), i));
            QCOMPARE(CIniFile(path).ReadInt("s", QStringLiteral("k%1").arg(i % 7)), i);
        }
        QVERIFY(CIniFile(path).Exists());
        FlushFileWrites();
        QCOMPARE(ReadBytes(path), ReadBytes(plain.Path));
        QCOMPARE(PendingFileText(path), std::nullopt);
    }

    // Box saves left to the writer (settings copied, text built there) leave the same bytes as the
    // same saves made one by one, however many coalesce: a strip that shrinks keeps the sections
    // above its new NumBox as the last save before wrote them, and a read in between sees the
    // newest save.
    void boxSavesBehindMatchTheWaitingOnes_data() {
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("one save") << QList<int>{3};
        QTest::newRow("grows") << QList<int>{1, 2, 3, 4};
        QTest::newRow("shrinks") << QList<int>{4, 4, 2, 3, 1};
    }
    void boxSavesBehindMatchTheWaitingOnes() {
        QFETCH(QList<int>, sizes);
        const QString name = QTest::currentDataTag();
        CIniFile waiting(Dir.filePath(name + "-waiting.ini"));
        CIniFile behind(Dir.filePath(name + "-behind.ini"));
        for (CIniFile* f : {&waiting, &behind})
            QVERIFY(f->WriteString(MainSection, "App", "Pylarix"));
        std::vector<CMonitorTable> tables(static_cast<size_t>(sizes.size()));
        for (qsizetype round = 0; round < sizes.size(); ++round) {
            CMonitorTable& table = tables[static_cast<size_t>(round)];
            table.NumBox = sizes[round];
            for (int i = 0; i < table.NumBox; ++i) {
                table.Slots[static_cast<size_t>(i)] = std::make_unique<CMonitorBox>(nullptr, i);
                table.Slots[static_cast<size_t>(i)]->Text = QStringLiteral("r%1 b%2").arg(round).arg(i);
                table.Slots[static_cast<size_t>(i)]->Port = static_cast<int>(round) * 100 + i;
            }
        }
        // All queued before any waiting write (which would first wait for the writer).
        for (const CMonitorTable& table : tables)
            QVERIFY(SaveBoxesBehind(behind, table));
        QCOMPARE(behind.ReadString("Box 0", "Text"), QStringLiteral("r%1 b0").arg(sizes.size() - 1));
        FlushFileWrites();
        for (const CMonitorTable& table : tables)
            QVERIFY(SaveBoxes(waiting, table));
        QCOMPARE(ReadBytes(behind.Path), ReadBytes(waiting.Path));
    }

    // Edits apply in order on top of the file's text; a file that cannot be read is left alone and
    // the failure reported.
    void editsApplyInOrder() {
        const QString path = Dir.filePath("edits.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("a");
        }
        for (const char* tail : {"b", "c"})
            QueueFileEdit(path, [tail](const QByteArray& text) { return text + tail; });
        QueueFileEdit(path, [](const QByteArray&) { return std::optional<QByteArray>(); });
        // A read waits for the edits to be built: the text being written, or the file once written.
        QCOMPARE(PendingFileText(path).value_or(ReadBytes(path)), QByteArray("abc"));
        FlushFileWrites();
        QCOMPARE(ReadBytes(path), QByteArray("abc"));

        // A folder where the file should be reads as no file at all (root reads anything else).
        const QString unreadable = Dir.filePath("folder.txt");
        QVERIFY(QDir().mkdir(unreadable));
        QObject context;
        QStringList reports;
        SetFileWriteFailureHandler(&context,
                                   [&](const QString& failed, const QString&) { reports << failed; });
        QueueFileEdit(unreadable, [](const QByteArray& text) { return text + "new"; });
        FlushFileWrites();
        QTRY_COMPARE(reports, QStringList{unreadable});
        SetFileWriteFailureHandler(nullptr, {});
        QVERIFY(QFileInfo(unreadable).isDir());
    }

    // A write that waits for its replace never lands before one queued earlier for the file.
    void waitingWriteComesAfterQueuedOnes_data() {
        QTest::addColumn<int>("queued");
        QTest::newRow("one queued") << 1;
        QTest::newRow("many queued") << 50;
    }
    void waitingWriteComesAfterQueuedOnes() {
        QFETCH(int, queued);
        const QString path = Dir.filePath(QStringLiteral("order%1.ini").arg(queued));
        for (int i = 1; i <= queued; ++i)
            QueueWriteInt(path, "s", "queued", i);
        CIniFile waiting(path);
        QVERIFY(waiting.WriteInt("s", "waited", 1));
        QCOMPARE(ReadBytes(path), QByteArray("[s]\nqueued=") + QByteArray::number(queued) + "\nwaited=1\n");
    }

    // The writer's failure reaches the handler on the handler's thread with the system's text;
    // the file keeps its old text and reads come from it again.
    void failedReplaceIsReported() {
        const QString path = Dir.filePath("readonly.ini");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[s]\nk=1\n");
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QObject context;
        QStringList reports;
        SetFileWriteFailureHandler(&context, [&](const QString& failed, const QString& error) {
            QCOMPARE(QThread::currentThread(), context.thread());
            reports << failed << error;
        });
        QueueWriteInt(path, "s", "k", 2);
        FlushFileWrites();
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(reports[0], path);
        QCOMPARE(reports[1], QStringLiteral("Permission denied"));
        QCOMPARE(ReadBytes(path), QByteArray("[s]\nk=1\n"));
        QCOMPARE(CIniFile(path).ReadInt("s", "k"), 1);
        SetFileWriteFailureHandler(nullptr, {});
    }

    // The commands that take the file from disk first wait for the queued save.
    void commandsWaitForTheQueuedSave_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("backup") << "backup";
        QTest::newRow("restore") << "restore";
        QTest::newRow("reset") << "reset";
    }
    void commandsWaitForTheQueuedSave() {
        QFETCH(QString, command);
        const QString path = Dir.filePath(command + ".ini");
        CIniFile config(path);
        QVERIFY(config.WriteString(MainSection, ConfigMarkerKey, ConfigMarkerValue));
        const QString other = Dir.filePath(command + "-other.ini");
        CIniFile otherFile(other);
        QVERIFY(otherFile.WriteString(MainSection, ConfigMarkerKey, ConfigMarkerValue));
        QVERIFY(otherFile.WriteInt(MainSection, "NumBox", 7));
        CMonitorTable table;
        table.NumBox = 0;
        for (int i = 0; i < 20; ++i)
            QVERIFY(SaveBoxesBehind(config, table));
        if (command == QLatin1String("backup")) {
            QVERIFY(BackupConfig(config, other).Message.isEmpty());
            QCOMPARE(ReadBytes(other), ReadBytes(path));
            QCOMPARE(CIniFile(other).ReadInt(MainSection, "NumBox"), 0);
        } else if (command == QLatin1String("restore")) {
            QVERIFY(RestoreConfig(other, path).Reload);
            FlushFileWrites();
            QCOMPARE(ReadBytes(path), ReadBytes(other));
        } else {
            QVERIFY(ResetConfig(path).Reload);
            FlushFileWrites();
            QVERIFY(!QFile::exists(path));
        }
    }
};

QTEST_GUILESS_MAIN(tst_BackgroundWrites)
#include "tst_BackgroundWrites.moc"
