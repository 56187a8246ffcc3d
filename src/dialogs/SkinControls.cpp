// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SkinControls.h"

#include "dialogs/BoxPropertiesRules.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SkinName.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

CSkinCombo::CSkinCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The editable combo box completes a typed name from the list and activates a typed name that
    // matches an item when Enter is pressed or the field is left; here typing only checks the name.
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
}

void CSkinCombo::keyPressEvent(QKeyEvent* event) {
    // Enter in the field neither activates the typed name nor reaches the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CSkinCombo::showPopup() {
    if (AboutToDropDown)
        AboutToDropDown();
    QComboBox::showPopup();
}

CSkinControls::CSkinControls(const CDataPaths& paths, QWidget* parent) : QWidget(parent), m_Paths(paths) {
    auto* label = new QLabel(QStringLiteral("Skin"), this);
    m_Skin = new CSkinCombo(this);
    m_Skin->setAccessibleName(QStringLiteral("Skin"));
    m_Skin->lineEdit()->setAccessibleName(QStringLiteral("Skin"));
    m_Skin->setMinimumContentsLength(10);
    label->setBuddy(m_Skin);
    m_Add = IconButton(QStringLiteral("Add Skin"), ArtPicture::None, QStringLiteral("Add Skin"), this);
    m_Delete = IconButton(QStringLiteral("Delete"), ArtPicture::None, QStringLiteral("Delete Skin"), this);
    // The row sits in the design group as a plain row of its controls would.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(m_Skin, 1);
    row->addWidget(m_Add);
    row->addWidget(m_Delete);

    m_Skin->AboutToDropDown = [this] { ListSkins(); };
    connect(m_Skin, &QComboBox::textActivated, this, &CSkinControls::SkinChosen);
    connect(m_Skin->lineEdit(), &QLineEdit::textEdited, this, &CSkinControls::CheckName);
    connect(m_Add, &QPushButton::clicked, this, &CSkinControls::OnAdd);
    connect(m_Delete, &QPushButton::clicked, this, &CSkinControls::OnDelete);
}

CSkin CSkinControls::Load(const QString& name) {
    return LoadSkin(m_SkinFile, m_Paths.SkinsFolder, name);
}

void CSkinControls::ShowName(const QString& name, bool deletable) {
    {
        const QSignalBlocker block(m_Skin);
        m_Skin->setEditText(name);
    }
    m_Delete->setEnabled(deletable);
}

void CSkinControls::ShowChosen(const QString& name) {
    ShowName(name, DeleteEnabledAfterApply(name));
}

void CSkinControls::ListSkins() {
    const QString text = m_Skin->currentText();
    const QSignalBlocker block(m_Skin);
    m_Skin->clear();
    m_Skin->addItems(::ListSkins(m_Paths.SkinsFolder));
    m_Skin->setCurrentIndex(m_Skin->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_Skin->setEditText(text);
}

void CSkinControls::CheckName() {
    const QString name = m_Skin->currentText();
    m_Delete->setEnabled(
        DeleteEnabledWhileTyping(name, SkinExists(m_Paths.SkinsFolder, name), m_Delete->isEnabled()));
}

void CSkinControls::OnAdd() {
    CSkinName dlg(window());
    dlg.Opening();
    if (!RunDialog || RunDialog(dlg) != QDialog::Accepted)
        return;
    // A refused name or a failed write is not reported; the field and Delete change all the same.
    SaveSkin(m_SkinFile, m_Paths.SkinsFolder, dlg.SkinName, CurrentLook ? CurrentLook() : CSkin());
    ShowName(dlg.SkinName, true);
}

void CSkinControls::OnDelete() {
    const QString name = m_Skin->currentText();
    const CSkinDeletePrompt prompt = SkinDeletePrompt(name);
    if (!prompt.Allowed) {
        if (ShowMessage)
            ShowMessage(prompt.Message);
        return;
    }
    if (!AskYesNo || !AskYesNo(prompt.Message))
        return;
    DeleteSkin(m_Paths.SkinsFolder, name);
    ShowName(CustomSkinName, false);
}
