// SPDX-License-Identifier: GPL-3.0-or-later
// The paths the program works out from its process at start: the data folder from the
// environment and the single-instance socket.
#include "app/SingleInstance.h"
#include "app/StavoryApp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Table-driven checks of the path helpers. Only DataPathsFromEnvironment reads the process
// environment here; the socket and cache helpers get every input as an argument, so their rows
// need no real folders beyond the runtime folder the socket test makes.
class tst_AppPaths : public QObject {
    Q_OBJECT
private slots:
    void pathsFromProcessEnvironment();
    void socketPath_data();
    void socketPath();
    void socketPathFallback_data();
    void socketPathFallback();
    void cacheFolder_data();
    void cacheFolder();
};

// APPDATA is checked first, while XDG_CONFIG_HOME may still be set from the runner, so APPDATA
// must win over it. Each variable is unset right after its check so later tests start clean.
void tst_AppPaths::pathsFromProcessEnvironment() {
    QTemporaryDir root;
    qputenv("APPDATA", root.path().toUtf8());
    // The folder passed in (root/bin) appears in neither expected path here: the data folder comes
    // from the variable alone.
    const CDataPaths p = DataPathsFromEnvironment(root.path() + "/bin");
    QCOMPARE(p.DataFolder, root.path() + "/Pylarix");
    // ConfigPath is always DataFolder plus "/PylarixA.ini".
    QCOMPARE(p.ConfigPath, root.path() + "/Pylarix/PylarixA.ini");
    qunsetenv("APPDATA");
    qputenv("XDG_CONFIG_HOME", (root.path() + "/cfg").toUtf8());
    QCOMPARE(DataPathsFromEnvironment(root.path() + "/bin").DataFolder, root.path() + "/cfg/Pylarix");
    qunsetenv("XDG_CONFIG_HOME");
}

// The suffix column adds a trailing slash to the runtime folder, and expectRuntime says whether
// the socket lands there or falls back to the cache folder.
void tst_AppPaths::socketPath_data() {
    QTest::addColumn<bool>("runtimeExists");
    QTest::addColumn<QString>("runtimeSuffix");
    QTest::addColumn<bool>("expectRuntime");
    QTest::newRow("runtime folder used") << true << "" << true;
    // "run/" must still give "run/Pylarix-1234" with a single slash, the same path as the row
    // without the slash.
    QTest::newRow("runtime folder with slash") << true << "/" << true;
    QTest::newRow("runtime folder missing") << false << "" << false;
}

void tst_AppPaths::socketPath() {
    QFETCH(bool, runtimeExists);
    QFETCH(QString, runtimeSuffix);
    QFETCH(bool, expectRuntime);
    QTemporaryDir root;
    const QString runtime = root.path() + "/run";
    // The folder is created only for rows that expect it. The runtime string is the same in every
    // row, so the folder's existence alone decides which path is chosen.
    if (runtimeExists)
        QVERIFY(QDir().mkdir(runtime));
    // With uid 1234 the socket name is "Pylarix-1234", e.g. <root>/run/Pylarix-1234. In the
    // fallback case it becomes /home/u/.cache/Pylarix/Pylarix-1234, inside a Pylarix subfolder.
    const QString path = SingleInstanceSocketPath(1234, runtime + runtimeSuffix, "/home/u/.cache");
    QCOMPARE(path, (expectRuntime ? runtime : QString("/home/u/.cache/Pylarix")) + "/Pylarix-1234");
}

void tst_AppPaths::socketPathFallback_data() {
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<unsigned>("uid");
    QTest::addColumn<QString>("expected");
    // Never straight in a folder every user can write.
    QTest::newRow("no runtime folder") << ""
                                       << "/home/u/.cache" << 0u << "/home/u/.cache/Pylarix/Pylarix-0";
    // A relative runtime folder is treated like a missing one: the socket goes under the cache
    // folder.
    QTest::newRow("relative runtime folder") << "run/user"
                                             << "/home/u/.cache" << 0u << "/home/u/.cache/Pylarix/Pylarix-0";
    QTest::newRow("other user") << ""
                                << "/home/v/.cache" << 1000u << "/home/v/.cache/Pylarix/Pylarix-1000";
    // "/c/" plus the subfolder must give "/c/Pylarix", not "/c//Pylarix".
    QTest::newRow("cache with slash") << ""
                                      << "/c/" << 7u << "/c/Pylarix/Pylarix-7";
}

void tst_AppPaths::socketPathFallback() {
    QFETCH(QString, runtime);
    QFETCH(QString, cache);
    QFETCH(unsigned, uid);
    QFETCH(QString, expected);
    QCOMPARE(SingleInstanceSocketPath(uid, runtime, cache), expected);
}

// An empty xdgCache stands for XDG_CACHE_HOME being unset.
void tst_AppPaths::cacheFolder_data() {
    QTest::addColumn<QString>("xdgCache");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_CACHE_HOME") << "/x/cache"
                                    << "/home/u"
                                    << "/x/cache";
    QTest::newRow("home when unset") << ""
                                     << "/home/u"
                                     << "/home/u/.cache";
    // Only an absolute XDG_CACHE_HOME is used; a relative one gives home + "/.cache" as if it were
    // unset.
    QTest::newRow("relative XDG_CACHE_HOME ignored") << "cache"
                                                     << "/home/u"
                                                     << "/home/u/.cache";
}

void tst_AppPaths::cacheFolder() {
    QFETCH(QString, xdgCache);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    QCOMPARE(CacheFolderFromEnvironment(xdgCache, home), expected);
}

// GUI-less main: the helpers need no display, so the test runs without a window system.
QTEST_GUILESS_MAIN(tst_AppPaths)
#include "tst_AppPaths.moc"
