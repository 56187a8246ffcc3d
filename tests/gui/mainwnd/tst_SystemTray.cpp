// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/SystemTray.h"

#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

class tst_SystemTray : public QObject {
    Q_OBJECT
private slots:
    void createShownOrHidden_data();
    void createShownOrHidden();
    void balloonTextsAreCut_data();
    void balloonTextsAreCut();
    void deleteRemovesOnce();
    void restartAddsOnlyAVisibleIcon();
    void clicksBecomeNotifications_data();
    void clicksBecomeNotifications();
};

void tst_SystemTray::createShownOrHidden_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

void tst_SystemTray::createShownOrHidden() {
    QFETCH(bool, hidden);
    CSystemTray tray;
    // Before CreateTrayIcon runs, a fresh tray reports its icon both hidden and removed.
    QVERIFY(tray.IconHidden());
    QVERIFY(tray.IconRemoved());
    // The test takes a nonzero result as success, and the tooltip keeps its line break, as the
    // comparison below checks.
    QVERIFY(tray.CreateTrayIcon("Pylarix\nKelvade", QIcon(), 134, hidden, QString(), QString(), 1, 3) != 0);
    QCOMPARE(tray.IconHidden(), hidden);
    // After creation IconRemoved follows the hidden flag, so IconHidden, IconRemoved and the Qt
    // icon's visibility all agree for both rows.
    QCOMPARE(tray.IconRemoved(), hidden);
    QCOMPARE(tray.Icon()->isVisible(), !hidden);
    QCOMPARE(tray.Icon()->toolTip(), QStringLiteral("Pylarix\nKelvade"));
    // Creating the icon shows no balloon.
    QCOMPARE(tray.BalloonCount(), 0);
}

// The limits are 255 characters of text and 63 of title. Lengths up to the limit pass whole and
// longer ones are cut, so 400 and 100 become 255 and 63.
void tst_SystemTray::balloonTextsAreCut_data() {
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("titleLength");
    QTest::addColumn<int>("shownText");
    QTest::addColumn<int>("shownTitle");
    QTest::newRow("short") << 10 << 5 << 10 << 5;
    QTest::newRow("at the limits") << 255 << 63 << 255 << 63;
    QTest::newRow("beyond the limits") << 400 << 100 << 255 << 63;
}

void tst_SystemTray::balloonTextsAreCut() {
    QFETCH(int, textLength);
    QFETCH(int, titleLength);
    QFETCH(int, shownText);
    QFETCH(int, shownTitle);
    CSystemTray tray;
    tray.CreateTrayIcon("tip", QIcon(), 134, false, QString(), QString(), 1, 3);
    QVERIFY(tray.ShowTrayBalloon(QString(textLength, 'x'), QString(titleLength, 't'),
                                 CSystemTray::BalloonInfo, 10));
    // LastBalloonText and LastBalloonTitle hold what was shown after the cut, not what was passed
    // in.
    QCOMPARE(tray.LastBalloonText().size(), shownText);
    QCOMPARE(tray.LastBalloonTitle().size(), shownTitle);
    // Each ShowTrayBalloon counts once, whether its texts were cut or not.
    QCOMPARE(tray.BalloonCount(), 1);
}

void tst_SystemTray::deleteRemovesOnce() {
    CSystemTray tray;
    // DeleteTrayIcon returns nonzero on every call here: before any icon exists, on the real
    // removal, and again on an icon already gone.
    QVERIFY(tray.DeleteTrayIcon() != 0); // nothing to remove yet
    tray.CreateTrayIcon("tip", QIcon(), 134, false, QString(), QString(), 1, 3);
    QVERIFY(tray.Icon()->isVisible());
    QVERIFY(tray.DeleteTrayIcon() != 0);
    // Removal sets both state flags and hides the Qt icon, which is the same state as an icon
    // created hidden.
    QVERIFY(tray.IconRemoved());
    QVERIFY(tray.IconHidden());
    QVERIFY(!tray.Icon()->isVisible());
    QVERIFY(tray.DeleteTrayIcon() != 0);
    // A removed icon is not brought back by a tray that restarts.
    tray.OnTrayRestarted();
    QVERIFY(!tray.Icon()->isVisible());
}

// OnTrayRestarted puts back only an icon that was shown before, and a hidden one stays hidden.
void tst_SystemTray::restartAddsOnlyAVisibleIcon() {
    CSystemTray shown;
    shown.CreateTrayIcon("tip", QIcon(), 134, false, QString(), QString(), 1, 3);
    shown.OnTrayRestarted();
    QVERIFY(shown.Icon()->isVisible());
    QVERIFY(!shown.IconHidden());
    // The tooltip given at creation survives the restart.
    QCOMPARE(shown.Icon()->toolTip(), QStringLiteral("tip"));

    CSystemTray hidden;
    hidden.CreateTrayIcon("tip", QIcon(), 134, true, QString(), QString(), 1, 3);
    hidden.OnTrayRestarted();
    QVERIFY(!hidden.Icon()->isVisible());
}

// Each activation reason maps to a fixed list of messages in order: a single click gives two,
// double click and context one each, and a middle click none.
void tst_SystemTray::clicksBecomeNotifications_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<QList<uint>>("messages");
    QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << QList<uint>{0x201, 0x202};
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << QList<uint>{0x203};
    QTest::newRow("context") << int(QSystemTrayIcon::Context) << QList<uint>{0x205};
    QTest::newRow("middle") << int(QSystemTrayIcon::MiddleClick) << QList<uint>{};
}

void tst_SystemTray::clicksBecomeNotifications() {
    QFETCH(int, reason);
    QFETCH(QList<uint>, messages);
    CSystemTray tray;
    tray.CreateTrayIcon("tip", QIcon(), 134, false, QString(), QString(), 1, 3);
    QSignalSpy spy(&tray, &CSystemTray::TrayNotify);
    // The spy is read right after this emit without waiting, so the tray must send its TrayNotify
    // signals while it handles the signal.
    emit tray.Icon()->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QList<uint> got;
    for (const QList<QVariant>& call : spy) {
        // Every call carries the id given to CreateTrayIcon, 134, as its first argument and the
        // message as its second. The messages are collected in the order they arrived.
        QCOMPARE(call.at(0).value<std::uint32_t>(), 134u);
        got << call.at(1).value<std::uint32_t>();
    }
    QCOMPARE(got, messages);
}

QTEST_MAIN(tst_SystemTray)
#include "tst_SystemTray.moc"
