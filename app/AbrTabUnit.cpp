/*
 * Shows the tables that TabelasDisponiveis finds beside the program (PasPro) and under the user's
 * folder, one list line each, with the open folder's line selected, and returns a folder in
 * Escolhida once the dialog is accepted. "Abre", Enter or a double click take the folder stored in
 * the selected line. "Outra pasta..." takes any folder picked in a directory dialog. "Cancela"
 * rejects and leaves Escolhida empty. Both accepting handlers run under Protegido.
 */
#include "AbrTabUnit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Aplicacao.h"
#include "Tabelas.h"
#include "Texto.h"

namespace zavo {

TAbrTabForm::TAbrTabForm(const std::string& PasPro, const std::string& pastaUsuario, const std::string& pastaAberta,
                         QWidget* pai)
    : QDialog(pai) {
    setObjectName(QStringLiteral("AbrTabForm"));
    setWindowTitle(QStringLiteral("Abrir tabela"));
    auto* rotulo = new QLabel(QStringLiteral("&Tabelas:"), this);
    TabLisListBox = new QListWidget(this);
    TabLisListBox->setObjectName(QStringLiteral("TabLisListBox"));
    rotulo->setBuddy(TabLisListBox);
    // Both sides pass through PastaNormal, so two spellings that it maps to one string still
    // select the open table's line.
    const std::string aberta = PastaNormal(pastaAberta);
    for (const TTabelaDisponivel& t : TabelasDisponiveis(PasPro, pastaUsuario)) {
        const QString pasta = CaminhoParaQString(t.Pasta);
        const QString tipo = t.Propria ? QStringLiteral("sua") : QStringLiteral("do programa");
        auto* linha = new QListWidgetItem(
            QStringLiteral("%1 (%2)\n    %3").arg(QString::fromStdString(t.Nome), tipo, pasta), TabLisListBox);
        // The folder is kept in the line's data, so the handler never has to parse it back out of
        // the shown text, which also holds the name and kind.
        linha->setData(Qt::UserRole, pasta);
        linha->setToolTip(pasta);
        // setCurrentItem runs for every match, so when several lines normalize to the open folder
        // the last one stays selected.
        if (PastaNormal(t.Pasta) == aberta) TabLisListBox->setCurrentItem(linha);
    }
    // When the open folder is not listed, the first line is selected. An empty list keeps no
    // selection, and then "Abre" does nothing.
    if (!TabLisListBox->currentItem() && TabLisListBox->count() > 0) TabLisListBox->setCurrentRow(0);
    TabLisListBox->setMinimumWidth(520);

    AbreButton = new QPushButton(QStringLiteral("&Abre"), this);
    AbreButton->setObjectName(QStringLiteral("AbreButton"));
    AbreButton->setDefault(true);
    OutPasButton = new QPushButton(QStringLiteral("&Outra pasta..."), this);
    OutPasButton->setObjectName(QStringLiteral("OutPasButton"));
    CancelaButton = new QPushButton(QStringLiteral("&Cancela"), this);
    CancelaButton->setObjectName(QStringLiteral("CancelaButton"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(OutPasButton);
    botoes->addStretch(1);
    botoes->addWidget(AbreButton);
    botoes->addWidget(CancelaButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(TabLisListBox, 1);
    layout->addLayout(botoes);

    connect(AbreButton, &QPushButton::clicked, this, [this] { Protegido([this] { AbreButtonClick(); }); });
    connect(OutPasButton, &QPushButton::clicked, this, [this] { Protegido([this] { OutPasButtonClick(); }); });
    // "Cancela" only rejects, so Escolhida stays empty and the caller opens nothing.
    connect(CancelaButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter or a double click on a line opens it.
    connect(TabLisListBox, &QListWidget::itemActivated, this, [this] { Protegido([this] { AbreButtonClick(); }); });
    TabLisListBox->setFocus();
}

void TAbrTabForm::AbreButtonClick() {
    const QListWidgetItem* linha = TabLisListBox->currentItem();
    // With no selected line (an empty list), the dialog stays open.
    if (!linha) return;
    Escolhida = CaminhoDeQString(linha->data(Qt::UserRole).toString());
    accept();
}

void TAbrTabForm::OutPasButtonClick() {
    QFileDialog PasDialog(this, QStringLiteral("Outra pasta"));
    PasDialog.setObjectName(QStringLiteral("PasDialog"));
    PasDialog.setFileMode(QFileDialog::Directory);
    PasDialog.setOption(QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog, or one with nothing selected, returns to the list with the dialog
    // still open.
    if (PasDialog.exec() != QDialog::Accepted) return;
    const QStringList escolhidas = PasDialog.selectedFiles();
    if (escolhidas.isEmpty()) return;
    // The folder is not checked here. AbreTabela refuses one without ArqIng.dad, and the open
    // table stays.
    Escolhida = CaminhoDeQString(escolhidas.first());
    accept();
}

}  // namespace zavo
