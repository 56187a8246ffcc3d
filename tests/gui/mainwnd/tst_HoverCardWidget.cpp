// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/HoverCardWidget.h"
#include "mainwnd/StripPainter.h"
#include "monitor/MonitorBox.h"

#include <QApplication>
#include <QTest>

namespace {

// Lightness below which a pixel counts as ink of a text.
constexpr int Ink = 110;

int InkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y).lightness() < Ink;
    return n;
}

} // namespace

class tst_HoverCardWidget : public QObject {
    Q_OBJECT
private slots:
    void paintsTheCard();
    void neverTakesTheFocus();
};

void tst_HoverCardWidget::paintsTheCard() {
    CMonitorBox box(nullptr, 0);
    box.Text = "Web Server";
    box.IPAdress = "127.0.0.1";
    box.VerifyMetod = MethodTcp;
    box.Port = 8080;
    box.OffLineBoxColor = 0x000000FF;
    const std::pair<MonitorStatus, int> reports[] = {{MonitorStatus::Open, 2},
                                                     {MonitorStatus::Open, 4},
                                                     {MonitorStatus::Close, 1},
                                                     {MonitorStatus::Open, 3},
                                                     {MonitorStatus::Open, 5}};
    std::int64_t t = 0;
    for (const auto& [status, reply] : reports)
        box.History.Add(t += 3000, status, reply);

    const CStripPainter painter;
    CHoverCardWidget card(painter);
    card.SetContent(HoverCardContent(box, t + 60000));
    const QImage image = card.grab().toImage();
    QCOMPARE(image.size(), QSize(252, 128));

    const QColor ground(255, 255, 240), white(255, 255, 255), bar(60, 90, 140), red(255, 0, 0);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(251, 127), QColor(Qt::black));
    QCOMPARE(image.pixelColor(2, 126), ground);
    // The sparkline's frame and ground; five bars at its right end, two pixels each.
    QCOMPARE(image.pixelColor(5, 60), QColor(Qt::black));
    QCOMPARE(image.pixelColor(100, 60), white);
    QCOMPARE(image.pixelColor(235, 81), white);
    // The refused check fills the height in the off-line colour.
    for (int y : {48, 65, 81}) {
        QCOMPARE(image.pixelColor(240, y), red);
        QCOMPARE(image.pixelColor(241, y), red);
    }
    // 5 ms is the slowest and fills the area; 3 ms is 3 + 3 * 31 / 5 = 21 pixels high.
    QCOMPARE(image.pixelColor(244, 48), bar);
    QCOMPARE(image.pixelColor(242, 60), white);
    QCOMPARE(image.pixelColor(242, 61), bar);
    QCOMPARE(image.pixelColor(242, 81), bar);
    // 2 ms: 3 + 12 = 15 pixels.
    QCOMPARE(image.pixelColor(236, 66), white);
    QCOMPARE(image.pixelColor(236, 67), bar);

    // Every text line carries ink, the blank right part of a short line none.
    for (int top : {4, 18, 31, 86, 99, 112})
        QVERIFY2(InkPixels(image, QRect(6, top, 120, 12)) > 10, qPrintable(QString("line at %1").arg(top)));
    QCOMPARE(InkPixels(image, QRect(200, 18, 40, 12)), 0);

    // New content repaints with it: the failure is gone after 120 good checks.
    for (int i = 0; i < 120; ++i)
        box.History.Add(t += 3000, MonitorStatus::Open, 2);
    card.SetContent(HoverCardContent(box, t));
    const QImage later = card.grab().toImage();
    QCOMPARE(later.pixelColor(240, 60), bar);
    QCOMPARE(later.pixelColor(6, 48), bar);
}

void tst_HoverCardWidget::neverTakesTheFocus() {
    const CStripPainter painter;
    QWidget owner;
    owner.show();
    owner.activateWindow();
    CHoverCardWidget card(painter, &owner);
    QVERIFY(card.isWindow());
    QVERIFY(card.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(card.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(card.focusPolicy(), Qt::NoFocus);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(!card.isActiveWindow());
    QVERIFY(QApplication::activeWindow() != &card);
}

QTEST_MAIN(tst_HoverCardWidget)
#include "tst_HoverCardWidget.moc"
