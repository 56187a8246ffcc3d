// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// "Add Skin": asks for a skin's name. OK stays disabled while the name is empty, "Custom" or a
// name a skin file cannot carry; a single blank is removed at once.
class CSkinName : public QDialog {
public:
    explicit CSkinName(QWidget* parent = nullptr);

    QString SkinName;

    // Dialog initialisation: OK disabled, the field shown.
    void Opening();
    void ReadControls();
    void ShowFields();

    QLineEdit* NameEdit() const { return m_Name; }
    QPushButton* OkButton() const { return m_Ok; }
    QPushButton* CancelButton() const { return m_Cancel; }

private:
    void OnNameChanged();

    QLineEdit* m_Name = nullptr;
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Cancel = nullptr;
    bool m_Showing = false;
};
