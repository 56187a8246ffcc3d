// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/DataPaths.h"
#include "config/IniFile.h"
#include "config/Skins.h"

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>

class QDialog;
class QPushButton;

// The skin name field: an editable drop-down list that tells before it drops down. Only a name
// chosen in the list activates it (textActivated); what is typed stays as typed, and Enter in the
// field does nothing.
class CSkinCombo : public QComboBox {
public:
    explicit CSkinCombo(QWidget* parent = nullptr);
    std::function<void()> AboutToDropDown;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The skin row of the box design: the name field, Add Skin and Delete. It lists, saves and deletes
// the skin files of the skins folder; putting a chosen skin's look into the fields is the owner's.
class CSkinControls : public QWidget {
    Q_OBJECT
public:
    // The skins folder is read from `paths` at each use: the owner fills it after construction.
    CSkinControls(const CDataPaths& paths, QWidget* parent);

    // The look Add Skin saves.
    std::function<CSkin()> CurrentLook;
    // How the name dialog runs; its result.
    std::function<int(QDialog&)> RunDialog;
    // Delete's refusal and its question (true for Yes).
    std::function<void(const QString&)> ShowMessage;
    std::function<bool(const QString&)> AskYesNo;

    // The skin of that name, read through the row's skin file.
    CSkin Load(const QString& name);
    // The name in the field without a change signal, and whether Delete may remove it.
    void ShowName(const QString& name, bool deletable);
    // The name of a skin just put into the fields: Delete follows the rule for a chosen skin.
    void ShowChosen(const QString& name);

    // The list refilled from the skins folder, the typed text kept.
    void ListSkins();
    // Delete's state for the name as typed.
    void CheckName();
    void OnAdd();
    void OnDelete();

    CSkinCombo* Field() const { return m_Skin; }
    QPushButton* AddButton() const { return m_Add; }
    QPushButton* DeleteButton() const { return m_Delete; }

signals:
    // A name was chosen in the list.
    void SkinChosen(const QString& name);

private:
    const CDataPaths& m_Paths;
    CIniFile m_SkinFile;
    CSkinCombo* m_Skin = nullptr;
    QPushButton* m_Add = nullptr;
    QPushButton* m_Delete = nullptr;
};
