/*
 * Implements the food list dialog, in which the user picks one food from the table's sorted names,
 * filtered by group and by keywords. TModeloLisFil feeds the filtered list LisFil to
 * TLisFilOrdListBox. The group submenu holds either one checkable action per group or, beyond
 * kMaximoItensMenu groups, a TListaGrupos view over TModeloGrupos embedded through a
 * QWidgetAction. Escolhe lends the table's lists and runs exec. The first activation then loads
 * the groups, builds the submenu, restores the settings and builds the list, and every later
 * filter change goes through MonLis. Enter, double click, Retorna, Escape and close all lead to
 * Sai, which runs RetSel once per opening to find the picked food, save the settings and free the
 * opening's lists.
 */
#include "VisLisIngUnit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "Fontes.h"
#include "JanelaNativa.h"
#include "Aplicacao.h"
#include "CfgUnit.h"
#include "EstDadUnit.h"
#include "Janela.h"
#include "PalChaUnit.h"
#include "Programa.h"
#include "Registro.h"
#include "Tabelas.h"
#include "Texto.h"

namespace zavo {

// Set by the first form constructed and cleared by that form's destructor; later forms leave it
// alone.
TVisLisIngForm* VisLisIngForm = nullptr;

namespace {

// With uniform item sizes the view takes every row's height from this hint.
const int kAlturaLinha = 14;

// Drops every '&', so a caption with a mnemonic marker compares equal to its plain text: "Filtra
// por &grupo" becomes "Filtra por grupo".
QString SemEComercial(QString texto) {
    return texto.remove(QLatin1Char('&'));
}

}  // namespace

// ---- TModeloLisFil ----

void TModeloLisFil::Define(const TLisLin* lista) {
    // Bracketing the pointer swap with a reset makes attached views drop their indexes and ask
    // rowCount again, so they never read a row of the old list.
    beginResetModel();
    lista_ = lista;
    endResetModel();
}

int TModeloLisFil::rowCount(const QModelIndex& pai) const {
    // A flat list: only the root has rows, and no list means zero rows.
    if (pai.isValid() || !lista_) return 0;
    return lista_->Count();
}

QVariant TModeloLisFil::data(const QModelIndex& indice, int papel) const {
    // The row is checked against the list's current count, so an index outliving a shorter list
    // yields nothing.
    if (!lista_ || !indice.isValid() || indice.row() >= lista_->Count()) return {};
    switch (papel) {
        case Qt::DisplayRole:
            // Only the name field of the row's line is converted, and only when that row is asked
            // for.
            return ParaQString(CamTex(kCampoNome, (*lista_)[indice.row()]));
        case Qt::SizeHintRole:
            // Rows as tall as the list box's line height; as wide as the view gives them.
            return QSize(1, kAlturaLinha);
        default:
            return {};
    }
}

// ---- TModeloGrupos ----

void TModeloGrupos::Define(const TLisLin* grupos, int linhas) {
    beginResetModel();
    grupos_ = grupos;
    // A null list forces zero rows whatever count is passed, and every Define clears the checked
    // row.
    linhas_ = grupos ? linhas : 0;
    marcada_ = -1;
    endResetModel();
}

void TModeloGrupos::Marca(int linha) {
    const int antes = marcada_;
    // Any row out of range, -1 included, clears the mark. Both the old and the new row are
    // signalled so the view repaints both radio marks: moving from 3 to 7 refreshes rows 3 and 7.
    marcada_ = linha >= 0 && linha < linhas_ ? linha : -1;
    for (int l : {antes, marcada_})
        if (l >= 0) emit dataChanged(index(l, 0), index(l, 0), {Qt::CheckStateRole});
}

int TModeloGrupos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhas_;
}

QVariant TModeloGrupos::data(const QModelIndex& indice, int papel) const {
    if (!grupos_ || !indice.isValid() || indice.row() >= linhas_) return {};
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // The display text and the accessible text are the same name field, converted for the
            // window.
            return ParaJanela(CamReg(*grupos_, indice.row(), kGrupoNome));
        case Qt::CheckStateRole:
            // The check state comes only from marcada_, so at most one row shows as checked.
            return indice.row() == marcada_ ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

// ---- TListaGrupos ----

namespace {

// Draws a row as the style draws a menu's radio item.
class TDelegadoItemMenu : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Builds a menu-item style option from the view's option, so the style draws the row as a
    // QMenu radio item. Exclusive gives the radio mark, the selected state gives the hover
    // highlight, and the zero icon and shortcut widths leave no empty columns.
    static QStyleOptionMenuItem Opcao(const QStyleOptionViewItem& vista, const QModelIndex& indice) {
        const QWidget* w = vista.widget;
        QStyleOptionMenuItem o;
        o.initFrom(w);
        o.rect = vista.rect;
        o.state = QStyle::State_Enabled;
        if (vista.state & QStyle::State_Selected) o.state |= QStyle::State_Selected;
        o.text = indice.data().toString();
        o.menuItemType = QStyleOptionMenuItem::Normal;
        o.checkType = QStyleOptionMenuItem::Exclusive;
        o.checked = indice.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        o.font = w->font();
        o.fontMetrics = QFontMetrics(o.font);
        o.menuRect = w->rect();
        o.maxIconWidth = 0;
        o.reservedShortcutWidth = 0;
        return o;
    }

    void paint(QPainter* pintor, const QStyleOptionViewItem& vista, const QModelIndex& indice) const override {
        const QStyleOptionMenuItem o = Opcao(vista, indice);
        vista.widget->style()->drawControl(QStyle::CE_MenuItem, &o, pintor, vista.widget);
    }

    QSize sizeHint(const QStyleOptionViewItem& vista, const QModelIndex& indice) const override {
        const QStyleOptionMenuItem o = Opcao(vista, indice);
        // The style grows the text's size (mnemonics shown) into a full menu item, margins and
        // check column included.
        return vista.widget->style()->sizeFromContents(QStyle::CT_MenuItem, &o,
                                                       o.fontMetrics.size(Qt::TextShowMnemonic, o.text), vista.widget);
    }
};

}  // namespace

TListaGrupos::TListaGrupos(QWidget* pai) : QListView(pai) {
    setObjectName(QStringLiteral("ListaGrupos"));
    setAccessibleName(QStringLiteral("Filtra por grupo"));
    // Uniform sizes also let sizeHint take every row's height from row 0.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Tracking delivers moves without a pressed button, which mouseMoveEvent needs for the hover
    // highlight.
    setMouseTracking(true);
    setItemDelegate(new TDelegadoItemMenu(this));
    // The menu's own background shows through, as behind its items.
    viewport()->setAutoFillBackground(false);
}

// The height per row comes from row 0; the width is measured once and kept in largura_ until reset
// clears it.
QSize TListaGrupos::sizeHint() const {
    const int n = model() ? model()->rowCount() : 0;
    const int altura = n > 0 ? sizeHintForRow(0) : 0;
    // The widest name: every row measured once per opening of the window.
    if (largura_ < 0) {
        // Shaping every name would cost as much as all the rest of an opening: the longest names
        // by characters are measured, and the widest of them sets the width.
        constexpr int kMedidos = 256;
        // Pairs of (character count, row).
        std::vector<std::pair<qsizetype, int>> tamanhos;
        tamanhos.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) tamanhos.emplace_back(model()->index(i, 0).data().toString().size(), i);
        const auto fim = tamanhos.begin() + std::min<std::ptrdiff_t>(kMedidos, n);
        // With greater<>, nth_element moves the min(256, n) longest names by character count in
        // front of fim. With n = 1000, 256 names are shaped instead of 1000. With n = 0, fim is
        // begin and nothing is measured.
        std::nth_element(tamanhos.begin(), fim - (fim == tamanhos.begin() ? 0 : 1), tamanhos.end(), std::greater<>());
        const QFontMetrics medida(font());
        int maior = -1;
        int texto = -1;
        // Among those, the widest in pixels wins; on equal widths the first one met is kept.
        for (auto it = tamanhos.begin(); it != fim; ++it) {
            const int w = medida.horizontalAdvance(model()->index(it->second, 0).data().toString());
            if (w > texto) {
                texto = w;
                maior = it->second;
            }
        }
        // The winner's delegate size hint, including the menu margins and check column, becomes
        // the width; with no rows it is 0.
        largura_ = maior < 0 ? 0 : sizeHintForIndex(model()->index(maior, 0)).width();
    }
    const int largura = largura_;
    // Before the widget has a screen, a 1024 x 768 area is assumed.
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Visible rows are at most two thirds of the screen height over the row height, at least 1 and
    // at most n. With 900 px and 20 px rows that is 30. max(1, altura) avoids dividing by zero
    // when there are no rows.
    const int linhasVistas = std::max(1, std::min(n, tela.height() * 2 / 3 / std::max(1, altura)));
    // The scroll bar's width is added only when some rows do not fit.
    const int barra = linhasVistas < n ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    // The width never exceeds half the screen.
    return {std::min(largura + barra, tela.width() / 2), linhasVistas * altura};
}

void TListaGrupos::reset() {
    // A model reset, which Define causes, forces the width to be measured again for the new names.
    largura_ = -1;
    QListView::reset();
}

void TListaGrupos::Escolhe(const QModelIndex& indice) {
    if (!indice.isValid()) return;
    // The menu closes first, as after a click on an item.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w)) menu->hide();
    // The handler gets the row number only after every enclosing menu has been hidden.
    if (OnEscolha) OnEscolha(indice.row());
}

void TListaGrupos::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter, Return and Space choose the current row, as in a menu.
            Escolhe(currentIndex());
            evento->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The menu's: close this submenu, move along the menu bar.
            evento->ignore();
            return;
        default:
            // Arrows, paging and typed letters move the current row as in any list view.
            QListView::keyPressEvent(evento);
    }
}

void TListaGrupos::mouseMoveEvent(QMouseEvent* evento) {
    QListView::mouseMoveEvent(evento);
    // The row under the pointer is highlighted, as a menu's item is.
    const QModelIndex indice = indexAt(evento->position().toPoint());
    // The current index is set only when it changes, so resting the pointer on a row sends no
    // repeated signals.
    if (indice.isValid() && indice != currentIndex()) setCurrentIndex(indice);
}

void TListaGrupos::mouseReleaseEvent(QMouseEvent* evento) {
    const QModelIndex indice = indexAt(evento->position().toPoint());
    // A left release on a row chooses it. Any other release, or one off the rows, goes to the list
    // view.
    if (evento->button() == Qt::LeftButton && indice.isValid()) {
        evento->accept();
        Escolhe(indice);
        return;
    }
    QListView::mouseReleaseEvent(evento);
}

// ---- TLisFilOrdListBox ----

TLisFilOrdListBox::TLisFilOrdListBox(QWidget* pai) : QListView(pai) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    // Any double-clicked index calls the handler with no row; the window reads the selection
    // itself through ItemIndex.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (OnDblClick) OnDblClick();
    });
}

int TLisFilOrdListBox::ItemIndex() const {
    if (!selectionModel()) return -1;
    const QModelIndexList linhas = selectionModel()->selectedRows();
    // With single selection the first selected row is the only one.
    return linhas.isEmpty() ? -1 : linhas.first().row();
}

void TLisFilOrdListBox::SetItemIndex(int i) {
    if (!model() || !selectionModel()) return;
    const QModelIndex indice = model()->index(i, 0);
    // An index outside the list, such as -1 or rowCount, clears both the selection and the current
    // line.
    if (!indice.isValid()) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
        return;
    }
    // ClearAndSelect makes the line both current and the only selected one.
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    scrollTo(indice, QAbstractItemView::EnsureVisible);
}

void TLisFilOrdListBox::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Enter becomes the character '\r' only when a handler is set; otherwise the list view handles
    // the key.
    if (enter && OnKeyPress) {
        OnKeyPress('\r');
        evento->accept();
        return;
    }
    QListView::keyPressEvent(evento);
}

void TLisFilOrdListBox::focusInEvent(QFocusEvent* evento) {
    // Taking the focus with no current line, the view makes the first one current: framed but
    // not selected, so Down would go to the second and Enter hand back another food.
    const bool tinhaAtual = currentIndex().isValid();
    QListView::focusInEvent(evento);
    // The current index is cleared only when there was none before and the view's own focus
    // handling left nothing selected.
    if (!tinhaAtual && selectionModel() && !selectionModel()->hasSelection()) selectionModel()->clearCurrentIndex();
}

void TLisFilOrdListBox::selectionChanged(const QItemSelection& selecionadas, const QItemSelection& desmarcadas) {
    QListView::selectionChanged(selecionadas, desmarcadas);
    // A line deselected (Ctrl with a click or Space) leaves no frame behind.
    if (selectionModel() && !selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

// ---- TVisLisIngForm ----

TVisLisIngForm::TVisLisIngForm(const std::string& pastaDados, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), pastaDados_(pastaDados) {
    // The flags passed to QDialog give a title bar but no minimise, maximise or close buttons.
    setObjectName(QStringLiteral("VisLisIngForm"));
    setFont(FonteMsSansSerif(11, true));

    MainMenu1 = new QMenuBar(this);
    PreparaBarraMenu(MainMenu1);
    // MenuGrupos finds this submenu by its caption, so the two must change together.
    Filtraporgrupodeingrediente1 = MainMenu1->addMenu(QStringLiteral("Filtra por &grupo"));
    Filtraporpalavraschave1 = MainMenu1->addAction(QStringLiteral("Filtra por &palavra"));
    Retorna1 = MainMenu1->addAction(QStringLiteral("&Retorna"));
    Filtraporgrupodeingrediente1->menuAction()->setObjectName(QStringLiteral("Filtraporgrupodeingrediente1"));
    Filtraporgrupodeingrediente1->setObjectName(QStringLiteral("Filtraporgrupodeingrediente1"));
    Filtraporpalavraschave1->setObjectName(QStringLiteral("Filtraporpalavraschave1"));
    Retorna1->setObjectName(QStringLiteral("Retorna1"));
    // Every handler runs inside Protegido, as do the list box and group list callbacks below.
    connect(Filtraporpalavraschave1, &QAction::triggered, this,
            [this] { Protegido([this] { Filtraporpalavraschave1Click(); }); });
    connect(Retorna1, &QAction::triggered, this, [this] { Protegido([this] { Retorna1Click(); }); });

    modelo_ = new TModeloLisFil(this);
    LisFilOrdListBox = new TLisFilOrdListBox(this);
    LisFilOrdListBox->setObjectName(QStringLiteral("LisFilOrdListBox"));
    LisFilOrdListBox->setModel(modelo_);
    // With the layout's SetFixedSize, the list's fixed size fixes the dialog's size.
    LisFilOrdListBox->setFixedSize(796, 500);
    QFont fonteLista(QStringLiteral("Courier New"));
    fonteLista.setPixelSize(11);
    fonteLista.setBold(true);
    fonteLista.setStyleHint(QFont::TypeWriter);
    LisFilOrdListBox->setFont(fonteLista);
    LisFilOrdListBox->OnKeyPress = [this](char Key) { Protegido([this, Key] { LisFilOrdListBoxKeyPress(Key); }); };
    LisFilOrdListBox->OnDblClick = [this] { Protegido([this] { LisFilOrdListBoxDblClick(); }); };

    modeloGrupos_ = new TModeloGrupos(this);
    // Created without a parent: setDefaultWidget hands the widget to the QWidgetAction, which owns
    // it.
    ListaGrupos = new TListaGrupos;
    ListaGrupos->setModel(modeloGrupos_);
    ListaGrupos->OnEscolha = [this](int linha) {
        // Choosing the row already checked passes false and switches the group filter off. With
        // row 4 checked, choosing 4 gives EscolheGrupo(4, false), all groups; choosing 5 gives
        // EscolheGrupo(5, true).
        Protegido([this, linha] { EscolheGrupo(linha, linha != modeloGrupos_->Marcada()); });
    };
    itemLista_ = new QWidgetAction(this);
    itemLista_->setDefaultWidget(ListaGrupos);
    // Opened, the list starts at the checked group.
    connect(Filtraporgrupodeingrediente1, &QMenu::aboutToShow, this, [this] {
        // An empty list has nothing to position. With no group checked, the list opens at its
        // first row.
        if (modeloGrupos_->rowCount() == 0) return;
        const QModelIndex i = modeloGrupos_->index(std::max(0, modeloGrupos_->Marcada()), 0);
        ListaGrupos->setCurrentIndex(i);
        ListaGrupos->scrollTo(i, QAbstractItemView::PositionAtCenter);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(LisFilOrdListBox);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the first form becomes the global one.
    if (!VisLisIngForm) VisLisIngForm = this;
    FormCreate();
}

TVisLisIngForm::~TVisLisIngForm() {
    if (VisLisIngForm == this) VisLisIngForm = nullptr;
    // The views must not look at lists that are about to go.
    LisFilOrdListBox->setModel(nullptr);
    modeloGrupos_->Define(nullptr, 0);
}

void TVisLisIngForm::FormCreate() {
    DefinePastasDoPrograma(pastaDados_);
}

int TVisLisIngForm::Escolhe(const TTabela& tabela, int posicao) {
    // PriAti arms FormActivate for the next activation. The lists are borrowed only while exec
    // runs, and exec returns after Sai calls accept.
    PriAti = true;
    LisIng = tabela.LisIng.get();
    ChaIng = tabela.ChaIng.get();
    PosIng = posicao;
    exec();
    return PosIng;
}

QMenu* TVisLisIngForm::MenuGrupos() const {
    // The comparison ignores '&' and letter case.
    for (QAction* a : MainMenu1->actions()) {
        if (SemEComercial(a->text()).compare(QStringLiteral("Filtra por grupo"), Qt::CaseInsensitive) == 0)
            return a->menu<QMenu*>();
    }
    return nullptr;
}

void TVisLisIngForm::FormActivate() {
    // Later activations, such as returning from the keyword dialog, must not reload the groups or
    // rebuild the list.
    if (!PriAti) return;
    PriAti = false;
    // Marks RetSel as pending, so that Sai runs it once for this opening.
    aberta_ = true;

    LisGru.reset();
    ChaGru.reset();
    // The previous opening's group lists are released before the group file in the data folder is
    // loaded.
    CarGru(CamArqGru(PasDad), LisGru, ChaGru);

    // The submenu must be rebuilt before LerCfg, which checks the group mark against its items.
    MontaMenuGrupos();

    LisFil = std::make_unique<TLisLin>();
    LerCfg();
    MonLis();
    // Only when FazPassagem returns false is the line at PosIng selected and scrolled to.
    if (!FazPassagem(Filtro())) LisFilOrdListBox->SetItemIndex(PosIng);
}

void TVisLisIngForm::MontaMenuGrupos() {
    QMenu* menu = MenuGrupos();
    if (!menu) return;
    menu->clear();   // the list's item stays the window's
    delete grupos_;  // deletes the old items, which leaves the submenu empty
    grupos_ = nullptr;
    // The group list's model is emptied before either form of the submenu is chosen.
    modeloGrupos_->Define(nullptr, 0);
    const int n = ChaGru->Count();
    // The count is ChaGru's: with 1000 groups the submenu gets action items, with 1001 the list.
    if (n > kMaximoItensMenu) {
        modeloGrupos_->Define(LisGru.get(), n);
        menu->addAction(itemLista_);
        return;
    }
    grupos_ = new QActionGroup(this);
    // ExclusiveOptional keeps at most one item checked and lets a click uncheck the checked one,
    // which leaves no group chosen.
    grupos_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i = 0; i < n; ++i) {
        auto* item = new QAction(ParaJanela(CamReg(*LisGru, i, kGrupoNome)), grupos_);
        item->setCheckable(true);
        // The item is captured so AltGru can find its position in the menu.
        connect(item, &QAction::triggered, this, [this, item] { Protegido([this, item] { AltGru(item); }); });
        menu->addAction(item);
    }
}

void TVisLisIngForm::LimpaGrupo() {
    IndGru = -1;
    NomGru.clear();
    CodGru.clear();
}

void TVisLisIngForm::AltGru(QAction* item) {
    // The click has toggled the item's check mark already; the action group unchecks the
    // other items when this one becomes checked.
    QMenu* menu = MenuGrupos();
    // The submenu holds only the group items, in group order, so the item's position is the group
    // index; with no submenu it is -1.
    const int posicao = menu ? static_cast<int>(menu->actions().indexOf(item)) : -1;
    EscolheGrupo(posicao, item->isChecked());
}

void TVisLisIngForm::EscolheGrupo(int posicao, bool marcado) {
    if (marcado && posicao >= 0) {
        IndGru = posicao;
        NomGru = CamReg(*LisGru, IndGru, kGrupoNome);
        // The group's code is read from ChaGru at the same index as its name in LisGru.
        CodGru = std::string((*ChaGru)[IndGru]);
    } else {
        IndGru = -1;
        NomGru = "TODOS";
        CodGru.clear();
    }
    // Action items keep their own check marks; only the list form needs its mark set here.
    if (!grupos_) modeloGrupos_->Marca(IndGru);
    MonLis();
}

std::string TVisLisIngForm::TextoPalavras() {
    // The keyword text lives only in the dialog's field; both Filtro and the settings read it from
    // there.
    return DialogoPalavras()->PalChaMaskEdit->Texto();
}

TFiltro TVisLisIngForm::Filtro() {
    TFiltro f;
    f.IndGru = IndGru;
    f.NomGru = NomGru;
    f.CodGru = CodGru;
    f.FilPal = FilPal;
    f.TextoPal = TextoPalavras();
    // LisPal is null until SepPal first runs; then the split words are copied.
    if (LisPal) f.LisPal = *LisPal;
    return f;
}

void TVisLisIngForm::MonLis() {
    const TFiltro filtro = Filtro();
    setWindowTitle(ParaJanela(TituloLista(filtro)));
    // RetSel frees LisFil, so a later rebuild may find it gone.
    if (!LisFil) LisFil = std::make_unique<TLisLin>();
    // The view lets go of the list while it is rebuilt; the rebuild leaves nothing selected.
    modelo_->Define(nullptr);
    // ConForm may be null.
    MontaLisFil(*LisIng, filtro, *LisFil, ConForm);
    modelo_->Define(LisFil.get());
}

void TVisLisIngForm::SepPal() {
    LisPal = std::make_unique<std::vector<std::string>>(zavo::SepPal(FilPal, TextoPalavras()));
}

void TVisLisIngForm::LerCfg() {
    const TCfgLista cfg = LeCfgLista(CamArqCfg(), SecaoCfg());
    TFiltro grupo;
    // ResolveGrupo turns the saved index and name into the group fields of a filter.
    ResolveGrupo(*LisGru, cfg.AtiFil, cfg.GruFil, grupo);
    IndGru = grupo.IndGru;
    NomGru = grupo.NomGru;
    CodGru = grupo.CodGru;
    if (IndGru >= 0) {
        QMenu* menu = MenuGrupos();
        // Only action-item menus give items here; the list form falls through to the group model's
        // rows.
        const QList<QAction*> itens = menu && grupos_ ? menu->actions() : QList<QAction*>();
        // No item at that position (no menu, or group lines sharing a code): no group filter.
        if (IndGru < itens.size())
            itens[IndGru]->setChecked(true);
        else if (!grupos_ && IndGru < modeloGrupos_->rowCount())
            modeloGrupos_->Marca(IndGru);
        else
            LimpaGrupo();
    }
    // The keyword text must be in the field before SepPal, which reads it from there.
    FilPal = cfg.AtiFilPalCha;
    DialogoPalavras()->PalChaMaskEdit->setText(ParaQString(cfg.PalCha));
    SepPal();
}

void TVisLisIngForm::GraCfg() {
    TCfgLista cfg;
    // The group index and group name are saved together.
    cfg.AtiFil = IndGru;
    cfg.GruFil = NomGru;
    cfg.AtiFilPalCha = FilPal;
    cfg.PalCha = TextoPalavras();
    // The selected line of the filtered list, or -1 when none is selected.
    cfg.PosFilOrd = LisFilOrdListBox->ItemIndex();
    GravaCfgLista(CamArqCfg(), cfg, SecaoCfg());
}

std::string TVisLisIngForm::SecaoCfg() const {
    // The section depends on the data folder and on the program's own Dados folder.
    return SecaoCfgLista(PasDad, PasPro + "Dados/");
}

void TVisLisIngForm::RetSel() {
    const int linha = LisFilOrdListBox->ItemIndex();
    if (linha < 0 || !LisFil || !ChaIng) {
        // With no line selected, the food at position 0 is handed back.
        PosIng = 0;
    } else {
        // The key is the name followed by '|': "ARROZ" is looked up as "ARROZ|". PosIng takes
        // whatever position Find leaves in indice, which starts at 0.
        std::string chave(CamTex(kCampoNome, (*LisFil)[linha]));
        chave += '|';
        int indice = 0;
        ChaIng->Find(chave, indice);
        PosIng = indice;
    }
    // A settings file that cannot be written is reported; the chosen food is handed back and
    // the window's lists are freed all the same.
    try {
        GraCfg();
    } catch (const std::exception& e) {
        RelataErro(e);
    }
    // The views are detached before the lists go, so neither reads a freed list.
    modelo_->Define(nullptr);
    modeloGrupos_->Define(nullptr, 0);
    LisFil.reset();
    LisPal.reset();
    LisGru.reset();
    ChaGru.reset();
}

void TVisLisIngForm::Sai() {
    // Several close paths can fire in one opening, such as accept followed by a close event;
    // aberta_ lets RetSel run only once.
    if (aberta_) {
        aberta_ = false;
        RetSel();
    }
    // accept ends the exec started in Escolhe.
    accept();
}

void TVisLisIngForm::LisFilOrdListBoxKeyPress(char Key) {
    // Only '\r' closes the window; other characters are ignored.
    if (Key == '\r') Sai();
}

void TVisLisIngForm::LisFilOrdListBoxDblClick() {
    Sai();
}

void TVisLisIngForm::Retorna1Click() {
    Sai();
}

// Escape also hands back the selected food and saves the settings, rather than cancelling.
void TVisLisIngForm::reject() {
    Sai();
}

void TVisLisIngForm::closeEvent(QCloseEvent* evento) {
    // After accept the window is hidden, so a close then does not call Sai again.
    if (isVisible()) Sai();
    evento->accept();
}

TPalChaForm* TVisLisIngForm::DialogoPalavras() {
    // The program's dialog is preferred; this form's own one is created only on first need and
    // parented to this form.
    if (PalChaForm) return PalChaForm;
    if (!palChaPropria_) palChaPropria_ = new TPalChaForm(this);
    return palChaPropria_;
}

void TVisLisIngForm::Filtraporpalavraschave1Click() {
    TPalChaForm* dialogo = DialogoPalavras();
    const int resultado = dialogo->exec();
    TPalChaMaskEdit* campo = dialogo->PalChaMaskEdit;
    // Any other result, such as a cancel, leaves the filter and the list as they were.
    if (resultado == TPalChaForm::LigaFiltro) {
        FilPal = true;
        // The field's text is replaced by TirAce's result before SepPal splits it, so the words
        // used and later saved are that form.
        campo->setText(ParaQString(TirAce(campo->Texto())));
        SepPal();
        MonLis();
    } else if (resultado == TPalChaForm::DesligaFiltro) {
        FilPal = false;
        // The field is cleared, so settings saved afterwards hold no keywords.
        campo->clear();
        MonLis();
    }
}

bool TVisLisIngForm::event(QEvent* evento) {
    // The base class handles the event first. An activation then calls FormActivate, which acts
    // only on the first activation of each opening.
    const bool r = QDialog::event(evento);
    if (evento->type() == QEvent::WindowActivate) Protegido([this] { FormActivate(); });
    return r;
}

void TVisLisIngForm::showEvent(QShowEvent* evento) {
    // BordaFixa is applied before the window is shown, and centring waits until the base class has
    // shown it.
    BordaFixa(*this, false);
    QDialog::showEvent(evento);
    CentraNaTela(this);
}

}  // namespace zavo
