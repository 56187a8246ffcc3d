// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QValidator>

class QLineEdit;

// A typing limit for an edit. Typing never makes the text longer than the limit, nor a text that is
// already longer any longer than it is; only a text that `accepted` matches whole can be typed. Unlike
// the edit's own maximum length, it never cuts a text the program puts in with ShowText, so a
// value read from the configuration is shown and read back whole.
class CTypingLimit : public QValidator {
public:
    CTypingLimit(QLineEdit* edit, int limit, const QRegularExpression& accepted = QRegularExpression());

    State validate(QString& input, int& pos) const override;

    // Puts text into the edit whole, however long; unchanged text is left alone, so the cursor
    // stays where the user types.
    void ShowText(const QString& text);

private:
    QLineEdit* m_Edit;
    qsizetype m_Limit;
    // The longest text typing may leave: the limit, or the length of a longer text shown.
    qsizetype m_Allowed;
    QRegularExpression m_Accepted;
};
