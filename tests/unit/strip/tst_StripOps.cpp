// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/GlobalSettings.h"
#include "monitor/MonitorTable.h"
#include "strip/GripArt.h"
#include "strip/StripOps.h"
#include "support/StripFixture.h"

#include <QTest>

namespace {

// Fixed widths so the fit rule is exact: 6 pixels a character in the title font, 5 in the small.
int FakeMeasure(StripFontKind kind, const QString& text) {
    // Each QString code unit counts, so an ampersand weighs as much as a letter.
    return static_cast<int>(text.size()) * (kind == StripFontKind::Title ? 6 : 5);
}

// Prints Left,Top,Right,Bottom in StripRect's own order, so expected strings match the brace form
// used in tst_StripLayout.
QString Rect(const StripRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}
QString Point(QPoint p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}
QString Size(QSize s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Turns one draw op into a string so that whole op lists compare in one QCOMPARE. Colours print as
// QColor::name() "#rrggbb". Text ops show only whether Qt::AlignHCenter is set, so the other flags
// are checked separately in boxByStatus.
QString Describe(const StripDrawOp& op) {
    switch (op.Type) {
    case StripDrawOp::Kind::FillRect:
        return "fill " + Rect(op.Rect) + " " + op.Colour.name();
    case StripDrawOp::Kind::FrameRect:
        return "frame " + Rect(op.Rect) + " " + op.Colour.name();
    case StripDrawOp::Kind::Line:
        return "line " + Point(op.From) + ">" + Point(op.To) + " " + op.Colour.name();
    case StripDrawOp::Kind::SelectionLine:
        // Selection lines print as "dots" so they stand apart from plain separator lines.
        return "dots " + Point(op.From) + ">" + Point(op.To) + " " + op.Colour.name();
    case StripDrawOp::Kind::BitmapCopy:
        // Showing both the source size and the full image size lets a list tell a cut picture (src
        // 90x25 img 100x100) from a whole one.
        return "bitmap " + Rect(op.Rect) + " src " + Size(op.SourceSize) + " img " + Size(op.Image.size());
    case StripDrawOp::Kind::IconStretched:
        return "icon " + Rect(op.Rect) + " img " + Size(op.Image.size());
    case StripDrawOp::Kind::Text: {
        const QString align = (op.Flags & Qt::AlignHCenter) ? "centre" : "left";
        return QStringLiteral("text %1 %2 %3 %4 '%5'")
            .arg(op.Font == StripFontKind::Title ? "title" : "small", Rect(op.Rect), align, op.Colour.name(),
                 op.Text);
    }
    }
    // Reached only if Type holds none of the listed kinds.
    return "?";
}

// skip drops leading ops; with one box, 3 passes over the grip, the frame and the first separator.
QStringList DescribeAll(const std::vector<StripDrawOp>& ops, int skip = 0) {
    QStringList out;
    for (std::size_t i = static_cast<std::size_t>(skip); i < ops.size(); ++i)
        out << Describe(ops[i]);
    return out;
}

// A solid image of a known size lets the op's image size be read back in Describe.
QImage Solid(int w, int h, QRgb c) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// A strip of 90 x 80 boxes, every line shown, with recognisable colours: on-line box green, off-line
// box red, on-line text blue, off-line text cyan (colour values are 0x00BBGGRR).
struct Fixture : CStripFixture {
    // The grip images are made once per fixture and passed to every Build.
    QImage HGrip = GripArt::Horizontal();
    QImage VGrip = GripArt::Vertical();

    // The on-line bitmap (40 x 20) fits the 90 x 25 picture area whole, while the off-line one
    // (100 x 100) must be cut. The returned reference lets a test change the box before Build.
    CMonitorBox& Add(MonitorStatus status, int method = MethodPing) {
        CMonitorBox& b = AddBox(status, method, 0x0000FF00, 0x000000FF, 0x00FF0000, 0x00FFFF00);
        b.OnLineBitmap.Attach(Solid(40, 20, qRgb(1, 2, 3)));
        b.OffLineBitmap.Attach(Solid(100, 100, qRgb(4, 5, 6)));
        return b;
    }

    // FakeMeasure replaces font metrics, so every fit decision follows from character counts
    // alone.
    std::vector<StripDrawOp> Build() {
        return BuildStripOps(Table, Settings, Selection, FakeMeasure, HGrip, VGrip);
    }
};

} // namespace

class tst_StripOps : public QObject {
    Q_OBJECT
private slots:
    void colourRef();
    void emptyStrip_data();
    void emptyStrip();
    void outline_data();
    void outline();
    void boxByStatus_data();
    void boxByStatus();
    void wholeStripOrder();
    void textColourCarriesOver();
    void errorStatusText_data();
    void errorStatusText();
    void displayOptions_data();
    void displayOptions();
    void fitRule_data();
    void fitRule();
    void pictures_data();
    void pictures();
    void selection_data();
    void selection();
};

// ColorFromRef reads the low byte as red, the next as green and the third as blue. SelectionColour
// 154, 1, 39 is the #9a0127 that the selection lists below expect.
void tst_StripOps::colourRef() {
    QCOMPARE(ColorFromRef(0x00332211), QColor(0x11, 0x22, 0x33));
    QCOMPARE(ColorFromRef(0xFF000000), QColor(0, 0, 0)); // the high byte is not a colour
    QCOMPARE(SelectionColour(), QColor(154, 1, 39));
}

// Horizontally the 7 x 300 grip image is copied at 1,1, the frame spans the whole 8 x 82 strip
// with Right and Bottom equal to the width and height, and the single separator at x 7 runs from y
// 0 to 81. Vertically the same ops are turned through ninety degrees.
void tst_StripOps::emptyStrip_data() {
    QTest::addColumn<int>("winPos");
    QTest::addColumn<QStringList>("ops");
    QTest::newRow("horizontal") << 1
                                << QStringList{"bitmap 1,1,8,301 src 7x300 img 7x300",
                                               "frame 0,0,8,82 #000000", "line 7,0>7,81 #000000"};
    QTest::newRow("vertical") << 0
                              << QStringList{"bitmap 1,1,301,8 src 300x7 img 300x7", "frame 0,0,92,8 #000000",
                                             "line 0,7>91,7 #000000"};
}

// NumBox 0: only the grip, the frame and the first separator.
void tst_StripOps::emptyStrip() {
    QFETCH(int, winPos);
    QFETCH(QStringList, ops);
    Fixture f;
    f.Settings.WinPos = winPos;
    f.Selection = StripSelection{1, 1, 0}; // a mark on a box that isn't there draws nothing either
    QCOMPARE(DescribeAll(f.Build()), ops);
}

// Separators sit at 7, 98 and 189, one before each box's Left; no line follows the last box, where
// the frame closes the strip.
void tst_StripOps::outline_data() {
    QTest::addColumn<int>("winPos");
    QTest::addColumn<QStringList>("ops");
    QTest::newRow("horizontal 3") << 1
                                  << QStringList{"bitmap 1,1,8,301 src 7x300 img 7x300",
                                                 "frame 0,0,281,82 #000000", "line 7,0>7,81 #000000",
                                                 "line 98,0>98,81 #000000", "line 189,0>189,81 #000000"};
    QTest::newRow("vertical 3") << 0
                                << QStringList{"bitmap 1,1,301,8 src 300x7 img 300x7",
                                               "frame 0,0,92,251 #000000", "line 0,7>91,7 #000000",
                                               "line 0,88>91,88 #000000", "line 0,169>91,169 #000000"};
}

void tst_StripOps::outline() {
    QFETCH(int, winPos);
    QFETCH(QStringList, ops);
    Fixture f;
    f.Settings.WinPos = winPos;
    for (int i = 0; i < 3; ++i)
        f.Add(MonitorStatus::NoStatus);
    const std::vector<StripDrawOp> built = f.Build();
    // mid(0, 5) keeps just the grip, the frame and the three separators, since the ops that follow
    // depend on status.
    QCOMPARE(DescribeAll(built).mid(0, 5), ops);
}

// Up and Open use the green fill, blue text and the 40 x 20 on-line bitmap centred at
// 33,44..73,64, where x is 53 − 20 and y is 54 − 10. Down and Close use red, cyan and the off-line
// bitmap cut to the whole 8,42..98,67 area. Every status draws the title, address and method
// texts; only these four get Status and Reply lines.
void tst_StripOps::boxByStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("ops");
    // One box at 8,1..98,81; picture area 8,42..98,67.
    QTest::newRow("ping up") << 2 << 1
                             << QStringList{"fill 8,1,98,81 #00ff00",
                                            "bitmap 33,44,73,64 src 40x20 img 40x20",
                                            "text title 8,68,98,81 centre #0000ff 'Host'",
                                            "text small 8,0,98,12 centre #0000ff '10.0.0.1'",
                                            "text small 8,10,98,22 centre #0000ff 'Method: Ping'",
                                            "text small 8,20,98,32 centre #0000ff 'Status: Up'",
                                            "text small 8,30,98,42 centre #0000ff 'Reply: 12 ms'"};
    QTest::newRow("tcp open") << 2 << 2
                              << QStringList{"fill 8,1,98,81 #00ff00",
                                             "bitmap 33,44,73,64 src 40x20 img 40x20",
                                             "text title 8,68,98,81 centre #0000ff 'Host'",
                                             "text small 8,0,98,12 centre #0000ff '10.0.0.1'",
                                             "text small 8,10,98,22 centre #0000ff 'Method: TCP 443'",
                                             "text small 8,20,98,32 centre #0000ff 'Status: Open'",
                                             "text small 8,30,98,42 centre #0000ff 'Reply: 12 ms'"};
    QTest::newRow("ping down") << 1 << 1
                               << QStringList{"fill 8,1,98,81 #ff0000",
                                              "bitmap 8,42,98,67 src 90x25 img 100x100",
                                              "text title 8,68,98,81 centre #00ffff 'Host'",
                                              "text small 8,0,98,12 centre #00ffff '10.0.0.1'",
                                              "text small 8,10,98,22 centre #00ffff 'Method: Ping'",
                                              "text small 8,20,98,32 centre #00ffff 'Status: Down'",
                                              "text small 8,30,98,42 centre #00ffff 'Reply: Timeout'"};
    QTest::newRow("tcp close") << 7 << 2
                               << QStringList{"fill 8,1,98,81 #ff0000",
                                              "bitmap 8,42,98,67 src 90x25 img 100x100",
                                              "text title 8,68,98,81 centre #00ffff 'Host'",
                                              "text small 8,0,98,12 centre #00ffff '10.0.0.1'",
                                              "text small 8,10,98,22 centre #00ffff 'Method: TCP 443'",
                                              "text small 8,20,98,32 centre #00ffff 'Status: Close'",
                                              "text small 8,30,98,42 centre #00ffff 'Reply: 12 ms'"};
    // NET ERROR alone gets a white fill. The error states draw black text, put their word in the
    // 53..81 error band in the title font, and draw no picture, status or reply. IP ERROR,
    // CHECKING and no status draw no fill at all.
    QTest::newRow("neterror") << 4 << 1
                              << QStringList{"fill 8,1,98,81 #ffffff",
                                             "text title 8,68,98,81 centre #000000 'Host'",
                                             "text title 8,53,98,81 centre #000000 'NET ERROR'",
                                             "text small 8,0,98,12 centre #000000 '10.0.0.1'",
                                             "text small 8,10,98,22 centre #000000 'Method: Ping'"};
    QTest::newRow("iperror") << 5 << 2
                             << QStringList{"text title 8,68,98,81 centre #000000 'Host'",
                                            "text title 8,53,98,81 centre #000000 'IP ERROR'",
                                            "text small 8,0,98,12 centre #000000 '10.0.0.1'",
                                            "text small 8,10,98,22 centre #000000 'Method: TCP 443'"};
    QTest::newRow("checking") << 6 << 1
                              << QStringList{"text title 8,68,98,81 centre #000000 'Host'",
                                             "text title 8,53,98,81 centre #000000 'CHECKING'",
                                             "text small 8,0,98,12 centre #000000 '10.0.0.1'",
                                             "text small 8,10,98,22 centre #000000 'Method: Ping'"};
    QTest::newRow("nostatus") << 0 << 1
                              << QStringList{"text title 8,68,98,81 centre #000000 'Host'",
                                             "text small 8,0,98,12 centre #000000 '10.0.0.1'",
                                             "text small 8,10,98,22 centre #000000 'Method: Ping'"};
}

void tst_StripOps::boxByStatus() {
    QFETCH(int, status);
    QFETCH(int, method);
    QFETCH(QStringList, ops);
    Fixture f;
    f.Add(static_cast<MonitorStatus>(status), method);
    const std::vector<StripDrawOp> built = f.Build();
    // Skipping three passes over the grip, the frame and the single separator.
    QCOMPARE(DescribeAll(built, 3), ops);
    // Every text op must carry all of StripTextFlags whatever its alignment, since Describe shows
    // only the centre bit.
    for (const StripDrawOp& op : built)
        if (op.Type == StripDrawOp::Kind::Text)
            QCOMPARE(op.Flags & StripTextFlags, StripTextFlags);
}

// Fills of every box, then pictures, then texts box by box, then the mark.
void tst_StripOps::wholeStripOrder() {
    Fixture f;
    f.Add(MonitorStatus::Up);
    // Box 2 gets the title B so that its texts are told apart from box 1's.
    f.Add(MonitorStatus::Down).Text = "B";
    f.Settings.ShowStatus = false;
    f.Settings.ShowIPandMethod = false; // P stays 41 for the reply line
    // Box 2 is selected, shown and not an insertion, giving the four dotted sides of its mark
    // 99,1..188,80 clockwise from the top-left.
    f.Selection = StripSelection{2, 1, 0};
    // Two boxes make the strip 91 * 2 + 8 = 190 wide. Box 1's title and reply both come before box
    // 2's, and the dots come after every text.
    const QStringList expected{
        "bitmap 1,1,8,301 src 7x300 img 7x300",
        "frame 0,0,190,82 #000000",
        "line 7,0>7,81 #000000",
        "line 98,0>98,81 #000000",
        "fill 8,1,98,81 #00ff00",
        "fill 99,1,189,81 #ff0000",
        "bitmap 33,44,73,64 src 40x20 img 40x20",
        "bitmap 99,42,189,67 src 90x25 img 100x100",
        "text title 8,68,98,81 centre #0000ff 'Host'",
        "text small 8,30,98,42 centre #0000ff 'Reply: 12 ms'",
        "text title 99,68,189,81 centre #00ffff 'B'",
        "text small 99,30,189,42 centre #00ffff 'Reply: Timeout'",
        "dots 99,1>188,1 #9a0127",
        "dots 188,1>188,80 #9a0127",
        "dots 188,80>99,80 #9a0127",
        "dots 99,80>99,1 #9a0127",
    };
    QCOMPARE(DescribeAll(f.Build()), expected);
}

// A status that sets no text colour keeps the one the box before it left; the error states
// set black.
void tst_StripOps::textColourCarriesOver() {
    Fixture f;
    f.Add(MonitorStatus::Up);
    f.Add(MonitorStatus::NoStatus);
    f.Add(MonitorStatus::Close, MethodTcp);
    f.Add(MonitorStatus::NoStatus);
    f.Add(MonitorStatus::NETERROR);
    f.Add(MonitorStatus::NoStatus);
    // Only title ops are collected, and every box keeps the title Host, so the list holds one
    // colour per box in strip order.
    QStringList titles;
    for (const StripDrawOp& op : f.Build())
        if (op.Type == StripDrawOp::Kind::Text && op.Text == "Host")
            titles << op.Colour.name();
    QCOMPARE(titles, (QStringList{"#0000ff", "#0000ff", "#00ffff", "#00ffff", "#000000", "#000000"}));
}

// Only NET ERROR, IP ERROR and CHECKING overwrite the box's StatusText; the other statuses leave
// the old value.
void tst_StripOps::errorStatusText_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("statusText");
    QTest::newRow("neterror") << 4 << "NET ERROR";
    QTest::newRow("iperror") << 5 << "IP ERROR";
    QTest::newRow("checking") << 6 << "CHECKING";
    QTest::newRow("up keeps it") << 2 << "previous";
    QTest::newRow("down keeps it") << 1 << "previous";
    QTest::newRow("nostatus keeps it") << 0 << "previous";
}

void tst_StripOps::errorStatusText() {
    QFETCH(int, status);
    QFETCH(QString, statusText);
    Fixture f;
    f.Add(static_cast<MonitorStatus>(status)).StatusText = "previous";
    // BuildStripOps writes the error word back into the box in the table, so the check reads the
    // table after the build rather than the op list.
    f.Build();
    QCOMPARE(f.Table.Slots[0]->StatusText, statusText);
}

// The bitmap's Top follows P: the area runs from 1 + P to 67 and the 20-high bitmap is centred in
// it. So P 1 gives (2 + 67) / 2 − 10 = 24, P 22 gives (23 + 67) / 2 − 10 = 35, and P 32 gives 40.
// Hidden lines draw nothing, but the title always stays.
void tst_StripOps::displayOptions_data() {
    QTest::addColumn<bool>("reply");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("ipMethod");
    QTest::addColumn<QStringList>("ops");
    const QString fill = "fill 8,1,98,81 #00ff00";
    const QString title = "text title 8,68,98,81 centre #0000ff 'Host'";
    QTest::newRow("none: picture from 1 below the top")
        << false << false << false << QStringList{fill, "bitmap 33,24,73,44 src 40x20 img 40x20", title};
    QTest::newRow("address only: picture from 22 below")
        << false << false << true
        << QStringList{fill, "bitmap 33,35,73,55 src 40x20 img 40x20", title,
                       "text small 8,0,98,12 centre #0000ff '10.0.0.1'",
                       "text small 8,10,98,22 centre #0000ff 'Method: Ping'"};
    QTest::newRow("status only") << false << true << false
                                 << QStringList{fill, "bitmap 33,40,73,60 src 40x20 img 40x20", title,
                                                "text small 8,20,98,32 centre #0000ff 'Status: Up'"};
    QTest::newRow("reply only") << true << false << false
                                << QStringList{fill, "bitmap 33,44,73,64 src 40x20 img 40x20", title,
                                               "text small 8,30,98,42 centre #0000ff 'Reply: 12 ms'"};
}

void tst_StripOps::displayOptions() {
    QFETCH(bool, reply);
    QFETCH(bool, status);
    QFETCH(bool, ipMethod);
    QFETCH(QStringList, ops);
    Fixture f;
    f.Settings.ShowReplyTime = reply;
    f.Settings.ShowStatus = status;
    f.Settings.ShowIPandMethod = ipMethod;
    f.Add(MonitorStatus::Up);
    QCOMPARE(DescribeAll(f.Build(), 3), ops);
}

// 16 title characters measure 96 and 19 address characters measure 95, both over 90, so both texts
// turn to left alignment. Each text is judged against the box width on its own.
void tst_StripOps::fitRule_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("titleAlign");
    QTest::addColumn<QString>("addressAlign");
    // Box width 90: 15 title characters or 18 address characters just fit.
    QTest::newRow("both fit exactly") << QString(15, 'x') << QString(18, 'a') << "centre"
                                      << "centre";
    QTest::newRow("both one too wide") << QString(16, 'x') << QString(19, 'a') << "left"
                                       << "left";
    QTest::newRow("short") << "Srv"
                           << "h"
                           << "centre"
                           << "centre";
    // The measure sees the raw text, ampersands included.
    QTest::newRow("ampersand counts in the measure") << "Print&Scan&Copy"
                                                     << "a&b"
                                                     << "centre"
                                                     << "centre";
    // "Print&&Scan&Copy" has 16 characters, one over the title limit, and 18 ampersands plus a
    // make 19 address characters.
    QTest::newRow("ampersand tips it over") << "Print&&Scan&Copy" << QString(18, '&') + "a"
                                            << "left"
                                            << "left";
}

void tst_StripOps::fitRule() {
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, titleAlign);
    QFETCH(QString, addressAlign);
    Fixture f;
    // CHECKING draws no fill or picture, so after the three skipped outline ops index 0 is the
    // title, 1 the CHECKING band and 2 the address, all black.
    CMonitorBox& b = f.Add(MonitorStatus::CHECKING);
    b.Text = title;
    b.IPAdress = address;
    const QStringList ops = DescribeAll(f.Build(), 3);
    QCOMPARE(ops.value(0), QStringLiteral("text title 8,68,98,81 %1 #000000 '%2'").arg(titleAlign, title));
    QCOMPARE(ops.value(2), QStringLiteral("text small 8,0,98,12 %1 #000000 '%2'").arg(addressAlign, address));
}

// picType 1 draws the icon, 0 the bitmap and 2 nothing; Down and Close take the off-line picture.
// The 32 x 32 icon grows to 25 x 25 at 53 − 12 = 41, and the 48 x 32 one is cut to 48 x 25 at 53 −
// 24 = 29.
void tst_StripOps::pictures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("picType");
    QTest::addColumn<int>("yBox");
    QTest::addColumn<QString>("picture"); // empty: no picture drawn
    QTest::newRow("square icon 32 drawn 25x25 centred") << 2 << 1 << 80 << "icon 41,42,66,67 img 32x32";
    QTest::newRow("icon 48x32 drawn 48x25") << 1 << 1 << 80 << "icon 29,42,77,67 img 48x32";
    QTest::newRow("close uses the off-line icon") << 7 << 1 << 80 << "icon 29,42,77,67 img 48x32";
    QTest::newRow("bitmap 100x100 cut to 90x25") << 1 << 0 << 80 << "bitmap 8,42,98,67 src 90x25 img 100x100";
    QTest::newRow("picture type 2 draws nothing") << 2 << 2 << 80 << "";
    QTest::newRow("neterror draws no picture") << 4 << 0 << 80 << "";
    QTest::newRow("checking draws no picture") << 6 << 1 << 80 << "";
    // With YBox 55 the box ends at 56 and the area at 56 − 14 = 42, which is also its top for P
    // 41, so no picture is drawn. At 56 one row remains, and the 40 x 20 bitmap is cut to 40 x 1
    // at 33,42..73,43.
    QTest::newRow("box too low for a picture") << 2 << 0 << 55 << "";
    QTest::newRow("one row of picture") << 2 << 0 << 56 << "bitmap 33,42,73,43 src 40x1 img 40x20";
}

void tst_StripOps::pictures() {
    QFETCH(int, status);
    QFETCH(int, picType);
    QFETCH(int, yBox);
    QFETCH(QString, picture);
    Fixture f;
    f.Settings.YBox = yBox;
    CMonitorBox& b = f.Add(static_cast<MonitorStatus>(status));
    b.PicTypeOnLine = picType;
    b.PicTypeOffLine = picType;
    // Both icons are set whatever picType is, so the rows with picType 0 or 2 show that icons are
    // passed over then.
    b.OnLineIcon = CBoxIcon{Solid(32, 32, qRgb(9, 9, 9)), 32, 32};
    b.OffLineIcon = CBoxIcon{Solid(48, 32, qRgb(8, 8, 8)), 48, 32};
    QStringList got;
    // The grip copy is told apart from box pictures by its image width, GripArt::Thickness, since
    // the box bitmaps here are 40 and 100 wide.
    for (const StripDrawOp& op : f.Build())
        if ((op.Type == StripDrawOp::Kind::BitmapCopy && op.Image.width() != GripArt::Thickness) ||
            op.Type == StripDrawOp::Kind::IconStretched)
            got << Describe(op);
    QCOMPARE(got, picture.isEmpty() ? QStringList() : QStringList{picture});
}

// A frame mark draws the mark rect's four sides clockwise from its top-left. An insertion mark
// draws one side: the right side horizontally and the bottom side vertically. No mark is drawn
// when show is 0, when selected is 0 (the grip) or when selected is past NumBox.
void tst_StripOps::selection_data() {
    QTest::addColumn<int>("winPos");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("insertion");
    QTest::addColumn<QStringList>("dots");
    QTest::newRow("frame on box 2") << 1 << 2 << 1 << 0
                                    << QStringList{"99,1>188,1", "188,1>188,80", "188,80>99,80",
                                                   "99,80>99,1"};
    QTest::newRow("insertion line right of box 2") << 1 << 2 << 1 << 1 << QStringList{"188,1>188,80"};
    QTest::newRow("vertical frame on box 2")
        << 0 << 2 << 1 << 0 << QStringList{"1,89>90,89", "90,89>90,168", "90,168>1,168", "1,168>1,89"};
    QTest::newRow("vertical insertion line under box 2") << 0 << 2 << 1 << 1 << QStringList{"90,168>1,168"};
    QTest::newRow("hidden") << 1 << 2 << 0 << 0 << QStringList{};
    QTest::newRow("grip selected") << 1 << 0 << 1 << 0 << QStringList{};
    QTest::newRow("past the last box") << 1 << 4 << 1 << 0 << QStringList{};
}

void tst_StripOps::selection() {
    QFETCH(int, winPos);
    QFETCH(int, selected);
    QFETCH(int, show);
    QFETCH(int, insertion);
    QFETCH(QStringList, dots);
    Fixture f;
    f.Settings.WinPos = winPos;
    for (int i = 0; i < 3; ++i)
        f.Add(MonitorStatus::Up);
    f.Selection = StripSelection{selected, show, insertion};
    const std::vector<StripDrawOp> ops = f.Build();
    QStringList got;
    for (const StripDrawOp& op : ops)
        if (op.Type == StripDrawOp::Kind::SelectionLine) {
            // Every dotted line must use SelectionColour, whatever its side.
            QCOMPARE(op.Colour, SelectionColour());
            got << Point(op.From) + ">" + Point(op.To);
        }
    QCOMPARE(got, dots);
    if (!dots.isEmpty())
        QCOMPARE(ops.back().Type, StripDrawOp::Kind::SelectionLine); // drawn last, over everything
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(tst_StripOps)
#include "tst_StripOps.moc"
