/*
 * Runs the meal window: a day made of named meals, each a list of foods with grams, shown as a
 * table of nutrient values with a two-row totals table under it, and saved, exported as CSV,
 * copied, printed or written as PDF. Every edit copies the day, changes the copy and pushes the
 * old and new days as a TMudancaDia, whose redo calls PoeDia; the window counts the undo stack's
 * clean state as saved. TModeloRefeicao and TModeloTotais read dia_ and the open table through
 * pointers that MostraDia sets again after each change of rows. Typing in the search field raises
 * a request number and hands the text to TBuscaEmFundo's thread. Its answer comes back queued to
 * the window and is shown only if no newer text was typed since. TabelaVaiTrocar detaches the
 * thread and the models from the table before it changes, and TabelaTrocada rebuilds them
 * afterwards.
 */
#include "RefUnit.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "Aplicacao.h"
#include "Arquivo.h"
#include "CodPag.h"
#include "DBUnit.h"
#include "Erros.h"
#include "EstDadUnit.h"
#include "Fonte.h"
#include "Impressora.h"
#include "MaskEdit.h"
#include "Mensagens.h"
#include "NumUnit.h"
#include "PalChaUnit.h"
#include "Recentes.h"
#include "Registro.h"
#include "Rotulo.h"
#include "Saida.h"
#include "SubArq.h"
#include "TabNutUnit.h"
#include "TabelaTexto.h"
#include "Texto.h"

namespace zavo {

namespace {

// At most this many matches are listed under the search field.
constexpr std::size_t kMaxAchados = 50;
// Grams given to a food added from the search, by Enter or a double click; the field's placeholder
// promises this figure.
constexpr double kGramasNovas = 100;
// The kind of recent-files list kept for meal files, passed to CaminhoRecentes.
const char* const kTipoRecentes = "refeicoes";
// Appended to the saved name of an item the open table lacks, so "Pão" shows as "Pão (não está na
// tabela)".
const char* const kFaltaNaTabela = " (não está na tabela)";

// The names a meal is given most often, offered when one is named.
const QStringList& NomesSugeridos() {
    // A function-local static, built once on first use and shared by the new-meal and rename
    // dialogs.
    static const QStringList nomes = {QStringLiteral("Café da manhã"), QStringLiteral("Lanche da manhã"),
                                      QStringLiteral("Almoço"),        QStringLiteral("Lanche da tarde"),
                                      QStringLiteral("Jantar"),        QStringLiteral("Ceia")};
    return nomes;
}

// QString to std::string; toStdString yields UTF-8, the encoding the day's names are kept in.
std::string Utf8(const QString& texto) {
    return texto.toStdString();
}

}  // namespace

// The search by words on a thread of its own: typing never waits for a million names. Only the
// last text asked for is searched; an answer is delivered (on that thread) with its number.
class TBuscaEmFundo {
public:
    using TEntrega = std::function<void(std::uint64_t pedido, std::vector<int> linhas, std::size_t total)>;
    // fio_ is declared last, so the thread starts only after the mutex, condition variables and
    // flags it reads have been constructed.
    explicit TBuscaEmFundo(TEntrega entrega) : entrega_(std::move(entrega)), fio_([this] { Trabalha(); }) {}
    // Sets fim_ under the lock and wakes the worker, which returns at its next wait; the join
    // waits for a search in hand to finish and deliver first.
    ~TBuscaEmFundo() {
        {
            std::lock_guard<std::mutex> trava(m_);
            fim_ = true;
        }
        cv_.notify_all();
        fio_.join();
    }
    // The search to use from now on (null: none); a search in hand ends first.
    void Define(const TBuscaAlimento* busca) {
        // Dropping the pending request and then waiting until the worker is idle ensures the old
        // TBuscaAlimento is no longer read when the pointer changes. This must not be called from
        // inside the delivery callback, because that runs while ocupado_ is still true, so the
        // wait would never end.
        std::unique_lock<std::mutex> trava(m_);
        pedido_.reset();
        livre_.wait(trava, [this] { return !ocupado_; });
        busca_ = busca;
    }
    // Overwrites any request not yet taken. If "arr", "arro" and "arroz" are typed while "arr" is
    // being searched, "arro" is replaced before the worker sees it and only "arroz" is searched
    // next.
    void Pede(std::uint64_t numero, std::string texto) {
        {
            std::lock_guard<std::mutex> trava(m_);
            pedido_ = std::move(texto);
            numero_ = numero;
        }
        cv_.notify_all();
    }

private:
    // The worker loop holds the lock except while it searches and delivers. Pede and Define
    // therefore never wait for a search, only for the few lines that take or clear a request.
    void Trabalha() {
        std::unique_lock<std::mutex> trava(m_);
        for (;;) {
            // Wakes on shutdown or on a request; fim_ is checked first, so a request pending at
            // destruction is dropped.
            cv_.wait(trava, [this] { return fim_ || pedido_; });
            if (fim_) return;
            // The slot is emptied before unlocking, so a Pede made during the search starts a new
            // round instead of being lost.
            const std::string texto = std::move(*pedido_);
            pedido_.reset();
            const std::uint64_t numero = numero_;
            const TBuscaAlimento* busca = busca_;
            // ocupado_ tells Define that busca, copied above under the lock, may still be in use.
            ocupado_ = true;
            trava.unlock();
            std::size_t total = 0;
            std::vector<int> linhas;
            // With no search set, an empty answer with total 0 is still delivered, so the request
            // number is answered.
            if (busca) linhas = busca->PorPalavras(texto, kMaxAchados, &total);
            // Called on this thread, not the GUI thread; the window's callback only posts the
            // answer onward.
            entrega_(numero, std::move(linhas), total);
            trava.lock();
            ocupado_ = false;
            // Wakes a Define waiting for the search in hand to end.
            livre_.notify_all();
        }
    }

    TEntrega entrega_;
    std::mutex m_;
    std::condition_variable cv_, livre_;
    // Not owned; Define replaces it only while no search is running.
    const TBuscaAlimento* busca_ = nullptr;
    std::optional<std::string> pedido_;
    std::uint64_t numero_ = 0;
    bool ocupado_ = false, fim_ = false;
    std::thread fio_;
};

// A change of the day, undone and done again as a whole: days are small.
class TMudancaDia : public QUndoCommand {
public:
    // Holds full copies of the day before and after, and which meal was shown in each.
    // QUndoStack::push calls redo at once, so pushing one applies it.
    TMudancaDia(TRefeicaoForm* form, TDia antes, int atualAntes, TDia depois, int atualDepois, const QString& texto)
        : QUndoCommand(texto),
          form_(form),
          antes_(std::move(antes)),
          depois_(std::move(depois)),
          atualAntes_(atualAntes),
          atualDepois_(atualDepois) {}
    // Undo and redo both go through PoeDia, which decides between refreshing values and rebuilding
    // the view.
    void undo() override { form_->PoeDia(antes_, atualAntes_); }
    void redo() override { form_->PoeDia(depois_, atualDepois_); }

private:
    TRefeicaoForm* form_;
    TDia antes_, depois_;
    int atualAntes_, atualDepois_;
};

namespace {

// The grams editor: a decimal point typed or pasted becomes the comma, as in the portion dialog.
class TDelegadoGramas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each edit gets a fresh TMaskEdit; the key hook rewrites '.' to ',' before it reaches the
    // field, so "12.5" typed becomes "12,5".
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* campo = new TMaskEdit(pai);
        campo->setObjectName(QStringLiteral("EditaGramas"));
        campo->OnKeyPress = [](char& c) {
            if (c == '.') c = ',';
        };
        return campo;
    }
    // The text is selected so that the first key typed replaces the old amount instead of
    // appending to it.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* campo = static_cast<TMaskEdit*>(editor);
        campo->setText(indice.data(Qt::EditRole).toString());
        campo->selectAll();
    }
    // Hands the raw text on unparsed; the model's setData passes it to the window's MudaGramas,
    // which parses it and may refuse it.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        modelo->setData(indice, static_cast<TMaskEdit*>(editor)->text(), Qt::EditRole);
    }
};

}  // namespace

// ---- the rows ----

void TModeloRefeicao::Define(const TTabela* tabela, const TRefeicao* refeicao, const std::vector<TNutriente>* colunas) {
    // A model reset: views drop their selection and current index. The pointers are not owned and
    // must stay valid until the next Define.
    beginResetModel();
    tabela_ = tabela;
    refeicao_ = refeicao;
    // colunas_ is the window's own vector, so one header list serves both the rows model and the
    // totals model.
    colunas_ = colunas;
    endResetModel();
}

// Repaints every cell without a reset, so the selection and current cell survive. The guard skips
// an empty meal, where index(-1, ...) would be invalid.
void TModeloRefeicao::Atualiza() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// A flat table: a valid parent has no children, and with no meal set there are no rows.
int TModeloRefeicao::rowCount(const QModelIndex& pai) const {
    return pai.isValid() || !refeicao_ ? 0 : static_cast<int>(refeicao_->Itens.size());
}

// The fixed columns (name, grams) come first, then one column per nutrient from
// PrimeiraColunaValor on; with no column list the model is empty.
int TModeloRefeicao::columnCount(const QModelIndex& pai) const {
    return pai.isValid() || !colunas_ ? 0 : PrimeiraColunaValor + static_cast<int>(colunas_->size());
}

// The text of one cell, shared by display, copy, CSV and report. An item counts as in the table
// only when its Linha lies inside LisIng. Its name is then read from the table, converted from
// CP1252; otherwise it is the saved name with the "not in table" suffix.
std::string TModeloRefeicao::Texto(int linha, int coluna) const {
    const TItemRefeicao& item = refeicao_->Itens[static_cast<std::size_t>(linha)];
    const bool naTabela = item.Linha >= 0 && tabela_ && tabela_->LisIng && item.Linha < tabela_->LisIng->Count();
    if (coluna == ColunaNome)
        return naTabela ? Cp1252ParaUtf8(CamTex(kCampoNome, (*tabela_->LisIng)[item.Linha]))
                        : item.Nome + kFaltaNaTabela;
    // Grams are shown with a comma decimal, the same form the editor accepts back.
    if (coluna == ColunaGramas) return FormataGeral(item.Gramas, ',');
    // A food the table lacks has no nutrient values: blanks rather than zeros.
    if (!naTabela) return {};
    // ValorMostrado scales the table row's value for the item's grams for this column's nutrient.
    return Cp1252ParaUtf8(ValorMostrado((*colunas_)[static_cast<std::size_t>(coluna - PrimeiraColunaValor)],
                                        (*tabela_->LisIng)[item.Linha], item.Gramas));
}

// The header text for column headers, copy and CSV; nutrient names come from the table and are
// converted from CP1252.
std::string TModeloRefeicao::Cabecalho(int coluna) const {
    if (coluna == ColunaNome) return "Alimento";
    if (coluna == ColunaGramas) return "Gramas";
    return Cp1252ParaUtf8(NomeNutriente((*colunas_)[static_cast<std::size_t>(coluna - PrimeiraColunaValor)]));
}

// The same text serves display, editing and screen readers. Grams and every nutrient column are
// right-aligned. Items with Linha below zero are greyed and get a tooltip explaining they are left
// out of totals.
QVariant TModeloRefeicao::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || !refeicao_) return {};
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(Texto(indice.row(), indice.column()));
        case Qt::TextAlignmentRole:
            if (indice.column() >= ColunaGramas) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::ForegroundRole:
            // This test uses only Linha < 0, while Texto also treats an out-of-range Linha as
            // missing.
            if (refeicao_->Itens[static_cast<std::size_t>(indice.row())].Linha < 0)
                return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
            return {};
        case Qt::ToolTipRole:
            if (refeicao_->Itens[static_cast<std::size_t>(indice.row())].Linha < 0)
                return QStringLiteral(
                    "A tabela aberta não tem este alimento: fica fora dos totais e é mantido ao "
                    "salvar.");
            return {};
        default:
            return {};
    }
}

// Only the grams column accepts edits. The model never changes the item itself: MudaGramas pushes
// an undo step whose redo refreshes this model, and its result tells the view whether the edit was
// taken.
bool TModeloRefeicao::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || indice.column() != ColunaGramas || papel != Qt::EditRole || !MudaGramas) return false;
    return MudaGramas(indice.row(), valor.toString());
}

// Only grams cells are editable; with the table's AnyKeyPressed trigger, typing on a grams cell
// opens its editor.
Qt::ItemFlags TModeloRefeicao::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == ColunaGramas) f |= Qt::ItemIsEditable;
    return f;
}

// Vertical headers and out-of-range sections fall back to the base class.
QVariant TModeloRefeicao::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole) {
        // The name above its unit, as in the nutrient table.
        QString texto = QString::fromStdString(Cabecalho(secao));
        // The last " (" becomes a line break, so "Energia (kcal)" is shown as "Energia" over
        // "(kcal)". The test needs a position above 0, so a header that starts with " (" is left
        // whole.
        const auto unidade = texto.lastIndexOf(QStringLiteral(" ("));
        if (unidade > 0) texto[unidade] = QLatin1Char('\n');
        return texto;
    }
    // The tooltip keeps the one-line form.
    if (papel == Qt::ToolTipRole) return QString::fromStdString(Cabecalho(secao));
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

// ---- the totals ----

void TModeloTotais::Define(const std::vector<TNutriente>* colunas) {
    // Drops both sets of sums, so nothing stale is shown against a new column list.
    beginResetModel();
    colunas_ = colunas;
    refeicao_.clear();
    dia_.clear();
    endResetModel();
}

// Always exactly two rows, so new sums only repaint them. An empty vector, as when the table is
// not loaded, leaves the value cells blank.
void TModeloTotais::Poe(const std::string& nomeRefeicao, std::vector<TSoma> refeicao, std::vector<TSoma> dia) {
    nome_ = nomeRefeicao;
    refeicao_ = std::move(refeicao);
    dia_ = std::move(dia);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Row 0 is the shown meal's total and row 1 the day's.
int TModeloTotais::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : 2;
}

// The same column layout as TModeloRefeicao, so the two views' columns line up one for one.
int TModeloTotais::columnCount(const QModelIndex& pai) const {
    return pai.isValid() || !colunas_ ? 0 : TModeloRefeicao::PrimeiraColunaValor + static_cast<int>(colunas_->size());
}

// The name column labels the row, for example "Total: Almoço". The grams column and any column
// past the sums come out blank, so empty sums give blank rows of values.
std::string TModeloTotais::Texto(int linha, int coluna) const {
    if (coluna == TModeloRefeicao::ColunaNome) return linha == 0 ? "Total: " + nome_ : "Total do dia";
    const auto k = static_cast<std::size_t>(coluna - TModeloRefeicao::PrimeiraColunaValor);
    const std::vector<TSoma>& somas = linha == 0 ? refeicao_ : dia_;
    if (coluna < TModeloRefeicao::PrimeiraColunaValor || k >= somas.size()) return {};
    return TextoTotal(somas[k], (*colunas_)[k]);
}

// Every totals cell is bold; alignment matches the rows model.
QVariant TModeloTotais::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    if (papel == Qt::DisplayRole || papel == Qt::AccessibleTextRole)
        return QString::fromStdString(Texto(indice.row(), indice.column()));
    if (papel == Qt::TextAlignmentRole && indice.column() >= TModeloRefeicao::ColunaGramas)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel == Qt::FontRole) {
        QFont f = QApplication::font();
        f.setBold(true);
        return f;
    }
    return {};
}

// ---- the window ----

TRefeicaoForm::TRefeicaoForm(std::shared_ptr<TTabela> tabela, QWidget* pai)
    : QMainWindow(pai, Qt::Window), tabela_(std::move(tabela)) {
    // The object names are the handles by which widgets and actions are found by name.
    setObjectName(QStringLiteral("RefeicaoForm"));
    // Closing hides the window rather than deleting it; closeEvent empties a day left unsaved so
    // it reopens on a new one.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The undo stack is owned by the window; every edit to the day goes through it.
    Desfazer = new QUndoStack(this);
    Desfazer->setObjectName(QStringLiteral("Desfazer"));

    auto* central = new QWidget(this);
    setCentralWidget(central);

    Refeicoes = new QComboBox(central);
    Refeicoes->setObjectName(QStringLiteral("Refeicoes"));
    Refeicoes->setMinimumContentsLength(18);
    Refeicoes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Busca = new TPalChaMaskEdit(central);
    Busca->setObjectName(QStringLiteral("Busca"));
    Busca->setPlaceholderText(QStringLiteral("palavras do nome; Enter acrescenta 100 g"));
    Achados = new QListWidget(central);
    Achados->setObjectName(QStringLiteral("Achados"));
    Achados->setAccessibleName(QStringLiteral("Alimentos achados"));
    // About six lines of matches, so the list does not take the space the meal table needs.
    Achados->setMaximumHeight(fontMetrics().height() * 6 + 8);
    ContagemAchados = new QLabel(central);
    ContagemAchados->setObjectName(QStringLiteral("ContagemAchados"));

    const auto rotulo = [central](const QString& texto, QWidget* campo) {
        return RotuloDoCampo(texto, campo, central);
    };
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Refe&ição:"), Refeicoes));
    topo->addWidget(Refeicoes);
    topo->addSpacing(12);
    topo->addWidget(rotulo(QStringLiteral("Acrescentar a&limento:"), Busca));
    topo->addWidget(Busca, 1);
    topo->addWidget(ContagemAchados);

    // Parented to the window for ownership. MudaGramas routes grams edits from setData to the
    // window, which parses them and records the undo step.
    Modelo = new TModeloRefeicao;
    Modelo->setParent(this);
    Modelo->MudaGramas = [this](int linha, const QString& texto) { return MudaGramas(linha, texto); };
    ModeloTotais = new TModeloTotais;
    ModeloTotais->setParent(this);

    Tabela = new TTabelaNutrientes(central);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setAccessibleName(QStringLiteral("Alimentos da refeição"));
    Tabela->setModel(Modelo);
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With AnyKeyPressed, typing a digit on a grams cell starts editing it; Acrescenta and Remove
    // put the current cell on grams for this reason.
    Tabela->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Only the grams column gets the comma-converting editor.
    Tabela->setItemDelegateForColumn(TModeloRefeicao::ColunaGramas, new TDelegadoGramas(Tabela));
    Tabela->verticalHeader()->hide();
    // A fixed row height tied to the font; Totais uses the same figure, so its two rows line up
    // with these.
    Tabela->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Tabela->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabela->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    Tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Tab leaves the table for the next widget instead of walking its cells.
    Tabela->setTabKeyNavigation(false);
    // The rows stay in the order they were added: no sorting, no arrow on the names' heading.
    Tabela->Nomes->horizontalHeader()->setSortIndicatorShown(false);
    Tabela->Nomes->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // The totals: a second table under the rows, always in view, its columns the rows' columns.
    Totais = new TTabelaNutrientes(central);
    // The totals view is display only: no headers, scroll bars, editing, selection or focus.
    Totais->setObjectName(QStringLiteral("Totais"));
    Totais->setAccessibleName(QStringLiteral("Totais"));
    Totais->setModel(ModeloTotais);
    Totais->horizontalHeader()->hide();
    Totais->Nomes->horizontalHeader()->hide();
    Totais->verticalHeader()->hide();
    Totais->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Totais->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Totais->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Totais->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Totais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Totais->setSelectionMode(QAbstractItemView::NoSelection);
    Totais->setFocusPolicy(Qt::NoFocus);
    // Exactly two rows high: two row heights, both frames and two pixels, so no scroll bar is ever
    // needed.
    Totais->setFixedHeight(2 * (fontMetrics().height() + 6) + 2 * Totais->frameWidth() + 2);
    // Totais has no scroll bar of its own; it follows the meal table's horizontal position, which
    // keeps each total under its column.
    connect(Tabela->horizontalScrollBar(), &QAbstractSlider::valueChanged, Totais->horizontalScrollBar(),
            &QAbstractSlider::setValue);
    // After a change of range, such as columns resized or the window widened, the position is
    // copied again, because valueChanged may not fire.
    connect(Tabela->horizontalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this] { Totais->horizontalScrollBar()->setValue(Tabela->horizontalScrollBar()->value()); });
    // Widths follow the meal table's header so the columns stay aligned when the user drags one.
    connect(Tabela->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int secao, int, int largura) { Totais->setColumnWidth(secao, largura); });

    // Hidden until MostraDia finds items that the open table lacks.
    AvisoFalta = new QLabel(central);
    AvisoFalta->setObjectName(QStringLiteral("AvisoFalta"));
    AvisoFalta->setWordWrap(true);
    AvisoFalta->hide();

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(topo);
    layout->addWidget(Achados);
    layout->addWidget(AvisoFalta);
    layout->addWidget(Tabela, 1);
    layout->setSpacing(4);
    // Totais goes last, below the stretching meal table, so it stays in view however many rows
    // there are.
    layout->addWidget(Totais);

    // ---- the menus ----
    const auto acao = [this](QMenu* menu, const char* nome, const QString& legenda, const QKeySequence& atalho,
                             std::function<void()> faz) {
        // Every menu action runs its work through Protegido and belongs to the window; an empty
        // key sequence means no shortcut.
        auto* a = new QAction(legenda, this);
        a->setObjectName(QLatin1String(nome));
        if (!atalho.isEmpty()) a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, [faz] { Protegido(faz); });
        menu->addAction(a);
        return a;
    };
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    Novo1 = acao(arquivo, "Novo1", QStringLiteral("&Novo dia"), QKeySequence::New, [this] { NovoClick(); });
    Abre1 = acao(arquivo, "Abre1", QStringLiteral("&Abre..."), QKeySequence::Open, [this] { AbreClick(); });
    // Filled only when about to be shown, from the list on disk; see MostraRecentes.
    Recentes1 = arquivo->addMenu(QStringLiteral("&Recentes"));
    Recentes1->setObjectName(QStringLiteral("Recentes1"));
    connect(Recentes1, &QMenu::aboutToShow, this, [this] { Protegido([this] { MostraRecentes(); }); });
    Salva1 = acao(arquivo, "Salva1", QStringLiteral("&Salva"), QKeySequence::Save, [this] { SalvaClick(); });
    SalvaComo1 = acao(arquivo, "SalvaComo1", QStringLiteral("Salva &como..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SalvaComoClick(); });
    arquivo->addSeparator();
    ExportaCsv1 = acao(arquivo, "ExportaCsv1", QStringLiteral("&Exporta CSV..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                       [this] { ExportaCsvClick(); });
    Imprime1 = acao(arquivo, "Imprime1", QStringLiteral("&Imprime"), QKeySequence::Print, [this] { ImprimeClick(); });
    SalvaPdf1 = acao(arquivo, "SalvaPdf1", QStringLiteral("Salva &PDF..."),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [this] { SalvaPdfClick(); });
    arquivo->addSeparator();
    Fecha1 = acao(arquivo, "Fecha1", QStringLiteral("&Fecha"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu* edita = menuBar()->addMenu(QStringLiteral("&Edita"));
    // Undo and Redo are enabled only while the stack has a step to undo or redo. They start
    // disabled because the stack only signals a change of state.
    Desfaz1 = acao(edita, "Desfaz1", QStringLiteral("&Desfaz"), QKeySequence::Undo, [this] { Desfazer->undo(); });
    Refaz1 = acao(edita, "Refaz1", QStringLiteral("&Refaz"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                  [this] { Desfazer->redo(); });
    // Both the usual Ctrl+Y and Ctrl+Shift+Z redo.
    Refaz1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(Desfazer, &QUndoStack::canUndoChanged, Desfaz1, &QAction::setEnabled);
    connect(Desfazer, &QUndoStack::canRedoChanged, Refaz1, &QAction::setEnabled);
    Desfaz1->setEnabled(false);
    Refaz1->setEnabled(false);
    edita->addSeparator();
    Copia1 = acao(edita, "Copia1", QStringLiteral("&Copia"), QKeySequence::Copy, [this] { Copia(); });
    // In a text field Ctrl+C copies its text: the rows are copied from the table.
    Copia1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Tabela->addAction(Copia1);
    // F2 opens the grams editor on the current row whatever its current column, and first moves
    // focus to the table so the editor opens there.
    Gramas1 = acao(edita, "Gramas1", QStringLiteral("&Gramas"), QKeySequence(Qt::Key_F2), [this] {
        const QModelIndex i = Tabela->currentIndex();
        if (!i.isValid()) return;
        Tabela->setFocus();
        Tabela->edit(Modelo->index(i.row(), TModeloRefeicao::ColunaGramas));
    });
    Remove1 = acao(edita, "Remove1", QStringLiteral("Re&move alimento"), QKeySequence::Delete, [this] { Remove(); });
    // Delete in the search field deletes a character there.
    Remove1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Tabela->addAction(Remove1);
    BuscaAlimento1 =
        acao(edita, "BuscaAlimento1", QStringLiteral("&Busca alimento"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
            // Ctrl+L jumps to the search field and selects its text, so the next word typed
            // replaces the last search.
            Busca->setFocus(Qt::ShortcutFocusReason);
            Busca->selectAll();
        });

    QMenu* refeicao = menuBar()->addMenu(QStringLiteral("Re&feição"));
    NovaRefeicao1 = acao(refeicao, "NovaRefeicao1", QStringLiteral("&Nova refeição..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] {
                             // The combo is editable and offers the usual names; the name is
                             // trimmed, and an empty one is kept as empty, which NomeMostrado then
                             // shows as "Refeição N".
                             bool ok = false;
                             const QString nome =
                                 QInputDialog::getItem(this, QStringLiteral("Nova refeição"), QStringLiteral("&Nome:"),
                                                       NomesSugeridos(), 0, true, &ok);
                             if (ok) NovaRefeicao(Utf8(nome.trimmed()));
                         });
    Renomeia1 = acao(
        refeicao, "Renomeia1", QStringLiteral("&Renomeia..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] {
            bool ok = false;
            // The current name is moved to the top of the suggestions, so accepting the dialog as
            // opened keeps it.
            QStringList nomes = NomesSugeridos();
            const QString agora = QString::fromStdString(dia_.Refeicoes[static_cast<std::size_t>(atual_)].Nome);
            nomes.removeAll(agora);
            nomes.prepend(agora);
            const QString nome = QInputDialog::getItem(this, QStringLiteral("Renomeia a refeição"),
                                                       QStringLiteral("&Nome:"), nomes, 0, true, &ok);
            if (ok) RenomeiaRefeicao(Utf8(nome.trimmed()));
        });
    // No shortcut; enabled only while the day has more than one meal, as set in MostraDia.
    Exclui1 =
        acao(refeicao, "Exclui1", QStringLiteral("&Exclui refeição"), QKeySequence(), [this] { ExcluiRefeicao(); });
    refeicao->addSeparator();
    // Moving between meals changes only atual_ and the view, not the day, so it leaves no undo
    // step.
    Anterior1 = acao(refeicao, "Anterior1", QStringLiteral("&Anterior"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                     [this] { MostraRefeicao(atual_ - 1); });
    Proxima1 = acao(refeicao, "Proxima1", QStringLiteral("&Próxima"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                    [this] { MostraRefeicao(atual_ + 1); });

    // ---- the wiring ----
    connect(Refeicoes, &QComboBox::activated, this, [this](int i) { Protegido([&] { MostraRefeicao(i); }); });
    // Every change of text, typed or programmatic, starts a new search request.
    connect(Busca, &QLineEdit::textChanged, this, [this] { Protegido([this] { PedeBusca(); }); });
    // Enter in the field adds the highlighted match, or the first one if none is highlighted.
    connect(Busca, &QLineEdit::returnPressed, this, [this] { Protegido([this] { AcrescentaEscolhido(); }); });
    connect(Achados, &QListWidget::itemDoubleClicked, this, [this] { Protegido([this] { AcrescentaEscolhido(); }); });
    // The [*] in the window title shows whenever the stack is away from its clean, saved index.
    connect(Desfazer, &QUndoStack::cleanChanged, this, [this] { setWindowModified(!Desfazer->isClean()); });
    // Up and Down in the search field move through the matches; Enter in the list adds.
    Busca->installEventFilter(this);
    // The filter also catches Enter in the list of matches, which by default would not add the
    // food.
    Achados->installEventFilter(this);

    // The callback runs on the search thread. It only posts the answer to the GUI thread with a
    // queued call, moving the row list into the posted lambda; MostraAchados then drops it if the
    // text has changed since.
    fundo_ = std::make_unique<TBuscaEmFundo>([this](std::uint64_t pedido, std::vector<int> linhas, std::size_t total) {
        QMetaObject::invokeMethod(
            this,
            [this, pedido, linhas = std::move(linhas), total]() mutable {
                Protegido([&] { MostraAchados(pedido, std::move(linhas), total); });
            },
            Qt::QueuedConnection);
    });
    // A new window starts with one unnamed meal; TabelaTrocada then builds columns and search,
    // shows the day and runs the search.
    dia_.Refeicoes.emplace_back();
    TabelaTrocada();
    // The default size before the user resizes the window.
    resize(1000, 560);
}

TRefeicaoForm::~TRefeicaoForm() {
    // The thread ends before the search it reads; the stack, emptied as it goes, tells no one.
    fundo_.reset();
    // Disconnecting the stack keeps its signals during teardown from calling back into a
    // half-destroyed window.
    Desfazer->disconnect(this);
    // With the callback gone, a late setData from a closing editor returns false instead of
    // calling into this window.
    Modelo->MudaGramas = nullptr;
    // The views outlive the columns while the window goes: they are left with none.
    Modelo->Define(nullptr, nullptr, nullptr);
    ModeloTotais->Define(nullptr);
}

// True while the stack is away from its clean index. Undoing back to the saved state counts as
// unmodified.
bool TRefeicaoForm::Modificado() const {
    return !Desfazer->isClean();
}

// The source named after the table's own folder, or PasDad when the table has none.
std::string TRefeicaoForm::NomeDaTabela() const {
    return FonteDe(tabela_->PasDad.empty() ? PasDad : tabela_->PasDad).Nome;
}

// Before the table changes: the thread is given no search, waiting for any search in hand, then
// both models drop their pointers. busca_ is freed only after the thread has let go of it.
void TRefeicaoForm::TabelaVaiTrocar() {
    fundo_->Define(nullptr);
    Modelo->Define(nullptr, nullptr, nullptr);
    ModeloTotais->Define(nullptr);
    busca_.reset();
}

// After the table changes, the nutrient columns come from the table's Extras. A loaded table gets
// a new search and the day's items are resolved against it. Otherwise every item is marked as
// missing (Linha -1), so none is read from the table.
void TRefeicaoForm::TabelaTrocada() {
    fundo_->Define(nullptr);
    colunas_ = NutrientesDe(tabela_->Extras.get());
    busca_.reset();
    if (tabela_->Carregada()) {
        busca_ = std::make_unique<TBuscaAlimento>(*tabela_);
        ResolveDia(dia_, *busca_);
    } else {
        for (TRefeicao& r : dia_.Refeicoes)
            for (TItemRefeicao& i : r.Itens) i.Linha = -1;
    }
    // The thread gets the new search only after it is built; until then it holds none, and the old
    // one is already gone.
    fundo_->Define(busca_.get());
    ModeloTotais->Define(&colunas_);
    // Shown first, then sized: AjustaColunas needs the model's new column count. The search is run
    // again last, so matches for the text already typed come from the new table.
    MostraDia();
    AjustaColunas();
    PedeBusca();
}

// The name column is 320 pixels. Each value column is at least as wide as "≥ 00000,00" plus 12
// pixels, or its header's hint when wider. The Nomes view of each table keeps only the name
// column, with its values hidden. Totais copies every width so its cells sit under the meal
// table's.
void TRefeicaoForm::AjustaColunas() {
    QHeaderView* cabecalho = Tabela->horizontalHeader();
    const int larguraValor = fontMetrics().horizontalAdvance(QStringLiteral("≥ 00000,00")) + 12;
    Tabela->setColumnWidth(TModeloRefeicao::ColunaNome, 320);
    for (int c = TModeloRefeicao::ColunaGramas; c < Modelo->columnCount(); ++c) {
        Tabela->setColumnWidth(c, std::max(larguraValor, cabecalho->sectionSizeHint(c)));
        Tabela->Nomes->setColumnHidden(c, true);
    }
    for (int c = 0; c < Modelo->columnCount(); ++c) {
        Totais->setColumnWidth(c, Tabela->columnWidth(c));
        if (c > 0) Totais->Nomes->setColumnHidden(c, true);
    }
    Totais->Nomes->setColumnWidth(0, Tabela->columnWidth(0));
}

std::string TRefeicaoForm::NomeMostrado(int indice) const {
    const std::string& nome = dia_.Refeicoes[static_cast<std::size_t>(indice)].Nome;
    // An unnamed meal is shown by position, counting from 1: index 2 shows as "Refeição 3".
    return nome.empty() ? "Refeição " + std::to_string(indice + 1) : nome;
}

QString TRefeicaoForm::NomeNaLista(int indice) const {
    return QString::fromStdString(NomeMostrado(indice));
}

// The full rebuild: meal list, model reset, actions, totals, warning and title. An empty day gets
// one meal, and atual_ is clamped into range; after deleting the last of three meals with atual_
// 2, for example, it becomes 1.
void TRefeicaoForm::MostraDia() {
    if (dia_.Refeicoes.empty()) dia_.Refeicoes.emplace_back();
    atual_ = std::clamp(atual_, 0, static_cast<int>(dia_.Refeicoes.size()) - 1);
    {
        // The combo is refilled with its signals blocked, so clearing and setting the current item
        // cause no signal to the window.
        const QSignalBlocker bloqueio(Refeicoes);
        Refeicoes->clear();
        for (int i = 0; i < static_cast<int>(dia_.Refeicoes.size()); ++i) Refeicoes->addItem(NomeNaLista(i));
        Refeicoes->setCurrentIndex(atual_);
    }
    // The pointer into dia_.Refeicoes is good only until dia_ changes shape, which is why every
    // structural change comes back through here.
    Modelo->Define(tabela_.get(), &dia_.Refeicoes[static_cast<std::size_t>(atual_)], &colunas_);
    Anterior1->setEnabled(atual_ > 0);
    Proxima1->setEnabled(atual_ + 1 < static_cast<int>(dia_.Refeicoes.size()));
    Exclui1->setEnabled(dia_.Refeicoes.size() > 1);
    MostraTotais();
    // What the day holds that the table lacks.
    const int faltam = ItensForaDaTabela(dia_);
    AvisoFalta->setText(
        faltam == 0 ? QString()
        : faltam == 1
            ? QStringLiteral("1 alimento não está na tabela aberta: fica fora dos totais e é mantido ao salvar.")
            : QStringLiteral("%1 alimentos não estão na tabela aberta: ficam fora dos totais e são "
                             "mantidos ao salvar.")
                  .arg(faltam));
    AvisoFalta->setVisible(faltam > 0);
    // The title shows the file's name, or "sem nome" before any save; [*] is where Qt puts the
    // modified marker.
    const QString nome = arquivo_.empty() ? QStringLiteral("sem nome") : CaminhoParaQString(NomeDaPasta(arquivo_));
    setWindowTitle(QStringLiteral("Refeição - %1[*]").arg(nome));
}

// With the table not loaded, both sums are empty and the totals rows show only their labels.
void TRefeicaoForm::MostraTotais() {
    if (!tabela_->Carregada()) {
        ModeloTotais->Poe(NomeMostrado(atual_), {}, {});
        return;
    }
    ModeloTotais->Poe(NomeMostrado(atual_),
                      TotaisRefeicao(*tabela_, dia_.Refeicoes[static_cast<std::size_t>(atual_)], colunas_),
                      TotaisDia(*tabela_, dia_, colunas_));
}

// The warning text as shown; the report copies it.
QString TRefeicaoForm::Aviso() const {
    return AvisoFalta->text();
}

// Called by undo and redo. When the same meal is shown, the day has as many meals, the current
// meal as many rows and every meal keeps its name, only values changed. Changing 100 g to 150 g
// takes the fast path; adding a food changes the row count and rebuilds everything.
void TRefeicaoForm::PoeDia(const TDia& dia, int atual) {
    bool mesmasLinhas = atual == atual_ && dia.Refeicoes.size() == dia_.Refeicoes.size() &&
                        dia.Refeicoes[static_cast<std::size_t>(atual)].Itens.size() ==
                            dia_.Refeicoes[static_cast<std::size_t>(atual)].Itens.size();
    for (std::size_t r = 0; mesmasLinhas && r < dia.Refeicoes.size(); ++r)
        mesmasLinhas = dia.Refeicoes[r].Nome == dia_.Refeicoes[r].Nome;
    dia_ = dia;
    atual_ = atual;
    if (mesmasLinhas) {
        // Grams changed: the same rows, the values and totals again (no reset, the selection stays).
        Modelo->Atualiza();
        MostraTotais();
        return;
    }
    // Anything else, such as an added row, a renamed or deleted meal or a switch of meal, needs
    // the full rebuild, which also resets the model and the combo.
    MostraDia();
}

// The current day and meal are copied into the step as "before". push then runs redo, which
// applies novo through PoeDia before this returns.
void TRefeicaoForm::Muda(TDia novo, int atual, const QString& texto) {
    Desfazer->push(new TMudancaDia(this, dia_, atual_, std::move(novo), atual, texto));
}

// Refuses a row outside the table's list. The table's name is stored in UTF-8 with the item, so a
// file saved now keeps the name even when opened against a table that lacks it.
void TRefeicaoForm::Acrescenta(int linha, double gramas) {
    if (!tabela_->LisIng || linha < 0 || linha >= tabela_->LisIng->Count()) ErroIndice(linha);
    TDia novo = dia_;
    TItemRefeicao item;
    item.Nome = Cp1252ParaUtf8(CamTex(kCampoNome, (*tabela_->LisIng)[linha]));
    item.Gramas = gramas;
    item.Linha = linha;
    novo.Refeicoes[static_cast<std::size_t>(atual_)].Itens.push_back(std::move(item));
    // After push the model already holds the new row, so rowCount() - 1 is the food just added.
    Muda(std::move(novo), atual_, QStringLiteral("acrescentar alimento"));
    const int ultima = Modelo->rowCount() - 1;
    // The current cell is put on grams, so typing a number at once edits the amount just added.
    Tabela->setCurrentIndex(Modelo->index(ultima, TModeloRefeicao::ColunaGramas));
    Tabela->scrollTo(Modelo->index(ultima, TModeloRefeicao::ColunaNome));
}

void TRefeicaoForm::AcrescentaEscolhido() {
    // The highlighted match, or the first one when nothing is highlighted.
    QListWidgetItem* item = Achados->currentItem();
    if (!item && Achados->count() > 0) item = Achados->item(0);
    // Enter before the answer came: searched here, on the spot, not waited for.
    if (!item && busca_ && !Busca->Texto().empty()) {
        const std::vector<int> linhas = busca_->PorPalavras(Busca->Texto(), 1);
        if (!linhas.empty()) {
            Acrescenta(linhas.front(), kGramasNovas);
            return;
        }
    }
    // With no match at all, a blank field does nothing, while a typed one gets a message.
    if (!item) {
        if (!Busca->Texto().empty()) MensagemInfo(QStringLiteral("Nenhum alimento tem todas essas palavras no nome."));
        return;
    }
    // The table row was stored in the item's UserRole by MostraAchados.
    Acrescenta(item->data(Qt::UserRole).toInt(), kGramasNovas);
}

// The selected rows, or the current row when none is selected. Rows are erased from the highest
// down so earlier indices stay valid: for {1, 3}, row 3 goes first, then row 1.
void TRefeicaoForm::Remove() {
    std::vector<int> linhas;
    for (const QModelIndex& i : Tabela->selectionModel()->selectedRows()) linhas.push_back(i.row());
    if (linhas.empty() && Tabela->currentIndex().isValid()) linhas.push_back(Tabela->currentIndex().row());
    if (linhas.empty()) return;
    std::sort(linhas.begin(), linhas.end());
    TDia novo = dia_;
    auto& itens = novo.Refeicoes[static_cast<std::size_t>(atual_)].Itens;
    for (auto k = linhas.rbegin(); k != linhas.rend(); ++k) itens.erase(itens.begin() + *k);
    Muda(std::move(novo), atual_, QStringLiteral("remover alimento"));
    // The cursor goes to the first removed position, or to the new last row if that was past the
    // end: removing the last two of five leaves it on row 2.
    if (Modelo->rowCount() > 0)
        Tabela->setCurrentIndex(
            Modelo->index(std::min(linhas.front(), Modelo->rowCount() - 1), TModeloRefeicao::ColunaGramas));
}

// Returns false, leaving the cell as it was, when LePorcao cannot read the text as grams; an
// unchanged amount returns true with no undo step.
bool TRefeicaoForm::MudaGramas(int linha, const QString& texto) {
    double g = 0;
    if (!LePorcao(DeQString(texto), g)) {
        // After the editor has closed: the message must not come while it is committing.
        const QString mensagem =
            QStringLiteral(
                "\"%1\" não é uma quantidade em gramas: escreva um número, com vírgula ou ponto decimal "
                "(por exemplo 12,5). A quantidade continua a mesma.")
                .arg(texto);
        // Queued, the message is raised as an EZavo inside Protegido on a later turn of the event
        // loop, once the editor has finished committing.
        QMetaObject::invokeMethod(
            this, [mensagem] { Protegido([&] { throw EZavo(Utf8(mensagem)); }); }, Qt::QueuedConnection);
        return false;
    }
    TDia novo = dia_;
    auto& item = novo.Refeicoes[static_cast<std::size_t>(atual_)].Itens[static_cast<std::size_t>(linha)];
    if (item.Gramas == g) return true;
    item.Gramas = g;
    Muda(std::move(novo), atual_, QStringLiteral("mudar gramas"));
    return true;
}

// The new meal goes at the end and becomes the shown one.
void TRefeicaoForm::NovaRefeicao(const std::string& nome) {
    TDia novo = dia_;
    novo.Refeicoes.push_back({nome, {}});
    Muda(std::move(novo), static_cast<int>(novo.Refeicoes.size()) - 1, QStringLiteral("nova refeição"));
}

void TRefeicaoForm::RenomeiaRefeicao(const std::string& nome) {
    TDia novo = dia_;
    novo.Refeicoes[static_cast<std::size_t>(atual_)].Nome = nome;
    Muda(std::move(novo), atual_, QStringLiteral("renomear refeição"));
}

// The last meal is never deleted. After deletion the previous meal is shown, or the new first one
// when the first was deleted.
void TRefeicaoForm::ExcluiRefeicao() {
    if (dia_.Refeicoes.size() < 2) return;
    TDia novo = dia_;
    novo.Refeicoes.erase(novo.Refeicoes.begin() + atual_);
    Muda(std::move(novo), std::max(0, atual_ - 1), QStringLiteral("excluir refeição"));
}

// Out-of-range and same-meal requests are ignored, so Anterior on the first meal, or picking the
// shown meal again, causes no reset.
void TRefeicaoForm::MostraRefeicao(int indice) {
    if (indice < 0 || indice >= static_cast<int>(dia_.Refeicoes.size()) || indice == atual_) return;
    atual_ = indice;
    MostraDia();
}

// ---- searching ----

void TRefeicaoForm::PedeBusca() {
    // Each change of text takes a new request number, and only an answer carrying the latest
    // number is shown.
    const std::string texto = Busca->Texto();
    ++ultimoPedido_;
    // A blank or all-space text, or no search (table not loaded), is answered at once with no
    // matches. The new number also turns any answer still on its way into a stale one.
    if (texto.find_first_not_of(' ') == std::string::npos || !busca_) {
        MostraAchados(ultimoPedido_, {}, 0);
        return;
    }
    fundo_->Pede(ultimoPedido_, texto);
}

// Fills the list with at most kMaxAchados names, each carrying its table row, and highlights the
// first so Enter adds it.
void TRefeicaoForm::MostraAchados(std::uint64_t pedido, std::vector<int> linhas, std::size_t total) {
    // An answer to a text typed over since.
    if (pedido != ultimoPedido_) return;
    // Only the answer to the current text gets this far.
    Achados->clear();
    for (int l : linhas) {
        auto* item = new QListWidgetItem(ParaJanela(CamTex(kCampoNome, (*tabela_->LisIng)[l])), Achados);
        item->setData(Qt::UserRole, l);
    }
    if (Achados->count() > 0) Achados->setCurrentRow(0);
    // The count is the search's full total, so 120 matches show "mais de 50 alimentos" while 50
    // are listed; a blank field shows no count.
    if (Busca->Texto().empty())
        ContagemAchados->clear();
    else if (total > kMaxAchados)
        ContagemAchados->setText(QStringLiteral("mais de %1 alimentos").arg(kMaxAchados));
    else
        ContagemAchados->setText(total == 1 ? QStringLiteral("1 alimento") : QStringLiteral("%1 alimentos").arg(total));
    // Records which request the list now shows.
    mostrado_ = pedido;
}

// Up, Down, Page Up and Page Down typed in the search field go to the match list, so the caret and
// the typing stay in the field. With no matches the field handles the key itself.
bool TRefeicaoForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Busca && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp) &&
            Achados->count() > 0) {
            QApplication::sendEvent(Achados, evento);
            return true;
        }
    }
    // Enter in the list adds the highlighted food and is consumed.
    if (objeto == Achados && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Protegido([this] { AcrescentaEscolhido(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// ---- files ----

bool TRefeicaoForm::PodeDescartar() {
    if (!Modificado()) return true;
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Refeição"),
                         QStringLiteral("Salvar as mudanças da refeição?"), QMessageBox::NoButton, this);
    pergunta.setObjectName(QStringLiteral("SalvaMudancas"));
    QPushButton* salva = pergunta.addButton(QStringLiteral("&Salva"), QMessageBox::AcceptRole);
    salva->setObjectName(QStringLiteral("Salva"));
    QPushButton* descarta = pergunta.addButton(QStringLiteral("&Não salva"), QMessageBox::DestructiveRole);
    descarta->setObjectName(QStringLiteral("NaoSalva"));
    QPushButton* cancela = pergunta.addButton(QStringLiteral("&Cancela"), QMessageBox::RejectRole);
    cancela->setObjectName(QStringLiteral("Cancela"));
    pergunta.setDefaultButton(salva);
    pergunta.setEscapeButton(cancela);
    pergunta.exec();
    // SalvaClick returns false when its Save As is cancelled, so the day is then kept.
    if (pergunta.clickedButton() == salva) return SalvaClick();
    return pergunta.clickedButton() == descarta;
}

// Refusing to discard keeps the window open.
void TRefeicaoForm::closeEvent(QCloseEvent* evento) {
    bool pode = false;
    Protegido([&] { pode = PodeDescartar(); });
    if (!pode) {
        evento->ignore();
        return;
    }
    // Changes left unsaved are gone: the window opens again on a new day.
    if (Modificado()) Esvazia();
    QMainWindow::closeEvent(evento);
}

// Starts a new day only if any unsaved changes may be dropped.
void TRefeicaoForm::NovoClick() {
    if (PodeDescartar()) Esvazia();
}

// Clearing the stack makes the empty day the clean, saved state. MostraDia then adds the one
// unnamed meal a day always shows.
void TRefeicaoForm::Esvazia() {
    dia_ = TDia{};
    atual_ = 0;
    arquivo_.clear();
    Desfazer->clear();
    MostraDia();
}

// Reads the whole file, then parses it. Any problem refuses the whole file, listing at most ten:
// with 13 problems the message shows ten lines and "(e mais 3)". On failure the current day is
// left untouched.
void TRefeicaoForm::Abre(const std::string& caminho) {
    std::string bytes;
    if (!LeArquivoInteiro(caminho, bytes))
        throw EZavo("Não foi possível ler o arquivo de refeição \"" + caminho + "\".");
    std::vector<TProblemaDados> problemas;
    TDia dia = LeDia(bytes, problemas);
    if (!problemas.empty()) {
        std::string texto = "O arquivo de refeição \"" + caminho + "\" não foi aberto:";
        for (std::size_t k = 0; k < problemas.size() && k < 10; ++k)
            texto += "\nlinha " + std::to_string(problemas[k].Linha) + ": " + problemas[k].Texto;
        if (problemas.size() > 10) texto += "\n(e mais " + std::to_string(problemas.size() - 10) + ")";
        throw EZavo(texto);
    }
    // Items are resolved against the open table when a search exists; the opened day becomes the
    // clean state with its first meal shown.
    if (busca_) ResolveDia(dia, *busca_);
    dia_ = std::move(dia);
    atual_ = 0;
    arquivo_ = caminho;
    Desfazer->clear();
    MostraDia();
    LembraRecente(caminho);
}

// SubArq returns a nonzero error number on failure, shown through strerror. Only after success is
// the path kept, the stack marked clean and the file added to the recent list.
void TRefeicaoForm::Salva(const std::string& caminho) {
    if (const int erro = SubArq(caminho, TextoDia(dia_)))
        throw EZavo("Não foi possível gravar \"" + caminho + "\": " + std::strerror(erro) +
                    " (o arquivo ficou como estava).");
    arquivo_ = caminho;
    Desfazer->setClean();
    MostraDia();
    LembraRecente(caminho);
}

namespace {

// A file dialog of the window's (Qt's own, as the nutrient table's), for `*.txt` meal files.
std::string EscolheArquivo(QWidget* pai, const QString& titulo, bool salva, const QString& filtro,
                           const QString& sufixo) {
    // Qt's own dialog rather than the system's; on Cancel, or with no file picked, an empty path
    // is returned, which every caller treats as cancelled.
    QFileDialog dialogo(pai, titulo);
    dialogo.setObjectName(QStringLiteral("DialogoRefeicao"));
    dialogo.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!salva) dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilters({filtro, QStringLiteral("Todos os arquivos (*)")});
    // A name typed without an extension gets this suffix.
    dialogo.setDefaultSuffix(sufixo);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return CaminhoDeQString(dialogo.selectedFiles().first());
}

const QString kFiltroRefeicao = QStringLiteral("Refeições (*.txt)");

}  // namespace

// Asks about unsaved changes before offering the file dialog, so cancelling either one leaves the
// day as it was.
void TRefeicaoForm::AbreClick() {
    if (!PodeDescartar()) return;
    const std::string c =
        EscolheArquivo(this, QStringLiteral("Abre refeição"), false, kFiltroRefeicao, QStringLiteral("txt"));
    if (!c.empty()) Abre(c);
}

// Saves over the current file, or asks for one when the day has never been saved. Returns whether
// it saved; write errors propagate as exceptions.
bool TRefeicaoForm::SalvaClick() {
    if (arquivo_.empty()) return SalvaComoClick();
    Salva(arquivo_);
    return true;
}

// Returns false only when the dialog is cancelled.
bool TRefeicaoForm::SalvaComoClick() {
    const std::string c =
        EscolheArquivo(this, QStringLiteral("Salva refeição"), true, kFiltroRefeicao, QStringLiteral("txt"));
    if (c.empty()) return false;
    Salva(c);
    return true;
}

// The recent files as stored on disk, read each time.
std::vector<std::string> TRefeicaoForm::Recentes() const {
    return LeRecentes(CaminhoRecentes(kTipoRecentes));
}

void TRefeicaoForm::LembraRecente(const std::string& caminho) {
    // A list that cannot be written costs the user nothing but the list.
    const std::string lista = CaminhoRecentes(kTipoRecentes);
    // ComRecente adds the path to the list read back, and the result is written over it.
    GravaRecentes(lista, ComRecente(LeRecentes(lista), caminho));
}

// Rebuilt every time the menu opens, so it shows the list as it is on disk now. The entries are
// numbered from 1 as accelerators, and each captures its own path by value.
void TRefeicaoForm::MostraRecentes() {
    Recentes1->clear();
    const std::vector<std::string> recentes = Recentes();
    if (recentes.empty()) Recentes1->addAction(QStringLiteral("(nenhum)"))->setEnabled(false);
    for (std::size_t k = 0; k < recentes.size(); ++k) {
        const std::string c = recentes[k];
        QAction* a = Recentes1->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(CaminhoParaQString(c)));
        connect(a, &QAction::triggered, this, [this, c] {
            Protegido([&] {
                if (PodeDescartar()) Abre(c);
            });
        });
    }
}

// ---- copy, CSV, report ----

QString TRefeicaoForm::TextoCopia() const {
    std::vector<std::vector<std::string>> t(1);
    const int colunas = Modelo->columnCount();
    for (int c = 0; c < colunas; ++c) t[0].push_back(Modelo->Cabecalho(c));
    for (int l = 0; l < Modelo->rowCount(); ++l) {
        t.emplace_back();
        for (int c = 0; c < colunas; ++c) t.back().push_back(Modelo->Texto(l, c));
    }
    for (int l = 0; l < ModeloTotais->rowCount(); ++l) {
        t.emplace_back();
        for (int c = 0; c < colunas; ++c) t.back().push_back(ModeloTotais->Texto(l, c));
    }
    return QString::fromStdString(FormataTabela(t, TFormatoTabela::Tsv));
}

void TRefeicaoForm::Copia() {
    QApplication::clipboard()->setText(TextoCopia());
}

// A private model with the window's columns yields the same cell texts as the view. Defined first
// with no meal, it gives headers but no rows.
std::string TRefeicaoForm::TextoCsv() const {
    // Each meal in turn through the window's own rows, then its total; the day's total last.
    std::vector<std::vector<std::string>> t(1);
    TModeloRefeicao modelo;
    modelo.Define(tabela_.get(), nullptr, &colunas_);
    // A leading "Refeição" column names each row's meal, so meals stay apart in one flat sheet.
    t[0].push_back("Refeição");
    for (int c = 0; c < modelo.columnCount(); ++c) t[0].push_back(modelo.Cabecalho(c));
    const bool carregada = tabela_->Carregada();
    for (std::size_t r = 0; r < dia_.Refeicoes.size(); ++r) {
        const std::string nome = NomeMostrado(static_cast<int>(r));
        modelo.Define(tabela_.get(), &dia_.Refeicoes[r], &colunas_);
        for (int l = 0; l < modelo.rowCount(); ++l) {
            t.push_back({nome});
            for (int c = 0; c < modelo.columnCount(); ++c) t.back().push_back(modelo.Texto(l, c));
        }
        // With the table not loaded, the total rows carry only their labels.
        const std::vector<TSoma> somas =
            carregada ? TotaisRefeicao(*tabela_, dia_.Refeicoes[r], colunas_) : std::vector<TSoma>{};
        // The meal name, the word "Total" and a blank cell come before the sums.
        t.push_back({nome, "Total", ""});
        for (std::size_t k = 0; k < somas.size(); ++k) t.back().push_back(TextoTotal(somas[k], colunas_[k]));
    }
    const std::vector<TSoma> dia = carregada ? TotaisDia(*tabela_, dia_, colunas_) : std::vector<TSoma>{};
    t.push_back({"", "Total do dia", ""});
    for (std::size_t k = 0; k < dia.size(); ++k) t.back().push_back(TextoTotal(dia[k], colunas_[k]));
    return FormataTabela(t, TFormatoTabela::Csv);
}

// The filter is just "*.csv", and a name typed without an extension gets ".csv".
void TRefeicaoForm::ExportaCsvClick() {
    const std::string c =
        EscolheArquivo(this, QStringLiteral("Exporta CSV"), true, QStringLiteral("*.csv"), QStringLiteral("csv"));
    if (!c.empty()) ExportaCsv(c);
}

// GravaSaida returns an empty reason on success, or the reason it failed, which is then thrown.
void TRefeicaoForm::ExportaCsv(const std::string& caminho) {
    const std::string motivo = GravaSaida(caminho, TextoCsv());
    if (!motivo.empty()) throw EZavo("Não foi possível gravar \"" + caminho + "\": " + motivo);
}

// Lays out the whole day on one page of the given device. Each meal lists its foods with grams. A
// totals grid follows, one row per nutrient and one column per meal, with the day's total last.
// All sizes are in the device's units, scaled by its dpi.
void TRefeicaoForm::DesenhaRelatorio(QPainter& pintor, const QPaintDevice& pagina) const {
    const double dpi = pagina.logicalDpiY();
    const QRectF area(0, 0, pagina.width(), pagina.height());
    // Margins of 0.6 inch on each side.
    const double margem = dpi * 0.6;
    const QRectF util = area.adjusted(margem, margem, -margem, -margem);
    const TFonte fonte = FonteDe(tabela_->PasDad.empty() ? PasDad : tabela_->PasDad);
    const bool carregada = tabela_->Carregada();

    // Whatever the day holds, one page: the type shrinks until the lines fit.
    const std::size_t meals = dia_.Refeicoes.size();
    std::size_t linhasAlimentos = 0;
    // Each meal counts one line per food plus one for its heading: two meals of three foods give
    // 8.
    for (const TRefeicao& r : dia_.Refeicoes) linhasAlimentos += r.Itens.size() + 1;
    const std::size_t linhasFonte =
        static_cast<std::size_t>(std::count(fonte.Texto.begin(), fonte.Texto.end(), '\n')) + 1;
    // The height needed, in lines: 4 for title and heading, the source's lines, the foods, one per
    // nutrient and 4 more for the totals header, gaps and warning.
    const double linhas = 4.0 + static_cast<double>(linhasFonte) + static_cast<double>(linhasAlimentos) +
                          static_cast<double>(colunas_.size()) + 4.0;
    // Starts at 10 points and shrinks in steps of half a point until the estimated lines fit the
    // usable height, stopping once it reaches 4 points even if they still do not fit.
    double pontos = 10;
    const auto altura = [&](double pt) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(pt);
        return QFontMetricsF(f, &pagina).lineSpacing();
    };
    while (pontos > 4 && altura(pontos) * linhas > util.height()) pontos -= 0.5;
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPointSizeF(pontos);
    QFont negrito = normal;
    negrito.setBold(true);
    QFont titulo = negrito;
    titulo.setPointSizeF(pontos * 1.4);
    // passo, one line of the normal font, is the unit every vertical step below uses.
    const double passo = QFontMetricsF(normal, &pagina).lineSpacing();

    double y = util.top();
    // Draws one line of text at the current y in a box 1.5 lines tall; it does not move y, the
    // caller does.
    const auto escreve = [&](const QFont& f, const QString& texto, double x, double largura, Qt::Alignment alinha) {
        pintor.setFont(f);
        pintor.drawText(QRectF(x, y, largura, passo * 1.5), alinha | Qt::AlignTop | Qt::TextSingleLine, texto);
    };
    // A lower bound's sign apart from its number, a blank's width between: a PDF's text then reads
    // "≥ 12,3" back, as it is shown.
    const auto total = [&](const QFont& f, const QString& texto, double x, double largura) {
        // A text without the sign is drawn right-aligned as usual.
        const QString sinal = QStringLiteral("≥ ");
        if (!texto.startsWith(sinal)) {
            escreve(f, texto, x, largura, Qt::AlignRight);
            return;
        }
        const QString numero = texto.mid(sinal.size());
        const QFontMetricsF m(f, &pagina);
        escreve(f, numero, x, largura, Qt::AlignRight);
        // The sign's box ends one and a half blank widths left of the number's left edge; drawing
        // it right-aligned in a box starting a full width earlier places it there.
        const double direita = x + largura - m.horizontalAdvance(numero) - m.horizontalAdvance(QLatin1Char(' ')) * 1.5;
        escreve(f, sinal.left(1), direita - largura, largura, Qt::AlignRight);
    };
    pintor.setPen(Qt::black);
    // The title is dated with today's date, in day/month/year form.
    escreve(titulo,
            QStringLiteral("Refeições do dia %1").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
            util.left(), util.width(), Qt::AlignLeft);
    y += passo * 1.6;
    escreve(negrito, QStringLiteral("Tabela: ") + QString::fromStdString(fonte.Nome), util.left(), util.width(),
            Qt::AlignLeft);
    y += passo;
    // The normal font is set here because the wrapped paragraphs below are measured and drawn
    // without escreve.
    pintor.setFont(normal);
    {
        // The source's paragraphs (blank lines between them), each wrapped to the page's width.
        QStringList paragrafos = QString::fromStdString(fonte.Texto).trimmed().split(QStringLiteral("\n\n"));
        for (QString& p : paragrafos) p = p.simplified();
        const QString citacao = paragrafos.join(QLatin1Char('\n'));
        // The wrapped text is measured first so y can move down by its real height.
        const QRectF r = pintor.boundingRect(QRectF(util.left(), y, util.width(), util.height()),
                                             Qt::AlignLeft | Qt::TextWordWrap, citacao);
        pintor.drawText(r, Qt::AlignLeft | Qt::TextWordWrap, citacao);
        y += r.height() + passo * 0.6;
    }

    // Each meal's foods with their grams.
    const double larguraGramas = QFontMetricsF(normal, &pagina).horizontalAdvance(QStringLiteral("000000,0 g")) * 1.2;
    for (std::size_t r = 0; r < meals; ++r) {
        const TRefeicao& refeicao = dia_.Refeicoes[r];
        escreve(negrito, NomeNaLista(static_cast<int>(r)), util.left(), util.width(), Qt::AlignLeft);
        y += passo;
        TModeloRefeicao modelo;
        // A private model gives the same texts as the window, including the "not in table" suffix.
        modelo.Define(tabela_.get(), &refeicao, &colunas_);
        for (int l = 0; l < modelo.rowCount(); ++l) {
            escreve(normal, QString::fromStdString(modelo.Texto(l, TModeloRefeicao::ColunaNome)), util.left() + passo,
                    util.width() - larguraGramas - passo, Qt::AlignLeft);
            escreve(normal,
                    QString::fromStdString(modelo.Texto(l, TModeloRefeicao::ColunaGramas)) + QStringLiteral(" g"),
                    util.right() - larguraGramas, larguraGramas, Qt::AlignRight);
            y += passo;
        }
        // An empty meal still gets a line, so its heading does not look cut off.
        if (refeicao.Itens.empty()) {
            escreve(normal, QStringLiteral("(nenhum alimento)"), util.left() + passo, util.width(), Qt::AlignLeft);
            y += passo;
        }
    }
    y += passo * 0.5;

    // The totals: a row per nutrient, a column per meal, the day's last.
    std::vector<std::vector<TSoma>> somas;
    // With the table not loaded, somas and dia stay empty and only the nutrient names are printed.
    if (carregada)
        for (const TRefeicao& r : dia_.Refeicoes) somas.push_back(TotaisRefeicao(*tabela_, r, colunas_));
    const std::vector<TSoma> dia = carregada ? TotaisDia(*tabela_, dia_, colunas_) : std::vector<TSoma>{};
    const double larguraNome = util.width() * 0.34;
    // The name column takes 34% of the width, and the rest is split evenly among the meals and the
    // day's total: with three meals, each of the four columns gets 16.5%.
    const double larguraColuna = (util.width() - larguraNome) / static_cast<double>(meals + 1);
    escreve(negrito, QStringLiteral("Totais"), util.left(), larguraNome, Qt::AlignLeft);
    for (std::size_t r = 0; r < meals; ++r)
        escreve(negrito, NomeNaLista(static_cast<int>(r)),
                util.left() + larguraNome + larguraColuna * static_cast<double>(r), larguraColuna, Qt::AlignRight);
    escreve(negrito, QStringLiteral("Total do dia"), util.right() - larguraColuna, larguraColuna, Qt::AlignRight);
    y += passo;
    pintor.drawLine(QPointF(util.left(), y), QPointF(util.right(), y));
    y += passo * 0.2;
    // One row per nutrient. Meal totals use the normal weight and the day's total is bold; each
    // goes through total so a "≥" sign stays apart from its number.
    for (std::size_t k = 0; k < colunas_.size(); ++k) {
        escreve(normal, QString::fromStdString(Cp1252ParaUtf8(NomeNutriente(colunas_[k]))), util.left(), larguraNome,
                Qt::AlignLeft);
        for (std::size_t r = 0; r < somas.size(); ++r)
            total(normal, QString::fromStdString(TextoTotal(somas[r][k], colunas_[k])),
                  util.left() + larguraNome + larguraColuna * static_cast<double>(r), larguraColuna);
        if (k < dia.size())
            total(negrito, QString::fromStdString(TextoTotal(dia[k], colunas_[k])), util.right() - larguraColuna,
                  larguraColuna);
        y += passo;
    }
    y += passo * 0.5;
    // The same warning as the window's, printed only when some item is missing from the table.
    if (ItensForaDaTabela(dia_) > 0) escreve(normal, Aviso(), util.left(), util.width(), Qt::AlignLeft);
}

void TRefeicaoForm::ImprimeClick() {
    // The application's shared printer, set to portrait. ImprimeDocumento runs the report drawing
    // against it, and Entrega is called afterwards.
    TImpressora& impressora = Impressora();
    QPrinter& printer = impressora.Printer();
    printer.setPageOrientation(QPageLayout::Portrait);
    ImprimeDocumento(printer, [this, &printer](QPainter& pintor) { DesenhaRelatorio(pintor, printer); });
    impressora.Entrega();
}

void TRefeicaoForm::SalvaPdfClick() {
    const std::string c =
        EscolheArquivo(this, QStringLiteral("Salva PDF"), true, QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!c.empty()) SalvaPdf(c);
}

// Writes an A4 PDF at 600 dpi. The writer's scope closes before the buffer is read, so GravaSaida
// gets the finished document.
void TRefeicaoForm::SalvaPdf(const std::string& caminho) {
    // Written in memory, then replaced whole: a failure leaves the old file as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(QStringLiteral("Refeições"));
        pdf.setCreator(QStringLiteral("Tabela ZAVO"));
        QPainter pintor;
        // A painter that cannot start aborts before anything is written.
        if (!pintor.begin(&pdf)) throw EZavo("Não foi possível escrever o PDF.");
        DesenhaRelatorio(pintor, pdf);
        pintor.end();
    }
    const std::string motivo = GravaSaida(
        caminho, std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size())));
    if (!motivo.empty()) throw EZavo("Não foi possível gravar \"" + caminho + "\": " + motivo);
}

}  // namespace zavo
