#include "VisLisIngUnit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "Fontes.h"
#include "JanelaX11.h"
#include "Aplicacao.h"
#include "CfgUnit.h"
#include "EstDadUnit.h"
#include "Janela.h"
#include "PalChaUnit.h"
#include "Programa.h"
#include "Texto.h"

namespace zavo {

TVisLisIngForm* VisLisIngForm = nullptr;

namespace {

const int kAlturaLinha = 14;

QString SemEComercial(QString texto) {
    return texto.remove(QLatin1Char('&'));
}

}  // namespace

// ---- TModeloLisFil ----

void TModeloLisFil::Define(const TLisLin* lista) {
    beginResetModel();
    lista_ = lista;
    endResetModel();
}

int TModeloLisFil::rowCount(const QModelIndex& pai) const {
    if (pai.isValid() || !lista_) return 0;
    return lista_->Count();
}

QVariant TModeloLisFil::data(const QModelIndex& indice, int papel) const {
    if (!lista_ || !indice.isValid() || indice.row() >= lista_->Count()) return {};
    switch (papel) {
        case Qt::DisplayRole:
            return ParaQString(CamTex(1, (*lista_)[indice.row()]));
        case Qt::SizeHintRole:
            // Rows as tall as the list box's line height; as wide as the view gives them.
            return QSize(1, kAlturaLinha);
        default:
            return {};
    }
}

// ---- TLisFilOrdListBox ----

TLisFilOrdListBox::TLisFilOrdListBox(QWidget* pai) : QListView(pai) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (OnDblClick) OnDblClick();
    });
}

int TLisFilOrdListBox::ItemIndex() const {
    if (!selectionModel()) return -1;
    const QModelIndexList linhas = selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.first().row();
}

void TLisFilOrdListBox::SetItemIndex(int i) {
    if (!model() || !selectionModel()) return;
    const QModelIndex indice = model()->index(i, 0);
    if (!indice.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    scrollTo(indice, QAbstractItemView::EnsureVisible);
}

void TLisFilOrdListBox::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && OnKeyPress) {
        OnKeyPress('\r');
        evento->accept();
        return;
    }
    QListView::keyPressEvent(evento);
}

// ---- TVisLisIngForm ----

TVisLisIngForm::TVisLisIngForm(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("VisLisIngForm"));
    setFont(FonteMsSansSerif(11, true));

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    // The menu bar keeps the system's menu font, not the form's.
    MainMenu1->setFont(QApplication::font(MainMenu1));
    Filtraporgrupodeingrediente1 = MainMenu1->addMenu(QStringLiteral("Filtra por &grupo"));
    Filtraporpalavraschave1 = MainMenu1->addAction(QStringLiteral("Filtra por &palavra"));
    Retorna1 = MainMenu1->addAction(QStringLiteral("&Retorna"));
    Filtraporgrupodeingrediente1->menuAction()->setObjectName(QStringLiteral("Filtraporgrupodeingrediente1"));
    Filtraporgrupodeingrediente1->setObjectName(QStringLiteral("Filtraporgrupodeingrediente1"));
    Filtraporpalavraschave1->setObjectName(QStringLiteral("Filtraporpalavraschave1"));
    Retorna1->setObjectName(QStringLiteral("Retorna1"));
    connect(Filtraporpalavraschave1, &QAction::triggered, this,
            [this] { Protegido([this] { Filtraporpalavraschave1Click(); }); });
    connect(Retorna1, &QAction::triggered, this, [this] { Protegido([this] { Retorna1Click(); }); });

    modelo_ = new TModeloLisFil(this);
    LisFilOrdListBox = new TLisFilOrdListBox(this);
    LisFilOrdListBox->setObjectName(QStringLiteral("LisFilOrdListBox"));
    LisFilOrdListBox->setModel(modelo_);
    LisFilOrdListBox->setFixedSize(796, 500);
    QFont fonteLista(QStringLiteral("Courier New"));
    fonteLista.setPixelSize(11);
    fonteLista.setBold(true);
    fonteLista.setStyleHint(QFont::TypeWriter);
    LisFilOrdListBox->setFont(fonteLista);
    LisFilOrdListBox->OnKeyPress = [this](char Key) { Protegido([this, Key] { LisFilOrdListBoxKeyPress(Key); }); };
    LisFilOrdListBox->OnDblClick = [this] { Protegido([this] { LisFilOrdListBoxDblClick(); }); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(LisFilOrdListBox);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (!VisLisIngForm) VisLisIngForm = this;
    FormCreate();
}

TVisLisIngForm::~TVisLisIngForm() {
    if (VisLisIngForm == this) VisLisIngForm = nullptr;
    // The view must not look at lists that are about to go.
    LisFilOrdListBox->setModel(nullptr);
}

void TVisLisIngForm::FormCreate() {
    DefinePastasDoPrograma();
}

QMenu* TVisLisIngForm::MenuGrupos() const {
    for (QAction* a : MainMenu1->actions()) {
        if (SemEComercial(a->text()).compare(QStringLiteral("Filtra por grupo"), Qt::CaseInsensitive) == 0)
            return a->menu<QMenu*>();
    }
    return nullptr;
}

void TVisLisIngForm::FormActivate() {
    if (!PriAti) return;
    PriAti = false;
    aberta_ = true;

    LisGru.reset();
    ChaGru.reset();
    CarGru(CamArqGru(PasDad), LisGru, ChaGru);

    if (QMenu* menu = MenuGrupos()) {
        menu->clear();
        delete grupos_;  // deletes the old items, which leaves the submenu empty
        grupos_ = new QActionGroup(this);
        grupos_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int i = 0; i < ChaGru->Count(); ++i) {
            auto* item = new QAction(ParaJanela(CamReg(*LisGru, i, 2)), grupos_);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, item] { Protegido([this, item] { AltGru(item); }); });
            menu->addAction(item);
        }
    }

    LisFil = std::make_unique<TLisLin>();
    LerCfg();
    MonLis();
    if (!FazPassagem(Filtro())) LisFilOrdListBox->SetItemIndex(PosIng);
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
    const int posicao = menu ? static_cast<int>(menu->actions().indexOf(item)) : -1;
    if (item->isChecked() && posicao >= 0) {
        IndGru = posicao;
        NomGru = CamReg(*LisGru, IndGru, 2);
        CodGru = std::string((*ChaGru)[IndGru]);
    } else {
        IndGru = -1;
        NomGru = "TODOS";
        CodGru.clear();
    }
    MonLis();
}

std::string TVisLisIngForm::TextoPalavras() {
    return DialogoPalavras()->PalChaMaskEdit->Texto();
}

TFiltro TVisLisIngForm::Filtro() {
    TFiltro f;
    f.IndGru = IndGru;
    f.NomGru = NomGru;
    f.CodGru = CodGru;
    f.FilPal = FilPal;
    f.TextoPal = TextoPalavras();
    if (LisPal) f.LisPal = *LisPal;
    return f;
}

void TVisLisIngForm::MonLis() {
    const TFiltro filtro = Filtro();
    setWindowTitle(ParaJanela(TituloLista(filtro)));
    if (!LisFil) LisFil = std::make_unique<TLisLin>();
    // The view lets go of the list while it is rebuilt; the rebuild leaves nothing selected.
    modelo_->Define(nullptr);
    MontaLisFil(*LisIng, filtro, *LisFil, ConForm);
    modelo_->Define(LisFil.get());
}

void TVisLisIngForm::SepPal() {
    LisPal = std::make_unique<std::vector<std::string>>(zavo::SepPal(FilPal, TextoPalavras()));
}

void TVisLisIngForm::LerCfg() {
    const TCfgLista cfg = LeCfgLista(CamArqCfg(PasPro));
    TFiltro grupo;
    ResolveGrupo(*LisGru, cfg.AtiFil, cfg.GruFil, grupo);
    IndGru = grupo.IndGru;
    NomGru = grupo.NomGru;
    CodGru = grupo.CodGru;
    if (IndGru >= 0) {
        QMenu* menu = MenuGrupos();
        const QList<QAction*> itens = menu ? menu->actions() : QList<QAction*>();
        // No item at that position (no menu, or group lines sharing a code): no group filter.
        if (IndGru < itens.size())
            itens[IndGru]->setChecked(true);
        else
            LimpaGrupo();
    }
    FilPal = cfg.AtiFilPalCha;
    DialogoPalavras()->PalChaMaskEdit->setText(ParaQString(cfg.PalCha));
    SepPal();
}

void TVisLisIngForm::GraCfg() {
    TCfgLista cfg;
    cfg.AtiFil = IndGru;
    cfg.GruFil = NomGru;
    cfg.AtiFilPalCha = FilPal;
    cfg.PalCha = TextoPalavras();
    cfg.PosFilOrd = LisFilOrdListBox->ItemIndex();
    GravaCfgLista(CamArqCfg(PasPro), cfg);
}

void TVisLisIngForm::RetSel() {
    const int linha = LisFilOrdListBox->ItemIndex();
    if (linha < 0 || !LisFil || !ChaIng) {
        PosIng = 0;
    } else {
        std::string chave(CamTex(1, (*LisFil)[linha]));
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
    modelo_->Define(nullptr);
    LisFil.reset();
    LisPal.reset();
    LisGru.reset();
    ChaGru.reset();
}

void TVisLisIngForm::Sai() {
    if (aberta_) {
        aberta_ = false;
        RetSel();
    }
    accept();
}

void TVisLisIngForm::LisFilOrdListBoxKeyPress(char Key) {
    if (Key == '\r') Sai();
}

void TVisLisIngForm::LisFilOrdListBoxDblClick() {
    Sai();
}

void TVisLisIngForm::Retorna1Click() {
    Sai();
}

void TVisLisIngForm::reject() {
    Sai();
}

void TVisLisIngForm::closeEvent(QCloseEvent* evento) {
    if (isVisible()) Sai();
    evento->accept();
}

TPalChaForm* TVisLisIngForm::DialogoPalavras() {
    if (PalChaForm) return PalChaForm;
    if (!palChaPropria_) palChaPropria_ = new TPalChaForm(this);
    return palChaPropria_;
}

void TVisLisIngForm::Filtraporpalavraschave1Click() {
    TPalChaForm* dialogo = DialogoPalavras();
    const int resultado = dialogo->exec();
    TPalChaMaskEdit* campo = dialogo->PalChaMaskEdit;
    if (resultado == TPalChaForm::LigaFiltro) {
        FilPal = true;
        campo->setText(ParaQString(TirAce(campo->Texto())));
        SepPal();
        MonLis();
    } else if (resultado == TPalChaForm::DesligaFiltro) {
        FilPal = false;
        campo->clear();
        MonLis();
    }
}

bool TVisLisIngForm::event(QEvent* evento) {
    const bool r = QDialog::event(evento);
    if (evento->type() == QEvent::WindowActivate) Protegido([this] { FormActivate(); });
    return r;
}

void TVisLisIngForm::showEvent(QShowEvent* evento) {
    BordaFixaX11(*this, false);
    QDialog::showEvent(evento);
    CentraNaTela(this);
}

}  // namespace zavo
