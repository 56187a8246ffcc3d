// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigFile.h"

#include "config/GlobalKeys.h"
#include "monitor/MonitorKeys.h"
#include "monitor/ReportSink.h"
#include "monitor/SharedTiming.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/SettingsDump.h"
#include "support/TestFiles.h"

namespace {

// Report sink whose status callback does nothing. Boxes made by loading or by the tests get a
// valid sink pointer with no window behind it, and the first-start test expects its address as
// each loaded box's MainWindow.
class CNoSink : public IReportSink {
public:
    // Status reports are dropped, so loading and saving can be checked without anything reacting
    // to a box's state.
    void SendBoxStatus(CNetThread&, MonitorStatus, std::int32_t) override {}
};

// Every persisted field set to a value of its own, different per monitor.
void FillMonitor(CMonitorBox& b, int n) {
    // The index as text is mixed into most strings below, so each monitor's section differs from
    // the others and a value saved to the wrong section shows up as a mismatch.
    const QString t = QString::number(n);
    // Label with leading and trailing blanks, quotes, a semicolon, an equals sign and brackets:
    // the characters an INI reader is most likely to trim or treat as syntax.
    b.Text = "  Box \"" + t + "\" ; = [x] ";
    b.PicTypeOnLine = 0;
    b.PicTypeOffLine = 1;
    b.OnLinePicFile = "on" + t + ".bmp";
    b.OffLinePicFile = "off" + t + ".ico";
    // The two box colours move in opposite directions with n, so swapping the online and offline
    // values would be caught.
    b.OnLineBoxColor = 0x00FEDCBAu - n;
    b.OffLineBoxColor = 0x00123456u + n;
    b.OnLineTextColor = 0x00FFFFFFu;
    b.OffLineTextColor = 7u + n;
    // Odd indices get an IPv6 address with a zone suffix and IPv 1. Even ones get a host name and
    // IPv 0.
    b.IPAdress = n % 2 ? "fe80::1%eth0" : "host-" + t + ".example";
    b.IPv = n % 2;
    // Index 2 gets Port -1, which a save writes as 4294967295 (see negativeFieldsSaveUnsigned).
    // The others get 8000 + n, e.g. 8001 for n = 1.
    b.Port = n == 2 ? -1 : 8000 + n;
    b.VerifyMetod = 2;
    // 200 + n fits in 8 bits only while n is below 56. saveBoxesMatchesTheWritesOneByOne calls
    // this for higher indices but then sets Sound itself.
    b.Sound = static_cast<std::uint8_t>(200 + n);
    b.Logging = 1;
    b.MsgBox = 6;
    b.UpPath = "/snd/up" + t + ".wav";
    b.DownPath = "/snd/down " + t + ".wav";
    // A non-ASCII path, so the round trip also covers the text encoding of the file.
    b.OpenPath = QString::fromUtf8("/snd/\u00f6ffnen.wav");
    b.ClosePath = "/snd/close.wav";
    // An empty value, which the key-order test still expects to find as a key line.
    b.TcpDownPath = "";
    b.CustomSoundCheck = 31;
    b.UpTextString = "%text is Up " + t;
    b.DownTextString = "%text is Down " + t;
    b.OpenTextString = "%text is Open";
    b.CloseTextString = "%text is Close";
    // 300 characters, more than the 255 a load keeps. loadSaveLoadKeepsEveryField expects it back
    // cut to 255.
    b.TDownTextString = QString(300, u'z');
    b.SpeechTextCheck = 17;
    b.ExecFilePath = "/usr/bin/notify-send";
    b.ExecFileParam = "\"%text\" %status %ip:%port";
    b.ExecFileStatusCheck = 31;
    b.ExecFileCheck = 1;
}

} // namespace

// Tests for reading, first-start creation, saving and single-key writing of the configuration file
// and Main.ini. Each test that touches files builds its own temporary data folder, so none sees
// another's files. VerifyTime and TimeOut are shared globals that every load sets.
class tst_ConfigFile : public QObject {
    Q_OBJECT

    struct CLoad {
        // Filled in by LoadConfig. The first-start test checks that its Path becomes the data
        // paths' ConfigPath, and later tests pass it straight to SaveBoxes.
        CIniFile ConfigFile;
        // Only its path is set before loading. HideTaskBarButton is read from this file and
        // written to it.
        CIniFile MainIniFile;
        CGlobalSettings Settings;
        CMonitorTable Table;
        // One string per hook call, in call order, so tests can check which hooks ran, how often,
        // and in what sequence.
        QStringList Calls;
    };

    // Shared by every box the tests create, so a loaded box's MainWindow can be compared against
    // its address.
    CNoSink Sink;

    // Builds the data paths under a fresh temporary directory and creates the folders, so each
    // load starts from an empty tree. Everything is removed with the QTemporaryDir.
    CDataPaths PathsIn(const QTemporaryDir& dir) {
        const CDataPaths paths = MakeDataPaths(dir.filePath("Pylarix"), dir.path());
        CreateDataFolders(paths);
        return paths;
    }

    // Runs LoadConfig with hooks that only record their calls. The default work area is 1920 by
    // 1080, which places one default 90 by 80 box at (911, 499).
    void Load(CLoad& l, const CDataPaths& paths, const QRect& workArea = QRect(0, 0, 1920, 1080)) {
        l.MainIniFile.SetPath(paths.MainIniPath);
        CConfigLoadHooks hooks;
        hooks.HideTaskBarButton = [&l] { l.Calls << "hide"; };
        hooks.LoadPictures = [&l](int i) { l.Calls << QStringLiteral("pictures %1").arg(i); };
        // Records the slot's Status at the moment the hook runs, so tests see the state a box has
        // when checking is applied. The hook dereferences the slot, so it must only be called for
        // boxes that were loaded.
        hooks.ApplyChecking = [&l](int i) {
            l.Calls << QStringLiteral("checking %1 status %2")
                           .arg(i)
                           .arg(static_cast<int>(l.Table.Slots[static_cast<size_t>(i)]->Status));
        };
        // The sink pointer passed here is the one every loaded box receives as its MainWindow.
        LoadConfig(l.ConfigFile, l.MainIniFile, paths, workArea, &Sink, l.Settings, l.Table, hooks);
    }

private slots:
    void firstStartWritesExactlyTheseTwoFiles() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        CLoad l;
        Load(l, paths);
        const QByteArray expectedConfig = "[main]\n"
                                          "App=Pylarix\n"
                                          "FirstStart=0\n"
                                          "NumBox=1\n"
                                          "XBox=90\n"
                                          "YBox=80\n"
                                          "PosX=911\n"
                                          "PosY=499\n"
                                          "WinPos=1\n"
                                          "WinBeh=1\n"
                                          "VerifyTime=3\n"
                                          "TimeOut=3000\n"
                                          "Transparent=255\n"
                                          "ShowOnLineOffLineTime=1\n"
                                          "DCOBEFE=0\n"
                                          "DCOBEFPath=\n"
                                          "DCOBEFParameters=\n"
                                          "ErrorDefaultSound=0\n"
                                          "PlayErrorDefSoundPath=\n"
                                          "ErrorTextSpeechSound=0\n"
                                          "ErrorTextSpeechText=%text Error\n"
                                          "ErrorSound=0\n"
                                          "EnableLog=0\n"
                                          "ErrorMsgBox=0\n"
                                          "ShowUpDownTime=0\n"
                                          "ShowStatusX=0\n"
                                          "ShowVMethodIPX=0\n"
                                          "ShowIPandMethodX=0\n"
                                          "VolumeMute=0\n"
                                          "Volume=65535\n"
                                          "\n"
                                          "[Box 0]\n"
                                          "Text=LOCAL\n"
                                          "PicTypeOnLine=1\n"
                                          "PicTypeOffLine=1\n"
                                          "OnLinePicFile=1274607096_Desktop.ico\n"
                                          "OffLinePicFile=1274607096_Desktop_bw.ico\n"
                                          "OnLineBoxColor=16699845\n"
                                          "OffLineBoxColor=7960953\n"
                                          "OnLineTextColor=0\n"
                                          "OffLineTextColor=16777215\n"
                                          "IPAdress=127.0.0.1\n"
                                          "IPv=0\n"
                                          "Port=80\n"
                                          "VerifyMetod=1\n"
                                          "Logging=0\n"
                                          "MsgBox=0\n"
                                          "UpPath=\n"
                                          "DownPath=\n"
                                          "OpenPath=\n"
                                          "ClosePath=\n"
                                          "TcpDownPath=\n"
                                          "CustomSoundCheck=0\n"
                                          "UpTextString=%text is Up\n"
                                          "DownTextString=%text is Down\n"
                                          "OpenTextString=%text is Open\n"
                                          "CloseTextString=%text is Close\n"
                                          "TDownTextString=%text is Down\n"
                                          "SpeechTextCheck=0\n"
                                          "ExecFilePath=\n"
                                          "ExecFileParam=\n"
                                          "ExecFileStatusCheck=0\n"
                                          "ExecFileCheck=0\n";
        // Key order and values are fixed. FirstStart is already back to 0 and PosX/PosY hold the
        // centred position, so after centring the load writes these keys over the first-start
        // values.
        QCOMPARE(ReadBytes(paths.ConfigPath), expectedConfig);
        QCOMPARE(ReadBytes(paths.MainIniPath), QByteArray("[main]\nHideTaskBarButton=0\n"));
        QCOMPARE(l.ConfigFile.Path, paths.ConfigPath);
        // Nothing but the two files appears in the data folder.
        QCOMPARE(QDir(paths.DataFolder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Main.ini", "PylarixA.ini"}));
        QCOMPARE(QDir(paths.PicturesFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QDir(paths.SkinsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        QCOMPARE(l.Table.NumBox, 1);
        const CMonitorBox& box = *l.Table.Slots[0];
        QCOMPARE(box.BoxIndex, 0);
        // Each loaded box reports to the sink passed into LoadConfig.
        QCOMPARE(box.MainWindow, static_cast<IReportSink*>(&Sink));
        QCOMPARE(box.Text, QStringLiteral("LOCAL"));
        QCOMPARE(box.IPAdress, QStringLiteral("127.0.0.1"));
        QCOMPARE(box.Port, 80);
        QCOMPARE(box.VerifyMetod, 1);
        // Sound is absent from the written file, so this 0 comes from reading a missing key.
        QCOMPARE(box.Sound, std::uint8_t{0});
        // Picture paths are the pictures folder followed by the file name read from the box
        // section.
        QCOMPARE(box.OnLinePicPath, paths.PicturesFolder + "1274607096_Desktop.ico");
        QCOMPARE(box.OffLinePicPath, paths.PicturesFolder + "1274607096_Desktop_bw.ico");
        QCOMPARE(l.Settings.PosX, 911);
        QCOMPARE(l.Settings.PosY, 499);
        QCOMPARE(l.Settings.Transparent, std::uint8_t{255});
        QCOMPARE(l.Settings.Volume, 65535u);
        // ShowUpDownTime, ShowStatusX and ShowIPandMethodX are 0 in the file. In these inverted
        // keys, 0 means shown.
        QVERIFY(l.Settings.ShowReplyTime && l.Settings.ShowStatus && l.Settings.ShowIPandMethod);
        QCOMPARE(l.Settings.ErrorTextSpeechText, QStringLiteral("%text Error"));
        // The shared timing globals, which loading sets from VerifyTime and TimeOut in [main].
        QCOMPARE(VerifyTime.load(), 3u);
        QCOMPARE(TimeOut.load(), 3000u);
        // There is no "hide" entry because Main.ini holds HideTaskBarButton=0. The single box gets
        // one pictures call, then one checking call, with Status 0 at that moment.
        QCOMPARE(l.Calls, (QStringList{"pictures 0", "checking 0 status 0"}));
    }

    void firstStartBeforeCentring() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        // WriteFirstStart alone writes the defaults, before any centring happens.
        CIniFile config(paths.ConfigPath);
        CIniFile mainIni(paths.MainIniPath);
        QVERIFY(WriteFirstStart(config, mainIni));
        // FirstStart=1 and the 300,300 position mark a file that still has to be centred. Loading
        // then replaces them, as the first test shows.
        QCOMPARE(config.ReadInt("main", "FirstStart"), 1);
        QCOMPARE(config.ReadInt("main", "PosX"), 300);
        QCOMPARE(config.ReadInt("main", "PosY"), 300);
        // ReadString gives a null string for an absent key and ReadUIntDefault gives the supplied
        // default, so Sound is not among the first-start keys.
        QCOMPARE(config.ReadString("Box 0", "Sound"), QString());
        QCOMPARE(config.ReadUIntDefault("Box 0", "Sound", 99), 99u);

        // A refused configuration file leaves nothing half-written.
        CIniFile nowhere(dir.filePath("missing/PylarixA.ini"));
        CIniFile nowhereMain(dir.filePath("missing/Main.ini"));
        // The parent folder does not exist, so the write fails, WriteFirstStart returns false, and
        // no configuration file is left behind.
        QVERIFY(!WriteFirstStart(nowhere, nowhereMain));
        QVERIFY(!nowhere.Exists());
    }

    // Each expected point is the work area's right (x + width) and bottom (y + height) halved,
    // less an offset that depends on the box size and count. For 90 by 80 boxes, the x offset is 4
    // for none, 49 for one, 140 for three and 231 for five; the y offset is 41 whatever the count.
    void firstStartPosition_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("xBox");
        QTest::addColumn<int>("yBox");
        QTest::addColumn<int>("numBox");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("full HD, one box") << QRect(0, 0, 1920, 1080) << 90 << 80 << 1 << QPoint(911, 499);
        // A 1025 by 769 area halves to 512 and 384, rounding down, giving (463, 343) for one box.
        QTest::newRow("edges are exclusive: right = x + width")
            << QRect(0, 0, 1025, 769) << 90 << 80 << 1 << QPoint(512 - 49, 384 - 41);
        // Right 900 and bottom 640 halve to 450 and 320, not the rectangle's centre (500, 340).
        // Three boxes give an x offset of 140.
        QTest::newRow("offset work area uses right and bottom, not the size")
            << QRect(100, 40, 800, 600) << 90 << 80 << 3 << QPoint(450 - 140, 320 - 41);
        // Five boxes widen the x offset to 231 but leave the y offset at 41, so the boxes sit in
        // one row.
        QTest::newRow("side by side whatever the orientation")
            << QRect(0, 0, 1920, 1080) << 90 << 80 << 5 << QPoint(960 - 231, 499);
        // A 5 by 3 area halves to (2, 1). Subtracting the one-box offsets gives (-47, -40), a
        // point outside the area that is not clamped.
        QTest::newRow("division rounds toward zero when negative")
            << QRect(0, 0, 5, 3) << 90 << 80 << 1 << QPoint(2 - 49, 1 - 41);
        // With no boxes the x offset is still 4, so the point is (956, 499).
        QTest::newRow("no boxes") << QRect(0, 0, 1920, 1080) << 90 << 80 << 0 << QPoint(956, 499);
        // With both sizes at the largest int and 60 boxes, both offsets come out as 1073741823,
        // half the largest int, rather than a wrapped or negative value.
        QTest::newRow("hand-edited huge sizes do not overflow")
            << QRect(0, 0, 1920, 1080) << 2147483647 << 2147483647 << 60
            << QPoint(960 - 1073741823, 540 - 1073741823);
    }
    void firstStartPosition() {
        QFETCH(QRect, workArea);
        QFETCH(int, xBox);
        QFETCH(int, yBox);
        QFETCH(int, numBox);
        QFETCH(QPoint, expected);
        QCOMPARE(FirstStartPosition(workArea, xBox, yBox, numBox), expected);
    }

    // Each row sets one key of a loaded file to a raw text, or removes it. It names the field of
    // the dumped settings or box that must hold the parsed result.
    void valueRules_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text"); // null: the key line is removed
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("Transparent 100") << "main"
                                         << "Transparent"
                                         << "100"
                                         << "Transparent" << QVariant(100u);
        // Transparent keeps its low 8 bits: 300 - 256 = 44, and -1 becomes 255.
        QTest::newRow("Transparent low 8 bits") << "main"
                                                << "Transparent"
                                                << "300"
                                                << "Transparent" << QVariant(44u);
        QTest::newRow("Transparent -1") << "main"
                                        << "Transparent"
                                        << "-1"
                                        << "Transparent" << QVariant(255u);
        // 257 keeps only its low 8 bits, 1.
        QTest::newRow("ShowOnLineOffLineTime low 8 bits") << "main"
                                                          << "ShowOnLineOffLineTime"
                                                          << "257"
                                                          << "ShowOnLineOffLineTime" << QVariant(1u);
        // An absent Volume defaults to 65535, but an empty value parses as 0.
        QTest::newRow("Volume absent") << "main"
                                       << "Volume" << QString() << "Volume" << QVariant(65535u);
        QTest::newRow("Volume empty") << "main"
                                      << "Volume"
                                      << ""
                                      << "Volume" << QVariant(0u);
        // Volume accepts a 0x prefix, so 0x100 is 256.
        QTest::newRow("Volume hex") << "main"
                                    << "Volume"
                                    << "0x100"
                                    << "Volume" << QVariant(256u);
        // The dumped ShowUpDownTime field holds the inverted key: 1 or any other non-zero value
        // such as -7 hides, while absent or 0 shows.
        QTest::newRow("ShowUpDownTime 1 hides") << "main"
                                                << "ShowUpDownTime"
                                                << "1"
                                                << "ShowUpDownTime" << QVariant(false);
        QTest::newRow("ShowUpDownTime absent shows")
            << "main"
            << "ShowUpDownTime" << QString() << "ShowUpDownTime" << QVariant(true);
        QTest::newRow("ShowStatusX any non-zero hides") << "main"
                                                        << "ShowStatusX"
                                                        << "-7"
                                                        << "ShowStatusX" << QVariant(false);
        QTest::newRow("ShowIPandMethodX 0 shows") << "main"
                                                  << "ShowIPandMethodX"
                                                  << "0"
                                                  << "ShowIPandMethodX" << QVariant(true);
        QTest::newRow("ShowIPandMethodX 1 hides") << "main"
                                                  << "ShowIPandMethodX"
                                                  << "1"
                                                  << "ShowIPandMethodX" << QVariant(false);
        // Non-numeric text parses as 0, and negative sizes are kept as they are.
        QTest::newRow("XBox text is 0") << "main"
                                        << "XBox"
                                        << "wide"
                                        << "XBox" << QVariant(0);
        QTest::newRow("XBox not clamped") << "main"
                                          << "XBox"
                                          << "-5"
                                          << "XBox" << QVariant(-5);
        // WinBeh and Sound read decimal only, so "0x2" and "0x7" both come out as 0.
        QTest::newRow("WinBeh decimal only") << "main"
                                             << "WinBeh"
                                             << "0x2"
                                             << "WinBeh" << QVariant(0);
        // Port takes C-style prefixes: 0x50 is 80, a leading 0 means octal so 010 is 8, and -1
        // stays -1.
        QTest::newRow("Port hex") << "Box 0"
                                  << "Port"
                                  << "0x50"
                                  << "Port" << QVariant(80);
        QTest::newRow("Port octal") << "Box 0"
                                    << "Port"
                                    << "010"
                                    << "Port" << QVariant(8);
        QTest::newRow("Port minus one") << "Box 0"
                                        << "Port"
                                        << "-1"
                                        << "Port" << QVariant(-1);
        // Sound keeps its low 8 bits: 258 - 256 = 2.
        QTest::newRow("Sound low 8 bits") << "Box 0"
                                          << "Sound"
                                          << "258"
                                          << "Sound" << QVariant(2u);
        QTest::newRow("Sound decimal only") << "Box 0"
                                            << "Sound"
                                            << "0x7"
                                            << "Sound" << QVariant(0u);
        // An absent colour reads as 0, and colours accept a 0x prefix.
        QTest::newRow("colour absent is black")
            << "Box 0"
            << "OnLineBoxColor" << QString() << "OnLineBoxColor" << QVariant(0u);
        QTest::newRow("colour hex") << "Box 0"
                                    << "OffLineBoxColor"
                                    << "0xFF"
                                    << "OffLineBoxColor" << QVariant(255u);
        // The same "017" is octal 15 for ExecFileStatusCheck but decimal 17 for MsgBox, so each
        // key has its own base rule.
        QTest::newRow("ExecFileStatusCheck octal") << "Box 0"
                                                   << "ExecFileStatusCheck"
                                                   << "017"
                                                   << "ExecFileStatusCheck" << QVariant(15);
        QTest::newRow("MsgBox decimal") << "Box 0"
                                        << "MsgBox"
                                        << "017"
                                        << "MsgBox" << QVariant(17);
        // A 400-character label keeps only its first 255 characters.
        QTest::newRow("label cut to 255")
            << "Box 0"
            << "Text" << QString(400, u'L') << "Text" << QVariant(QString(255, u'L'));
        // valueRules replaces <pictures> with the real pictures folder, so the expected path is
        // that folder followed by the file name, blank included.
        QTest::newRow("picture path composed") << "Box 0"
                                               << "OnLinePicFile"
                                               << "a b.ico"
                                               << "OnLinePicPath" << QVariant("<pictures>a b.ico");
    }
    void valueRules() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        {
            CIniFile config(paths.ConfigPath);
            CIniFile mainIni(paths.MainIniPath);
            QVERIFY(WriteFirstStart(config, mainIni));
            QVERIFY(config.WriteInt("main", "FirstStart", 0));
        }
        QByteArray bytes = ReadBytes(paths.ConfigPath);
        // Replace the key line inside its section by hand, or drop it.
        const QByteArray header = "[" + section.toUtf8() + "]\n";
        const qsizetype start = bytes.indexOf(header);
        QVERIFY(start >= 0);
        // The leading newline anchors the match to the start of a line, so the key cannot match
        // inside a longer key name that ends with it.
        const QByteArray keyLine = "\n" + key.toUtf8() + "=";
        qsizetype at = bytes.indexOf(keyLine, start);
        // A null text gives a bare newline, which deletes the key line and keeps the line break
        // before it. Any other text gives a complete key line.
        const QByteArray replacement = text.isNull() ? QByteArray("\n") : keyLine + text.toUtf8() + "\n";
        if (at >= 0) {
            // Replaces everything from the newline before the key through the newline that ends
            // its line. The replacement also starts and ends with a newline, so neighbouring lines
            // stay intact.
            const qsizetype end = bytes.indexOf('\n', at + 1);
            bytes.replace(at, end - at + 1, replacement);
        } else {
            // An absent key is inserted right after the header. at points at the header's own
            // newline, and the replacement without its last newline goes in front of it, giving
            // "[section]\nkey=text\n". A null text inserts nothing.
            at = start + header.size() - 1;
            bytes.insert(at, replacement.chopped(1));
        }
        WriteBytes(paths.ConfigPath, bytes);

        CLoad l;
        Load(l, paths);
        QCOMPARE(l.Table.NumBox, 1);
        // Settings and box fields go into one map. On equal names the box field wins, because
        // QMap::insert replaces existing keys.
        QVariantMap all = Dump(l.Settings);
        all.insert(Dump(*l.Table.Slots[0]));
        QVERIFY2(all.contains(field), qPrintable(field));
        // Only string expectations can hold the <pictures> placeholder.
        if (expected.typeId() == QMetaType::QString)
            expected = expected.toString().replace("<pictures>", paths.PicturesFolder);
        QCOMPARE(all.value(field), expected);
    }

    // NumBox is read as decimal. Hex reads 0, a negative count loads no boxes, and any larger
    // count, even one beyond 32 bits, loads 60.
    void numBoxRules_data() {
        QTest::addColumn<QString>("numBox");
        QTest::addColumn<int>("loaded");
        QTest::newRow("hex reads 0") << "0x2" << 0;
        QTest::newRow("negative loads none") << "-3" << 0;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("sixty") << "60" << 60;
        QTest::newRow("above the table loads 60") << "75" << 60;
        QTest::newRow("huge") << "99999999999" << 60;
    }
    void numBoxRules() {
        QFETCH(QString, numBox);
        QFETCH(int, loaded);
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        QByteArray content = "[main]\nApp=Pylarix\nNumBox=" + numBox.toUtf8() + "\n";
        // Eighty sections, more than can be loaded, each labelled with its own index, so a box
        // read from the wrong section would show it.
        for (int i = 0; i < 80; ++i)
            content += QStringLiteral("[Box %1]\nText=m%1\n").arg(i).toUtf8();
        WriteBytes(paths.ConfigPath, content);
        CLoad l;
        Load(l, paths);
        QCOMPARE(l.Table.NumBox, loaded);
        // Slots from the loaded count upward stay empty. Each loaded box carries its own index and
        // its own section's label.
        for (int i = 0; i < MaxMonitors; ++i) {
            const CMonitorBox* box = l.Table.Slots[static_cast<size_t>(i)].get();
            QCOMPARE(box != nullptr, i < loaded);
            if (box) {
                QCOMPARE(box->Text, QStringLiteral("m%1").arg(i));
                QCOMPARE(box->BoxIndex, i);
            }
        }
        // Two hook calls per loaded box and no "hide", since Main.ini does not exist here.
        QCOMPARE(l.Calls.size(), 2 * loaded);
        // Loading writes nothing when FirstStart is 0.
        QCOMPARE(ReadBytes(paths.ConfigPath), content);
    }

    // NumBox 2 with only [Box 0] present: the missing [Box 1] still yields a box, built entirely
    // from absent keys.
    void missingSectionsReadAsEmptyMonitors() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        WriteBytes(paths.ConfigPath, "[main]\nNumBox=2\n[Box 0]\nText=only\n");
        CLoad l;
        Load(l, paths);
        QCOMPARE(l.Table.NumBox, 2);
        const CMonitorBox& empty = *l.Table.Slots[1];
        QCOMPARE(empty.Text, QString());
        QCOMPARE(empty.IPAdress, QString());
        QCOMPARE(empty.VerifyMetod, 0);
        QCOMPARE(empty.OnLineBoxColor, 0u);
        // An absent file name leaves the composed picture path as the bare pictures folder.
        QCOMPARE(empty.OnLinePicPath, paths.PicturesFolder);
        // Volume keeps its 65535 default when [main] lacks the key.
        QCOMPARE(l.Settings.Volume, 65535u);
    }

    void hooksRunInOrder() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        WriteBytes(paths.ConfigPath, "[main]\nNumBox=3\n");
        WriteBytes(paths.MainIniPath, "[main]\nHideTaskBarButton=1\n");
        CLoad l;
        Load(l, paths);
        // The taskbar hook runs first, then the pictures hook for every box, then checking for
        // every box. At checking time each box's Status is still 0.
        QCOMPARE(l.Calls, (QStringList{"hide", "pictures 0", "pictures 1", "pictures 2",
                                       "checking 0 status 0", "checking 1 status 0", "checking 2 status 0"}));
        QCOMPARE(l.Settings.HideTaskBarButton, 1);
    }

    // Only exactly 1 hides the button. 2 is stored as read but does not hide it, and a missing
    // Main.ini reads as 0.
    void taskbarButtonHiddenOnlyForExactlyOne_data() {
        QTest::addColumn<QByteArray>("mainIni");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("1") << QByteArray("[main]\nHideTaskBarButton=1\n") << 1 << true;
        QTest::newRow("2") << QByteArray("[main]\nHideTaskBarButton=2\n") << 2 << false;
        QTest::newRow("0") << QByteArray("[main]\nHideTaskBarButton=0\n") << 0 << false;
        QTest::newRow("missing file") << QByteArray("<missing>") << 0 << false;
    }
    void taskbarButtonHiddenOnlyForExactlyOne() {
        QFETCH(QByteArray, mainIni);
        QFETCH(int, value);
        QFETCH(bool, hidden);
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        WriteBytes(paths.ConfigPath, "[main]\nNumBox=0\n");
        // The "<missing>" row writes no Main.ini at all.
        if (mainIni != "<missing>")
            WriteBytes(paths.MainIniPath, mainIni);
        CLoad l;
        Load(l, paths);
        QCOMPARE(l.Settings.HideTaskBarButton, value);
        QCOMPARE(l.Calls.contains("hide"), hidden);
    }

    // A FirstStart of 5, not only 1, triggers centring. Centring ignores the stored PosX and PosY,
    // and also WinPos 0.
    void firstStartSetByHandCentresAgain() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        WriteBytes(paths.ConfigPath,
                   "[main]\nFirstStart=5\nNumBox=2\nXBox=100\nYBox=50\nPosX=7\nPosY=8\nWinPos=0\n");
        CLoad l;
        Load(l, paths, QRect(0, 0, 1000, 800));
        // Two boxes 100 wide give an x offset of 105 from 1000 / 2 = 500. Boxes 50 high give a y
        // offset of 26 from 800 / 2 = 400.
        QCOMPARE(l.Settings.PosX, 500 - 105);
        QCOMPARE(l.Settings.PosY, 400 - 26);
        // Only FirstStart, PosX and PosY change, each on its own line. Every other line stays as
        // written, and no App key is added.
        QCOMPARE(
            ReadBytes(paths.ConfigPath),
            QByteArray("[main]\nFirstStart=0\nNumBox=2\nXBox=100\nYBox=50\nPosX=395\nPosY=374\nWinPos=0\n"));
    }

    void loadSaveLoadKeepsEveryField() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        CMonitorTable table;
        table.NumBox = 3;
        for (int i = 0; i < 3; ++i) {
            table.Slots[static_cast<size_t>(i)] = std::make_unique<CMonitorBox>(&Sink, i);
            FillMonitor(*table.Slots[static_cast<size_t>(i)], i);
            // Picture paths are composed the way the loader does it, so the dumps of saved and
            // loaded boxes can be compared field by field.
            table.Slots[static_cast<size_t>(i)]->OnLinePicPath =
                paths.PicturesFolder + table.Slots[static_cast<size_t>(i)]->OnLinePicFile;
            table.Slots[static_cast<size_t>(i)]->OffLinePicPath =
                paths.PicturesFolder + table.Slots[static_cast<size_t>(i)]->OffLinePicFile;
        }
        CIniFile config(paths.ConfigPath);
        // A file holding only the App marker, to which SaveBoxes adds NumBox and the three box
        // sections.
        QVERIFY(config.WriteString("main", "App", "Pylarix"));
        QVERIFY(SaveBoxes(config, table));
        CLoad first;
        Load(first, paths);
        QCOMPARE(first.Table.NumBox, 3);
        for (int i = 0; i < 3; ++i) {
            QVariantMap expected = Dump(*table.Slots[static_cast<size_t>(i)]);
            expected["TDownTextString"] = QString(255, u'z'); // the read is cut at 255 characters
            QCOMPARE(Dump(*first.Table.Slots[static_cast<size_t>(i)]), expected);
        }
        // Saving what was loaded and loading again changes nothing.
        const QByteArray once = ReadBytes(paths.ConfigPath);
        // Resaves what was loaded. The second load must match the first, and the file can only
        // shrink, because TDownTextString is now 255 characters instead of 300.
        QVERIFY(SaveBoxes(first.ConfigFile, first.Table));
        CLoad second;
        Load(second, paths);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Dump(*second.Table.Slots[static_cast<size_t>(i)]),
                     Dump(*first.Table.Slots[static_cast<size_t>(i)]));
        QVERIFY(ReadBytes(paths.ConfigPath).size() <= once.size());
    }

    void saveBoxesWritesTheKeysInOrder() {
        QTemporaryDir dir;
        CIniFile config(dir.filePath("c.ini"));
        CMonitorTable table;
        table.NumBox = 1;
        table.Slots[0] = std::make_unique<CMonitorBox>(&Sink, 0);
        FillMonitor(*table.Slots[0], 1);
        QVERIFY(SaveBoxes(config, table));
        // Only lines with '=' are counted, so section headers drop out. The list holds every key
        // in file order: NumBox, then the box keys in the save's own order, where colours come
        // before the picture file names.
        const QList<QByteArray> lines = ReadBytes(config.Path).split('\n');
        QStringList keys;
        for (const QByteArray& line : lines)
            if (line.contains('='))
                keys << QString::fromUtf8(line.left(line.indexOf('=')));
        QCOMPARE(keys, (QStringList{"NumBox",
                                    "Text",
                                    "PicTypeOnLine",
                                    "PicTypeOffLine",
                                    "OnLineBoxColor",
                                    "OffLineBoxColor",
                                    "OnLineTextColor",
                                    "OffLineTextColor",
                                    "OnLinePicFile",
                                    "OffLinePicFile",
                                    "IPAdress",
                                    "IPv",
                                    "Port",
                                    "VerifyMetod",
                                    "Sound",
                                    "Logging",
                                    "MsgBox",
                                    "UpPath",
                                    "DownPath",
                                    "OpenPath",
                                    "ClosePath",
                                    "TcpDownPath",
                                    "CustomSoundCheck",
                                    "UpTextString",
                                    "DownTextString",
                                    "OpenTextString",
                                    "CloseTextString",
                                    "TDownTextString",
                                    "SpeechTextCheck",
                                    "ExecFilePath",
                                    "ExecFileParam",
                                    "ExecFileStatusCheck",
                                    "ExecFileCheck"}));
        // Monitor 1's values: 8000 + 1 and 200 + 1.
        QVERIFY(lines.contains("Port=8001"));
        QVERIFY(lines.contains("Sound=201"));
    }

    // Port is saved as unsigned, so -1 becomes 4294967295, while PicTypeOnLine keeps its sign.
    void negativeFieldsSaveUnsigned() {
        QTemporaryDir dir;
        CIniFile config(dir.filePath("c.ini"));
        CMonitorTable table;
        table.NumBox = 1;
        table.Slots[0] = std::make_unique<CMonitorBox>(&Sink, 0);
        table.Slots[0]->Port = -1;
        table.Slots[0]->PicTypeOnLine = -1;
        QVERIFY(SaveBoxes(config, table));
        QCOMPARE(config.ReadString("Box 0", "Port"), QStringLiteral("4294967295"));
        QCOMPARE(config.ReadString("Box 0", "PicTypeOnLine"), QStringLiteral("-1"));
    }

    // The first-start defaults have no Sound key. The first SaveBoxes adds it as 0 to [Box 0] and
    // keeps the box's other values and the [main] keys.
    void firstSaveAddsSound() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        CLoad l;
        Load(l, paths);
        QVERIFY(!ReadBytes(paths.ConfigPath).contains("\nSound="));
        QVERIFY(SaveBoxes(l.ConfigFile, l.Table));
        QCOMPARE(l.ConfigFile.ReadString("Box 0", "Sound"), QStringLiteral("0"));
        // The section is rewritten whole and in place; "main" keeps its first-start keys.
        QCOMPARE(l.ConfigFile.ReadString("main", "ShowVMethodIPX"), QStringLiteral("0"));
        QCOMPARE(l.ConfigFile.ReadString("Box 0", "OnLineBoxColor"), QStringLiteral("16699845"));
    }

    void removingTheLastOfThreeLeavesItsSectionUnread() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        CMonitorTable table;
        table.NumBox = 3;
        for (int i = 0; i < 3; ++i) {
            table.Slots[static_cast<size_t>(i)] = std::make_unique<CMonitorBox>(&Sink, i);
            FillMonitor(*table.Slots[static_cast<size_t>(i)], i);
        }
        CIniFile config(paths.ConfigPath);
        QVERIFY(SaveBoxes(config, table));
        const QByteArray before = ReadBytes(paths.ConfigPath);
        // Everything from "[Box 2]" to the end of the file, since that section is written last.
        const QByteArray box2 = before.mid(before.indexOf("[Box 2]"));

        // Drops the third box and edits the second. The save rewrites NumBox and the first two
        // sections but leaves [Box 2] byte for byte.
        table.Slots[2].reset();
        table.NumBox = 2;
        table.Slots[1]->Text = "edited";
        QVERIFY(SaveBoxes(config, table));
        const QByteArray after = ReadBytes(paths.ConfigPath);
        QVERIFY(after.contains("NumBox=2\n"));
        QVERIFY(after.endsWith(box2));
        // Box 2's stale label equals box 0's label with its digit changed, since FillMonitor built
        // both from their indices. replace edits slot 0's Text in place, and the load below reads
        // only the file.
        QCOMPARE(config.ReadString("Box 2", "Text"), table.Slots[0]->Text.replace("0", "2"));

        CLoad l;
        Load(l, paths);
        QCOMPARE(l.Table.NumBox, 2);
        // The section is still in the file, but NumBox 2 keeps the load from reading it. Slot 2
        // stays empty and only four hook calls run.
        QVERIFY(!l.Table.Slots[2]);
        QCOMPARE(l.Table.Slots[1]->Text, QStringLiteral("edited"));
        QCOMPARE(l.Calls.size(), 4);
    }

    // A section beyond NumBox, with a comment and a spaced hex key, must survive a save byte for
    // byte at the end of the file.
    void extraSectionsStayUntouched() {
        QTemporaryDir dir;
        const CDataPaths paths = PathsIn(dir);
        const QByteArray box5 = "[Box 5]\nText=far away\n; kept as written\nPort = 0x10\n";
        WriteBytes(paths.ConfigPath, "[main]\nNumBox=2\n[Box 0]\nText=a\n[Box 1]\nText=b\n" + box5);
        CLoad l;
        Load(l, paths);
        QCOMPARE(l.Table.NumBox, 2);
        l.Table.Slots[0]->Text = "changed";
        QVERIFY(SaveBoxes(l.ConfigFile, l.Table));
        QVERIFY(ReadBytes(paths.ConfigPath).endsWith(box5));
    }

    // The one-pass save against the same writes made one by one through a batch, on files that
    // exercise every rule of where a write lands.
    void saveBoxesMatchesTheWritesOneByOne_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("numBox");
        QTest::addColumn<int>("missingSlot");
        // A byte-order mark, CR LF line ends, a comment before the first section, and NumBox 62
        // though 60 boxes are saved. It also holds a key in two cases, blanks around keys and
        // values, headers that are spaced, trailed, differently cased or unclosed, a commented-out
        // key, a section that appears twice, sections 60 and 61 beyond what is saved, and a last
        // line with no line end.
        const QByteArray crlf = "\xEF\xBB\xBF; written by hand\r\n"
                                "[main]\r\nApp=Pylarix\r\nNumBox=62\r\n; after the entries\r\n\r\n"
                                "[Box 0]\r\n  text  =  old  \r\nTEXT=second of its name\r\n; note\r\n"
                                "[ box 1 ]trailing\r\nPort=1\r\n\r\n"
                                "[Other]\r\nText=not a box\r\n"
                                "[BOX 2]\r\n"
                                "[Box 3\r\n\xC5\xBFpeechTextCheck=9\r\n#Text=commented out\r\n"
                                "[Box 0]\r\nText=second section of its name\r\n"
                                "[Box 60]\r\nText=stale\r\n[Box 61]\r\nText=stale too";
        // A null array means the file is never created. An empty one creates a zero-length file.
        QTest::newRow("no file") << QByteArray() << 60 << -1;
        QTest::newRow("empty file") << QByteArray("") << 60 << -1;
        QTest::newRow("CR LF, mark, stale and odd sections") << crlf << 60 << -1;
        // The reference writes no section for slot 7 or for any index from 45 up, so the one-pass
        // save must leave those sections as they are too.
        QTest::newRow("fewer boxes than sections") << crlf << 45 << 7;
        QTest::newRow("only a prelude") << QByteArray("key=value\n; no section\n\n") << 60 << -1;
        // The file's only line has no line end, and slot 30 is empty.
        QTest::newRow("prelude without line end") << QByteArray("; lone comment") << 60 << 30;
        QTest::newRow("Latin-1 after a mark")
            << QByteArray("\xEF\xBB\xBF[Box 5]\nText=Caf\xE9\n; \xFF\n[main]\n") << 60 << -1;
        QTest::newRow("mixed line ends")
            << QByteArray("[Box 4]\nText=a\r\n\r\n[Box 9]\r\nPort=2\n") << 60 << -1;
        QTest::newRow("blank lines at the end") << QByteArray("[Box 59]\nText=x\n\n\n") << 60 << -1;
        QTest::newRow("header last, no line end") << QByteArray("[main]\nNumBox=3\n[Other]") << 60 << -1;
        // Keys and values padded with blanks, empty values, a quoted value, an indented comment, a
        // tab-only line and a key with an empty name.
        QTest::newRow("entries with blanks and empty values")
            << QByteArray(
                   "[main]\n NumBox = \n[Box 1]\nText=\nPort =  \"7\" \n  ; x\n\t\n[Box 2]\n=novalue\n")
            << 60 << -1;
    }

    void saveBoxesMatchesTheWritesOneByOne() {
        QFETCH(QByteArray, file);
        QFETCH(int, numBox);
        QFETCH(int, missingSlot);
        // Eleven texts with blanks, quotes, line breaks, non-ASCII characters including one
        // outside the basic plane, INI syntax characters, a tab and a 300-character string.
        const QStringList texts = {
            "",
            " leading and trailing ",
            "\"quoted\"",
            "line\nbreak\r\nand cr",
            QString::fromUtf8("\u00fcn\u00efc\u00f6d\u00e9 \u65e5\u672c\u8a9e \U0001F680 "
                              "\u05e2\u05d1\u05e8\u05d9\u05ea"),
            "=;#[Box 1]",
            "\ttab",
            "\"",
            QString(300, u'y'),
            QString::fromUtf8("\u00a0nbsp\u2003"),
            "%text is Up"};
        CMonitorTable table;
        table.NumBox = numBox;
        for (int i = 0; i < MaxMonitors; ++i) {
            if (i == missingSlot)
                continue;
            auto box = std::make_unique<CMonitorBox>(&Sink, i);
            FillMonitor(*box, i);
            // Box i's k-th text is texts[(i + k) % 11]. For example, box 3 gets the line-break
            // text as its label and the non-ASCII one as UpPath, so neighbouring boxes differ.
            const auto text = [&](int k) { return texts[(i + k) % texts.size()]; };
            box->Text = text(0);
            box->UpPath = text(1);
            box->ExecFileParam = text(2);
            box->OffLinePicFile = text(3);
            box->TcpDownPath = text(4);
            // Values that reach signed and unsigned edges. PicTypeOffLine cycles through -1, 0 and
            // 1; Port is -i for multiples of 4; OnLineTextColor is all ones for multiples of 5;
            // Sound = i * 37 keeps 8 bits, so 7 * 37 = 259 becomes 3.
            box->PicTypeOffLine = i % 3 - 1;
            box->Port = i % 4 == 0 ? -i : i;
            box->OnLineTextColor = i % 5 == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i);
            box->Sound = static_cast<std::uint8_t>(i * 37);
            table.Slots[static_cast<size_t>(i)] = std::move(box);
        }
        QTemporaryDir dir;
        CIniFile oneByOne(dir.filePath("one-by-one.ini"));
        CIniFile onePass(dir.filePath("one-pass.ini"));
        if (!file.isNull()) {
            WriteBytes(oneByOne.Path, file);
            WriteBytes(onePass.Path, file);
        }
        // Reference save: one batch writes NumBox, then each present box's keys one at a time in
        // MonitorKeys order through WriteMonitorKey, and commits once. SaveBoxes must produce the
        // same bytes.
        const auto saveOneByOne = [&] {
            CIniFile::Batch b(oneByOne);
            b.WriteInt(MainSection, NumBoxKey, table.NumBox);
            for (int i = 0; i < table.NumBox; ++i)
                if (const CMonitorBox* box = table.Slots[static_cast<size_t>(i)].get())
                    for (const CMonitorKey& key : MonitorKeys())
                        WriteMonitorKey(b, BoxSectionName(i), key, *box);
            return b.Commit();
        };
        QVERIFY(saveOneByOne());
        QVERIFY(SaveBoxes(onePass, table));
        QCOMPARE(ReadBytes(onePass.Path), ReadBytes(oneByOne.Path));
        // A second save over the file the first one left, where every key is then in place.
        table.Slots[1]->Text = "second save";
        QVERIFY(saveOneByOne());
        QVERIFY(SaveBoxes(onePass, table));
        QCOMPARE(ReadBytes(onePass.Path), ReadBytes(oneByOne.Path));
    }

    // Each single-purpose write goes to [main] of the configuration file, adding new keys in call
    // order. Negative positions are written signed. Main.ini is never created.
    void writesByAction() {
        QTemporaryDir dir;
        CIniFile config(dir.filePath("c.ini"));
        CIniFile mainIni(dir.filePath("m.ini"));
        QVERIFY(WritePosition(config, -20, 15));
        QVERIFY(WriteWinPos(config, 0));
        QVERIFY(WriteWinBeh(config, 2));
        QVERIFY(WriteNetUserName(config, "Ann"));
        QVERIFY(WriteNetMsgCommand(config, "msg", "%user %message"));
        QCOMPARE(ReadBytes(config.Path),
                 QByteArray("[main]\nPosX=-20\nPosY=15\nWinPos=0\nWinBeh=2\nNetUserName=Ann\n"
                            "SendNetMsgComm=msg\nSendNetMsgParam=%user %message\n"));
        QCOMPARE(ReadNetUserName(config), QStringLiteral("Ann"));
        QCOMPARE(ReadNetMsgCommand(config), QStringLiteral("msg"));
        QCOMPARE(ReadNetMsgParameters(config), QStringLiteral("%user %message"));
        // A second WritePosition overwrites PosX and PosY rather than adding new keys.
        QVERIFY(WritePosition(config, 1, 2));
        QCOMPARE(config.ReadInt("main", "PosX"), 1);
        QCOMPARE(config.ReadInt("main", "PosY"), 2);
        QVERIFY(!mainIni.Exists());
    }

    void globalPropertiesApplied() {
        QTemporaryDir dir;
        CIniFile config(dir.filePath("c.ini"));
        CIniFile mainIni(dir.filePath("m.ini"));
        CGlobalSettings g;
        g.HideTaskBarButton = 1;
        g.ErrorSound = 1;
        g.ErrorDefaultSound = 1;
        g.PlayErrorDefSoundPath = "/e.wav";
        g.DCOBEFE = 1;
        g.DCOBEFPath = "/bin/x";
        g.DCOBEFParameters = "%ip";
        g.XBox = 120;
        g.YBox = 60;
        g.Transparent = 200;
        g.ShowOnLineOffLineTime = 0;
        g.EnableLog = 1;
        g.ErrorMsgBox = 0;
        g.ShowReplyTime = false;
        g.ShowIPandMethod = true;
        g.ShowStatus = false;
        g.ErrorTextSpeechSound = 1;
        g.ErrorTextSpeechText = "%text broke";
        g.VolumeMute = 0;
        g.Volume = 40000;
        g.VerifyTime = 10;
        g.TimeOut = 4294967295u;
        // HideTaskBarButton goes only to Main.ini. The rest goes to [main] in a fixed order, with
        // no position, NumBox or box keys.
        QVERIFY(WriteGlobalProperties(config, mainIni, g));
        QCOMPARE(ReadBytes(mainIni.Path), QByteArray("[main]\nHideTaskBarButton=1\n"));
        // Display flags are stored inverted: ShowReplyTime false writes ShowUpDownTime=1,
        // ShowIPandMethod true writes ShowIPandMethodX=0, and ShowStatus false writes
        // ShowStatusX=1. TimeOut 4294967295 goes out signed as -1.
        QCOMPARE(ReadBytes(config.Path), QByteArray("[main]\n"
                                                    "ErrorSound=1\n"
                                                    "ErrorDefaultSound=1\n"
                                                    "PlayErrorDefSoundPath=/e.wav\n"
                                                    "DCOBEFE=1\n"
                                                    "DCOBEFPath=/bin/x\n"
                                                    "DCOBEFParameters=%ip\n"
                                                    "XBox=120\n"
                                                    "YBox=60\n"
                                                    "VerifyTime=10\n"
                                                    "TimeOut=-1\n"
                                                    "Transparent=200\n"
                                                    "ShowOnLineOffLineTime=0\n"
                                                    "EnableLog=1\n"
                                                    "ErrorMsgBox=0\n"
                                                    "ShowUpDownTime=1\n"
                                                    "ShowIPandMethodX=0\n"
                                                    "ShowStatusX=1\n"
                                                    "ErrorTextSpeechSound=1\n"
                                                    "ErrorTextSpeechText=%text broke\n"
                                                    "VolumeMute=0\n"
                                                    "Volume=40000\n"));
    }

    // Each applied key is written as the kind its row names: a value with the top bit set shows
    // whether it went out signed or unsigned.
    void appliedWriteKinds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inMainIni");
        QTest::addColumn<QString>("written");
        // VerifyTime 4294967295 and TimeOut 2147483648 go out signed, as -1 and -2147483648.
        // Volume, ErrorDefaultSound and HideTaskBarButton go out as 4294967295.
        QTest::newRow("VerifyTime signed") << "VerifyTime" << false << "-1";
        QTest::newRow("TimeOut signed") << "TimeOut" << false << "-2147483648";
        QTest::newRow("XBox signed") << "XBox" << false << "-1";
        QTest::newRow("ErrorSound signed") << "ErrorSound" << false << "-1";
        QTest::newRow("ErrorDefaultSound unsigned") << "ErrorDefaultSound" << false << "4294967295";
        QTest::newRow("Volume unsigned") << "Volume" << false << "4294967295";
        QTest::newRow("HideTaskBarButton unsigned") << "HideTaskBarButton" << true << "4294967295";
    }
    void appliedWriteKinds() {
        QFETCH(QString, key);
        QFETCH(bool, inMainIni);
        QTemporaryDir dir;
        CIniFile config(dir.filePath("c.ini"));
        CIniFile mainIni(dir.filePath("m.ini"));
        CGlobalSettings g;
        g.XBox = -1;
        g.ErrorSound = -1;
        g.ErrorDefaultSound = -1;
        g.HideTaskBarButton = -1;
        g.Volume = 4294967295u;
        g.VerifyTime = 4294967295u;
        g.TimeOut = 2147483648u;
        QVERIFY(WriteGlobalProperties(config, mainIni, g));
        // QTEST compares against the row's written column. HideTaskBarButton is read from
        // Main.ini, every other key from the configuration file.
        QTEST((inMainIni ? mainIni : config).ReadString("main", key), "written");
    }

    // EnsureConfigMarker requires App to read exactly Pylarix, case included. A missing key is
    // appended to [main] and a wrong value is replaced on its own line. A file without [main] gets
    // that section appended after a blank line.
    void configMarker_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("missing") << QByteArray("[main]\nNumBox=1\n")
                                 << QByteArray("[main]\nNumBox=1\nApp=Pylarix\n");
        QTest::newRow("other case") << QByteArray("[main]\nApp=pylarix\n")
                                    << QByteArray("[main]\nApp=Pylarix\n");
        QTest::newRow("other value") << QByteArray("[main]\nApp=Other\nX=1\n")
                                     << QByteArray("[main]\nApp=Pylarix\nX=1\n");
        // A quoted value with blanks around '=' still reads as Pylarix, so the line is not
        // rewritten.
        QTest::newRow("exact is left alone")
            << QByteArray("[main]\nApp = \"Pylarix\"\n") << QByteArray("[main]\nApp = \"Pylarix\"\n");
        QTest::newRow("no main section")
            << QByteArray("[Box 0]\nText=a\n") << QByteArray("[Box 0]\nText=a\n\n[main]\nApp=Pylarix\n");
    }
    void configMarker() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        CIniFile config(dir.filePath("c.ini"));
        WriteBytes(config.Path, before);
        QVERIFY(EnsureConfigMarker(config));
        QCOMPARE(ReadBytes(config.Path), after);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_ConfigFile)
#include "tst_ConfigFile.moc"
