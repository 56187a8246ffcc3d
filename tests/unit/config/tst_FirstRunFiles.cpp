// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FirstRunFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestFiles.h"

// The shipped files of the fixture, relative to the program folder and to the data folder alike.
static const QStringList ShippedFiles = {"Pictures/Desktop.ico", "Pictures/Desktop_bw.ico",
                                         "Skins/Default.ini"};

// Each shipped file gets bytes made from its own relative path, so a later read tells which
// shipped file, if any, ended up at a given place.
static QByteArray ShippedBytes(const QString& relative) {
    return "shipped " + relative.toUtf8();
}

// Root lives as long as the test object, so all test functions and rows share one temporary
// directory; init carves a fresh subfolder out of it for each run.
class tst_FirstRunFiles : public QObject {
    Q_OBJECT

    QTemporaryDir Root;
    // Rebuilt by init before each test function and each data row, so no test sees another's
    // paths.
    CDataPaths Paths;

    // DataFolder carries no trailing slash, hence the added "/".
    QString UserFile(const QString& relative) const { return Paths.DataFolder + "/" + relative; }

private slots:
    void init() {
        // The static counter grows across calls, giving bases "1", "2", ... so every test function
        // and data row starts with empty user folders.
        static int counter = 0;
        const QString base = Root.filePath(QString::number(++counter));
        // The program folder sits inside the same numbered base, so a test may change or delete
        // its shipped files without affecting later tests.
        Paths = MakeDataPaths(base + "/Pylarix", base + "/share/pylarix");
        for (const QString& relative : ShippedFiles) {
            const QString path = Paths.ProgramFolder + "/" + relative;
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            // Only the program folder is filled; the user's data folder is left for each test to
            // create with CreateDataFolders.
            WriteBytes(path, ShippedBytes(relative));
        }
        // The base itself must exist even in tests that never create the data folder.
        QVERIFY(QDir().mkpath(base));
    }

    // The user's folders before the start (relative path and bytes), the files the start adds,
    // and then every shipped name in the user's folders holds either the user's bytes or the
    // shipped ones.
    void copiesOnlyMissingNames_data() {
        QTest::addColumn<QStringList>("userFiles");
        QTest::addColumn<QStringList>("expectCopied");
        // With no user files, every shipped file is copied.
        QTest::newRow("fresh folders") << QStringList() << ShippedFiles;
        QTest::newRow("changed Default.ini kept")
            << QStringList{"Skins/Default.ini"}
            << QStringList{"Pictures/Desktop.ico", "Pictures/Desktop_bw.ico"};
        QTest::newRow("removed picture comes back")
            << QStringList{"Pictures/Desktop.ico", "Skins/Default.ini"}
            << QStringList{"Pictures/Desktop_bw.ico"};
        QTest::newRow("everything there") << ShippedFiles << QStringList();
        // Files whose names are not shipped do not block any copy, so all shipped names are still
        // copied beside them.
        QTest::newRow("other files of the user")
            << QStringList{"Pictures/Server.ico", "Skins/Blue.ini"} << ShippedFiles;
    }

    void copiesOnlyMissingNames() {
        QFETCH(QStringList, userFiles);
        QFETCH(QStringList, expectCopied);
        // The folders must exist before user files are written into them and before the copy runs.
        CreateDataFolders(Paths);
        for (const QString& relative : userFiles)
            WriteBytes(UserFile(relative), "user's own");

        QStringList expectPaths;
        for (const QString& relative : expectCopied)
            expectPaths << UserFile(relative);
        // CopyFirstRunFiles returns the full destination paths of what it copied, in the order of
        // ShippedFiles; QCOMPARE on the lists is order-sensitive.
        QCOMPARE(CopyFirstRunFiles(Paths), expectPaths);

        for (const QString& relative : ShippedFiles) {
            // A shipped name the user already had keeps the user's bytes whatever they are; every
            // other shipped name now holds the shipped bytes.
            const QByteArray expected = userFiles.contains(relative) ? "user's own" : ShippedBytes(relative);
            QCOMPARE(ReadBytes(UserFile(relative)), expected);
        }
        for (const QString& relative : userFiles)
            QCOMPARE(ReadBytes(UserFile(relative)), QByteArray("user's own"));
        // The next start finds every name and copies nothing.
        QCOMPARE(CopyFirstRunFiles(Paths), QStringList());
    }

    // Copies land only in the Pictures and Skins subfolders; the data folder's own level must stay
    // free of files.
    void dataFolderHoldsOnlyTheCopies() {
        CreateDataFolders(Paths);
        CopyFirstRunFiles(Paths);
        QCOMPARE(QDir(Paths.PicturesFolder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Desktop.ico", "Desktop_bw.ico"}));
        QCOMPARE(QDir(Paths.SkinsFolder).entryList(QDir::Files, QDir::Name), QStringList{"Default.ini"});
        QCOMPARE(QDir(Paths.DataFolder).entryList(QDir::Files), QStringList());
    }

    // A symbolic link whose target does not exist still counts as the user's file: it is neither
    // replaced nor followed, so the target is not created and only the other two names are copied.
    void danglingLinkIsTheUsers() {
        CreateDataFolders(Paths);
        QVERIFY(QFile::link(Root.filePath("nowhere.ico"), UserFile("Pictures/Desktop.ico")));
        QCOMPARE(CopyFirstRunFiles(Paths),
                 (QStringList{UserFile("Pictures/Desktop_bw.ico"), UserFile("Skins/Default.ini")}));
        QVERIFY(QFileInfo(UserFile("Pictures/Desktop.ico")).isSymLink());
        QVERIFY(!QFileInfo::exists(Root.filePath("nowhere.ico")));
    }

    // When Pictures is a file instead of a folder, both picture copies are skipped without making
    // the call fail, the skin is still copied, and the file keeps its bytes.
    void fileInPlaceOfAFolderIsLeftAlone() {
        QVERIFY(QDir().mkpath(Paths.DataFolder));
        WriteBytes(Paths.DataFolder + "/Pictures", "not a folder");
        CreateDataFolders(Paths);
        QCOMPARE(CopyFirstRunFiles(Paths), QStringList{UserFile("Skins/Default.ini")});
        QCOMPARE(ReadBytes(Paths.DataFolder + "/Pictures"), QByteArray("not a folder"));
    }

    // With the whole program folder gone there are no sources; the call copies nothing and returns
    // an empty list instead of failing.
    void nothingShippedCopiesNothing() {
        CreateDataFolders(Paths);
        QVERIFY(QDir(Paths.ProgramFolder).removeRecursively());
        QCOMPARE(CopyFirstRunFiles(Paths), QStringList());
        QCOMPARE(QDir(Paths.SkinsFolder).entryList(QDir::Files), QStringList());
    }

    // A shipped source with only read permission must still produce a copy its owner can write.
    void copyOfAReadOnlyFileIsWritable() {
        CreateDataFolders(Paths);
        const QString shipped = Paths.ProgramFolder + "/Skins/Default.ini";
        QVERIFY(QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther));
        CopyFirstRunFiles(Paths);
        QVERIFY(QFile::permissions(UserFile("Skins/Default.ini")) & QFileDevice::WriteOwner);
    }
};

// Builds a main without a GUI application object for this test class.
QTEST_GUILESS_MAIN(tst_FirstRunFiles)
#include "tst_FirstRunFiles.moc"
