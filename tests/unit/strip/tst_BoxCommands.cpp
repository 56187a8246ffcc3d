// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/IniFile.h"
#include "strip/BoxCommands.h"
#include "strip/BoxFields.h"

#include <QTemporaryDir>
#include <QTest>

// Lets ArtPicture values be stored in a QTest data column and fetched.
Q_DECLARE_METATYPE(ArtPicture)

using namespace BoxCommand;

namespace {

// The items in menu order, for the availability rows.
const QList<int> AllItems{WindowsShares, Web,         Ftp,          Ping,      TraceRout,
                          RemoteDesktop, NetMessage,  MoveLeft,     MoveRight, Duplicate,
                          AddMonitor,    EditMonitor, RemoveMonitor};

// A table of n records, record i labelled "m<i>".
void Fill(CMonitorTable& table, int n) {
    // Each record is built with its slot number, which the tests later expect back as BoxIndex.
    // Slots from n onward are left empty.
    for (int i = 0; i < n; ++i) {
        table.Slots[i] = std::make_unique<CMonitorBox>(nullptr, i);
        table.Slots[i]->Text = QStringLiteral("m%1").arg(i);
    }
    table.NumBox = n;
}

// Labels by slot, "-" for an empty slot, over the first `count` slots; checks each BoxIndex.
QString Order(const CMonitorTable& table, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const CMonitorBox* box = table.Slots[i].get();
        if (!box) {
            out << QStringLiteral("-");
            continue;
        }
        // A record whose BoxIndex disagrees with its slot is labelled "text@index", so a stale
        // index shows up in the comparison.
        out << (box->BoxIndex == i ? box->Text : box->Text + QStringLiteral("@%1").arg(box->BoxIndex));
    }
    return out.join(' ');
}

} // namespace

class tst_BoxCommands : public QObject {
    Q_OBJECT
private slots:
    void menuLayoutInOrder();
    void availability_data();
    void availability();
    void itemTextsAndPictures_data();
    void itemTextsAndPictures();
    void stripCanGrow_data();
    void stripCanGrow();
    void moveTargets_data();
    void moveTargets();
    void renumbering_data();
    void renumbering();
    void shiftUpNeedsAFreeSlot();
    void newMonitorFieldsFromTheDefaultSkin();
    void editFieldsAndApplyRoundTrip();
    void targetChange_data();
    void targetChange();
};

// The layout is flattened to one string per entry: "[" and "]" around submenus, "-" for a
// separator and "text=command" for an item. One comparison then covers order, nesting and texts,
// which keep their trailing spaces.
void tst_BoxCommands::menuLayoutInOrder() {
    QStringList texts;
    for (const BoxMenuEntry& e : BoxMenuLayout()) {
        switch (e.EntryKind) {
        case BoxMenuEntry::SubmenuBegin:
            texts << QStringLiteral("[%1").arg(QLatin1String(e.Text));
            break;
        case BoxMenuEntry::SubmenuEnd:
            texts << QStringLiteral("]");
            break;
        case BoxMenuEntry::Separator:
            texts << QStringLiteral("-");
            break;
        case BoxMenuEntry::Item:
            texts << QStringLiteral("%1=%2").arg(QLatin1String(e.Text)).arg(e.Command);
            break;
        }
    }
    QCOMPARE(texts,
             QStringList({"[Open", "Windows Shares=32807", "Web=32811", "Ftp=32819", "Ping=32825",
                          "Trace rout=32826", "Remote Desktop=32828", "]", "[Send", "Net Message=32809", "]",
                          "-", "Move Left =32832", "Move Right =32834", "Duplicate=32838",
                          "Add Monitor=32784", "Edit Monitor=32785", "Remove Mo.=32797"}));
    // Every strip menu item is recognised as a box command, and the ids checked below are not.
    for (int command : AllItems)
        QVERIFY(IsBoxCommand(command));
    QVERIFY(!IsBoxCommand(0));
    QVERIFY(!IsBoxCommand(32801)); // the tray's Properties
}

// Position 0 is the grip and 1..numBox are boxes. Move Left is withheld on box 1 and Move Right on
// the last box, and Remove needs more than one box. Add and Duplicate need a strip that can grow
// and fewer than 60 monitors, so 59 still allows them. The expected lists follow AllItems order
// because the result is collected in that order.
void tst_BoxCommands::availability_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("numBox");
    QTest::addColumn<bool>("canGrow");
    QTest::addColumn<QList<int>>("available");
    const QList<int> open{WindowsShares, Web, Ftp, Ping, TraceRout, RemoteDesktop, NetMessage};
    QTest::newRow("grip") << 0 << 3 << true << QList<int>{AddMonitor};
    QTest::newRow("grip, strip full") << 0 << 3 << false << QList<int>{};
    QTest::newRow("only monitor") << 1 << 1 << true << open + QList<int>{Duplicate, AddMonitor, EditMonitor};
    QTest::newRow("box 1 of 3") << 1 << 3 << true
                                << open + QList<int>{MoveRight, Duplicate, AddMonitor, EditMonitor,
                                                     RemoveMonitor};
    QTest::newRow("box 2 of 3") << 2 << 3 << true
                                << open + QList<int>{MoveLeft,   MoveRight,   Duplicate,
                                                     AddMonitor, EditMonitor, RemoveMonitor};
    QTest::newRow("box 3 of 3") << 3 << 3 << true
                                << open + QList<int>{MoveLeft, Duplicate, AddMonitor, EditMonitor,
                                                     RemoveMonitor};
    QTest::newRow("box 3 of 3, strip cannot grow")
        << 3 << 3 << false << open + QList<int>{MoveLeft, EditMonitor, RemoveMonitor};
    // A 61st monitor has no slot: neither add nor duplicate, wherever the click was.
    QTest::newRow("60 monitors, box 5")
        << 5 << 60 << true << open + QList<int>{MoveLeft, MoveRight, EditMonitor, RemoveMonitor};
    QTest::newRow("60 monitors, box 60")
        << 60 << 60 << true << open + QList<int>{MoveLeft, EditMonitor, RemoveMonitor};
    QTest::newRow("60 monitors, grip") << 0 << 60 << true << QList<int>{};
    QTest::newRow("59 monitors, box 59")
        << 59 << 59 << true << open + QList<int>{MoveLeft, Duplicate, AddMonitor, EditMonitor, RemoveMonitor};
}

void tst_BoxCommands::availability() {
    QFETCH(int, selected);
    QFETCH(int, numBox);
    QFETCH(bool, canGrow);
    QFETCH(QList<int>, available);
    const BoxMenuState state{selected, numBox, canGrow};
    QList<int> got;
    for (int command : AllItems)
        if (BoxCommandAvailable(command, state))
            got << command;
    QCOMPARE(got, available);
}

// On a vertical strip the left and right moves read Move Up and Move Down and take the matching
// pictures. Horizontal texts keep the trailing space of the menu layout.
void tst_BoxCommands::itemTextsAndPictures_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ArtPicture>("picture");
    QTest::newRow("left, horizontal") << MoveLeft << true << "Move Left " << ArtPicture::MoveLeft;
    QTest::newRow("right, horizontal") << MoveRight << true << "Move Right " << ArtPicture::MoveRight;
    QTest::newRow("left, vertical") << MoveLeft << false << "Move Up" << ArtPicture::MoveUp;
    QTest::newRow("right, vertical") << MoveRight << false << "Move Down" << ArtPicture::MoveDown;
    QTest::newRow("remove") << RemoveMonitor << false << "Remove Mo." << ArtPicture::RemoveMonitor;
    QTest::newRow("trace") << TraceRout << true << "Trace rout" << ArtPicture::TraceRoute;
}

void tst_BoxCommands::itemTextsAndPictures() {
    QFETCH(int, command);
    QFETCH(bool, horizontal);
    QFETCH(QString, text);
    QFETCH(ArtPicture, picture);
    QCOMPARE(BoxMenuItemText(command, horizontal), text);
    QCOMPARE(BoxMenuPicture(command, horizontal), picture);
}

// The strip may grow while its client length along the strip plus one box still fits the work
// area. Horizontally 934 + 90 = 1024 fits but 935 + 90 does not. Vertically the box height counts,
// and 688 + 80 = 768 is the limit.
void tst_BoxCommands::stripCanGrow_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("canGrow");
    // Work area 0..1024 x 0..768, boxes 90 x 80.
    QTest::newRow("horizontal, room") << true << QSize(500, 82) << true;
    QTest::newRow("horizontal, exactly fits") << true << QSize(934, 82) << true;
    QTest::newRow("horizontal, one pixel over") << true << QSize(935, 82) << false;
    QTest::newRow("vertical, room") << false << QSize(92, 400) << true;
    QTest::newRow("vertical, exactly fits") << false << QSize(92, 688) << true;
    QTest::newRow("vertical, one pixel over") << false << QSize(92, 689) << false;
    // Only the side along the strip counts.
    QTest::newRow("horizontal, tall") << true << QSize(100, 2000) << true;
}

void tst_BoxCommands::stripCanGrow() {
    QFETCH(bool, horizontal);
    QFETCH(QSize, client);
    QFETCH(bool, canGrow);
    QCOMPARE(::StripCanGrow(StripRect{0, 0, 1024, 768}, client, horizontal, 90, 80), canGrow);
}

// A move yields the two 1-based positions to swap, lower first: Move Right on 1 gives (1, 2) and
// Move Left on 3 gives (2, 3). A 0 in the first column means no pair is expected.
void tst_BoxCommands::moveTargets_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("numBox");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("right on 1 of 3") << MoveRight << 1 << 3 << 1 << 2;
    QTest::newRow("left on 3 of 3") << MoveLeft << 3 << 3 << 2 << 3;
    QTest::newRow("right on 3 of 3") << MoveRight << 3 << 3 << 0 << 0;
    QTest::newRow("left on 1") << MoveLeft << 1 << 3 << 0 << 0;
    QTest::newRow("grip") << MoveRight << 0 << 3 << 0 << 0;
    QTest::newRow("past the end") << MoveLeft << 4 << 3 << 0 << 0;
    QTest::newRow("not a move") << Duplicate << 2 << 3 << 0 << 0;
}

void tst_BoxCommands::moveTargets() {
    QFETCH(int, command);
    QFETCH(int, selected);
    QFETCH(int, numBox);
    QFETCH(int, first);
    QFETCH(int, second);
    const auto targets = MoveTargets(command, selected, numBox);
    QCOMPARE(targets.has_value(), first != 0);
    if (targets)
        QCOMPARE(*targets, std::make_pair(first, second));
}

// Positions are 1-based and slots 0-based. ShiftUpAfter(a) empties slot a, the one just after
// position a, and moves every later record up one. SwapPositions exchanges positions a and b.
// Shifting leaves NumBox at 4, and a swap reaching past position 4 returns false and changes
// nothing.
void tst_BoxCommands::renumbering_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("numBox");
    // Four records m0..m3 at positions 1..4; five slots shown.
    QTest::newRow("shift up after 0") << "up" << 0 << 0 << "- m0@1 m1@2 m2@3 m3@4" << 4;
    QTest::newRow("shift up after 2") << "up" << 2 << 0 << "m0 m1 - m2@3 m3@4" << 4;
    QTest::newRow("shift up after the last") << "up" << 4 << 0 << "m0 m1 m2 m3 -" << 4;
    QTest::newRow("swap 1 and 2") << "swap" << 1 << 2 << "m1@0 m0@1 m2 m3 -" << 4;
    QTest::newRow("swap 3 and 4") << "swap" << 3 << 4 << "m0 m1 m3@2 m2@3 -" << 4;
    QTest::newRow("swap out of range") << "swap" << 4 << 5 << "m0 m1 m2 m3 -" << 4;
}

void tst_BoxCommands::renumbering() {
    QFETCH(QString, operation);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, order);
    QFETCH(int, numBox);
    CMonitorTable table;
    Fill(table, 4);
    if (operation == "up")
        QVERIFY(ShiftUpAfter(table, a));
    else
        QCOMPARE(SwapPositions(table, a, b), b <= 4);
    // The labels were set at the old slots: "m0@1" is record m0 now at slot 1 with BoxIndex 1.
    QStringList got;
    for (int i = 0; i < 5; ++i) {
        const CMonitorBox* box = table.Slots[i].get();
        got << (!box
                    ? QStringLiteral("-")
                    : box->Text + (box->Text == QStringLiteral("m%1").arg(i) ? QString()
                                                                             : QStringLiteral("@%1").arg(i)));
        // Every record that moved must also carry its new slot as BoxIndex.
        if (box)
            QCOMPARE(box->BoxIndex, i);
    }
    QCOMPARE(got.join(' '), order);
    QCOMPARE(table.NumBox, numBox);
}

void tst_BoxCommands::shiftUpNeedsAFreeSlot() {
    CMonitorTable table;
    // A full table has no free last slot, so ShiftUpAfter must fail and leave m59 where it was.
    Fill(table, MaxMonitors);
    QVERIFY(!ShiftUpAfter(table, 3));
    QCOMPARE(table.Slots[MaxMonitors - 1]->Text, QStringLiteral("m59"));
    // Removal: the record at position 2 gone, the rest close up.
    table.Slots[1].reset();
    // ShiftDownFrom(table, 2) fills the emptied position 2: each later record moves down one slot
    // with its BoxIndex updated, and the last slot ends up empty.
    ShiftDownFrom(table, 2);
    table.NumBox -= 1;
    QCOMPARE(Order(table, 3), QStringLiteral("m0 m2 m3"));
    QCOMPARE(table.Slots[MaxMonitors - 2]->Text, QStringLiteral("m59"));
    QCOMPARE(table.Slots[MaxMonitors - 2]->BoxIndex, MaxMonitors - 2);
    QVERIFY(!table.Slots[MaxMonitors - 1]);
}

// The skin's colours and picture names become the new monitor's fields. A missing key reads as 0,
// and each picture path is the pictures folder with the skin's file name appended.
void tst_BoxCommands::newMonitorFieldsFromTheDefaultSkin() {
    QTemporaryDir dir;
    CIniFile skin(dir.filePath("Default.ini"));
    QVERIFY(skin.WriteInt("skin", "OnLineBoxColor", 0x00FF00));
    QVERIFY(skin.WriteInt("skin", "OffLineTextColor", 255));
    QVERIFY(skin.WriteString("skin", "OnLinePicFile", "Up.ico"));
    QVERIFY(skin.WriteString("skin", "OffLinePicFile", "Down.bmp"));
    const CBoxFields f = NewMonitorFields(skin, "/data/Pictures/");
    QCOMPARE(f.OnLineBoxColor, 0x00FF00u);
    QCOMPARE(f.OffLineBoxColor, 0u); // missing key
    QCOMPARE(f.OffLineTextColor, 255u);
    QCOMPARE(f.OnLinePicPath, QStringLiteral("/data/Pictures/Up.ico"));
    QCOMPARE(f.OffLinePicPath, QStringLiteral("/data/Pictures/Down.bmp"));
    QVERIFY(f.Text.isEmpty() && f.IPAdress.isEmpty());
    QCOMPARE(f.IPv, 0);
    // These fields take fixed new-monitor defaults that the skin does not supply.
    QCOMPARE(f.VerifyMetod, 1);
    QCOMPARE(f.Port, 80);
    QCOMPARE(f.Sound, 0);
    QCOMPARE(f.MsgBox, 0);
    QCOMPARE(f.ExecFileStatusCheck, 0);
    QCOMPARE(f.UpTextString, QStringLiteral("%text is Up"));
    QCOMPARE(f.TDownTextString, QStringLiteral("%text is Down"));
    QCOMPARE(f.CloseTextString, QStringLiteral("%text is Close"));
    QVERIFY(f.AddMode);
    QVERIFY(f.SkinIsDefault);
    // A missing skin file gives black boxes and no pictures, not garbage.
    const CBoxFields none = NewMonitorFields(CIniFile(dir.filePath("missing.ini")), "/p/");
    QCOMPARE(none.OnLineBoxColor, 0u);
    // With no skin file, the picture path is the folder prefix alone.
    QCOMPARE(none.OnLinePicPath, QStringLiteral("/p/"));
}

void tst_BoxCommands::editFieldsAndApplyRoundTrip() {
    CMonitorBox source(nullptr, 0);
    source.Text = "Router";
    source.IPAdress = "fe80::1";
    source.IPv = 1;
    source.VerifyMetod = 2;
    source.Port = 8080;
    source.Sound = 5;
    source.MsgBox = 0x1207; // only the low byte reaches the dialog
    source.OnLineTextColor = 0x123456;
    source.OffLinePicFile = "x.bmp";
    source.OffLinePicPath = "/p/x.bmp";
    source.TcpDownPath = "/s/down.wav";
    source.ExecFileParam = "%ip %status";
    source.ExecFileStatusCheck = 24;
    const CBoxFields f = FieldsFromRecord(source);
    // Fields read from an existing record are neither in add mode nor marked as using the default
    // skin.
    QVERIFY(!f.AddMode && !f.SkinIsDefault);
    // Only the low byte of 0x1207 survives, giving 0x07.
    QCOMPARE(f.MsgBox, 0x07);
    QCOMPARE(f.IPAdress, source.IPAdress);

    CMonitorBox target(nullptr, 3);
    target.Status = MonitorStatus::Up;
    target.ReplyTime = 12;
    // Copying the fields into another record and reading them back must give equal fields, so
    // nothing is lost or altered on the way.
    CopyFieldsToRecord(f, target);
    QCOMPARE(FieldsFromRecord(target), f);
    // The run-time state is the record's own.
    QCOMPARE(target.Status, MonitorStatus::Up);
    QCOMPARE(target.ReplyTime, 12);
    QCOMPARE(target.BoxIndex, 3);
}

// Only fields that decide what is probed count as a change of target: address, port, method and IP
// version. Colour, text and sound do not. The address comparison is case-sensitive, so
// "Host.example" differs from "host.example".
void tst_BoxCommands::targetChange_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("colour") << "colour" << false;
    QTest::newRow("text") << "text" << false;
    QTest::newRow("sound") << "sound" << false;
    QTest::newRow("address case") << "case" << true;
    QTest::newRow("port") << "port" << true;
    QTest::newRow("method") << "method" << true;
    QTest::newRow("ip version") << "ipv" << true;
    QTest::newRow("new record") << "new" << true;
}

void tst_BoxCommands::targetChange() {
    QFETCH(QString, field);
    QFETCH(bool, changed);
    CMonitorBox record(nullptr, 0);
    record.IPAdress = "host.example";
    record.VerifyMetod = 2;
    record.Port = 80;
    // The fields are read from the unmodified record, so the "nothing" row compares a record with
    // its own fields.
    CBoxFields f = FieldsFromRecord(record);
    if (field == "colour")
        f.OnLineBoxColor = 0xFF;
    else if (field == "text")
        f.Text = "Other";
    else if (field == "sound")
        f.Sound = 7;
    else if (field == "case")
        f.IPAdress = "Host.example";
    else if (field == "port")
        f.Port = 81;
    else if (field == "method")
        f.VerifyMetod = 1;
    else if (field == "ipv")
        f.IPv = 1;
    else if (field == "new")
        record.VerifyMetod = 0;
    // The "new" row changes the record instead of the fields: a record with VerifyMetod 0 against
    // fields still holding 2 counts as a change.
    QCOMPARE(TargetChanged(f, record), changed);
}

QTEST_MAIN(tst_BoxCommands)
#include "tst_BoxCommands.moc"
