// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/GlobalSettings.h"
#include "strip/StripLayout.h"
#include "support/StripTestUtil.h"

#include <QTest>

// Q_DECLARE_METATYPE lets StripRect values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(StripRect)

namespace {
// Fields are box width, box height, box count and orientation, in that order, so the rows below
// read as Geo(90, 80, 3, true).
StripGeometry Geo(int w, int h, int n, bool horizontal) {
    return StripGeometry{w, h, n, horizontal};
}
} // namespace

class tst_StripLayout : public QObject {
    Q_OBJECT
private slots:
    void stripSize_data();
    void stripSize();
    void boxRect_data();
    void boxRect();
    void boxesTileTheStrip_data();
    void boxesTileTheStrip();
    void boxFromPoint_data();
    void boxFromPoint();
    void geometryBounds_data();
    void geometryBounds();
    void geometryFromSettings();
    void textBand_data();
    void textBand();
    void zones();
    void pictureSize_data();
    void pictureSize();
    void placement_data();
    void placement();
    void lineTexts_data();
    void lineTexts();
    void methodText_data();
    void methodText();
    void centreFits();
    void selectionMark_data();
    void selectionMark();
};

// The rows fit a strip of (w + 1) per box plus 8 along the run and of the box side plus 2 across
// it. For example, three 90 x 80 boxes laid horizontally give 91 * 3 + 8 = 281 by 80 + 2 = 82, and
// laid vertically 92 by 81 * 3 + 8 = 251. With no box only the 8 pixels of grip and frame remain.
void tst_StripLayout::stripSize_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QSize>("size");
    QTest::newRow("3 boxes horizontal") << 90 << 80 << 3 << true << QSize(281, 82);
    QTest::newRow("3 boxes vertical") << 90 << 80 << 3 << false << QSize(92, 251);
    QTest::newRow("no box horizontal") << 90 << 80 << 0 << true << QSize(8, 82);
    QTest::newRow("no box vertical") << 90 << 80 << 0 << false << QSize(92, 8);
    QTest::newRow("one box") << 60 << 40 << 1 << true << QSize(69, 42);
    // 60 is also the count that StripGeometry::From clamps to in geometryBounds, so these rows
    // check the size at the top of that range.
    QTest::newRow("60 boxes horizontal") << 90 << 80 << 60 << true << QSize(91 * 60 + 8, 82);
    QTest::newRow("60 boxes vertical") << 90 << 80 << 60 << false << QSize(92, 81 * 60 + 8);
}

void tst_StripLayout::stripSize() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, n);
    QFETCH(bool, horizontal);
    QFETCH(QSize, size);
    QCOMPARE(StripSize(Geo(w, h, n, horizontal)), size);
}

// Box k starts at 8 + 91 * (k − 1) along the run and at 1 across it. Right and Bottom sit one past
// the box's last pixel, on the following separator, which is why box 2 is 99..189 while its own
// pixels end at 188.
void tst_StripLayout::boxRect_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("k");
    QTest::addColumn<StripRect>("rect");
    QTest::newRow("h box 1") << true << 1 << StripRect{8, 1, 98, 81};
    QTest::newRow("h box 2 spans x 99..188") << true << 2 << StripRect{99, 1, 189, 81};
    QTest::newRow("h box 3") << true << 3 << StripRect{190, 1, 280, 81};
    QTest::newRow("v box 1") << false << 1 << StripRect{1, 8, 91, 88};
    QTest::newRow("v box 3 spans y 170..249") << false << 3 << StripRect{1, 170, 91, 250};
}

void tst_StripLayout::boxRect() {
    QFETCH(bool, horizontal);
    QFETCH(int, k);
    QFETCH(StripRect, rect);
    const StripRect r = BoxRect(Geo(90, 80, 3, horizontal), k);
    QCOMPARE(r, rect);
    // Every row also holds Right − Left to the box width 90 and Bottom − Top to the box height 80.
    QCOMPARE(r.Width(), 90);
    QCOMPARE(r.Height(), 80);
}

void tst_StripLayout::boxesTileTheStrip_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Every box ends one pixel before the next begins (the separator), and the last one ends one
// pixel before the strip's far frame.
void tst_StripLayout::boxesTileTheStrip() {
    QFETCH(bool, horizontal);
    // With 37 x 23 and seven boxes the pitch is 38, so the strip is 38 * 7 + 8 = 274 wide and the
    // last box runs from 8 + 38 * 6 = 236 to 273, one below the width.
    const StripGeometry g = Geo(37, 23, 7, horizontal);
    const QSize size = StripSize(g);
    for (int k = 1; k < g.NumBox; ++k) {
        const StripRect a = BoxRect(g, k);
        const StripRect b = BoxRect(g, k + 1);
        if (horizontal)
            QCOMPARE(b.Left, a.Right + 1);
        else
            QCOMPARE(b.Top, a.Bottom + 1);
    }
    // Both checks run in either orientation, because across the run the box also touches the far
    // frame: boxes start at 1 and the strip is the side plus 2, so 1 + 23 = 24 = 25 − 1.
    const StripRect last = BoxRect(g, g.NumBox);
    QCOMPARE(last.Right, size.width() - 1);
    QCOMPARE(last.Bottom, size.height() - 1);
}

// Along the run, points before 7 fall on the grip (0). From 7 on, the rows fit (x − 7) / 91 + 1
// clamped to NumBox, so each separator pixel belongs to the box after it: 98 gives 91 / 91 + 1 =
// 2, and 280 gives 4, which clamps to 3. The other coordinate is not looked at.
void tst_StripLayout::boxFromPoint_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("box");
    QTest::newRow("x 98 is box 2 (its separator)") << true << 3 << 98 << 40 << 2;
    QTest::newRow("x 6 is the grip") << true << 3 << 6 << 40 << 0;
    QTest::newRow("x 280 (far frame) is box 3") << true << 3 << 280 << 40 << 3;
    QTest::newRow("x 0 is the grip") << true << 3 << 0 << 40 << 0;
    QTest::newRow("x 7 (first separator) is box 1") << true << 3 << 7 << 40 << 1;
    QTest::newRow("x 97 last pixel of box 1") << true << 3 << 97 << 40 << 1;
    QTest::newRow("x 188 last pixel of box 2") << true << 3 << 188 << 40 << 2;
    QTest::newRow("x 189 separator before box 3") << true << 3 << 189 << 40 << 3;
    QTest::newRow("far outside clamps to last") << true << 3 << 5000 << 40 << 3;
    QTest::newRow("y ignored horizontally") << true << 3 << 150 << 5000 << 2;
    // With no box every point maps to the grip, even points past where box 1 would start.
    QTest::newRow("NumBox 0 gives grip") << true << 0 << 150 << 40 << 0;
    QTest::newRow("NumBox 0 vertical gives grip") << false << 0 << 40 << 150 << 0;
    // Vertically the pitch is 81, so y 169 gives 162 / 81 + 1 = 3 and y 88 gives 81 / 81 + 1 = 2.
    QTest::newRow("v y 6 is grip") << false << 3 << 40 << 6 << 0;
    QTest::newRow("v y 169 separator before box 3") << false << 3 << 40 << 169 << 3;
    QTest::newRow("v y 88 separator before box 2") << false << 3 << 40 << 88 << 2;
    QTest::newRow("v y 250 far frame") << false << 3 << 40 << 250 << 3;
    QTest::newRow("v x ignored") << false << 3 << 5000 << 100 << 2;
    // Negative coordinates count as the grip, not as box 1.
    QTest::newRow("negative is the grip") << true << 3 << -20 << 40 << 0;
}

void tst_StripLayout::boxFromPoint() {
    QFETCH(bool, horizontal);
    QFETCH(int, n);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, box);
    QCOMPARE(BoxFromPoint(Geo(90, 80, n, horizontal), x, y), box);
}

// The expected sizes show From clamping each side to 0..4096 and the count to 0..60. Sides −5 and
// −80 become 0, so the pitch is 1 and the height 2. Sides of 100000 and the largest int become
// 4096, giving 4097 + 8 wide and 4098 high for one box. A count of 2147483647 becomes 60.
void tst_StripLayout::geometryBounds_data() {
    QTest::addColumn<int>("xBox");
    QTest::addColumn<int>("yBox");
    QTest::addColumn<int>("numBox");
    QTest::addColumn<QSize>("size");
    QTest::newRow("negative sides") << -5 << -80 << 3 << QSize(3 * 1 + 8, 2);
    QTest::newRow("huge sides") << 100000 << 2147483647 << 1 << QSize(4097 + 8, 4098);
    QTest::newRow("largest int everywhere")
        << 2147483647 << 2147483647 << 2147483647 << QSize(4097 * 60 + 8, 4098);
    QTest::newRow("negative count") << 90 << 80 << -3 << QSize(8, 82);
}

// Sizes read unchecked from the configuration file never overflow the strip's arithmetic.
void tst_StripLayout::geometryBounds() {
    QFETCH(int, xBox);
    QFETCH(int, yBox);
    QFETCH(int, numBox);
    QFETCH(QSize, size);
    CGlobalSettings s;
    s.XBox = xBox;
    s.YBox = yBox;
    // WinPos 1 selects the horizontal layout, so the size column's width is the run and BoxRect's
    // Right is checked against it.
    s.WinPos = 1;
    const StripGeometry g = StripGeometry::From(s, numBox);
    QCOMPARE(StripSize(g), size);
    // A count clamped to 0 leaves no last box to check.
    if (g.NumBox > 0)
        QCOMPARE(BoxRect(g, g.NumBox).Right, size.width() - 1);
}

// From copies the sides and count unchanged when they are in range, and maps WinPos to Horizontal
// by zero versus non-zero.
void tst_StripLayout::geometryFromSettings() {
    CGlobalSettings s;
    s.XBox = 90;
    s.YBox = 80;
    s.WinPos = 5; // any non-zero value is horizontal
    StripGeometry g = StripGeometry::From(s, 3);
    QCOMPARE(g.XBox, 90);
    QCOMPARE(g.YBox, 80);
    QCOMPARE(g.NumBox, 3);
    QVERIFY(g.Horizontal);
    s.WinPos = 0;
    QVERIFY(!StripGeometry::From(s, 3).Horizontal);
}

// P is decided by the lowest line shown. The reply line gives 41 whatever else is on, status
// without reply gives 32, address and method alone give 22, and with no line the picture starts 1
// below the box top.
void tst_StripLayout::textBand_data() {
    QTest::addColumn<bool>("reply");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("ipMethod");
    QTest::addColumn<int>("p");
    QTest::newRow("all") << true << true << true << 41;
    QTest::newRow("reply only") << true << false << false << 41;
    QTest::newRow("status and address") << false << true << true << 32;
    QTest::newRow("status only") << false << true << false << 32;
    QTest::newRow("address only") << false << false << true << 22;
    QTest::newRow("none") << false << false << false << 1;
}

void tst_StripLayout::textBand() {
    QFETCH(bool, reply);
    QFETCH(bool, status);
    QFETCH(bool, ipMethod);
    QFETCH(int, p);
    QCOMPARE(TextBandHeight(reply, status, ipMethod), p);
    // The picture area starts P pixels below the box's top and ends 14 above its bottom.
    const StripRect box = BoxRect(Geo(90, 80, 3, true), 2);
    const StripRect area = PictureAreaRect(box, p);
    QCOMPARE(area.Top - box.Top, p);
    QCOMPARE(box.Bottom - area.Bottom, 14);
    QCOMPARE(area.Left, box.Left);
    QCOMPARE(area.Right, box.Right);
}

void tst_StripLayout::zones() {
    // The four text lines are each 12 high and start 10 apart, from y 0 (one above the box top) to
    // 42, so neighbours share two rows. The error band (53..81) and the title band (68..81) both
    // end on the box's Bottom. The picture area for P 41 stops at 67, just above the title band.
    const StripRect box = BoxRect(Geo(90, 80, 3, true), 2); // 99,1 .. 189,81
    QCOMPARE(AddressLineRect(box), (StripRect{99, 0, 189, 12}));
    QCOMPARE(MethodLineRect(box), (StripRect{99, 10, 189, 22}));
    QCOMPARE(StatusLineRect(box), (StripRect{99, 20, 189, 32}));
    QCOMPARE(ReplyLineRect(box), (StripRect{99, 30, 189, 42}));
    QCOMPARE(ErrorBandRect(box), (StripRect{99, 53, 189, 81}));
    QCOMPARE(TitleBandRect(box), (StripRect{99, 68, 189, 81}));
    QCOMPARE(PictureAreaRect(box, 41), (StripRect{99, 42, 189, 67}));
    QCOMPARE(PictureAreaRect(box, 41).Height(), 25);
}

// A square icon becomes a square of min(area width, area height): 32 or 16 in a 90 x 25 area gives
// 25 x 25, and 32 in a 200-high area gives 90 x 90. Non-square icons and all bitmaps are never
// grown, only cut per side to the area, so 128 x 16 gives 90 x 16 and a 100 x 100 bitmap gives 90
// x 25.
void tst_StripLayout::pictureSize_data() {
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("areaH");
    QTest::addColumn<QSize>("drawn");
    // Area 90 wide; 25 high is a 90 x 80 box with every line shown.
    QTest::newRow("square icon 32 fills 25") << true << 32 << 32 << 25 << QSize(25, 25);
    QTest::newRow("icon 48x32 cut to 48x25") << true << 48 << 32 << 25 << QSize(48, 25);
    QTest::newRow("small square icon grows") << true << 16 << 16 << 25 << QSize(25, 25);
    QTest::newRow("square icon in tall area takes width") << true << 32 << 32 << 200 << QSize(90, 90);
    QTest::newRow("wide icon cut to width") << true << 128 << 16 << 25 << QSize(90, 16);
    QTest::newRow("small non-square icon keeps size") << true << 20 << 10 << 25 << QSize(20, 10);
    QTest::newRow("bitmap 100x100 copies 90x25") << false << 100 << 100 << 25 << QSize(90, 25);
    QTest::newRow("bitmap smaller than area") << false << 40 << 20 << 25 << QSize(40, 20);
    QTest::newRow("square bitmap is not grown") << false << 16 << 16 << 25 << QSize(16, 16);
    QTest::newRow("zero-high area") << true << 32 << 32 << 0 << QSize(0, 0);
    // The −5 height comes through as min(32, −5), while the width stays 32.
    QTest::newRow("negative area") << false << 32 << 32 << -5 << QSize(32, -5);
}

void tst_StripLayout::pictureSize() {
    QFETCH(bool, icon);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, areaH);
    QFETCH(QSize, drawn);
    // Left and Right match box 2's picture area, so the width is always 90 and only the height
    // changes per row.
    const StripRect area{99, 42, 189, 42 + areaH};
    QCOMPARE(icon ? IconDrawnSize(w, h, area) : BitmapDrawnSize(w, h, area), drawn);
}

void tst_StripLayout::placement_data() {
    QTest::addColumn<StripRect>("area");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<StripRect>("placed");
    QTest::newRow("25x25 centred in box 2")
        << StripRect{99, 42, 189, 67} << QSize(25, 25) << StripRect{132, 42, 157, 67};
    QTest::newRow("48x25 centred") << StripRect{99, 42, 189, 67} << QSize(48, 25)
                                   << StripRect{120, 42, 168, 67};
    QTest::newRow("odd sizes round toward zero")
        << StripRect{8, 42, 98, 67} << QSize(31, 11) << StripRect{38, 49, 69, 60};
    // (−7 + 3) / 2 is −2 toward zero, not −3.
    QTest::newRow("negative centre rounds toward zero")
        << StripRect{-7, -7, 3, 3} << QSize(4, 4) << StripRect{-4, -4, 0, 0};
}

void tst_StripLayout::placement() {
    QFETCH(StripRect, area);
    QFETCH(QSize, drawn);
    QFETCH(StripRect, placed);
    QCOMPARE(PicturePlacement(area, drawn), placed);
}

// Status 2 reads Up for method 1 and Open for method 2, status 1 reads Down, and status 7 reads
// Close only for method 2. Under Down the reply reads Timeout whatever its value. Statuses 0, 4, 5
// and 6 give neither line.
void tst_StripLayout::lineTexts_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("statusLine");
    QTest::addColumn<QString>("replyLine");
    QTest::newRow("ping up") << 2 << 1 << 12 << "Status: Up"
                             << "Reply: 12 ms";
    QTest::newRow("tcp open") << 2 << 2 << 0 << "Status: Open"
                              << "Reply: 0 ms";
    QTest::newRow("ping down") << 1 << 1 << -1 << "Status: Down"
                               << "Reply: Timeout";
    QTest::newRow("tcp down") << 1 << 2 << 3000 << "Status: Down"
                              << "Reply: Timeout";
    QTest::newRow("tcp close shows connect time") << 7 << 2 << 4 << "Status: Close"
                                                  << "Reply: 4 ms";
    QTest::newRow("ping close has no status word") << 7 << 1 << 4 << ""
                                                   << "Reply: 4 ms";
    // The reply time prints as an unsigned 32-bit value, so −1 shows as 4294967295 whenever the
    // status is not Down.
    QTest::newRow("reply -1 is unsigned") << 2 << 1 << -1 << "Status: Up"
                                          << "Reply: 4294967295 ms";
    QTest::newRow("neterror no lines") << 4 << 1 << 5 << ""
                                       << "";
    QTest::newRow("iperror no lines") << 5 << 2 << 5 << ""
                                      << "";
    QTest::newRow("checking no lines") << 6 << 1 << 5 << ""
                                       << "";
    QTest::newRow("nostatus no lines") << 0 << 1 << 5 << ""
                                       << "";
}

void tst_StripLayout::lineTexts() {
    QFETCH(int, status);
    QFETCH(int, method);
    QFETCH(int, reply);
    QFETCH(QString, statusLine);
    QFETCH(QString, replyLine);
    QCOMPARE(StatusLineText(static_cast<MonitorStatus>(status), method), statusLine);
    QCOMPARE(ReplyText(static_cast<MonitorStatus>(status), reply), replyLine);
}

// Only methods 1 and 2 have a text, and the port appears for method 2 alone, 0 included.
void tst_StripLayout::methodText_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text");
    QTest::newRow("ping") << 1 << 80 << "Method: Ping";
    QTest::newRow("tcp") << 2 << 8080 << "Method: TCP 8080";
    QTest::newRow("tcp port 0") << 2 << 0 << "Method: TCP 0";
    QTest::newRow("unknown method") << 0 << 80 << "";
    QTest::newRow("method 3") << 3 << 80 << "";
}

void tst_StripLayout::methodText() {
    QFETCH(int, method);
    QFETCH(int, port);
    QFETCH(QString, text);
    QCOMPARE(MethodText(method, port), text);
}

// Equality counts as a fit: 90 against 90 passes and 91 does not, which is the limit fitRule
// builds on.
void tst_StripLayout::centreFits() {
    QVERIFY(CentreFits(89, 90));
    QVERIFY(CentreFits(90, 90));
    QVERIFY(!CentreFits(91, 90));
}

// The mark is the box rect pulled in by one on Right and Bottom, onto the box's own last pixels
// rather than the separator. For example, box 2's 99,1..189,81 becomes 99,1..188,80, and vertical
// box 2's 1,89..91,169 becomes 1,89..90,168.
void tst_StripLayout::selectionMark_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("k");
    QTest::addColumn<StripRect>("mark");
    QTest::newRow("h box 2") << true << 2 << StripRect{99, 1, 188, 80};
    QTest::newRow("h box 1") << true << 1 << StripRect{8, 1, 97, 80};
    QTest::newRow("v box 2") << false << 2 << StripRect{1, 89, 90, 168};
    QTest::newRow("v box 3") << false << 3 << StripRect{1, 170, 90, 249};
}

void tst_StripLayout::selectionMark() {
    QFETCH(bool, horizontal);
    QFETCH(int, k);
    QFETCH(StripRect, mark);
    QCOMPARE(SelectionMarkRect(Geo(90, 80, 3, horizontal), k), mark);
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(tst_StripLayout)
#include "tst_StripLayout.moc"
