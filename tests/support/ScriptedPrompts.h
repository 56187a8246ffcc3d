// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwnd/StavoryDlg.h"
#include "mainwnd/WindowPrompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

// Answers the window's questions and file choosers from a script and records what was asked.
class ScriptedPrompts : public CWindowPrompts {
public:
    // One Log entry per prompt: its kind, the two texts it was given, whether Window reported an
    // open dialog at that moment, and whether the prompt had a parent widget.
    struct Asked {
        QString Kind;
        QString Title;
        QString Text;
        bool DialogOpen = false;
        bool Owned = false;
    };
    std::deque<QString> Answers; // "yes"/"no" or a file name ("" cancels)
    QList<Asked> Log;
    QStringList Opened;
    CStavoryDlg* Window = nullptr;
    // Runs after each prompt is logged and before its answer is taken, so a test can act while the
    // window waits, including pushing further answers.
    std::function<void()> WhileAsking;

    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override {
        Record("question", title, text, parent);
        // Anything but exactly "yes", an empty script included, counts as no.
        return Next() == QLatin1String("yes");
    }
    void ShowMessage(QWidget* parent, const QString& title, const QString& text) override {
        Record("message", title, text, parent);
    }
    QString SaveFileName(QWidget* parent, const QString& filter, const QString& suffix) override {
        // For a save chooser the filter lands in Title and the suffix in Text.
        Record("save", filter, suffix, parent);
        return Next();
    }
    QString OpenFileName(QWidget* parent, const QString& filter) override {
        Record("open", filter, QString(), parent);
        return Next();
    }
    void OpenWithDesktop(const QString& pathOrUrl) override { Opened << pathOrUrl; }

private:
    void Record(const char* kind, const QString& title, const QString& text, QWidget* parent) {
        // Without a Window, DialogOpen is always false.
        Log.append(
            {QString::fromLatin1(kind), title, text, Window && Window->IsDialogOpen(), parent != nullptr});
        if (WhileAsking)
            WhileAsking();
    }
    QString Next() {
        // Once the script runs out every prompt gets an empty answer: no for questions, a cancel
        // for file choosers.
        if (Answers.empty())
            return {};
        QString a = Answers.front();
        Answers.pop_front();
        return a;
    }
};
