#include "dialogs/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* IconButton(const QString& caption, ArtPicture picture, const QString& accessibleName,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setIcon(ArtIcon(picture));
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    if (!accessibleName.isEmpty())
        button->setAccessibleName(accessibleName);
    return button;
}

QLineEdit* NamedEdit(const QString& accessibleName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    return edit;
}
