// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TypingLimit.h"

#include <QLineEdit>
#include <algorithm>

CTypingLimit::CTypingLimit(QLineEdit* edit, int limit, const QRegularExpression& accepted)
    : QValidator(edit), m_Edit(edit), m_Limit(limit), m_Allowed(limit),
      m_Accepted(accepted.pattern().isEmpty()
                     ? QRegularExpression()
                     : QRegularExpression(QRegularExpression::anchoredPattern(accepted.pattern()))) {
    edit->setValidator(this);
    // Once typing has shortened a long text, it cannot grow back beyond the limit.
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_Allowed = std::max(m_Limit, text.size()); });
}

QValidator::State CTypingLimit::validate(QString& input, int& /*pos*/) const {
    // Example: limit 10 and a shown text of 15 characters give m_Allowed 15; deleting down to 12
    // lowers it to 12 through textChanged, and typing can then add nothing.
    if (input.size() > m_Allowed)
        return Invalid;
    if (!m_Accepted.pattern().isEmpty() && !m_Accepted.match(input).hasMatch())
        return Invalid;
    // There is no Intermediate state: a keystroke either leaves a valid text or is refused
    // outright.
    return Acceptable;
}

void CTypingLimit::ShowText(const QString& text) {
    if (m_Edit->text() == text)
        return;
    m_Allowed = std::max(m_Limit, text.size());
    m_Edit->setText(text);
}
