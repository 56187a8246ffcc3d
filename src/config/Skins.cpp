// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Skins.h"

#include "config/KeyValues.h"

#include "monitor/MonitorKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Every skin file carries this extension. ListSkins strips it and SkinFilePath appends it, and
// both compare it case-sensitively, so "a.INI" is never listed as a skin.
const QString IniSuffix = QStringLiteral(".ini");

// Longest file name most Linux file systems take, in bytes.
constexpr qsizetype MaxFileNameBytes = 255;

} // namespace

// Refuses names that could leave the folder or cannot be a single file name. For example, "a/b"
// fails on the slash, and a 252-byte name fails because adding ".ini" makes 256 bytes, one over
// the limit.
bool IsValidSkinName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Both slash kinds are refused whatever the platform, so a name never turns into a
        // subfolder path.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || c.unicode() == 0x7F)
            return false;
    }
    // The limit is counted in UTF-8 bytes, not characters. For example, 126 two-byte characters
    // plus ".ini" make 256 bytes, so such a name is refused, while 125 of them (254 bytes) pass.
    return (name + IniSuffix).toUtf8().size() <= MaxFileNameBytes;
}

QString SkinFilePath(const QString& skinsFolder, const QString& name) {
    // The path is a plain join, so skinsFolder must already end in a separator. Callers treat the
    // empty result as the refusal.
    return IsValidSkinName(name) ? skinsFolder + name + IniSuffix : QString();
}

QStringList ListSkins(const QString& skinsFolder) {
    QStringList names;
    const QDir dir(skinsFolder);
    // The name filter with CaseSensitive keeps only lowercase ".ini" files, and Hidden also lets
    // dot-files through. No sorting is done here because the list is sorted below.
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString file = entry.fileName();
        // The suffix is checked again after the filter. A file named just ".ini" gives an empty
        // base name, which IsValidSkinName then drops.
        if (!file.endsWith(IniSuffix))
            continue;
        const QString name = file.left(file.size() - IniSuffix.size());
        if (IsValidSkinName(name))
            names << name;
    }
    // Alphabetical without regard to case, as a sorted list box shows them; names that differ only
    // in case keep one order all the same.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // The case-insensitive order comes first, with plain comparison as the tie-break, so the
        // order is total. For example, "ABC" and "abc" are equal when folded, then 'A' (0x41) <
        // 'a' (0x61) puts "ABC" first.
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool SkinExists(const QString& skinsFolder, const QString& name) {
    const QString path = SkinFilePath(skinsFolder, name);
    // A refused name reports false without touching the file system. A directory that happens to
    // be named like a skin also reports false.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

CSkin ReadSkin(const CIniFile& skinFile) {
    // Only keys whose New source is DefaultSkin are read, so the other members of CSkin keep their
    // defaults. A missing key takes its Missing text through ReadMonitorValue.
    CSkin skin;
    for (const CMonitorKey& key : MonitorKeys())
        if (key.New == NewMonitorValue::DefaultSkin)
            ReadMonitorValue(skinFile, SkinSection, key, skin);
    return skin;
}

CSkin LoadSkin(CIniFile& skinFile, const QString& skinsFolder, const QString& name) {
    // The path is set even when it is empty, so a refused name leaves skinFile unbound instead of
    // still pointing at an earlier skin.
    skinFile.SetPath(SkinFilePath(skinsFolder, name));
    if (skinFile.Path.isEmpty())
        return CSkin();
    return ReadSkin(skinFile);
}

bool SaveSkin(CIniFile& skinFile, const QString& skinsFolder, const QString& name, const CSkin& skin) {
    const QString path = SkinFilePath(skinsFolder, name);
    if (path.isEmpty())
        return false;
    skinFile.SetPath(path);
    // The six writes share one batch, and the result is what Commit reports.
    CIniFile::Batch b(skinFile);
    b.WriteString(SkinSection, MonitorKeyName(&CMonitorSettings::OnLinePicFile), skin.OnLinePicFile);
    b.WriteString(SkinSection, MonitorKeyName(&CMonitorSettings::OffLinePicFile), skin.OffLinePicFile);
    b.WriteUInt(SkinSection, MonitorKeyName(&CMonitorSettings::OffLineBoxColor), skin.OffLineBoxColor);
    b.WriteUInt(SkinSection, MonitorKeyName(&CMonitorSettings::OnLineBoxColor), skin.OnLineBoxColor);
    b.WriteUInt(SkinSection, MonitorKeyName(&CMonitorSettings::OnLineTextColor), skin.OnLineTextColor);
    b.WriteUInt(SkinSection, MonitorKeyName(&CMonitorSettings::OffLineTextColor), skin.OffLineTextColor);
    return b.Commit();
}

bool IsProtectedSkinName(const QString& name) {
    // The comparison is exact and case-sensitive: "Default" is protected, but "default" is not.
    return name.isEmpty() || name == DefaultSkinName || name == CustomSkinName;
}

CSkinDeletePrompt SkinDeletePrompt(const QString& name) {
    if (IsProtectedSkinName(name))
        return {false, SkinDeleteImpossibleText};
    return {true, QStringLiteral("Do you want to delete Skin: %1?").arg(name)};
}

bool DeleteSkin(const QString& skinsFolder, const QString& name) {
    // The protected check comes before the path is built, because "Default" and "Custom" are valid
    // names that would otherwise pass.
    if (IsProtectedSkinName(name))
        return false;
    const QString path = SkinFilePath(skinsFolder, name);
    // Only a regular file is removed, never a directory of the same name.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}
