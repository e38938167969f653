/*
 * Shows foods with their nutrient values in a sortable, filterable table inside a dialog.
 * TTabNutForm builds a TFiltro from the group box and the keyword field and hands it to
 * TModeloNutrientes. The model runs the list's filter pass into LisFil_ and sorts by filling
 * ordem_, a map from view row to line, so the lines themselves never move. Value columns are read
 * lazily into colunas_ and dropped on every filter pass. TTabelaNutrientes lays a second view,
 * Nomes, over its first column, sharing the model and the selection, and keeps Nomes' place, row
 * heights and sort arrow in step. Define must run before the window is used: it sets the table,
 * fills the group list and runs the first filter pass.
 */
#include "TabNutUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "Aplicacao.h"
#include "CampoPal.h"
#include "CodPag.h"
#include "Erros.h"
#include "EstDadUnit.h"
#include "Mensagens.h"
#include "NumUnit.h"
#include "PalChaUnit.h"
#include "Saida.h"
#include "TabelaTexto.h"
#include "Registro.h"
#include "Rotulo.h"
#include "Texto.h"

namespace zavo {

// ---- the rows ----

void TModeloNutrientes::Define(const TTabela* tabela) {
    // No rows until the first filter pass: the window runs it with its own choices, and a million
    // foods are worth one pass, not two.
    beginResetModel();
    tabela_ = tabela;
    // With no table the columns fall back to NutrientesDe(nullptr), the same list the member
    // starts with.
    nutrientes_ = NutrientesDe(tabela ? tabela->Extras.get() : nullptr);
    LisFil_.Clear();
    // An empty ordem_ makes rowCount 0 until Filtra runs.
    ordem_.clear();
    // This must follow nutrientes_, because columnCount depends on it; the cache then has one slot
    // per model column, and only the value slots are ever filled.
    colunas_.assign(static_cast<std::size_t>(columnCount()), std::nullopt);
    endResetModel();
}

void TModeloNutrientes::Filtra(const TFiltro& filtro) {
    beginResetModel();
    LisFil_.Clear();
    // Without a table or an ingredient list the pass is skipped and the model shows no rows.
    if (tabela_ && tabela_->LisIng) MontaLisFil(*tabela_->LisIng, filtro, LisFil_, nullptr);
    // The cached columns belong to the old LisFil_, so they are thrown away with it.
    colunas_.assign(static_cast<std::size_t>(columnCount()), std::nullopt);
    // Ordena runs inside the reset, so the sort column and direction in force apply to the new
    // rows before the view reads them.
    Ordena();
    endResetModel();
}

void TModeloNutrientes::DefinePorcao(double porcao) {
    porcao_ = porcao;
    // Scaling by a portion (never negative: the field refuses it) keeps the order.
    if (rowCount() > 0) emit dataChanged(index(0, PrimeiraColunaValor), index(rowCount() - 1, columnCount() - 1));
}

int TModeloNutrientes::rowCount(const QModelIndex& pai) const {
    // The count comes from ordem_, not LisFil_: both are emptied together, and ordem_ holds
    // exactly one entry per shown row.
    return pai.isValid() ? 0 : static_cast<int>(ordem_.size());
}

int TModeloNutrientes::columnCount(const QModelIndex& pai) const {
    // For example, 10 nutrients give 12 columns: name, group, then the 10 values.
    return pai.isValid() ? 0 : PrimeiraColunaValor + static_cast<int>(nutrientes_.size());
}

std::string_view TModeloNutrientes::Linha(int linha) const {
    // View row to line in two steps: with ordem_ = {2, 0, 1}, row 0 shows LisFil_[2].
    return LisFil_[ordem_[static_cast<std::size_t>(linha)]];
}

std::string TModeloNutrientes::Texto(int linha, int coluna) const {
    const std::string_view l = Linha(linha);
    if (coluna == ColunaNome) return std::string(CamTex(kCampoNome, l));
    // The group's name comes from the table; with no table the raw group field is shown.
    if (coluna == ColunaGrupo) return tabela_ ? NomeGrupoDe(*tabela_, l) : std::string(CamTex(kCampoGrupo, l));
    // Value columns map to nutrientes_ by subtracting PrimeiraColunaValor, and are shown scaled to
    // porcao_.
    return ValorMostrado(nutrientes_[static_cast<std::size_t>(coluna - PrimeiraColunaValor)], l, porcao_);
}

std::string TModeloNutrientes::Cabecalho(int coluna) const {
    if (coluna == ColunaNome) return "Alimento";
    if (coluna == ColunaGrupo) return "Grupo";
    return NomeNutriente(nutrientes_[static_cast<std::size_t>(coluna - PrimeiraColunaValor)]);
}

QVariant TModeloNutrientes::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    // Texto is CP1252; ParaJanela turns it into the view's text.
    if (papel == Qt::DisplayRole) return ParaJanela(Texto(indice.row(), indice.column()));
    if (papel == Qt::TextAlignmentRole && indice.column() >= PrimeiraColunaValor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TModeloNutrientes::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Vertical headers and sections outside the columns fall back to the base class.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (papel) {
        case Qt::DisplayRole: {
            // The name above its unit: columns as narrow as the values, and no heading cut.
            QString texto = ParaQString(Cabecalho(secao));
            // With "Ferro (mg)", " (" is found at 5, and that space becomes a line break:
            // "Ferro\n(mg)". A heading without a unit (-1) or one starting with " (" (0) stays on
            // one line.
            const auto unidade = texto.lastIndexOf(QStringLiteral(" ("));
            if (unidade > 0) texto[unidade] = QLatin1Char('\n');
            return texto;
        }
        case Qt::ToolTipRole:
            // The tooltip keeps the one-line heading.
            return ParaQString(Cabecalho(secao));
        case Qt::InitialSortOrderRole:
            // The richest first; names and groups from A.
            return secao >= PrimeiraColunaValor ? Qt::DescendingOrder : Qt::AscendingOrder;
        default:
            return QAbstractTableModel::headerData(secao, orientacao, papel);
    }
}

const TColuna& TModeloNutrientes::Coluna(int coluna) const {
    // The column is read on first use and cached in the mutable colunas_. The reference stays
    // valid until Define or Filtra reassigns the cache, and coluna must be a value column.
    auto& c = colunas_[static_cast<std::size_t>(coluna)];
    if (!c) c = LeColuna(LisFil_.Linhas(), nutrientes_[static_cast<std::size_t>(coluna - PrimeiraColunaValor)]);
    return *c;
}

void TModeloNutrientes::sort(int coluna, Qt::SortOrder ordem) {
    // Out-of-range columns, -1 included, leave the order as it is.
    if (coluna < 0 || coluna >= columnCount()) return;
    // A reset, not a layout change: the view then keeps nothing per row, which a million rows
    // would make slow; the selection starts again.
    beginResetModel();
    colunaOrdem_ = coluna;
    crescente_ = ordem == Qt::AscendingOrder;
    Ordena();
    endResetModel();
}

void TModeloNutrientes::Ordena() {
    const auto n = static_cast<std::size_t>(LisFil_.Count());
    if (colunaOrdem_ >= PrimeiraColunaValor) {
        // OrdenaPorColuna takes the direction itself, so the reverse below is skipped for value
        // columns.
        ordem_ = OrdenaPorColuna(Coluna(colunaOrdem_), crescente_);
        return;
    }
    if (colunaOrdem_ == ColunaGrupo) {
        // By group code, then in the list's order.
        ordem_ = OrdenaPorTexto(LisFil_.Linhas(), 20);
    } else {
        ordem_.resize(n);
        // The identity order is the list's own order: with n = 3, {0, 1, 2}.
        std::iota(ordem_.begin(), ordem_.end(), 0);
    }
    // Descending reverses the whole order: {0, 1, 2} becomes {2, 1, 0}, and within a group the
    // list's order is reversed as well.
    if (!crescente_) std::reverse(ordem_.begin(), ordem_.end());
}

// ---- the table with its names in view ----

TTabelaNutrientes::TTabelaNutrientes(QWidget* pai) : QTableView(pai), Nomes(new QTableView(this)) {
    Nomes->setObjectName(QStringLiteral("Nomes"));
    // Keyboard focus stays with the main table, which drives the cursor and the scrolling.
    Nomes->setFocusPolicy(Qt::NoFocus);
    Nomes->verticalHeader()->hide();
    Nomes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Nomes never sizes its rows or column itself; the connections below copy the main view's
    // sizes.
    Nomes->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Nomes' heading covers the main view's first heading, so it has to show the sort arrow
    // itself.
    Nomes->horizontalHeader()->setSortIndicatorShown(true);
    Nomes->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    Nomes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nomes has no scroll bars of its own; the main view's vertical bar moves it.
    Nomes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Nomes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Nomes->setSelectionBehavior(QAbstractItemView::SelectRows);
    Nomes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Nomes->setFrameShape(QFrame::NoFrame);
    // Nomes is a child of this view, and stacking the viewport under it keeps the names drawn over
    // the scrolled cells.
    viewport()->stackUnder(Nomes);
    // Other columns slide under the names a pixel at a time, not a column at a time.
    setHorizontalScrollMode(ScrollPerPixel);

    // The two vertical bars are linked both ways. valueChanged is emitted only when the value
    // changes, so the pair does not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, Nomes->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(Nomes->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int secao, int, int largura) {
        // Only the first column's width matters to Nomes, and Nomes must follow it in width and in
        // place.
        if (secao == 0) {
            Nomes->setColumnWidth(0, largura);
            PosicionaNomes();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int linha, int, int altura) { Nomes->setRowHeight(linha, altura); });
    // A click on the names' heading sorts as one on the table's; each shows the other's arrow.
    connect(Nomes->horizontalHeader(), &QHeaderView::sortIndicatorChanged, horizontalHeader(),
            &QHeaderView::setSortIndicator);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, Nomes->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    // Activating a name reaches the form's handlers as if it happened on the table itself.
    connect(Nomes, &QTableView::activated, this, &QTableView::activated);
    connect(Nomes, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
}

void TTabelaNutrientes::setModel(QAbstractItemModel* modelo) {
    // modelo must not be null: its column count is read below.
    QTableView::setModel(modelo);
    Nomes->setModel(modelo);
    // Sharing the selection model means that a row selected in either view is selected in both.
    Nomes->setSelectionModel(selectionModel());
    // Only the columns that exist now are hidden; AjustaColunas hides the columns a later Define
    // adds.
    for (int c = 1; c < modelo->columnCount(); ++c) Nomes->setColumnHidden(c, true);
    Nomes->setColumnWidth(0, columnWidth(0));
    Nomes->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    PosicionaNomes();
}

void TTabelaNutrientes::scrollTo(const QModelIndex& indice, ScrollHint dica) {
    // The first column is always in view: scroll up and down only.
    if (indice.column() > 0) {
        QTableView::scrollTo(indice, dica);
    } else if (indice.isValid()) {
        // For the first column, the vertical scroll still happens, but the horizontal position is
        // put back, since the name is already in view in Nomes.
        const int x = horizontalScrollBar()->value();
        QTableView::scrollTo(indice, dica);
        horizontalScrollBar()->setValue(x);
    }
}

void TTabelaNutrientes::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    PosicionaNomes();
}

void TTabelaNutrientes::updateGeometries() {
    QTableView::updateGeometries();
    // The base class calls this when headers or scroll bars change size, so Nomes is placed again
    // each time.
    PosicionaNomes();
}

QModelIndex TTabelaNutrientes::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) {
    const QModelIndex atual = QTableView::moveCursor(acao, modificadores);
    // A cell that moves under the names is scrolled out from under them.
    if (acao == MoveLeft && atual.column() > 0 && visualRect(atual).left() < Nomes->columnWidth(0))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(atual).left() -
                                        Nomes->columnWidth(0));
    return atual;
}

void TTabelaNutrientes::PosicionaNomes() {
    // Resizes and header signals can arrive before any model is set, and there is nothing to place
    // then.
    if (!Nomes || !model()) return;
    Nomes->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    Nomes->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The height covers the heading and the viewport, so Nomes' heading sits exactly over the main
    // view's first heading.
    Nomes->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                       viewport()->height() + horizontalHeader()->height());
}

// ---- the window ----

TTabNutForm::TTabNutForm(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("TabNutForm"));
    setWindowTitle(QStringLiteral("Tabela de nutrientes"));

    Grupo = new QComboBox(this);
    Grupo->setObjectName(QStringLiteral("Grupo"));
    // A long group name must not widen the window past a small screen.
    Grupo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Grupo->setMinimumContentsLength(12);
    Palavras = new TPalChaMaskEdit(this);
    Palavras->setObjectName(QStringLiteral("Palavras"));
    // The starting text matches the model's default portion of 100.
    Porcao = new QLineEdit(QStringLiteral("100"), this);
    Porcao->setObjectName(QStringLiteral("Porcao"));
    Porcao->setMaximumWidth(90);
    Contagem = new QLabel(this);
    Contagem->setObjectName(QStringLiteral("Contagem"));

    const auto rotulo = [this](const QString& texto, QWidget* campo) { return RotuloDoCampo(texto, campo, this); };
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rotulo(QStringLiteral("&Grupo:"), Grupo));
    filtros->addWidget(Grupo, 2);
    filtros->addWidget(rotulo(QStringLiteral("&Palavras:"), Palavras));
    filtros->addWidget(Palavras, 2);
    filtros->addWidget(rotulo(QStringLiteral("P&orção (g):"), Porcao));
    filtros->addWidget(Porcao);
    // Grupo and Palavras take the spare width two shares each, Contagem one, and Porcao none.
    filtros->addWidget(Contagem, 1);

    Modelo = new TModeloNutrientes;
    // Parenting the model to the dialog makes it deleted with the dialog.
    Modelo->setParent(this);
    Tabela = new TTabelaNutrientes(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setModel(Modelo);
    // There are no rows yet, so the sorts this triggers are free. They set the name column
    // ascending, which later filter passes keep.
    Tabela->setSortingEnabled(true);
    Tabela->horizontalHeader()->setSortIndicator(TModeloNutrientes::ColunaNome, Qt::AscendingOrder);
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    Tabela->verticalHeader()->hide();
    // Headings on two lines (name, unit), never cut: each value column as wide as its heading.
    QHeaderView* cabecalho = Tabela->horizontalHeader();
    cabecalho->setTextElideMode(Qt::ElideNone);
    cabecalho->setDefaultAlignment(Qt::AlignCenter);
    Tabela->setColumnWidth(TModeloNutrientes::ColunaNome, 280);
    // Column 1 is the group: at least 160 pixels, or its heading's hint if that is wider.
    Tabela->setColumnWidth(TModeloNutrientes::ColunaGrupo, std::max(160, cabecalho->sectionSizeHint(1)));
    // At this point the model holds only the default value columns.
    AjustaColunas(TModeloNutrientes::PrimeiraColunaValor);
    // Uniform rows: a million foods lay out without measuring each.
    Tabela->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* botoes = new QDialogButtonBox(this);
    auto* compara = botoes->addButton(QStringLiteral("&Comparar (Ctrl+K)"), QDialogButtonBox::ActionRole);
    compara->setObjectName(QStringLiteral("Comparar"));
    auto* atalhoCompara = new QAction(this);
    atalhoCompara->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // The action belongs to the dialog, so Ctrl+K works wherever the focus is inside the window.
    addAction(atalhoCompara);
    auto* copia = botoes->addButton(QStringLiteral("Cop&iar"), QDialogButtonBox::ActionRole);
    copia->setObjectName(QStringLiteral("Copiar"));
    auto* exporta = botoes->addButton(QStringLiteral("&Exporta CSV..."), QDialogButtonBox::ActionRole);
    exporta->setObjectName(QStringLiteral("ExportaCsv"));
    auto* fecha = botoes->addButton(QStringLiteral("&Fecha"), QDialogButtonBox::RejectRole);
    fecha->setObjectName(QStringLiteral("Fecha"));
    // No default button: Enter in a field applies that field; on a button, presses it
    // (keyPressEvent).
    for (QPushButton* b : {compara, copia, exporta, fecha}) b->setAutoDefault(false);

    esperaPalavras_ = new QTimer(this);
    esperaPalavras_->setSingleShot(true);
    // start() restarts a running single-shot timer, so the filter runs 200 ms after the last
    // keystroke.
    esperaPalavras_->setInterval(200);

    // The table's own Ctrl+C copies one cell: the selected rows are meant.
    Tabela->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(Tabela, 1);
    layout->addWidget(botoes);

    connect(Grupo, &QComboBox::currentIndexChanged, this, [this] { Protegido([this] { Refiltra(); }); });
    connect(Palavras, &QLineEdit::textChanged, esperaPalavras_, qOverload<>(&QTimer::start));
    connect(esperaPalavras_, &QTimer::timeout, this, [this] { Protegido([this] { Refiltra(); }); });
    // Enter applies keywords still waiting, without waiting for the pause.
    connect(Palavras, &QLineEdit::returnPressed, this, [this] { Protegido([this] { AplicaPalavras(); }); });
    // editingFinished fires on Enter or when the field loses focus.
    connect(Porcao, &QLineEdit::editingFinished, this, [this] { Protegido([this] { MudaPorcao(); }); });
    connect(Tabela, &QTableView::activated, this, [this](const QModelIndex& i) { Protegido([&] { Escolhe(i); }); });
    connect(compara, &QPushButton::clicked, this, [this] { Protegido([this] { Compara(); }); });
    connect(atalhoCompara, &QAction::triggered, this, [this] { Protegido([this] { Compara(); }); });
    connect(copia, &QPushButton::clicked, this, [this] { Protegido([this] { Copia(); }); });
    connect(exporta, &QPushButton::clicked, this, [this] { Protegido([this] { ExportaCsv(); }); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TTabNutForm::Define(const TTabela& tabela) {
    tabela_ = &tabela;
    const TLisLin* LisGru = tabela.LisGru.get();
    // A previous choice must not survive a new table.
    Escolhido = -1;
    // Without the blocker, clearing and refilling the combo would filter once per item; one
    // Refiltra at the end does the work instead.
    const QSignalBlocker bloqueio(Grupo);
    Grupo->clear();
    Grupo->addItem(QStringLiteral("TODOS"));
    // Each group's data is its position in LisGru, which Refiltra uses both as IndGru and as the
    // index into ChaGru.
    for (int i = 0; LisGru && i < LisGru->Count(); ++i) Grupo->addItem(ParaJanela(CamReg(*LisGru, i, kGrupoNome)), i);
    Modelo->Define(&tabela);
    // The table's extra nutrients, after the sheet's columns.
    AjustaColunas(TModeloNutrientes::PrimeiraColunaValor + static_cast<int>(zavo::Nutrientes().size()));
    Refiltra();
}

void TTabNutForm::AjustaColunas(int primeira) {
    QHeaderView* cabecalho = Tabela->horizontalHeader();
    // A sample value of five digits and two decimals, plus 12 pixels of margin.
    const int larguraValor = fontMetrics().horizontalAdvance(QStringLiteral("00000,00")) + 12;
    for (int c = primeira; c < Modelo->columnCount(); ++c) {
        Tabela->setColumnWidth(c, std::max(larguraValor, cabecalho->sectionSizeHint(c)));
        // These columns did not exist when setModel hid Nomes' columns, so they are hidden here.
        Tabela->Nomes->setColumnHidden(c, true);
    }
}

bool TTabNutForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Tabela && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
        Protegido([this] { Copia(); });
        // The key press is consumed, so the view's own copy of a single cell never runs.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TTabNutForm::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The focus goes to the table, so arrow keys and Enter act on the foods at once.
    Tabela->setFocus();
}

void TTabNutForm::setVisible(bool visivel) {
    if (visivel && !isVisible()) {
        // As wide as the columns ask, within the screen it opens on at any scale (the frame's
        // own size is not known before it is shown: room is left for a title bar).
        const QScreen* tela = parentWidget() ? parentWidget()->screen() : screen();
        // The fallback rect only supplies limits when no screen is known.
        const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1100, 600);
        const QSize minimo = minimumSizeHint();
        // On an available 1920×1040 screen this gives 1100×600; on 900×700 it gives 884×600,
        // unless the minimum size asks for more.
        resize(std::max(minimo.width(), std::min(1100, livre.width() - 16)),
               std::max(minimo.height(), std::min(600, livre.height() - 48)));
    }
    QDialog::setVisible(visivel);
}

void TTabNutForm::keyPressEvent(QKeyEvent* evento) {
    // Enter on a button presses it; elsewhere it has done its work (a field applied, a food chosen).
    if (!evento->modifiers() && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        if (auto* botao = qobject_cast<QPushButton*>(focusWidget())) botao->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TTabNutForm::AplicaPalavras() {
    // With no change waiting, Enter does nothing, which avoids a second pass over the same words.
    if (!esperaPalavras_->isActive()) return;
    esperaPalavras_->stop();
    Refiltra();
}

void TTabNutForm::Refiltra() {
    // A pass for any reason applies the typed words too, so a pending one is cancelled.
    esperaPalavras_->stop();
    TFiltro filtro;
    const QVariant posicao = Grupo->currentData();
    if (posicao.isValid() && tabela_ && tabela_->ChaGru) {
        filtro.IndGru = posicao.toInt();
        // The group code is read from ChaGru at the same position as the combo item's data.
        filtro.CodGru = std::string((*tabela_->ChaGru)[filtro.IndGru]);
    }
    const std::string texto = TirAce(Palavras->Texto());
    // An empty keyword text leaves FilPal off, so words are not filtered at all.
    if (!texto.empty()) {
        filtro.FilPal = true;
        filtro.TextoPal = texto;
        filtro.LisPal = SepPal(true, texto);
    }
    Modelo->Filtra(filtro);
    Contagem->setText(QStringLiteral("%1 alimentos").arg(Modelo->rowCount()));
}

void TTabNutForm::MudaPorcao() {
    double g = 0;
    if (!LePorcao(DeQString(Porcao->text()), g)) {
        // A portion LePorcao rejects puts the current one back, written with a decimal comma, and
        // leaves the model unchanged.
        Porcao->setText(ParaQString(FormataGeral(Modelo->Porcao(), ',')));
        return;
    }
    Modelo->DefinePorcao(g);
}

void TTabNutForm::Escolhe(const QModelIndex& indice) {
    if (!indice.isValid() || !tabela_ || !tabela_->ChaIng) return;
    // As the list window hands a name back: the key search in ChaIng.
    int pos = 0;
    // The key is the food's name followed by "|". Find leaves the position in pos, which becomes
    // Escolhido before accept closes the dialog.
    tabela_->ChaIng->Find(std::string(CamTex(kCampoNome, Modelo->Linha(indice.row()))) + "|", pos);
    Escolhido = pos;
    accept();
}

std::vector<int> TTabNutForm::LinhasSelecionadas() const {
    std::vector<int> linhas;
    for (const QModelIndex& i : Tabela->selectionModel()->selectedRows()) linhas.push_back(i.row());
    // selectedRows follows the order of selection; sorting gives the view's top-to-bottom order.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

QString TTabNutForm::SelecaoTsv() const {
    std::vector<std::vector<std::string>> t(1);
    const int colunas = Modelo->columnCount();
    // Headings first, then only the selected rows, each cell turned from CP1252 into UTF-8.
    for (int c = 0; c < colunas; ++c) t[0].push_back(Cp1252ParaUtf8(Modelo->Cabecalho(c)));
    for (int l : LinhasSelecionadas()) {
        t.emplace_back();
        for (int c = 0; c < colunas; ++c) t.back().push_back(Cp1252ParaUtf8(Modelo->Texto(l, c)));
    }
    return QString::fromStdString(FormataTabela(t, TFormatoTabela::Tsv));
}

std::string TTabNutForm::VisaoCsv() const {
    // The first line is one cell naming the portion, the second holds the headings, then every row
    // in the view's order, not just the selected ones.
    std::vector<std::vector<std::string>> t{{ValoresPorPorcao(Modelo->Porcao())}, {}};
    const int colunas = Modelo->columnCount();
    for (int c = 0; c < colunas; ++c) t[1].push_back(Cp1252ParaUtf8(Modelo->Cabecalho(c)));
    for (int l = 0; l < Modelo->rowCount(); ++l) {
        t.emplace_back();
        for (int c = 0; c < colunas; ++c) t.back().push_back(Cp1252ParaUtf8(Modelo->Texto(l, c)));
    }
    return FormataTabela(t, TFormatoTabela::Csv);
}

void TTabNutForm::Copia() {
    // With nothing selected the clipboard is left untouched, so a heading with no rows is never
    // copied.
    if (LinhasSelecionadas().empty()) return;
    QApplication::clipboard()->setText(SelecaoTsv());
}

void TTabNutForm::Compara() {
    std::vector<std::string_view> linhas;
    for (int l : LinhasSelecionadas()) linhas.push_back(Modelo->Linha(l));
    if (linhas.empty()) {
        MensagemInfo(QStringLiteral("Escolha os alimentos a comparar."));
        return;
    }
    const auto tabela = TabelaComparacao(linhas, Modelo->Porcao(), Modelo->Nutrientes());
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("Comparacao"));
    dialogo.setWindowTitle(QStringLiteral("Comparação"));
    const std::string porcao = ValoresPorPorcao(Modelo->Porcao());
    auto* legenda = new QLabel(ParaQString(porcao), &dialogo);
    legenda->setObjectName(QStringLiteral("Porcao"));
    auto* grade =
        new QTableWidget(static_cast<int>(tabela.size()) - 1, static_cast<int>(tabela[0].size()) - 1, &dialogo);
    grade->setObjectName(QStringLiteral("Grade"));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    for (std::size_t c = 1; c < tabela[0].size(); ++c)
        grade->setHorizontalHeaderItem(static_cast<int>(c) - 1, new QTableWidgetItem(ParaJanela(tabela[0][c])));
    for (std::size_t l = 1; l < tabela.size(); ++l) {
        grade->setVerticalHeaderItem(static_cast<int>(l) - 1, new QTableWidgetItem(ParaQString(tabela[l][0])));
        for (std::size_t c = 1; c < tabela[l].size(); ++c) {
            auto* item = new QTableWidgetItem(ParaQString(tabela[l][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(static_cast<int>(l) - 1, static_cast<int>(c) - 1, item);
        }
    }
    grade->resizeColumnsToContents();
    auto* botoes = new QDialogButtonBox(&dialogo);
    auto* copia = botoes->addButton(QStringLiteral("Cop&iar"), QDialogButtonBox::ActionRole);
    copia->setObjectName(QStringLiteral("Copiar"));
    botoes->addButton(QStringLiteral("&Fecha"), QDialogButtonBox::RejectRole);
    std::vector<std::vector<std::string>> utf8{{porcao}};
    // The copied text has the portion line first, then the whole table including its corner cell,
    // converted once. The lambda holds its own copy of the text.
    utf8.insert(utf8.end(), tabela.begin(), tabela.end());
    for (auto& linha : utf8)
        for (auto& celula : linha) celula = Cp1252ParaUtf8(celula);
    const QString tsv = QString::fromStdString(FormataTabela(utf8, TFormatoTabela::Tsv));
    connect(copia, &QPushButton::clicked, &dialogo, [tsv] { QApplication::clipboard()->setText(tsv); });
    connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(legenda);
    layout->addWidget(grade);
    layout->addWidget(botoes);
    // Wide enough for every column, within the screen.
    int largura = grade->verticalHeader()->sizeHint().width() + 2 * grade->frameWidth() +
                  grade->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < grade->columnCount(); ++c) largura += grade->columnWidth(c);
    const QMargins margens = layout->contentsMargins();
    largura += margens.left() + margens.right();
    const QScreen* tela = screen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1000, 700);
    dialogo.resize(
        std::min(std::max(largura, 360), livre.width() - 16),
        std::min((fontMetrics().height() + 4) * 18 + 60 + legenda->sizeHint().height(), livre.height() - 48));
    dialogo.exec();
}

void TTabNutForm::ExportaCsv() {
    QFileDialog dialogo(this, QStringLiteral("Exporta CSV"));
    dialogo.setObjectName(QStringLiteral("DialogoCsv"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters({QStringLiteral("*.csv")});
    dialogo.setDefaultSuffix(QStringLiteral("csv"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or accepting with no file, writes nothing.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    const QString nome = dialogo.selectedFiles().first();
    // A FIFO or a device is written into, a file replaced whole.
    if (!GravaSaida(CaminhoDeQString(nome), VisaoCsv()).empty()) throw EZavo("Cannot create file " + DeQString(nome));
}

}  // namespace zavo
