// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MonitorTable.h"
#include "strip/TrayBadge.h"

#include <QGuiApplication>
#include <QTest>

// Registers TrayBadge with the meta-type system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(TrayBadge)
using Statuses = QList<MonitorStatus>;

// Data-driven checks of two things: the overall badge TrayBadgeFor picks from a monitor table, and
// the pixels BadgedImage and BadgedIcon paint for each badge.
class tst_TrayBadge : public QObject {
    Q_OBJECT
private slots:
    void overallState_data();
    void overallState();
    void badgePixels_data();
    void badgePixels();
    void badgeAtTraySizes_data();
    void badgeAtTraySizes();
};

// The rows set a precedence. Any Down, Close, NETERROR or IPERROR gives Red, even while others are
// CHECKING. Otherwise any CHECKING or NoStatus gives None. Green comes only from a non-empty table
// of Up and Open, and an empty table gives None.
void tst_TrayBadge::overallState_data() {
    QTest::addColumn<Statuses>("statuses");
    QTest::addColumn<TrayBadge>("badge");
    using S = MonitorStatus;
    QTest::newRow("no monitor") << Statuses{} << TrayBadge::None;
    QTest::newRow("one up") << Statuses{S::Up} << TrayBadge::Green;
    QTest::newRow("all on-line") << Statuses{S::Up, S::Open, S::Up} << TrayBadge::Green;
    QTest::newRow("all still checking") << Statuses{S::CHECKING, S::CHECKING} << TrayBadge::None;
    QTest::newRow("one checking, the others up") << Statuses{S::Up, S::CHECKING, S::Up} << TrayBadge::None;
    QTest::newRow("a record without a report") << Statuses{S::Up, S::NoStatus} << TrayBadge::None;
    QTest::newRow("down beats checking") << Statuses{S::CHECKING, S::Down} << TrayBadge::Red;
    QTest::newRow("close") << Statuses{S::Up, S::Close} << TrayBadge::Red;
    QTest::newRow("net error") << Statuses{S::NETERROR, S::Up} << TrayBadge::Red;
    QTest::newRow("ip error while another checks") << Statuses{S::CHECKING, S::IPERROR} << TrayBadge::Red;
    // The list is 59 Up entries followed by one Down, so the rule has to read as far as the
    // sixtieth slot to find the Red.
    QTest::newRow("down as the last of sixty") << (Statuses(59, S::Up) << S::Down) << TrayBadge::Red;
}

void tst_TrayBadge::overallState() {
    QFETCH(Statuses, statuses);
    QFETCH(TrayBadge, badge);
    // Slots 0..n-1 each get a box carrying the row's status, and NumBox is then set to that same
    // count, so the table holds exactly the row's statuses.
    CMonitorTable table;
    for (int i = 0; i < statuses.size(); ++i) {
        table.Slots[i] = std::make_unique<CMonitorBox>(nullptr, i);
        table.Slots[i]->Status = statuses[i];
    }
    table.NumBox = int(statuses.size());
    QCOMPARE(TrayBadgeFor(table), badge);
}

void tst_TrayBadge::badgePixels_data() {
    QTest::addColumn<TrayBadge>("badge");
    QTest::addColumn<QColor>("centre");
    QTest::addColumn<QColor>("ring");
    const QColor base(20, 40, 90);
    QTest::newRow("none leaves the icon") << TrayBadge::None << base << base;
    QTest::newRow("green") << TrayBadge::Green << QColor(0, 190, 0) << QColor(Qt::white);
    QTest::newRow("red") << TrayBadge::Red << QColor(230, 0, 0) << QColor(Qt::white);
}

void tst_TrayBadge::badgePixels() {
    QFETCH(TrayBadge, badge);
    QFETCH(QColor, centre);
    QFETCH(QColor, ring);
    const QColor base(20, 40, 90);
    // A 32 x 32 icon of one solid colour, so any pixel that differs from base was painted by the
    // badge.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(base);
    const QImage badged = BadgedImage(icon, badge);
    QCOMPARE(badged.size(), QSize(32, 32));
    // The badge: a circle over the bottom-right quarter (16..31), its ring two pixels wide.
    QCOMPARE(BadgeRect(32), QRect(16, 16, 16, 16));
    // (24, 24) is the centre of BadgeRect(32). (24, 17) and (17, 24) sit one pixel inside its top
    // and left edges, within the two-pixel ring.
    QCOMPARE(badged.pixelColor(24, 24), centre);
    QCOMPARE(badged.pixelColor(24, 17), ring);
    QCOMPARE(badged.pixelColor(17, 24), ring);
    // Outside the circle the icon stays as it was.
    for (const QPoint p : {QPoint(2, 2), QPoint(30, 2), QPoint(2, 30), QPoint(16, 16), QPoint(15, 24)})
        QCOMPARE(badged.pixelColor(p), base);
}

void tst_TrayBadge::badgeAtTraySizes_data() {
    QTest::addColumn<int>("side");
    for (int side : {16, 20, 22, 24, 48})
        QTest::newRow(qPrintable(QString::number(side))) << side;
}

void tst_TrayBadge::badgeAtTraySizes() {
    QFETCH(int, side);
    // The source is 64 x 64, so every tested tray side needs the icon scaled down.
    QImage base(64, 64, QImage::Format_ARGB32);
    base.fill(QColor(20, 40, 90));
    const QIcon icon(QPixmap::fromImage(base));
    const QRect r = BadgeRect(side);
    for (TrayBadge badge : {TrayBadge::Green, TrayBadge::Red}) {
        // At each requested side the pixmap must come out that size. The pixel just below-right of
        // BadgeRect(side)'s centre must carry BadgeColour, and the top-left corner must keep the
        // base colour.
        const QImage shown = BadgedIcon(icon, badge).pixmap(side, side).toImage();
        QCOMPARE(shown.size(), QSize(side, side));
        QCOMPARE(shown.pixelColor(r.center() + QPoint(1, 1)), BadgeColour(badge));
        QCOMPARE(shown.pixelColor(1, 1), QColor(20, 40, 90));
    }
}

QTEST_MAIN(tst_TrayBadge)
#include "tst_TrayBadge.moc"
