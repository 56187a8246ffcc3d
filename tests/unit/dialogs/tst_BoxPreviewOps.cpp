// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BoxPreviewOps.h"

#include <QTest>

namespace {

// Texts measure 6 pixels a character in the title font and 5 in the small font.
int FakeWidth(StripFontKind kind, const QString& text) {
    // Stands in for font measurement, so every fit decision depends only on character counts: 13
    // title characters measure 78 pixels, and 19 small characters measure 95.
    return static_cast<int>(text.size()) * (kind == StripFontKind::Title ? 6 : 5);
}

// One-colour ARGB32 image; only its size affects the recorded operations.
QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Formats a rectangle as "(left,top)-(right,bottom)" so that expected operations can be written as
// plain strings.
QString RectText(const StripRect& r) {
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// One operation as a line of text.
QString Describe(const StripDrawOp& op) {
    // Plain and selection lines print the same, so the two kinds cannot be told apart in the
    // output. Text operations show the alignment as "centre" or "left" and the font as "title" or
    // "small". Colours print through QColor::name() as "#rrggbb".
    switch (op.Type) {
    case StripDrawOp::Kind::FillRect:
        return "fill " + RectText(op.Rect) + " " + op.Colour.name();
    case StripDrawOp::Kind::FrameRect:
        return "frame " + RectText(op.Rect) + " " + op.Colour.name();
    case StripDrawOp::Kind::Line:
    case StripDrawOp::Kind::SelectionLine:
        return QStringLiteral("line (%1,%2)>(%3,%4) ")
                   .arg(op.From.x())
                   .arg(op.From.y())
                   .arg(op.To.x())
                   .arg(op.To.y()) +
               op.Colour.name();
    case StripDrawOp::Kind::BitmapCopy:
        return "bitmap " + RectText(op.Rect) +
               QStringLiteral(" from %1x%2 cut %3x%4")
                   .arg(op.Image.width())
                   .arg(op.Image.height())
                   .arg(op.SourceSize.width())
                   .arg(op.SourceSize.height());
    case StripDrawOp::Kind::IconStretched:
        return "icon " + RectText(op.Rect);
    case StripDrawOp::Kind::Text:
        return "text " + RectText(op.Rect) + " " + op.Text +
               ((op.Flags & Qt::AlignHCenter) ? " centre " : " left ") +
               (op.Font == StripFontKind::Title ? "title " : "small ") + op.Colour.name();
    }
    // Only reached for a Type outside the enumerators; gives an empty line.
    return {};
}

QStringList DescribeAll(const std::vector<StripDrawOp>& ops) {
    QStringList lines;
    for (const StripDrawOp& op : ops)
        lines << Describe(op);
    return lines;
}

// Keeps the drawing order, so a test can pick out one kind of operation from both boxes in turn.
QStringList OfKind(const std::vector<StripDrawOp>& ops, StripDrawOp::Kind kind) {
    QStringList lines;
    for (const StripDrawOp& op : ops)
        if (op.Type == kind)
            lines << Describe(op);
    return lines;
}

// Going by wholePingPreview, the grey colour draws the top and left edge lines and the white one
// the bottom and right.
const CSunkenEdgeColours Edge{QColor(160, 160, 160), QColor(255, 255, 255)};

} // namespace

class tst_BoxPreviewOps : public QObject {
    Q_OBJECT
private slots:
    // Worked with the odd-size row: left = 58 - 81/2 = 18, right = 18 + 81 + 2 = 101, top = 62 -
    // 61/2 = 32, bottom = 32 + 61 + 2 = 95. The frame spans the box size plus two, starting half
    // the size before the centre. The on-line frame at 18 likewise fits a centre of 58, and the
    // off-line one sits 90 pixels further right.
    void geometry80x60() {
        const CPreviewBoxGeometry on = PreviewBoxGeometry(PreviewOnLineCentreX, PreviewCentreY, 80, 60);
        QCOMPARE(on.Frame, (StripRect{18, 32, 100, 94}));
        // Inner is the frame shrunk by one pixel on each side. The picture area spans the inner
        // width and is 25 pixels tall, starting 22 below the inner top (33 + 22 = 55, ending at
        // 80).
        QCOMPARE(on.Inner, (StripRect{19, 33, 99, 93}));
        QCOMPARE(on.PictureArea, (StripRect{19, 55, 99, 80}));
        const CPreviewBoxGeometry off = PreviewBoxGeometry(PreviewOffLineCentreX, PreviewCentreY, 80, 60);
        QCOMPARE(off.Frame, (StripRect{108, 32, 190, 94}));
        QCOMPARE(off.Inner, (StripRect{109, 33, 189, 93}));
        // Halves round toward zero: an odd size keeps the centre's left.
        const CPreviewBoxGeometry odd = PreviewBoxGeometry(58, 62, 81, 61);
        QCOMPARE(odd.Frame, (StripRect{18, 32, 101, 95}));
    }

    // Covers a full preview. For each box, in order: four edge lines just outside the frame, a
    // black frame, a fill in the box colour, then title, address and method texts in that box's
    // text colour. The on-line box is finished before the off-line box starts. The title sits
    // below the picture area (80 to 93), and the address runs from the frame top down 15 pixels.
    void wholePingPreview() {
        CBoxFields f;
        f.Text = "Web";
        f.IPAdress = "10.0.0.1";
        f.VerifyMetod = 1;
        f.OnLineBoxColor = 0x0000FF00;  // green
        f.OffLineBoxColor = 0x000000FF; // red
        f.OnLineTextColor = 0x00000000;
        f.OffLineTextColor = 0x00FFFFFF;
        CLoadedPicture on, off;
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        const QStringList expected{
            "line (15,29)>(102,29) #a0a0a0",
            "line (15,29)>(15,96) #a0a0a0",
            "line (15,96)>(103,96) #ffffff",
            "line (102,29)>(102,96) #ffffff",
            "frame (18,32)-(100,94) #000000",
            "fill (19,33)-(99,93) #00ff00",
            "text (19,80)-(99,93) Web centre title #000000",
            "text (19,32)-(99,47) 10.0.0.1 centre small #000000",
            "text (19,42)-(99,54) Method: Ping centre small #000000",
            "line (105,29)>(192,29) #a0a0a0",
            "line (105,29)>(105,96) #a0a0a0",
            "line (105,96)>(193,96) #ffffff",
            "line (192,29)>(192,96) #ffffff",
            "frame (108,32)-(190,94) #000000",
            "fill (109,33)-(189,93) #ff0000",
            "text (109,80)-(189,93) Web centre title #ffffff",
            "text (109,32)-(189,47) 10.0.0.1 centre small #ffffff",
            "text (109,42)-(189,54) Method: Ping centre small #ffffff",
        };
        QCOMPARE(DescribeAll(ops), expected);
    }

    // A 32×32 icon is fitted to the 25-pixel area as 25×25 and centred: (19 + 99) / 2 = 59, so 59
    // - 12 = 47 to 47 + 25 = 72.
    void squareIconDrawn25x25() {
        CBoxFields f;
        CLoadedPicture on, off;
        on.Type = PicTypeIcon;
        on.Icon = CBoxIcon{Solid(32, 32, qRgb(0, 0, 255)), 32, 32};
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        QCOMPARE(OfKind(ops, StripDrawOp::Kind::IconStretched), QStringList{"icon (47,55)-(72,80)"});
        // The fitted size is recorded for later paints, and a second paint draws the same.
        QCOMPARE(on.Icon.Width, 25);
        QCOMPARE(on.Icon.Height, 25);
        const auto again = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        QCOMPARE(OfKind(again, StripDrawOp::Kind::IconStretched), QStringList{"icon (47,55)-(72,80)"});
    }

    // A 100×40 bitmap is not scaled. It is copied at a source size of 80×25, which fills the
    // picture area exactly, for both boxes.
    void bitmapCutTo80x25() {
        CBoxFields f;
        CLoadedPicture on, off;
        off.Type = PicTypeBitmap;
        off.Bitmap.Attach(Solid(100, 40, qRgb(9, 9, 9)));
        on.Type = PicTypeBitmap;
        on.Bitmap.Attach(Solid(100, 40, qRgb(9, 9, 9)));
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        QCOMPARE(OfKind(ops, StripDrawOp::Kind::BitmapCopy),
                 (QStringList{"bitmap (19,55)-(99,80) from 100x40 cut 80x25",
                              "bitmap (109,55)-(189,80) from 100x40 cut 80x25"}));
    }

    // Unlike the square icon, the width stays at 48 while the height drops to 25. Centred on 59,
    // that gives 59 - 24 = 35 to 35 + 48 = 83.
    void wideIconScaledTo48x25() {
        CBoxFields f;
        CLoadedPicture on, off;
        on.Type = PicTypeIcon;
        on.Icon = CBoxIcon{Solid(48, 32, qRgb(0, 0, 255)), 48, 32};
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        QCOMPARE(OfKind(ops, StripDrawOp::Kind::IconStretched), QStringList{"icon (35,55)-(83,80)"});
        QCOMPARE(on.Icon.Width, 48);
        QCOMPARE(on.Icon.Height, 25);
    }

    // A picture type set without picture data yields no bitmap and no icon operation for either
    // box.
    void noPictureNothingDrawn() {
        CBoxFields f;
        CLoadedPicture on, off;
        on.Type = PicTypeBitmap; // a bitmap kind without a bitmap
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        QVERIFY(OfKind(ops, StripDrawOp::Kind::BitmapCopy).isEmpty());
        QVERIFY(OfKind(ops, StripDrawOp::Kind::IconStretched).isEmpty());
    }

    // Small text measures 5 pixels per character against the same 80-pixel inner width (99 - 19).
    // So "very.long.host.name", 19 characters or 95 pixels, is left-aligned.
    void textFitRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("texts");
        // 13 title characters are 78 pixels: centred; 14 are 84: left-aligned (cut by the rectangle).
        QTest::newRow("short centred") << "Web"
                                       << "" << QStringList{"text (19,80)-(99,93) Web centre title #000000"};
        QTest::newRow("13 fit") << "ABCDEFGHIJKLM"
                                << ""
                                << QStringList{"text (19,80)-(99,93) ABCDEFGHIJKLM centre title #000000"};
        QTest::newRow("long left") << "ABCDEFGHIJKLMN"
                                   << ""
                                   << QStringList{"text (19,80)-(99,93) ABCDEFGHIJKLMN left title #000000"};
        QTest::newRow("long address left")
            << ""
            << "very.long.host.name"
            << QStringList{"text (19,32)-(99,47) very.long.host.name left small #000000"};
    }
    // An empty string produces no text operation, so each row leaves exactly one text per box.
    void textFitRule() {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(QStringList, texts);
        CBoxFields f;
        f.Text = text;
        f.IPAdress = address;
        f.VerifyMetod = 0; // no method line
        CLoadedPicture on, off;
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        QStringList onLine = OfKind(ops, StripDrawOp::Kind::Text);
        // Text operations come on-line box first, so the first half of the list belongs to that
        // box.
        onLine = onLine.mid(0, onLine.size() / 2);
        QCOMPARE(onLine, texts);
    }

    // Method 1 shows "Ping". Method 2 shows "TCP" followed by the port in plain decimal, 0
    // included. Any other method shows no method line.
    void methodLineFollowsThePort_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("line");
        QTest::newRow("ping") << 1 << 80 << "Method: Ping";
        QTest::newRow("tcp 80") << 2 << 80 << "Method: TCP 80";
        QTest::newRow("tcp 8080") << 2 << 8080 << "Method: TCP 8080";
        QTest::newRow("tcp 0") << 2 << 0 << "Method: TCP 0";
        QTest::newRow("none") << 3 << 80 << "";
    }
    void methodLineFollowsThePort() {
        QFETCH(int, method);
        QFETCH(int, port);
        QFETCH(QString, line);
        CBoxFields f;
        f.VerifyMetod = method;
        f.Port = port;
        CLoadedPicture on, off;
        const auto ops = BuildPreviewOps(f, on, off, 80, 60, FakeWidth, Edge);
        const QStringList texts = OfKind(ops, StripDrawOp::Kind::Text);
        // With no title, no address and no method line, no text operation is built at all.
        if (line.isEmpty()) {
            QVERIFY(texts.isEmpty());
            return;
        }
        // Both boxes, centred in (R.left, R.top + 9)-(R.right, R.top + 21).
        QCOMPARE(texts, (QStringList{"text (19,42)-(99,54) " + line + " centre small #000000",
                                     "text (109,42)-(189,54) " + line + " centre small #000000"}));
    }
};

// No application object is created; QImage and QColor work without one.
QTEST_APPLESS_MAIN(tst_BoxPreviewOps)
#include "tst_BoxPreviewOps.moc"
