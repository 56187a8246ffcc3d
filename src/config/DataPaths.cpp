// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/DataPaths.h"

#include <QDir>
#include <QFileInfo>

// An empty xdgConfigHome is not an absolute path either, so unset, empty and relative values all
// fall back to home: "cfg" with home "/home/u" gives "/home/u/.config".
QString ConfigHomeFromEnvironment(const QString& xdgConfigHome, const QString& home) {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored, or the folder would follow the
    // working directory.
    if (QDir::isAbsolutePath(xdgConfigHome))
        return xdgConfigHome;
    return home + "/.config";
}

QString DataFolderFromEnvironment(const QString& appData, const QString& xdgConfigHome, const QString& home) {
    // A non-empty APPDATA wins even over an absolute XDG_CONFIG_HOME, and it is used as given,
    // with no absolute-path check.
    if (!appData.isEmpty())
        return appData + "/Pylarix";
    return ConfigHomeFromEnvironment(xdgConfigHome, home) + "/Pylarix";
}

CDataPaths MakeDataPaths(const QString& dataFolder, const QString& programFolder) {
    CDataPaths p;
    p.ProgramFolder = programFolder;
    p.DataFolder = dataFolder;
    // DataFolder has no trailing "/", so file paths are joined with one. Folder paths keep theirs,
    // so callers such as CopyMissing append a file name directly.
    p.ConfigPath = dataFolder + "/PylarixA.ini";
    p.MainIniPath = dataFolder + "/Main.ini";
    p.DefaultSkinPath = dataFolder + "/Skins/Default.ini";
    p.PicturesFolder = dataFolder + "/Pictures/";
    p.SkinsFolder = dataFolder + "/Skins/";
    p.LogsFolder = dataFolder + "/Logs/";
    return p;
}

QString ProgramFolderFor(const QString& executableDir) {
    const QDir dir(executableDir);
    if (QFileInfo::exists(dir.filePath("Sound")) || QFileInfo::exists(dir.filePath("Help.html")))
        return dir.absolutePath();
    // cleanPath folds the "..": an executable folder /usr/bin gives /usr/share/pylarix. Either
    // marker beside the executable is enough to take that folder instead.
    return QDir::cleanPath(dir.absoluteFilePath("../share/pylarix"));
}

void CreateDataFolders(const CDataPaths& paths) {
    for (const QString& folder :
         {paths.DataFolder, paths.PicturesFolder, paths.SkinsFolder, paths.LogsFolder}) {
        // The whole path: on a fresh account even ~/.config may be missing.
        if (!QFileInfo::exists(folder))
            QDir().mkpath(folder);
    }
}
