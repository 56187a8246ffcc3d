// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/StackingRules.h"
#include "strip/TrayRules.h"
#include "strip/WindowRules.h"

#include <QTest>

// Registers the enum and array types used as QTest data columns below.
Q_DECLARE_METATYPE(TrayMouseAction)
Q_DECLARE_METATYPE(ArtPicture)
Q_DECLARE_METATYPE(TrayActivation)
Q_DECLARE_METATYPE(DialogVisibility)

namespace {

// Builds a DialogVisibility with only the listed dialogs set. Each dialog is indexed by its
// OwnedDialog value, and an empty list leaves every entry false.
DialogVisibility Visible(std::initializer_list<OwnedDialog> open) {
    DialogVisibility v{};
    for (OwnedDialog d : open)
        v[static_cast<std::size_t>(d)] = true;
    return v;
}

} // namespace

// Checks the tray's pure decision tables: mouse messages, activation reasons, menu layout and
// pictures, stacking modes, alpha and window flags.
class tst_TrayRules : public QObject {
    Q_OBJECT
private slots:
    void mouseRules_data();
    void mouseRules();
    void activationMessages_data();
    void activationMessages();
    void menuLayoutInOrder();
    void menuPictures_data();
    void menuPictures();
    void stacking_data();
    void stacking();
    void appliedAlpha_data();
    void appliedAlpha();
    void windowFlags();
};

// Each row holds a raw message number, which owned dialogs are visible, the DialogOpen flag, the
// expected action, and the index of the dialog to raise (-1 when none).
void tst_TrayRules::mouseRules_data() {
    QTest::addColumn<uint>("message");
    QTest::addColumn<DialogVisibility>("visible");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<TrayMouseAction>("action");
    QTest::addColumn<int>("dialog");

    const auto none = Visible({});
    QTest::newRow("left down restores and brings dialogs up")
        << uint(0x201) << Visible({OwnedDialog::About}) << false
        << TrayMouseAction::ForegroundRestoreAndDialogs << -1;
    QTest::newRow("left down during a question still restores")
        << uint(0x201) << none << true << TrayMouseAction::ForegroundRestoreAndDialogs << -1;
    QTest::newRow("left up restores")
        << uint(0x202) << none << false << TrayMouseAction::RestoreForeground << -1;
    QTest::newRow("double click shows") << uint(0x203) << none << true << TrayMouseAction::ShowRestore << -1;
    QTest::newRow("right up opens the menu") << uint(0x205) << none << false << TrayMouseAction::Menu << -1;
    // With no owned dialog visible, DialogOpen turns the right-button release from Menu into
    // ForegroundOnly. The next rows show that a visible owned dialog still wins over DialogOpen.
    QTest::newRow("right up during the exit question: no menu")
        << uint(0x205) << none << true << TrayMouseAction::ForegroundOnly << -1;
    QTest::newRow("right up with box properties open raises it")
        << uint(0x205) << Visible({OwnedDialog::BoxProperties}) << false << TrayMouseAction::RaiseDialog << 0;
    // Only SendNetMsg and About are open, and the decision raises index 2 (About) rather than 3.
    // The indices the rows use run BoxProperties 0, Properties 1, About 2, SendNetMsg 3, and the
    // lowest open index wins.
    QTest::newRow("the first open dialog in order wins")
        << uint(0x205) << Visible({OwnedDialog::SendNetMsg, OwnedDialog::About}) << false
        << TrayMouseAction::RaiseDialog << 2;
    QTest::newRow("an open dialog wins over DialogOpen")
        << uint(0x205) << Visible({OwnedDialog::Properties}) << true << TrayMouseAction::RaiseDialog << 1;
    QTest::newRow("send net message alone")
        << uint(0x205) << Visible({OwnedDialog::SendNetMsg}) << false << TrayMouseAction::RaiseDialog << 3;
    // Any message outside the handled set of button releases, the left press and the double click
    // gives None and index -1.
    QTest::newRow("right down does nothing") << uint(0x204) << none << false << TrayMouseAction::None << -1;
    QTest::newRow("mouse move does nothing") << uint(0x200) << none << false << TrayMouseAction::None << -1;
    QTest::newRow("middle button does nothing")
        << uint(0x207) << none << false << TrayMouseAction::None << -1;
    QTest::newRow("balloon click does nothing")
        << uint(0x405) << none << false << TrayMouseAction::None << -1;
}

void tst_TrayRules::mouseRules() {
    QFETCH(uint, message);
    QFETCH(DialogVisibility, visible);
    QFETCH(bool, dialogOpen);
    QFETCH(TrayMouseAction, action);
    QFETCH(int, dialog);
    // Both the action and the dialog index are compared, so a RaiseDialog decision must name the
    // right dialog.
    const TrayMouseDecision d = DecideTrayMouse(message, visible, dialogOpen);
    QCOMPARE(d.Action, action);
    QCOMPARE(d.Dialog, dialog);
}

// TrayMessagesFor turns an activation reason into the message sequence that DecideTrayMouse
// consumes. Trigger replays a press and then a release, while MiddleClick and Unknown produce an
// empty sequence.
void tst_TrayRules::activationMessages_data() {
    QTest::addColumn<TrayActivation>("activation");
    QTest::addColumn<QList<uint>>("messages");
    QTest::newRow("click is a press and a release") << TrayActivation::Trigger << QList<uint>{0x201, 0x202};
    QTest::newRow("double click") << TrayActivation::DoubleClick << QList<uint>{0x203};
    QTest::newRow("context is the right button's release") << TrayActivation::Context << QList<uint>{0x205};
    QTest::newRow("middle click has no rule") << TrayActivation::MiddleClick << QList<uint>{};
    QTest::newRow("unknown") << TrayActivation::Unknown << QList<uint>{};
}

void tst_TrayRules::activationMessages() {
    QFETCH(TrayActivation, activation);
    QFETCH(QList<uint>, messages);
    QList<uint> got;
    // The returned sequence is copied element by element into a QList so QCOMPARE can compare and
    // print it.
    for (std::uint32_t m : TrayMessagesFor(activation))
        got.append(m);
    QCOMPARE(got, messages);
}

void tst_TrayRules::menuLayoutInOrder() {
    // The complete tray menu in order. Each item is written as "Text:Command", and each separator
    // as "-".
    const QStringList expected = {"About...:32798",
                                  "Help and Support:32788",
                                  "-",
                                  "Always Top:32803",
                                  "Normal:32799",
                                  "Always Bottom:32791",
                                  "-",
                                  "Show:32793",
                                  "-",
                                  "Logs:32837",
                                  "-",
                                  "Backup Config File:32814",
                                  "Restore Config File:32815",
                                  "Reset Config File:32821",
                                  "-",
                                  "Properties...:32801",
                                  "-",
                                  "Exit:32795"};
    QStringList got;
    // A separator is an entry whose Text is null. Any other entry is formatted with its text and
    // command number.
    for (const TrayMenuEntry& e : TrayMenuLayout())
        got << (e.Text ? QStringLiteral("%1:%2").arg(QLatin1String(e.Text)).arg(e.Command)
                       : QStringLiteral("-"));
    QCOMPARE(got, expected);
}

void tst_TrayRules::menuPictures_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("winBeh");
    QTest::addColumn<ArtPicture>("picture");

    // Expected radio marks per WinBeh. For 0, 1 and 2 exactly one stacking item is RadioOn. For 3
    // and -1 none of the three items gets a picture.
    const struct {
        std::int32_t WinBeh;
        ArtPicture Top, Normal, Bottom;
    } marks[] = {
        {0, ArtPicture::RadioOn, ArtPicture::RadioOff, ArtPicture::RadioOff},
        {1, ArtPicture::RadioOff, ArtPicture::RadioOn, ArtPicture::RadioOff},
        {2, ArtPicture::RadioOff, ArtPicture::RadioOff, ArtPicture::RadioOn},
        {3, ArtPicture::None, ArtPicture::None, ArtPicture::None},
        {-1, ArtPicture::None, ArtPicture::None, ArtPicture::None},
    };
    for (const auto& m : marks) {
        const QByteArray tag = "WinBeh " + QByteArray::number(m.WinBeh);
        QTest::newRow(tag + " Always Top") << TrayCommand::AlwaysTop << m.WinBeh << m.Top;
        QTest::newRow(tag + " Normal") << TrayCommand::Normal << m.WinBeh << m.Normal;
        QTest::newRow(tag + " Always Bottom") << TrayCommand::AlwaysBottom << m.WinBeh << m.Bottom;
    }
    // The other items keep their own pictures whatever the stacking mode.
    for (int winBeh : {1, 7}) {
        const QByteArray tag = " WinBeh " + QByteArray::number(winBeh);
        QTest::newRow("About" + tag) << TrayCommand::About << winBeh << ArtPicture::About;
        QTest::newRow("Help" + tag) << TrayCommand::HelpAndSupport << winBeh << ArtPicture::Help;
        QTest::newRow("Show" + tag) << TrayCommand::Show << winBeh << ArtPicture::Show;
        QTest::newRow("Logs" + tag) << TrayCommand::Logs << winBeh << ArtPicture::Logs;
        QTest::newRow("Backup" + tag) << TrayCommand::BackupConfig << winBeh << ArtPicture::Backup;
        QTest::newRow("Restore" + tag) << TrayCommand::RestoreConfig << winBeh << ArtPicture::Restore;
        QTest::newRow("Reset" + tag) << TrayCommand::ResetConfig << winBeh << ArtPicture::Reset;
        QTest::newRow("Properties" + tag) << TrayCommand::Properties << winBeh << ArtPicture::Properties;
        QTest::newRow("Exit" + tag) << TrayCommand::Exit << winBeh << ArtPicture::Exit;
    }
    // Command 0, the separator's, maps to no picture.
    QTest::newRow("separator") << 0 << 1 << ArtPicture::None;
}

void tst_TrayRules::menuPictures() {
    QFETCH(int, command);
    QFETCH(int, winBeh);
    QFETCH(ArtPicture, picture);
    QCOMPARE(TrayMenuPicture(command, winBeh), picture);
}

void tst_TrayRules::stacking_data() {
    QTest::addColumn<int>("winBeh");
    QTest::addColumn<int>("command");
    // A level of -1 stands for an empty optional from StackingLevelFor.
    QTest::addColumn<int>("level"); // -1: none

    QTest::newRow("0 always top") << 0 << TrayCommand::AlwaysTop << int(StackingLevel::Above);
    QTest::newRow("1 normal") << 1 << TrayCommand::Normal << int(StackingLevel::Normal);
    QTest::newRow("2 always bottom") << 2 << TrayCommand::AlwaysBottom << int(StackingLevel::Below);
    // Outside 0..2 there is no stacking command (0) and no level.
    QTest::newRow("3 names no mode") << 3 << 0 << -1;
    QTest::newRow("negative names no mode") << -1 << 0 << -1;
}

void tst_TrayRules::stacking() {
    QFETCH(int, winBeh);
    QFETCH(int, command);
    QFETCH(int, level);
    QCOMPARE(StackingCommandFor(winBeh), command);
    const std::optional<StackingLevel> got = StackingLevelFor(winBeh);
    QCOMPARE(got.has_value(), level >= 0);
    if (got)
        QCOMPARE(int(*got), level);
    // A stacking command sets exactly the WinBeh that selects it again.
    if (command)
        QCOMPARE(WinBehForCommand(command), winBeh);
}

// AppliedAlpha has a floor of 160. Inputs 0..159 become 160, and 160..255 pass through unchanged.
void tst_TrayRules::appliedAlpha_data() {
    QTest::addColumn<int>("transparent");
    QTest::addColumn<int>("alpha");
    QTest::newRow("0") << 0 << 160;
    QTest::newRow("120 raised") << 120 << 160;
    QTest::newRow("159 raised") << 159 << 160;
    QTest::newRow("160 kept") << 160 << 160;
    QTest::newRow("200 kept") << 200 << 200;
    QTest::newRow("255 opaque") << 255 << 255;
    // 300 & 0xFF is 44, the low byte a uint8_t keeps. Since 44 is below 160, it is raised to 160.
    QTest::newRow("300 read as 44") << int(std::uint8_t(300 & 0xFF)) << 160;
}

void tst_TrayRules::appliedAlpha() {
    QFETCH(int, transparent);
    QFETCH(int, alpha);
    QCOMPARE(AppliedAlpha(static_cast<std::uint8_t>(transparent)), alpha);
}

// MinimiseHides is false only for 0 among the tested values. LoadHidesTaskbarButton is true only
// for 1. SavesPosition refuses any negative coordinate, while 0, 0 is saved.
void tst_TrayRules::windowFlags() {
    QVERIFY(!MinimiseHides(0));
    QVERIFY(MinimiseHides(1));
    QVERIFY(MinimiseHides(2));
    QVERIFY(LoadHidesTaskbarButton(1));
    QVERIFY(!LoadHidesTaskbarButton(2));
    QVERIFY(!LoadHidesTaskbarButton(0));
    QVERIFY(SavesPosition(0, 0));
    QVERIFY(!SavesPosition(-1, 10));
    QVERIFY(!SavesPosition(10, -1));
    QVERIFY(!SavesPosition(-32000, -32000));
}

// Builds a QCoreApplication only, since these rules need no GUI.
QTEST_GUILESS_MAIN(tst_TrayRules)
#include "tst_TrayRules.moc"
