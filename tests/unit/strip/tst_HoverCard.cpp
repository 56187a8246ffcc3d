// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HistorySteps.h"

#include "monitor/MonitorBox.h"
#include "strip/HoverCard.h"

#include <QTest>
#include <vector>

namespace {

using Steps = HistorySteps;
using Bars = std::vector<CSparkBar>;

// Times are in milliseconds: a minute is 60000 and an hour is 3600000.
constexpr std::int64_t Minute = 60 * 1000;
constexpr std::int64_t Hour = 60 * Minute;

std::unique_ptr<CMonitorBox> Monitor(int method, int port, const Steps& steps) {
    auto box = std::make_unique<CMonitorBox>(nullptr, 0);
    box->Text = "Web Server";
    box->IPAdress = "127.0.0.1";
    box->VerifyMetod = method;
    box->Port = port;
    // The fixture expects this value to become FailColour QColor(255, 0, 0), so the card reads the
    // low byte as red.
    box->OffLineBoxColor = 0x000000FF; // red
    AddSteps(box->History, steps);
    return box;
}

// The fill operations inside the sparkline's area, past its white ground: the bars.
std::vector<StripDrawOp> BarOps(const std::vector<StripDrawOp>& ops) {
    // Keeps only FillRect ops lying wholly inside the spark area, leaving out the one covering
    // exactly the area (the white ground). Draw order is kept, so the result runs from oldest bar
    // to newest.
    const StripRect area = SparkArea();
    std::vector<StripDrawOp> bars;
    for (const StripDrawOp& op : ops) {
        if (op.Type == StripDrawOp::Kind::FillRect && op.Rect != area && op.Rect.Left >= area.Left &&
            op.Rect.Right <= area.Right && op.Rect.Top >= area.Top && op.Rect.Bottom <= area.Bottom)
            bars.push_back(op);
    }
    return bars;
}

} // namespace

// Registers the step list, bar list and rectangle types so they can serve as QTest columns.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Bars)
Q_DECLARE_METATYPE(StripRect)

class tst_HoverCard : public QObject {
    Q_OBJECT
private slots:
    void fixtureCardExactly();
    void cardLines_data();
    void cardLines();
    void spanText_data();
    void spanText();
    void sparkBars_data();
    void sparkBars();
    void cardTextsInOrder();
    void position_data();
    void position();
};

void tst_HoverCard::fixtureCardExactly() {
    // Open, then refused once, then open again for 2 h 14 min.
    const auto box = Monitor(MethodTcp, 8080,
                             {{0, MonitorStatus::CHECKING, -1},
                              {1000, MonitorStatus::Open, 2},
                              {4000, MonitorStatus::Open, 4},
                              {7000, MonitorStatus::Close, 1},
                              {10000, MonitorStatus::Open, 3},
                              {13000, MonitorStatus::Open, 5}});
    // The last change is to Open at 10000, and now is 2 h 14 min 59 s later. The span shows "2 h
    // 14 min" because seconds are dropped. The CHECKING step with -1 is no check: five bars
    // remain, one failed (20%), successes 2, 4, 3 and 5 average 3.5, and the Open/Close flips make
    // two changes, while the step out of CHECKING makes none.
    const CHoverCardContent card = HoverCardContent(*box, 10000 + 2 * Hour + 14 * Minute + 59000);
    QCOMPARE(card.Title, QStringLiteral("Web Server"));
    QCOMPARE(card.Address, QStringLiteral("127.0.0.1, TCP 8080"));
    QCOMPARE(card.StatusLine, QStringLiteral("Open for 2 h 14 min"));
    // A failed check keeps its time in the bar ({true, 1}) but is left out of the reply figures.
    QCOMPARE(card.Bars, (Bars{{false, 2}, {false, 4}, {true, 1}, {false, 3}, {false, 5}}));
    QCOMPARE(card.ReplyLine, QStringLiteral("Reply min 2 / avg 3.5 / max 5 ms"));
    QCOMPARE(card.FailureLine, QStringLiteral("Failed 1 of 5 checks (20%)"));
    QCOMPARE(card.ChangesLine, QStringLiteral("2 status changes"));
    QCOMPARE(card.FailColour, QColor(255, 0, 0));
}

void tst_HoverCard::cardLines_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("failures");
    QTest::addColumn<QString>("changes");

    // With no history, every line uses its own empty wording, and the address shows "Ping" with no
    // port.
    QTest::newRow("no report yet") << MethodPing << Steps{} << qint64(5000) << "127.0.0.1, Ping"
                                   << "No report yet"
                                   << "Reply: no successful check"
                                   << "No check yet"
                                   << "0 status changes";
    // The span runs from 1000 to 4500, and the 3.5 s shows as "3 s". CHECKING is not counted as a
    // check.
    QTest::newRow("checking since the start")
        << MethodPing << Steps{{1000, MonitorStatus::CHECKING, -1}} << qint64(4500) << "127.0.0.1, Ping"
        << "CHECKING for 3 s"
        << "Reply: no successful check"
        << "No check yet"
        << "0 status changes";
    // Ping reports Up rather than Open. The rows show 14 with no decimal here but "1.0" and "0.0"
    // below, so the card formats the average by its size.
    QTest::newRow("ping up: Up, not Open")
        << MethodPing << Steps{{0, MonitorStatus::Up, 12}, {3000, MonitorStatus::Up, 16}}
        << qint64(45 * Minute) << "127.0.0.1, Ping"
        << "Up for 45 min"
        << "Reply min 12 / avg 14 / max 16 ms"
        << "Failed 0 of 2 checks (0%)"
        << "0 status changes";
    // The span starts at the Down step at 3000, and 26 h shows as "1 d 2 h". One change uses the
    // singular "change".
    QTest::newRow("one change, singular")
        << MethodTcp << Steps{{0, MonitorStatus::Open, 1}, {3000, MonitorStatus::Down, -1}}
        << qint64(3000 + 26 * Hour) << "127.0.0.1, TCP 8080"
        << "Down for 1 d 2 h"
        << "Reply min 1 / avg 1.0 / max 1 ms"
        << "Failed 1 of 2 checks (50%)"
        << "1 status change";
    // NETERROR is shown as "NET ERROR", and 90000 ms truncates to 1 min.
    QTest::newRow("error state in its own words")
        << MethodTcp << Steps{{0, MonitorStatus::NETERROR, -1}} << qint64(90000) << "127.0.0.1, TCP 8080"
        << "NET ERROR for 1 min"
        << "Reply: no successful check"
        << "Failed 1 of 1 checks (100%)"
        << "0 status changes";
    // Method 3 adds no protocol or port to the address. One failure in three is 33.3%, shown as
    // 33, and IPERROR to Up counts as one change.
    QTest::newRow("a third failed rounds")
        << 3 << Steps{{0, MonitorStatus::IPERROR, -1}, {1, MonitorStatus::Up, 0}, {2, MonitorStatus::Up, 0}}
        << qint64(2) << "127.0.0.1"
        << "Up for 0 s"
        << "Reply min 0 / avg 0.0 / max 0 ms"
        << "Failed 1 of 3 checks (33%)"
        << "1 status change";
}

// Every row uses port 8080, which only the TCP rows show.
void tst_HoverCard::cardLines() {
    QFETCH(int, method);
    QFETCH(Steps, steps);
    QFETCH(qint64, now);
    QFETCH(QString, address);
    QFETCH(QString, status);
    QFETCH(QString, reply);
    QFETCH(QString, failures);
    QFETCH(QString, changes);
    const CHoverCardContent card = HoverCardContent(*Monitor(method, 8080, steps), now);
    QCOMPARE(card.Address, address);
    QCOMPARE(card.StatusLine, status);
    QCOMPARE(card.ReplyLine, reply);
    QCOMPARE(card.FailureLine, failures);
    QCOMPARE(card.ChangesLine, changes);
}

// Negative spans clamp to "0 s". Units step up at exact boundaries, and a span shows at most two
// units, dropping the smaller ones, as in 59999 → "59 s" and Hour - 1 → "59 min".
void tst_HoverCard::spanText_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("clock went back") << qint64(-5000) << "0 s";
    QTest::newRow("nothing") << qint64(0) << "0 s";
    QTest::newRow("under a minute") << qint64(59999) << "59 s";
    QTest::newRow("a minute") << qint64(Minute) << "1 min";
    QTest::newRow("under an hour") << qint64(Hour - 1) << "59 min";
    QTest::newRow("an hour") << qint64(Hour) << "1 h 0 min";
    QTest::newRow("2 h 14 min") << qint64(2 * Hour + 14 * Minute + 3000) << "2 h 14 min";
    QTest::newRow("a day") << qint64(24 * Hour) << "1 d 0 h";
    QTest::newRow("days and hours") << qint64(50 * 24 * Hour + 23 * Hour + 59 * Minute) << "50 d 23 h";
}

void tst_HoverCard::spanText() {
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(SpanText(ms), text);
}

// StripRect holds left, top, right and bottom. Bars are 2 px wide, so 120 fit across 240 px, with
// the newest ending at the right edge.
void tst_HoverCard::sparkBars_data() {
    QTest::addColumn<Bars>("bars");
    QTest::addColumn<QList<StripRect>>("rects");
    QTest::addColumn<QList<bool>>("failed");

    // The expected rectangles below depend on this exact area size.
    const StripRect a = SparkArea(); // 240 x 34, two pixels a bar
    QCOMPARE(a.Width(), 240);
    QCOMPARE(a.Height(), 34);
    // The heights 3, 34 and 18 fit 3 + 31·t/10 rounded down for a slowest time of 10; a failure
    // always spans the full height.
    QTest::newRow("none") << Bars{} << QList<StripRect>{} << QList<bool>{};
    // The slowest fills the area, an instant answer is three pixels, a failure fills it in red.
    QTest::newRow("scaled to the slowest, newest at the right")
        << Bars{{false, 0}, {false, 10}, {false, 5}, {true, -1}}
        << QList<StripRect>{{a.Right - 8, a.Bottom - 3, a.Right - 6, a.Bottom},
                            {a.Right - 6, a.Top, a.Right - 4, a.Bottom},
                            {a.Right - 4, a.Bottom - 18, a.Right - 2, a.Bottom},
                            {a.Right - 2, a.Top, a.Right, a.Bottom}}
        << QList<bool>{false, false, false, true};
    // Only successful times set the scale: the failed 500 ms is ignored, so 2 ms fills the full
    // height.
    QTest::newRow("a failure's connect time does not scale the others")
        << Bars{{true, 500}, {false, 2}}
        << QList<StripRect>{{a.Right - 4, a.Top, a.Right - 2, a.Bottom},
                            {a.Right - 2, a.Top, a.Right, a.Bottom}}
        << QList<bool>{true, false};
    QTest::newRow("all failed") << Bars{{true, -1}}
                                << QList<StripRect>{{a.Right - 2, a.Top, a.Right, a.Bottom}}
                                << QList<bool>{true};
}

// Builds a card with only bars and the fail colour, then checks each bar's rectangle in order. A
// bar counts as failed when its colour equals FailColour.
void tst_HoverCard::sparkBars() {
    QFETCH(Bars, bars);
    QFETCH(QList<StripRect>, rects);
    QFETCH(QList<bool>, failed);
    CHoverCardContent card;
    card.Bars = bars;
    card.FailColour = QColor(255, 0, 0);
    const std::vector<StripDrawOp> ops = BarOps(HoverCardOps(card));
    QCOMPARE(int(ops.size()), rects.size());
    for (int i = 0; i < rects.size(); ++i) {
        QCOMPARE(ops[i].Rect, rects[i]);
        QCOMPARE(ops[i].Colour == card.FailColour, failed[i]);
    }
}

// Of 150 bars only the last 120 (times 30 to 149) are drawn. They fill the area edge to edge, and
// 149 ms, the slowest, reaches the top.
void tst_HoverCard::cardTextsInOrder() {
    // A full ring and more: the card shows the last 120 checks, the oldest at the area's left.
    CHoverCardContent card;
    card.Title = "T";
    card.Address = "A";
    card.StatusLine = "S";
    card.ReplyLine = "R";
    card.FailureLine = "F";
    card.ChangesLine = "C";
    for (int i = 0; i < 150; ++i)
        card.Bars.push_back({false, i});
    const std::vector<StripDrawOp> ops = HoverCardOps(card);
    const std::vector<StripDrawOp> bars = BarOps(ops);
    QCOMPARE(int(bars.size()), 120);
    QCOMPARE(bars.front().Rect.Left, SparkArea().Left);
    QCOMPARE(bars.back().Rect.Right, SparkArea().Right);
    QCOMPARE(bars.back().Rect.Top, SparkArea().Top); // 149 ms, the slowest shown

    QStringList texts;
    int lastTop = -1;
    // Text ops must come in card order, each starting lower than the last and lying within the
    // card's size.
    for (const StripDrawOp& op : ops) {
        if (op.Type != StripDrawOp::Kind::Text)
            continue;
        texts << op.Text;
        // Each line below the one before, inside the card.
        QVERIFY(op.Rect.Top > lastTop);
        QVERIFY(op.Rect.Bottom <= HoverCardSize().height());
        QVERIFY(op.Rect.Right <= HoverCardSize().width());
        lastTop = op.Rect.Top;
    }
    QCOMPARE(texts, (QStringList{"T", "A", "S", "R", "F", "C"}));
    // The first op paints the whole card's background before anything else.
    QCOMPARE(ops.front().Type, StripDrawOp::Kind::FillRect);
    QCOMPARE(ops.front().Rect, (StripRect{0, 0, HoverCardSize().width(), HoverCardSize().height()}));
}

void tst_HoverCard::position_data() {
    QTest::addColumn<StripRect>("work");
    QTest::addColumn<StripRect>("strip");
    QTest::addColumn<StripRect>("box");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPoint>("expected");

    const StripRect work{0, 0, 1024, 768};
    // Three boxes of 90 x 80 at (100, 100); box 2 spans x 199..288.
    const StripRect across{100, 100, 381, 182};
    QTest::newRow("below a horizontal strip, under the box")
        << work << across << StripRect{199, 101, 289, 181} << true << QPoint(199, 184);
    QTest::newRow("above when there is no room below")
        << work << StripRect{100, 680, 381, 762} << StripRect{199, 681, 289, 761} << true << QPoint(199, 550);
    QTest::newRow("pulled left at the work area's right edge")
        << work << StripRect{700, 100, 981, 182} << StripRect{890, 101, 980, 181} << true << QPoint(772, 184);
    const StripRect down{100, 100, 192, 351};
    QTest::newRow("right of a vertical strip, beside the box")
        << work << down << StripRect{101, 270, 191, 350} << false << QPoint(194, 270);
    QTest::newRow("left when there is no room right")
        << work << StripRect{900, 100, 992, 351} << StripRect{901, 270, 991, 350} << false
        << QPoint(646, 270);
    QTest::newRow("pulled up at the work area's bottom")
        << work << StripRect{100, 500, 192, 751} << StripRect{101, 670, 191, 750} << false
        << QPoint(194, 640);
    // The strip's y of 0 lies above the work area's top of 30. The card still goes 2 px below the
    // strip, at y 84, inside the work area.
    QTest::newRow("work area offset by a panel") << StripRect{0, 30, 1024, 768} << StripRect{10, 0, 291, 82}
                                                 << StripRect{18, 1, 108, 81} << true << QPoint(18, 84);
    // When the card cannot fit at all, the work area's top-left corner is used.
    QTest::newRow("work area smaller than the card: its top-left")
        << StripRect{50, 60, 200, 100} << StripRect{50, 60, 149, 142} << StripRect{58, 61, 148, 141} << true
        << QPoint(50, 60);
}

// Checks the card size first, since every expected point was worked out from 252 x 128.
void tst_HoverCard::position() {
    QFETCH(StripRect, work);
    QFETCH(StripRect, strip);
    QFETCH(StripRect, box);
    QFETCH(bool, horizontal);
    QFETCH(QPoint, expected);
    QCOMPARE(HoverCardSize(), QSize(252, 128));
    QCOMPARE(HoverCardPosition(work, strip, box, HoverCardSize(), horizontal), expected);
}

QTEST_GUILESS_MAIN(tst_HoverCard)
#include "tst_HoverCard.moc"
