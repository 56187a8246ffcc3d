// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/KeyValues.h"

#include "support/SettingsDump.h"

#include <QTemporaryDir>
#include <QtTest>

// The key tables are the one place a setting's defaults live: these tests hold the records, the
// loads and the dialogs' Default buttons to them.
class tst_KeyValues : public QObject {
    Q_OBJECT

private slots:
    // A fresh record is what a section without any key reads as, so a monitor made in code and one
    // loaded from an empty section cannot differ.
    void freshRecordsAreTheMissingColumn() {
        CMonitorSettings loaded;
        loaded.Port = 7;
        loaded.Text = "x";
        const CIniFile::Snapshot empty(QByteArray("[Box 0]\n"));
        for (const CMonitorKey& key : MonitorKeys())
            ReadMonitorValue(empty, "Box 0", key, loaded);
        QCOMPARE(loaded, CMonitorSettings());
        QCOMPARE(MissingGlobalSettings(), CGlobalSettings());
        QCOMPARE(CGlobalSettings().Volume, 65535u);
    }

    // Each kind converts the stored text the way the file's own reads do.
    void kinds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("string kept whole") << "Text"
                                           << " a b " << QVariant(QString(" a b "));
        QTest::newRow("int signed") << "Logging"
                                    << "-3" << QVariant(-3);
        QTest::newRow("int saturates") << "MsgBox"
                                       << "99999999999" << QVariant(2147483647);
        QTest::newRow("unsigned hex") << "OnLineBoxColor"
                                      << "0x10" << QVariant(16u);
        QTest::newRow("unsigned negated") << "OffLineTextColor"
                                          << "-1" << QVariant(4294967295u);
        QTest::newRow("low byte") << "Sound"
                                  << "258" << QVariant(2u);
        QTest::newRow("picture type") << "PicTypeOnLine"
                                      << "2" << QVariant(2);
        QTest::newRow("no digits") << "Port"
                                   << "http" << QVariant(0);
    }
    void kinds() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        CMonitorSettings s;
        for (const CMonitorKey& row : MonitorKeys())
            if (row.Name == key)
                SetMonitorValue(row, text, s);
        CMonitorBox box(nullptr, 0);
        static_cast<CMonitorSettings&>(box) = s;
        QFETCH(QVariant, value);
        QCOMPARE(Dump(box).value(key), value);
    }

    // The global kinds, the negated switches in particular.
    void globalKinds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("negated 0 is on") << "ShowUpDownTime"
                                         << "0" << QVariant(true);
        QTest::newRow("negated 1 is off") << "ShowStatusX"
                                          << "1" << QVariant(false);
        QTest::newRow("low byte") << "Transparent"
                                  << "511" << QVariant(255u);
        QTest::newRow("unsigned") << "VerifyTime"
                                  << "-1" << QVariant(4294967295u);
        QTest::newRow("missing volume") << "Volume"
                                        << "65535" << QVariant(65535u);
    }
    void globalKinds() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        CGlobalSettings g;
        for (const CGlobalKey& row : GlobalKeys())
            if (row.Name == key)
                SetGlobalValue(row, text, g);
        QCOMPARE(Dump(g).value(key), value);
    }

    // Every stored setting survives a save and a load through the table, and a monitor key that is
    // absent from the file reads as its missing value, not as what the record held before.
    void monitorRoundTrip() {
        CMonitorSettings s;
        int n = 1;
        for (const CMonitorKey& key : MonitorKeys())
            SetMonitorValue(key, key.Kind == MonitorKeyKind::String ? key.Name + "!" : QString::number(n++),
                            s);
        QByteArray bytes("[Box 1]\n");
        for (const CMonitorKey& key : MonitorKeys())
            bytes += (key.Name + "=" + MonitorValueText(key, s) + "\n").toUtf8();
        const CIniFile::Snapshot file(bytes);
        CMonitorSettings back;
        for (const CMonitorKey& key : MonitorKeys())
            ReadMonitorValue(file, "Box 1", key, back);
        QCOMPARE(back, s);
    }

    // A new monitor: the skin's keys from the skin file (missing ones black and empty), the
    // others from the table, whatever the skin file holds for them.
    void newMonitorFromSkinAndTable() {
        QTemporaryDir dir;
        CIniFile skin(dir.filePath("Default.ini"));
        QVERIFY(skin.WriteString("skin", "OnLineBoxColor", "255"));
        QVERIFY(skin.WriteString("skin", "Port", "22"));
        QVERIFY(skin.WriteString("skin", "Text", "skin text"));
        const CMonitorSettings s = NewMonitorSettings(skin);
        QCOMPARE(s.OnLineBoxColor, 255u);
        QCOMPARE(s.OffLineBoxColor, 0u);
        QCOMPARE(s.Port, 80);
        QCOMPARE(s.VerifyMetod, 1);
        QVERIFY(s.Text.isEmpty());
        QCOMPARE(s.OpenTextString, QString("%text is Open"));
    }

    // The box dialog's Default resets only the keys the table marks; the others keep the user's.
    void monitorDefaultResetsOnlyItsKeys() {
        CMonitorSettings s;
        s.Text = "t";
        s.Port = 22;
        s.Sound = 3;
        s.UpPath = "/up.wav";
        s.UpTextString = "custom";
        s.ExecFileStatusCheck = 5;
        s.OnLineBoxColor = 9;
        ResetMonitorDefaults(s);
        QVERIFY(s.Text.isEmpty());
        QCOMPARE(s.Port, 80);
        QCOMPARE(s.Sound, std::uint8_t{0});
        QCOMPARE(s.UpPath, QString("/up.wav"));
        QCOMPARE(s.UpTextString, QString("custom"));
        QCOMPARE(s.ExecFileStatusCheck, 5);
        QCOMPARE(s.OnLineBoxColor, 9u); // comes with the skin, not from Default
    }

    // What the properties dialog applies: its own keys, never the window's place or stacking.
    void appliedSettingsLeaveTheWindowAlone() {
        CGlobalSettings from;
        from.XBox = 111;
        from.VerifyTime = 9;
        from.ShowStatus = true;
        from.PosX = 5;
        from.WinPos = 2;
        CGlobalSettings to;
        to.PosX = 77;
        to.WinBeh = 3;
        CopyAppliedSettings(from, to);
        QCOMPARE(to.XBox, 111);
        QCOMPARE(to.VerifyTime, 9u);
        QCOMPARE(to.ShowStatus, true);
        QCOMPARE(to.PosX, 77);
        QCOMPARE(to.WinPos, 0);
        QCOMPARE(to.WinBeh, 3);
    }
};

QTEST_GUILESS_MAIN(tst_KeyValues)
#include "tst_KeyValues.moc"
