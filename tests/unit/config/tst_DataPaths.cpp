// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_DataPaths : public QObject {
    Q_OBJECT
private slots:
    void dataFolderFromEnvironment_data();
    void dataFolderFromEnvironment();
    void composesEveryPath();
    void programFolder_data();
    void programFolder();
    void helpPageBesideTheBuiltProgram();
    void createsMissingFolders();
    void leavesWhatExistsAlone();
    void createsTheWholePath();
};

// Rows check the order of preference: the first argument when it is non-empty, else the second
// only when it is an absolute path, else the home folder with ".config" added; the program's
// subfolder name is always appended last. The row "relative XDG ignored" shows the second rule:
// "cfg" is not absolute, so the result falls through to "/home/u/.config/...".
void tst_DataPaths::dataFolderFromEnvironment_data() {
    QTest::addColumn<QString>("appData");
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");
    QTest::newRow("APPDATA wins") << "/a/data"
                                  << "/x/cfg"
                                  << "/home/u"
                                  << "/a/data/Pylarix";
    QTest::newRow("XDG when no APPDATA") << ""
                                         << "/x/cfg"
                                         << "/home/u"
                                         << "/x/cfg/Pylarix";
    QTest::newRow("home when neither") << ""
                                       << ""
                                       << "/home/u"
                                       << "/home/u/.config/Pylarix";
    QTest::newRow("relative XDG ignored") << ""
                                          << "cfg"
                                          << "/home/u"
                                          << "/home/u/.config/Pylarix";
    // Blanks inside the chosen folder are kept as they are; no quoting or escaping is added to the
    // result.
    QTest::newRow("name with blanks") << "/a b/c d"
                                      << ""
                                      << "/home/u"
                                      << "/a b/c d/Pylarix";
}

void tst_DataPaths::dataFolderFromEnvironment() {
    QFETCH(QString, appData);
    QFETCH(QString, xdg);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    // The function is given plain strings and reads no environment itself, so every branch can be
    // tested without changing the process environment.
    QCOMPARE(DataFolderFromEnvironment(appData, xdg, home), expected);
}

// MakeDataPaths only composes strings and touches no disk, so none of these folders has to exist.
// The three folder fields end in a slash while the file fields do not; callers therefore append a
// bare file name to a folder field, as leavesWhatExistsAlone does with LogsFolder.
void tst_DataPaths::composesEveryPath() {
    const CDataPaths p = MakeDataPaths("/d/Pylarix", "/opt/bin");
    QCOMPARE(p.ProgramFolder, QString("/opt/bin"));
    QCOMPARE(p.DataFolder, QString("/d/Pylarix"));
    QCOMPARE(p.ConfigPath, QString("/d/Pylarix/PylarixA.ini"));
    QCOMPARE(p.MainIniPath, QString("/d/Pylarix/Main.ini"));
    QCOMPARE(p.DefaultSkinPath, QString("/d/Pylarix/Skins/Default.ini"));
    QCOMPARE(p.PicturesFolder, QString("/d/Pylarix/Pictures/"));
    QCOMPARE(p.SkinsFolder, QString("/d/Pylarix/Skins/"));
    QCOMPARE(p.LogsFolder, QString("/d/Pylarix/Logs/"));
}

// The given folder is kept as the program folder only when a known marker sits in it: a help page
// file or a sound folder. An empty folder or an unrelated file does not count, and the result is
// then the parent folder's "share" subfolder named in the expected value.
void tst_DataPaths::programFolder_data() {
    QTest::addColumn<QString>("beside");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<bool>("expectBeside");
    QTest::newRow("help page beside") << "Help.html" << false << true;
    QTest::newRow("sound folder beside") << "Sound" << true << true;
    QTest::newRow("nothing beside") << "" << false << false;
    QTest::newRow("unrelated file beside") << "Other.html" << false << false;
}

void tst_DataPaths::programFolder() {
    QFETCH(QString, beside);
    QFETCH(bool, isFolder);
    QFETCH(bool, expectBeside);
    // Each data row gets its own temporary root, so a marker made for one row never shows up in
    // the next.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir(root.path()).mkpath("bin");
    const QString bin = root.path() + "/bin";
    if (!beside.isEmpty()) {
        if (isFolder) {
            QVERIFY(QDir(bin).mkdir(beside));
        } else {
            QFile f(bin + "/" + beside);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    // With root "/tmp/r" and bin "/tmp/r/bin", a marker gives "/tmp/r/bin" and no marker gives
    // "/tmp/r/share/" plus the program's folder name; absolutePath makes both sides comparable as
    // strings.
    const QString expected =
        expectBeside ? QDir(bin).absolutePath() : QDir(root.path()).absolutePath() + "/share/pylarix";
    QCOMPARE(ProgramFolderFor(bin), expected);
}

void tst_DataPaths::helpPageBesideTheBuiltProgram() {
    // The build copies the help page beside the program, where the Help command looks for it.
    const QString bin = qEnvironmentVariable("PYLARIX_BIN_DIR");
    // Fails rather than skips when the environment variable read above is empty, so a build that
    // does not pass it is noticed.
    QVERIFY2(!bin.isEmpty(), "PYLARIX_BIN_DIR not set");
    QCOMPARE(ProgramFolderFor(bin), QDir(bin).absolutePath());
    // The data folder argument is not used here; only the composed ProgramFolder matters.
    QFile help(MakeDataPaths("/unused", ProgramFolderFor(bin)).ProgramFolder + "/Help.html");
    QVERIFY2(help.open(QIODevice::ReadOnly), qPrintable(help.fileName()));
    const QByteArray page = help.readAll();
    // Checks the content as well as the presence, so an empty or wrong file copied beside the
    // program also fails.
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QVERIFY(page.contains("<title>Pylarix Help</title>"));
}

void tst_DataPaths::createsMissingFolders() {
    QTemporaryDir root;
    const CDataPaths p = MakeDataPaths(root.path() + "/Pylarix", root.path() + "/bin");
    CreateDataFolders(p);
    for (const QString& folder : {p.DataFolder, p.PicturesFolder, p.SkinsFolder, p.LogsFolder})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    // Nothing else is created at start: no configuration, no skin, no picture.
    QCOMPARE(QDir(p.DataFolder).entryList(QDir::Files).size(), 0);
    // The Skins folder is checked too, because a skin file is something a start could plausibly
    // write there.
    QCOMPARE(QDir(p.SkinsFolder).entryList(QDir::Files).size(), 0);
}

// CreateDataFolders must keep existing folders and files and must not fail on a path taken by a
// file; it goes on to create the remaining folders, as the Skins check below shows.
void tst_DataPaths::leavesWhatExistsAlone() {
    QTemporaryDir root;
    const CDataPaths p = MakeDataPaths(root.path() + "/Pylarix", root.path() + "/bin");
    QVERIFY(QDir().mkdir(p.DataFolder));
    // A file where a folder belongs is neither replaced nor reported.
    QFile blocker(p.DataFolder + "/Pictures");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    QVERIFY(QDir().mkdir(p.LogsFolder));
    // LogsFolder already ends in a slash, so the file name is appended directly.
    QFile log(p.LogsFolder + "127.0.0.1_Ping.log");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("line\r\n");
    log.close();

    // Called only after the blocking file and the log exist, so the checks below see whether
    // either was touched.
    CreateDataFolders(p);

    QVERIFY(QFileInfo(p.DataFolder + "/Pictures").isFile());
    QFile again(p.DataFolder + "/Pictures");
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("keep"));
    // Skins is still created even though Pictures could not be.
    QVERIFY(QFileInfo(p.SkinsFolder).isDir());
    QVERIFY(QFileInfo(p.LogsFolder + "127.0.0.1_Ping.log").isFile());
}

void tst_DataPaths::createsTheWholePath() {
    // A fresh account may have no ~/.config yet.
    QTemporaryDir root;
    // Neither "home" nor ".config" exists under the temporary root, so CreateDataFolders has to
    // create every missing level of the path, not just the last one.
    const CDataPaths p = MakeDataPaths(root.path() + "/home/.config/Pylarix", root.path() + "/bin");
    CreateDataFolders(p);
    for (const QString& folder : {p.DataFolder, p.PicturesFolder, p.SkinsFolder, p.LogsFolder})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
}

// Builds a main without a GUI application object; the .moc include supplies the meta-object code
// that the Q_OBJECT class in this .cpp file needs.
QTEST_GUILESS_MAIN(tst_DataPaths)
#include "tst_DataPaths.moc"
