// SPDX-License-Identifier: GPL-3.0-or-later
// Writes rounds of values into an INI file until it is killed. Round r sets every key to r, one
// key at a time ("keys" mode), all keys in one batch ("batch" mode) or in one edit queued for the
// writer thread as a box save is ("behind" mode: the next round is queued as soon as the text of
// the last is built, while its replace is still under way). Prints "started" once the first write
// of round 1 is stored or queued.
#include "config/BackgroundWrites.h"
#include "config/IniDocument.h"
#include "config/IniFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    CIniFile file(args[1]);
    const bool behind = args[2] == QLatin1String("behind");
    const bool batch = args[2] == QLatin1String("batch");
    const int sections = args[3].toInt();
    const int keys = args[4].toInt();
    bool announced = false;
    for (int round = 1;; ++round) {
        if (behind) {
            std::vector<CIniSectionValues> roundValues;
            for (int s = 0; s < sections; ++s) {
                roundValues.push_back({QStringLiteral("Box %1").arg(s), {}});
                for (int k = 0; k < keys; ++k)
                    roundValues.back().Values.emplace_back(QStringLiteral("Key%1").arg(k),
                                                           QString::number(round));
            }
            QueueFileEdit(file.Path, [roundValues](const QByteArray& text) {
                bool allStored = true;
                return CIniDocument::Rewrite(text, roundValues, allStored);
            });
            // Waits for the text to be built, not for the replace.
            PendingFileText(file.Path);
        } else if (batch) {
            CIniFile::Batch b(file);
            for (int s = 0; s < sections; ++s)
                for (int k = 0; k < keys; ++k)
                    b.WriteInt(QStringLiteral("Box %1").arg(s), QStringLiteral("Key%1").arg(k), round);
            if (!b.Commit())
                return 3;
        } else {
            for (int s = 0; s < sections; ++s)
                for (int k = 0; k < keys; ++k) {
                    if (!file.WriteInt(QStringLiteral("Box %1").arg(s), QStringLiteral("Key%1").arg(k),
                                       round))
                        return 3;
                    if (!announced) {
                        std::puts("started");
                        std::fflush(stdout);
                        announced = true;
                    }
                }
        }
        if (!announced) {
            std::puts("started");
            std::fflush(stdout);
            announced = true;
        }
    }
}
