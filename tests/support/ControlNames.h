// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QWidget>

// The names a screen reader reads for a window's controls (buttons, edits, spin boxes, sliders),
// trimmed, in creation order. A control without a name gives "<unnamed ClassName>".
inline QStringList ControlAccessibleNames(const QWidget& window) {
    QStringList names;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QSlider*>(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue; // the spin's own edit
        const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
        names << (name.isEmpty() ? QStringLiteral("<unnamed %1>").arg(w->metaObject()->className()) : name);
    }
    return names;
}

// Buttons whose accessible name does not hold the caption a sighted user reads on them, as
// "name / caption"; empty when a screen reader hears every caption.
inline QStringList NamesLackingCaption(const QWidget& window) {
    QStringList lacking;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
        const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        if (!caption.isEmpty() && !name.contains(caption))
            lacking << name + QStringLiteral(" / ") + caption;
    }
    return lacking;
}
