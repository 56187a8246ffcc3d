// SPDX-License-Identifier: GPL-3.0-or-later
// Move Right on a strip of 60 running monitors, repaint and configuration save included:
// prints "ui.move_box_us <median> us", what the user waits for. The save's text and its durable
// replace of the file (written, synced, renamed, folder synced) are made by the writer thread; the
// same replace of a file of the same size alone is measured in the same run
// ("ui.durable_replace_us"), and a move followed by the wait until its save is on disk
// ("ui.move_box_flushed_us").
#include "config/BackgroundWrites.h"
#include "config/ConfigFile.h"
#include "config/DataPaths.h"
#include "config/IniFile.h"
#include "mainwnd/StavoryDlg.h"
#include "monitor/MonitorTable.h"
#include "monitor/SharedTiming.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/linux/FilesPosix.h"
#include "platform/linux/NetProbesLinux.h"
#include "platform/linux/ThreadWakeEventfd.h"
#include "strip/BoxCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A loopback port that accepts connections, so every monitor checks and reports for real.
int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 256) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return -1;
    port = ntohs(a.sin_port);
    return fd;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CPlatformBackend backend;
    backend.Probes = std::make_shared<CLinuxNetProbes>();
    // Reports reach the strip as in the program, through the eventfd wake-up.
    backend.Wakes = &EventfdThreadWakes();
    backend.Files = &PosixFiles();
    InstallPlatform(backend);

    int port = 0;
    const int listener = ListenOnLoopback(port);
    if (listener < 0) {
        std::fprintf(stderr, "no loopback listener\n");
        return 1;
    }
    QTemporaryDir dir;
    const CDataPaths paths = MakeDataPaths(dir.filePath("Pylarix"), dir.filePath("program"));
    CreateDataFolders(paths);
    {
        CIniFile config(paths.ConfigPath);
        CIniFile mainIni(paths.MainIniPath);
        WriteFirstStart(config, mainIni);
        config.WriteInt(MainSection, "FirstStart", 0);
        config.WriteInt(MainSection, "VerifyTime", 1);
        config.WriteInt(MainSection, "TimeOut", 1000);
        config.WriteInt(MainSection, "XBox", 20);
        CMonitorTable table;
        for (int i = 0; i < MaxMonitors; ++i) {
            table.Slots[i] = std::make_unique<CMonitorBox>(nullptr, i);
            CMonitorBox& b = *table.Slots[i];
            b.Text = QStringLiteral("Server %1").arg(i);
            b.IPAdress = QStringLiteral("127.0.0.1");
            b.VerifyMetod = MethodTcp;
            b.Port = port;
            b.UpTextString = QStringLiteral("%text is Up");
        }
        table.NumBox = MaxMonitors;
        SaveBoxes(config, table);
    }

    CStavoryDlg dlg(paths);
    dlg.Initialise();
    // Every worker has reported once: the strip is running.
    QElapsedTimer wait;
    wait.start();
    const auto allUp = [&] {
        for (int i = 0; i < MaxMonitors; ++i)
            if (dlg.Table().At(i)->Status != MonitorStatus::Up)
                return false;
        return true;
    };
    while (!allUp() && wait.elapsed() < 10000)
        QTest::qWait(20);
    if (!allUp()) {
        std::fprintf(stderr, "the monitors did not come up\n");
        return 1;
    }

    std::vector<double> samples;
    for (int i = 0; i < 200; ++i) {
        // Reports keep arriving between the moves, as they would.
        QCoreApplication::processEvents();
        const int k = 1 + i % (MaxMonitors - 1);
        QElapsedTimer t;
        t.start();
        dlg.OnBoxCommand(k, BoxCommand::MoveRight);
        samples.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::vector<double> flushed;
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        FlushFileWrites();
        QElapsedTimer t;
        t.start();
        dlg.OnBoxCommand(1 + i % (MaxMonitors - 1), BoxCommand::MoveRight);
        FlushFileWrites();
        flushed.push_back(t.nsecsElapsed() / 1000.0);
    }
    const QByteArray config = ReadWholeFile(paths.ConfigPath).value_or(QByteArray());
    const QString other = dir.filePath("Pylarix/replace.ini");
    std::vector<double> replaces;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        WriteFileAtomically(other, config);
        replaces.push_back(t.nsecsElapsed() / 1000.0);
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double move = median(samples);
    const double replace = median(replaces);
    std::printf("ui.move_box_us %.0f us\n", move);
    std::printf("ui.durable_replace_us %.0f us\n", replace);
    std::printf("ui.move_box_flushed_us %.0f us\n", median(flushed));
    dlg.Teardown();
    ::close(listener);
    return 0;
}
