// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <memory>

// Texts from the configuration that reach labels and message boxes, each of which a rich-text
// label would not show as it stands: markup, a picture it would load, an entity it would decode.
inline const QStringList MarkupTexts = {"<b>host</b>", "<img src=\"file:///etc/hostname\">", "a&lt;b",
                                        "<a href=\"http://127.0.0.1/\">link</a>"};

// Whether text in that format is shown as it stands: no markup read, no picture loaded.
inline bool ShownAsItStands(Qt::TextFormat format, const QString& text) {
    return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
}

// What a screen reader reads for a label: the text it shows, markup read or not.
inline QString ReadAloud(QLabel* label) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    return a ? a->text(QAccessible::Name) : QString();
}

// The label that shows a message box's text.
inline QLabel* MessageLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// What the next modal message box showed: looked at once the event loop runs (inside the
// caller's exec), then closed.
struct CModalMessageSeen {
    bool Seen = false;
    bool AsItStands = false; // the box's text is `text`, shown as it stands
    QString ReadAloud;
};
inline std::shared_ptr<CModalMessageSeen> WatchNextModalMessage(const QString& text) {
    auto seen = std::make_shared<CModalMessageSeen>();
    QTimer::singleShot(0, [seen, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen->Seen = true;
        QLabel* label = MessageLabel(*box);
        seen->AsItStands = box->text() == text && ShownAsItStands(box->textFormat(), text) && label &&
                           ShownAsItStands(label->textFormat(), label->text());
        seen->ReadAloud = label ? ReadAloud(label) : QString();
        box->reject();
    });
    return seen;
}
