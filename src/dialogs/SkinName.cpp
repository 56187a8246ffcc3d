// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SkinName.h"

#include "dialogs/BoxPropertiesRules.h"
#include "dialogs/DialogControls.h"
#include "strip/ProgramArt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSkinName::CSkinName(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add Skin"));
    setWindowIcon(ArtIcon(ArtPicture::Program));
    m_Name = NamedEdit(QStringLiteral("Skin Name:"), this);
    const CButtonRow buttons = ButtonRow(this);
    m_Ok = buttons.Ok;
    m_Cancel = buttons.Cancel;

    auto* row = new QHBoxLayout;
    row->addWidget(BuddyLabel(QStringLiteral("Skin Name:"), m_Name, this));
    row->addWidget(m_Name, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons.Layout);

    // Every change of the field, typed or set, reaches OnNameChanged; the m_Showing flag stops the
    // calls that ShowFields itself causes there.
    connect(m_Name, &QLineEdit::textChanged, this, &CSkinName::OnNameChanged);
    // OK copies the field into SkinName before accepting, so after the dialog the caller reads the
    // chosen name from SkinName.
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        ReadControls();
        accept();
    });
}

void CSkinName::Opening() {
    ShowFields();
    // OK starts disabled whatever SkinName holds, and is judged by SkinNameRule only from the
    // first change of the field.
    m_Ok->setEnabled(false);
}

void CSkinName::ReadControls() {
    SkinName = m_Name->text();
}

void CSkinName::ShowFields() {
    m_Showing = true;
    // setText only runs when the rule changed the text, so a name left as typed keeps the cursor
    // where the user is typing.
    if (m_Name->text() != SkinName)
        m_Name->setText(SkinName);
    m_Showing = false;
}

void CSkinName::OnNameChanged() {
    if (m_Showing)
        return;
    ReadControls();
    const CSkinNameState state = SkinNameRule(SkinName);
    SkinName = state.SkinName;
    m_Ok->setEnabled(state.OkEnabled);
    ShowFields();
}
