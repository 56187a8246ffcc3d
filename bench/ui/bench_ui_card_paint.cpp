// SPDX-License-Identifier: GPL-3.0-or-later
// One paint of a hover card with a full history of 120 checks, offscreen: the content built
// from the record, its drawing operations and the QPainter backend. Prints
// "ui.card_paint_us <median> us" and the first paint with fresh caches ("ui.card_paint_first_us").
#include "mainwnd/StripPainter.h"
#include "monitor/MonitorBox.h"
#include "strip/HoverCard.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    CMonitorBox box(nullptr, 0);
    box.Text = "Web Server";
    box.IPAdress = "192.168.10.20";
    box.VerifyMetod = MethodTcp;
    box.Port = 443;
    box.OffLineBoxColor = 0x000000C0;
    std::int64_t t = 0;
    for (int i = 0; i < 150; ++i)
        box.History.Add(t += 3000, i % 17 == 0 ? MonitorStatus::Close : MonitorStatus::Open, 3 + i % 23);

    const CStripPainter painter;
    const QSize size = HoverCardSize();
    QImage target(size, QImage::Format_RGB32);
    const QColor background(255, 255, 240);
    const auto paintOnce = [&](const CStripPainter& p) {
        // Each paint follows a report: one more check, a new span and new figures.
        t += 3000;
        box.History.Add(t, MonitorStatus::Open, 3 + int(t / 3000 % 29));
        QPainter qp(&target);
        p.Draw(qp, QRect(QPoint(0, 0), size), background, HoverCardOps(HoverCardContent(box, t + 1000)));
    };
    for (int i = 0; i < 20; ++i) // glyph caches
        paintOnce(painter);

    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < 300; ++i) {
        timer.start();
        paintOnce(painter);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf("ui.card_paint_us %.0f us\n", Median(samples));

    std::vector<double> cold;
    for (int i = 0; i < 20; ++i) {
        const CStripPainter fresh;
        timer.start();
        paintOnce(fresh);
        cold.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf("ui.card_paint_first_us %.0f us\n", Median(cold));
    return 0;
}
