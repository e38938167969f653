/*
 * Shows what the analysis of a CSV sheet found (encoding, separator, decimal mark, header line,
 * how many foods and groups, each column and where its values go, fields with no column, extra
 * nutrients, notes and problems) and asks for the name of the table to import into. The
 * constructor builds every widget once from the TAnaliseCsv; nothing refreshes them afterwards.
 * Import is on only when the analysis counted no problems. A click checks the name, asks before
 * replacing an existing folder, and only then stores the folder in Pasta and accepts; Cancel
 * rejects without setting Pasta.
 */
#include "ImpPlaUnit.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "Aplicacao.h"
#include "Mensagens.h"
#include "Registro.h"
#include "Resumo.h"
#include "Texto.h"

namespace zavo {

namespace {

QString Utf8(const std::string& texto) {
    return QString::fromStdString(texto);
}

// Says where a column goes: a field's title, an extra nutrient, or left out, which is also the
// answer for any value the switch does not name.
QString Destino(const TColunaCsv& c) {
    switch (c.Destino) {
        case TDestinoColuna::Campo:
            return QString::fromUtf8(DescricaoCampo(c.Campo).Titulo);
        case TDestinoColuna::Extra:
            return QStringLiteral("nutriente extra");
        case TDestinoColuna::Fora:
            break;
    }
    return QStringLiteral("deixada de fora");
}

// The value written is value × 10^Potencia ÷ Divisor: said as one factor ("÷ 4,184", "× 1.000").
QString Conversao(const TColunaCsv& c) {
    // Empty for columns that do not feed a field and for a factor of exactly 1. Example: Potencia
    // 3 and Divisor 4184 give 1000 / 4184 ≈ 0.239; that is under 1, so its inverse is shown, "÷
    // 4,184" with the Brazilian decimal comma. Ten significant digits keep rounding noise out of
    // the text.
    if (c.Destino != TDestinoColuna::Campo || (c.Potencia == 0 && c.Divisor == 1)) return {};
    const double fator = std::pow(10.0, c.Potencia) / static_cast<double>(c.Divisor);
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return fator >= 1 ? QStringLiteral("× ") + local.toString(fator, 'g', 10)
                      : QStringLiteral("÷ ") + local.toString(1 / fator, 'g', 10);
}

// Read only, and still a stop of Tab, where the arrows move through the text.
QPlainTextEdit* Memo(const char* nome, const QString& texto, QWidget* pai) {
    auto* memo = new QPlainTextEdit(pai);
    memo->setObjectName(QLatin1String(nome));
    memo->setReadOnly(true);
    // Keyboard selection gives the read-only text a caret, so the arrows can move through it.
    memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    memo->setTabChangesFocus(true);
    memo->setPlainText(texto);
    memo->setMinimumHeight(70);
    return memo;
}

QLabel* Rotulo(const char* nome, const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QLatin1String(nome));
    // Plain text, so titles, units and notes taken from the CSV are never read as markup.
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    return rotulo;
}

}  // namespace

TImpPlaForm::TImpPlaForm(const TAnaliseCsv& analise, const std::string& csv, const std::string& pastaUsuario,
                         QWidget* pai)
    : QDialog(pai), pastaUsuario_(pastaUsuario) {
    setObjectName(QStringLiteral("ImpPlaForm"));
    setWindowTitle(QStringLiteral("Importar planilha"));

    // A Cabecalho of 0 means the sheet has no header line; otherwise it is that line's number.
    const QString cabecalho =
        analise.Cabecalho ? QStringLiteral("linha %1").arg(analise.Cabecalho) : QStringLiteral("nenhum");
    LidoLabel = Rotulo("LidoLabel",
                       QStringLiteral("Codificação: %1    Separador: %2    Decimal: %3    Cabeçalho: %4\n"
                                      "Alimentos: %5    Grupos: %6")
                           .arg(Utf8(analise.Codificacao), Utf8(NomeSeparador(analise.Separador)),
                                QString::fromUtf8(NomeDecimal(analise.Decimal)), cabecalho)
                           .arg(analise.Linhas.size())
                           .arg(analise.Grupos.size()),
                       this);

    auto* rotuloColunas = new QLabel(QStringLiteral("C&olunas do CSV:"), this);
    // One row per CSV column and six columns; the celulas array below must keep the same order as
    // these header labels.
    ColunasTable = new QTableWidget(static_cast<int>(analise.Colunas.size()), 6, this);
    ColunasTable->setObjectName(QStringLiteral("ColunasTable"));
    ColunasTable->setHorizontalHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Título no CSV"),
                                             QStringLiteral("Vai para"), QStringLiteral("Unidade"),
                                             QStringLiteral("Conversão"), QStringLiteral("Observação")});
    ColunasTable->verticalHeader()->hide();
    ColunasTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ColunasTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ColunasTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control; the arrows move through the rows.
    ColunasTable->setTabKeyNavigation(false);
    ColunasTable->setAccessibleName(QStringLiteral("Colunas do CSV"));
    for (int i = 0; i < static_cast<int>(analise.Colunas.size()); ++i) {
        const TColunaCsv& c = analise.Colunas[static_cast<std::size_t>(i)];
        const QString celulas[] = {QString::number(c.Coluna), Utf8(Resumo(c.Titulo)), Destino(c),
                                   Utf8(Resumo(c.Unidade)),   Conversao(c),           Utf8(c.Nota)};
        for (int j = 0; j < 6; ++j) {
            auto* item = new QTableWidgetItem(celulas[j]);
            // The tooltip repeats the cell so that text cut off by a narrow column can still be
            // read.
            item->setToolTip(celulas[j]);
            ColunasTable->setItem(i, j, item);
        }
    }
    ColunasTable->resizeColumnsToContents();
    ColunasTable->horizontalHeader()->setStretchLastSection(true);
    // Only with rows, since an analysis with no columns leaves nothing to select.
    if (ColunasTable->rowCount() > 0) ColunasTable->setCurrentCell(0, 0);
    rotuloColunas->setBuddy(ColunasTable);

    QStringList sem;
    // Each field code in SemColuna is turned into its title; these fields get "n.d." in every
    // food.
    for (const int f : analise.SemColuna) sem << QString::fromUtf8(DescricaoCampo(f).Titulo);
    SemColunaLabel = Rotulo("SemColunaLabel",
                            QStringLiteral("Sem coluna, \"n.d.\" em todos os alimentos: ") +
                                (sem.isEmpty() ? QStringLiteral("nenhum") : sem.join(QStringLiteral("; "))),
                            this);
    QStringList extras;
    for (const TColunaExtra& e : analise.Extras) extras << ParaQString(TituloExtra(e));
    ExtrasLabel = Rotulo("ExtrasLabel",
                         QStringLiteral("Nutrientes extras: ") +
                             (extras.isEmpty() ? QStringLiteral("nenhum") : extras.join(QStringLiteral("; "))),
                         this);

    QStringList notas;
    for (const std::string& n : analise.Notas) notas << Utf8(n);
    auto* rotuloNotas = new QLabel(QStringLiteral("No&tas:"), this);
    NotasMemo = Memo("NotasMemo", notas.isEmpty() ? QStringLiteral("nenhuma") : notas.join(QLatin1Char('\n')), this);
    NotasMemo->setAccessibleName(QStringLiteral("Notas"));
    rotuloNotas->setBuddy(NotasMemo);

    QStringList problemas;
    for (const TProblemaImportacao& p : analise.Problemas)
        problemas << (p.Linha ? QStringLiteral("linha %1: ").arg(p.Linha) : QString()) + Utf8(p.Texto);
    // When the total is above kMaxProblemas, a closing line with the full count is added after the
    // listed problems.
    if (analise.TotalProblemas > kMaxProblemas) problemas << Utf8(TextoTotalProblemas(analise.TotalProblemas));
    ProblemasLabel = new QLabel(
        analise.TotalProblemas
            ? QStringLiteral("&Problemas (%1), a corrigir no CSV antes de importar:").arg(analise.TotalProblemas)
            : QStringLiteral("&Problemas:"),
        this);
    ProblemasLabel->setObjectName(QStringLiteral("ProblemasLabel"));
    ProblemasMemo =
        Memo("ProblemasMemo", problemas.isEmpty() ? QStringLiteral("nenhum") : problemas.join(QLatin1Char('\n')), this);
    ProblemasMemo->setAccessibleName(QStringLiteral("Problemas"));
    ProblemasLabel->setBuddy(ProblemasMemo);

    auto* rotuloNome = new QLabel(QStringLiteral("&Nome da tabela:"), this);
    // The name starts as the CSV's file name without its last suffix, e.g. "taco.v2.csv" gives
    // "taco.v2".
    NomeEdit = new QLineEdit(QFileInfo(CaminhoParaQString(csv)).completeBaseName(), this);
    NomeEdit->setObjectName(QStringLiteral("NomeEdit"));
    rotuloNome->setBuddy(NomeEdit);

    ImportaButton = new QPushButton(QStringLiteral("&Importa"), this);
    ImportaButton->setObjectName(QStringLiteral("ImportaButton"));
    // Enter imports; with problems the button is off, and Enter does nothing.
    ImportaButton->setDefault(true);
    // Any counted problem keeps the button off, so the dialog can then only be cancelled.
    ImportaButton->setEnabled(analise.TotalProblemas == 0);
    CancelaButton = new QPushButton(QStringLiteral("&Cancela"), this);
    CancelaButton->setObjectName(QStringLiteral("CancelaButton"));

    auto* nome = new QHBoxLayout;
    nome->addWidget(rotuloNome);
    nome->addWidget(NomeEdit, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ImportaButton);
    botoes->addWidget(CancelaButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LidoLabel);
    layout->addWidget(rotuloColunas);
    layout->addWidget(ColunasTable, 2);
    layout->addWidget(SemColunaLabel);
    layout->addWidget(ExtrasLabel);
    layout->addWidget(rotuloNotas);
    layout->addWidget(NotasMemo, 1);
    layout->addWidget(ProblemasLabel);
    layout->addWidget(ProblemasMemo, 1);
    layout->addLayout(nome);
    layout->addLayout(botoes);
    setMinimumWidth(720);

    connect(ImportaButton, &QPushButton::clicked, this, [this] { Protegido([this] { ImportaButtonClick(); }); });
    connect(CancelaButton, &QPushButton::clicked, this, &QDialog::reject);
    NomeEdit->setFocus();
}

void TImpPlaForm::ImportaButtonClick() {
    // Returns at once while import is off, whatever the caller.
    if (!ImportaButton->isEnabled()) return;
    const QString nome = NomeEdit->text().trimmed();
    // The name becomes a folder directly under pastaUsuario_, so an empty name, a "/" or the names
    // "." and ".." would leave that folder or point at no new one. Surrounding spaces are trimmed
    // first.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome == QLatin1String(".") ||
        nome == QLatin1String("..")) {
        MensagemInfo(
            QStringLiteral("O nome da tabela é o nome da sua pasta: não pode ser vazio, nem ter \"/\", "
                           "nem ser \".\" ou \"..\"."));
        NomeEdit->setFocus();
        return;
    }
    // pastaUsuario_ is joined as it is, so it must already end with a separator. For example,
    // "tabelas/" and "TACO" give "tabelas/TACO/".
    const std::string pasta = pastaUsuario_ + CaminhoDeQString(nome) + '/';
    // An existing folder needs a yes. A no returns with the dialog still open and Pasta unset.
    if (QFileInfo::exists(CaminhoParaQString(pasta)) &&
        !ConfirmaSimNao(QStringLiteral("A pasta \"%1\" já existe. Substituir a tabela dela pela importada?")
                            .arg(CaminhoParaQString(pasta))))
        return;
    // Pasta is set only here, right before accept, so a rejected dialog never sets it.
    Pasta = pasta;
    accept();
}

}  // namespace zavo
