// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StavoryApp.h"
#include "config/FirstRunFiles.h"

#include <QCoreApplication>
#include <QDir>

#include "config/Autostart.h"
#include "platform/Files.h"
#include <cstdio>
#include <cstdlib>

// HOME falls back to QDir::homePath() when it is unset, both for the data folder and for the
// config home that holds the autostart entry. ProgramFilePath is the full path of the running
// executable.
CDataPaths DataPathsFromEnvironment(const QString& executableDir) {
    const QString dataFolder =
        DataFolderFromEnvironment(qEnvironmentVariable("APPDATA"), qEnvironmentVariable("XDG_CONFIG_HOME"),
                                  qEnvironmentVariable("HOME", QDir::homePath()));
    CDataPaths paths = MakeDataPaths(dataFolder, ProgramFolderFor(executableDir));
    paths.AutostartEntryPath = AutostartEntryPathIn(ConfigHomeFromEnvironment(
        qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME", QDir::homePath())));
    paths.ProgramFilePath = QCoreApplication::applicationFilePath();
    return paths;
}

CStavoryApp::CStavoryApp() = default;

CStavoryApp::~CStavoryApp() = default;

bool CStavoryApp::InitInstance() {
    const QString cache = CacheFolderFromEnvironment(qEnvironmentVariable("XDG_CACHE_HOME"),
                                                     qEnvironmentVariable("HOME", QDir::homePath()));
    Instance = std::make_unique<CSingleInstance>(
        SingleInstanceSocketPath(CurrentUserId(), qEnvironmentVariable("XDG_RUNTIME_DIR"), cache));
    // On false another instance has answered, so this start returns before connecting the signal
    // or making any folder or file.
    if (!Instance->Claim())
        return false;
    connect(Instance.get(), &CSingleInstance::ShowMainRequested, this, &CStavoryApp::ShowMainRequested);

    // The folders are made before the first-run files are copied into them.
    DataPaths = DataPathsFromEnvironment(QCoreApplication::applicationDirPath());
    CreateDataFolders(DataPaths);
    CopyFirstRunFiles(DataPaths);
    return true;
}

void CStavoryApp::EndProcess(int exitCode) {
    Instance.reset();
    // std::_Exit runs no atexit handlers or static destructors and does not flush stdio, so every
    // C stream is flushed here first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
