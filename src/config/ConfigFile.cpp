// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigFile.h"

#include "config/BackgroundWrites.h"
#include "config/GlobalKeys.h"
#include "config/IniDocument.h"
#include "config/KeyValues.h"
#include "monitor/MonitorKeys.h"
#include "monitor/SharedTiming.h"

#include <type_traits>

#include <algorithm>
#include <limits>

namespace {

// The net message keys, read when their dialogs open.
const QString NetUserNameKey = QStringLiteral("NetUserName");
const QString SendNetMsgCommKey = QStringLiteral("SendNetMsgComm");
const QString SendNetMsgParamKey = QStringLiteral("SendNetMsgParam");

// Saturates to the 32-bit range: 3000000000 becomes 2147483647 and -3000000000 becomes
// -2147483648.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

CIniSectionValues BoxSectionValues(int index, const CMonitorSettings& box) {
    // One name and text for each entry of MonitorKeys(), in that table's order, under "Box
    // <index>".
    CIniSectionValues section{BoxSectionName(index), {}};
    section.Values.reserve(MonitorKeys().size());
    for (const CMonitorKey& key : MonitorKeys())
        section.Values.emplace_back(key.Name, MonitorValueText(key, box));
    return section;
}

// The keys of the first start's "Box 0", in their place there.
std::vector<const CMonitorKey*> FirstStartBoxKeys() {
    // Keys with a FirstStartPlace of 0 or less are left out. The rest are sorted ascending by
    // place, so they are written in that order.
    std::vector<const CMonitorKey*> keys;
    for (const CMonitorKey& key : MonitorKeys())
        if (key.FirstStartPlace > 0)
            keys.push_back(&key);
    std::sort(keys.begin(), keys.end(), [](const CMonitorKey* a, const CMonitorKey* b) {
        return a->FirstStartPlace < b->FirstStartPlace;
    });
    return keys;
}

} // namespace

// The two overloads differ only in where they write: this one writes to the file at once, the
// other into a batch that is committed later.
void WriteMonitorKey(CIniFile& file, const QString& section, const CMonitorKey& key, const CMonitorBox& box) {
    file.WriteString(section, key.Name, MonitorValueText(key, box));
}

void WriteMonitorKey(CIniFile::Batch& batch, const QString& section, const CMonitorKey& key,
                     const CMonitorBox& box) {
    batch.WriteString(section, key.Name, MonitorValueText(key, box));
}

QString BoxSectionName(int index) {
    return QStringLiteral("Box %1").arg(index);
}

bool WriteFirstStart(CIniFile& configFile, CIniFile& mainIniFile) {
    // Every first-start key that is not kept in the main ini, and each key of Box 0, goes into
    // this one batch, which is committed once at the end.
    CIniFile::Batch config(configFile);
    bool mainIni = true;
    for (const CGlobalKey& key : GlobalKeys()) {
        if (!key.FirstStart)
            continue;
        // Main-ini keys are written one at a time as they come. The write stands before && so that
        // a failure does not skip the keys after it, and any failed write makes the result false.
        if (key.InMainIni)
            mainIni = mainIniFile.WriteString(MainSection, key.Name, *key.FirstStart) && mainIni;
        else
            config.WriteString(MainSection, key.Name, *key.FirstStart);
    }
    const QString box0 = BoxSectionName(0);
    for (const CMonitorKey* key : FirstStartBoxKeys())
        config.WriteString(box0, key->Name, key->FirstStart);
    const bool stored = config.Commit();
    return stored && mainIni;
}

// Work area (0, 0, 1920, 1040) with XBox 100, YBox 30 and NumBox 3: width (100 + 1) * 3 + 8 = 311
// and height 32. X = 1920 / 2 - 311 / 2 = 960 - 155 = 805, and Y = 520 - 16 = 504.
QPoint FirstStartPosition(const QRect& workArea, std::int32_t xBox, std::int32_t yBox, std::int32_t numBox) {
    // Sums and products are formed in 64 bits, so no step overflows before the clamps.
    const std::int64_t right = std::int64_t{workArea.x()} + workArea.width();
    const std::int64_t bottom = std::int64_t{workArea.y()} + workArea.height();
    const std::int64_t width = (std::int64_t{xBox} + 1) * numBox + 8;
    const std::int64_t height = std::int64_t{yBox} + 2;
    // Each quotient is formed as the 32-bit program would see its operands.
    const std::int64_t posX = std::int64_t{Clamp32(right)} / 2 - std::int64_t{Clamp32(width)} / 2;
    const std::int64_t posY = std::int64_t{Clamp32(bottom)} / 2 - std::int64_t{Clamp32(height)} / 2;
    return QPoint(Clamp32(posX), Clamp32(posY));
}

namespace {

// Serves both the file and its snapshot. Picture paths join the folder and the file name by plain
// concatenation, with no separator added.
template <typename Reader>
void ReadMonitorSectionFrom(const Reader& f, int index, const QString& picturesFolder, CMonitorBox& box) {
    const QString s = BoxSectionName(index);
    for (const CMonitorKey& key : MonitorKeys())
        ReadMonitorValue(f, s, key, box);
    box.OnLinePicPath = picturesFolder + box.OnLinePicFile;
    box.OffLinePicPath = picturesFolder + box.OffLinePicFile;
}

} // namespace

void ReadMonitorSection(const CIniFile& f, int index, const QString& picturesFolder, CMonitorBox& box) {
    ReadMonitorSectionFrom(f, index, picturesFolder, box);
}

void ReadMonitorSection(const CIniFile::Snapshot& f, int index, const QString& picturesFolder,
                        CMonitorBox& box) {
    ReadMonitorSectionFrom(f, index, picturesFolder, box);
}

void LoadConfig(CIniFile& configFile, CIniFile& mainIniFile, const CDataPaths& paths, const QRect& workArea,
                IReportSink* mainWindow, CGlobalSettings& settings, CMonitorTable& table,
                const CConfigLoadHooks& hooks) {
    // The path is set before the flush and the existence check, so both refer to paths.ConfigPath.
    configFile.SetPath(paths.ConfigPath);
    // The load reads what is on disk.
    FlushFileWrites();
    // Only a missing file gets the first start. Its write result is ignored, and the load goes on
    // with whatever reached the disk.
    if (!configFile.Exists())
        WriteFirstStart(configFile, mainIniFile);

    // Taken after the first start is written, so the reads below see those values.
    const CIniFile::Snapshot f(configFile);
    const QString& m = MainSection;
    const std::int32_t firstStart = f.ReadInt(m, FirstStartKey);
    // The table has 60 slots; more sections than that are not loaded.
    const std::int32_t numBox = std::clamp(f.ReadInt(m, NumBoxKey), 0, MaxMonitors);
    // Keys kept in the main ini are read from that file directly, all others from the snapshot.
    // numBox was clamped first, so -5 gives 0 and 75 gives MaxMonitors.
    for (const CGlobalKey& key : GlobalKeys()) {
        if (key.InMainIni)
            ReadGlobalValue(mainIniFile, MainSection, key, settings);
        else
            ReadGlobalValue(f, MainSection, key, settings);
    }
    // The timing values are published with store before any box is created below.
    VerifyTime.store(settings.VerifyTime);
    TimeOut.store(settings.TimeOut);

    // Only the value 1 hides the button, and only when that hook is set.
    if (settings.HideTaskBarButton == 1 && hooks.HideTaskBarButton)
        hooks.HideTaskBarButton();

    // A nonzero first-start flag centres the window, then stores the position and resets the flag
    // to 0 in one commit, so later loads keep that position.
    if (firstStart != 0) {
        const QPoint pos = FirstStartPosition(workArea, settings.XBox, settings.YBox, numBox);
        settings.PosX = pos.x();
        settings.PosY = pos.y();
        CIniFile::Batch b(configFile);
        b.WriteInt(m, GlobalKeyName(&CGlobalSettings::PosX), settings.PosX);
        b.WriteInt(m, GlobalKeyName(&CGlobalSettings::PosY), settings.PosY);
        b.WriteInt(m, FirstStartKey, 0);
        b.Commit();
    }

    table.NumBox = numBox;
    // Slots 0 to numBox - 1 get new boxes; slots past numBox are not touched here.
    for (int i = 0; i < numBox; ++i) {
        table.Slots[static_cast<size_t>(i)] = std::make_unique<CMonitorBox>(mainWindow, i);
        ReadMonitorSection(f, i, paths.PicturesFolder, *table.Slots[static_cast<size_t>(i)]);
    }
    // These are three separate passes: every box is read before any pictures load, and all
    // pictures load before checking is applied. A hook that is not set is skipped.
    for (int i = 0; i < numBox; ++i)
        if (hooks.LoadPictures)
            hooks.LoadPictures(i);
    for (int i = 0; i < numBox; ++i) {
        // Each box starts from NoStatus before its checking is applied.
        table.Slots[static_cast<size_t>(i)]->Status = MonitorStatus::NoStatus;
        if (hooks.ApplyChecking)
            hooks.ApplyChecking(i);
    }
}

CSavedBoxes SavedBoxesOf(const CMonitorTable& table) {
    CSavedBoxes saved;
    saved.NumBox = table.NumBox;
    saved.Boxes.reserve(MaxMonitors);
    // The loop is bounded by both NumBox and MaxMonitors. Empty slots are skipped, so the saved
    // indexes can have gaps while NumBox is kept as it was.
    for (int i = 0; i < table.NumBox && i < MaxMonitors; ++i)
        if (const CMonitorBox* box = table.Slots[static_cast<size_t>(i)].get())
            saved.Boxes.emplace_back(i, *box);
    return saved;
}

std::vector<CIniSectionValues> SavedBoxSections(const CSavedBoxes& saved) {
    std::vector<CIniSectionValues> sections;
    sections.reserve(saved.Boxes.size() + 1);
    // The main section carries only NumBox; each saved box then adds its own full section.
    sections.push_back({MainSection, {{NumBoxKey, QString::number(saved.NumBox)}}});
    for (const auto& [index, settings] : saved.Boxes)
        sections.push_back(BoxSectionValues(index, settings));
    return sections;
}

std::vector<CIniSectionValues> SavedBoxSections(const CMonitorTable& table) {
    return SavedBoxSections(SavedBoxesOf(table));
}

bool SaveBoxes(CIniFile& configFile, const CMonitorTable& table) {
    return configFile.WriteSections(SavedBoxSections(table));
}

bool SaveBoxesBehind(const CIniFile& configFile, const CMonitorTable& table) {
    // An empty path queues nothing and gives false. True only means the edit was queued, not that
    // it was written.
    if (configFile.Path.isEmpty())
        return false;
    // Only the settings are copied here; the writer builds the file's text from them.
    QueueFileEdit(configFile.Path, [saved = SavedBoxesOf(table)](const QByteArray& text) {
        // Runs on the writer thread against the file's text at that moment, from the copy taken
        // when it was queued, so the table may change in the meantime. allStored is never checked.
        bool allStored = true;
        return CIniDocument::Rewrite(text, SavedBoxSections(saved), allStored);
    });
    return true;
}

bool WritePosition(CIniFile& configFile, std::int32_t posX, std::int32_t posY) {
    // Both coordinates land in one commit.
    CIniFile::Batch b(configFile);
    b.WriteInt(MainSection, GlobalKeyName(&CGlobalSettings::PosX), posX);
    b.WriteInt(MainSection, GlobalKeyName(&CGlobalSettings::PosY), posY);
    return b.Commit();
}

bool WriteWinPos(CIniFile& configFile, std::int32_t winPos) {
    return configFile.WriteInt(MainSection, GlobalKeyName(&CGlobalSettings::WinPos), winPos);
}

bool WriteWinBeh(CIniFile& configFile, std::int32_t winBeh) {
    return configFile.WriteInt(MainSection, GlobalKeyName(&CGlobalSettings::WinBeh), winBeh);
}

bool WriteGlobalProperties(CIniFile& configFile, CIniFile& mainIniFile, const CGlobalSettings& g) {
    // Only keys with an ApplyOrder above 0 are written, and in ascending ApplyOrder.
    std::vector<const CGlobalKey*> applied;
    for (const CGlobalKey& key : GlobalKeys())
        if (key.ApplyOrder > 0)
            applied.push_back(&key);
    std::sort(applied.begin(), applied.end(),
              [](const CGlobalKey* a, const CGlobalKey* b) { return a->ApplyOrder < b->ApplyOrder; });

    bool mainIni = true;
    CIniFile::Batch b(configFile);
    for (const CGlobalKey* key : applied) {
        // Keys without a member field are skipped, text fields are written as strings, and the
        // rest as numbers.
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, std::monostate>) {
                    return;
                } else if constexpr (std::is_same_v<Field, QString CGlobalSettings::*>) {
                    b.WriteString(MainSection, key->Name, g.*field);
                } else {
                    // A Negated key stores the inverse: a true or nonzero field writes 0, and a
                    // zero field writes 1.
                    const std::int64_t value =
                        key->Kind == GlobalKeyKind::Negated ? (g.*field ? 0 : 1) : std::int64_t(g.*field);
                    // The cast to unsigned wraps, so -1 is written as 4294967295. Main-ini keys
                    // are written at once, outside the batch.
                    if (key->InMainIni)
                        mainIni =
                            mainIniFile.WriteUInt(MainSection, key->Name, static_cast<std::uint32_t>(value));
                    else if (key->WrittenUnsigned)
                        b.WriteUInt(MainSection, key->Name, static_cast<std::uint32_t>(value));
                    else
                        b.WriteInt(MainSection, key->Name, static_cast<std::int32_t>(value));
                }
            },
            key->Field);
    }
    const bool config = b.Commit();
    return mainIni && config;
}

bool EnsureConfigMarker(CIniFile& configFile) {
    // The file is written only when App is not already exactly the marker value.
    if (configFile.ReadString(MainSection, ConfigMarkerKey) == ConfigMarkerValue)
        return true;
    return configFile.WriteString(MainSection, ConfigMarkerKey, ConfigMarkerValue);
}

bool WriteNetUserName(CIniFile& configFile, const QString& userName) {
    return configFile.WriteString(MainSection, NetUserNameKey, userName);
}

bool WriteNetMsgCommand(CIniFile& configFile, const QString& command, const QString& parameters) {
    // The command and its parameters are stored together in one commit.
    CIniFile::Batch b(configFile);
    b.WriteString(MainSection, SendNetMsgCommKey, command);
    b.WriteString(MainSection, SendNetMsgParamKey, parameters);
    return b.Commit();
}

// These reads go to the file itself, not to a snapshot.
QString ReadNetUserName(const CIniFile& configFile) {
    return configFile.ReadString(MainSection, NetUserNameKey);
}

QString ReadNetMsgCommand(const CIniFile& configFile) {
    return configFile.ReadString(MainSection, SendNetMsgCommKey);
}

QString ReadNetMsgParameters(const CIniFile& configFile) {
    return configFile.ReadString(MainSection, SendNetMsgParamKey);
}
