#pragma once
// The food list window: the sorted names of the food table, narrowed by group and keywords,
// from which the user picks the food that the main window shows next.
#include <QAbstractListModel>
#include <QDialog>
#include <QListView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DBUnit.h"
#include "FilUnit.h"
#include "LisLin.h"
#include "Tabela.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QShowEvent;
class QWidgetAction;

namespace zavo {

class TPalChaForm;
class TPalChaMaskEdit;

// The names of the lines of a list, one a row, converted only when a row is shown.
class TModeloLisFil : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows the lines of this list (nullptr: no rows). The list must outlive its use here.
    void Define(const TLisLin* lista);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    const TLisLin* lista_ = nullptr;
};

// The list box: one name a line, single selection; hands typed characters and double clicks to
// the window's handlers.
class TLisFilOrdListBox : public QListView {
    Q_OBJECT
public:
    explicit TLisFilOrdListBox(QWidget* pai = nullptr);

    // The selected line, from 0, or -1.
    int ItemIndex() const;
    // Selects line i and scrolls it into view; outside the list, nothing is selected.
    void SetItemIndex(int i);

    std::function<void(char)> OnKeyPress;
    std::function<void()> OnDblClick;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // The line with the focus frame (the current one) is the selected line; with none selected,
    // none is current, so that nothing looks chosen and Down selects the first line.
    void focusInEvent(QFocusEvent* evento) override;
    void selectionChanged(const QItemSelection& selecionadas, const QItemSelection& desmarcadas) override;
};

// The group submenu of a table with more groups than a menu takes (kMaximoItensMenu): the group
// names as a list inside the submenu, drawn as the menu's radio items, the checked one marked.
// Rows are made only when shown, so a table of any number of groups opens at once.
class TModeloGrupos : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows field 2 of the first `linhas` lines of the group list (nullptr: no rows); the list
    // must outlive its use here.
    void Define(const TLisLin* grupos, int linhas);
    // The checked row, or -1.
    void Marca(int linha);
    int Marcada() const { return marcada_; }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    const TLisLin* grupos_ = nullptr;
    int linhas_ = 0;
    int marcada_ = -1;
};

class TListaGrupos : public QListView {
    Q_OBJECT
public:
    explicit TListaGrupos(QWidget* pai = nullptr);

    // A row clicked, or Enter or Space on the current one; the menu then closes.
    std::function<void(int linha)> OnEscolha;

    // As wide as the longest name and as tall as the rows, within a part of the screen.
    QSize sizeHint() const override;
    void reset() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void Escolhe(const QModelIndex& indice);

    mutable int largura_ = -1;  // the widest row, once measured
};

class TVisLisIngForm : public QDialog {
    Q_OBJECT
public:
    // The first one created becomes VisLisIngForm. The data folder is the open table's (empty:
    // the one beside the program).
    explicit TVisLisIngForm(const std::string& pastaDados = {}, QWidget* pai = nullptr);
    ~TVisLisIngForm() override;

    // Controls.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Filtraporgrupodeingrediente1 = nullptr;  // "Filtra por &grupo"
    QAction* Filtraporpalavraschave1 = nullptr;     // "Filtra por &palavra"
    QAction* Retorna1 = nullptr;                    // "&Retorna"
    TLisFilOrdListBox* LisFilOrdListBox = nullptr;
    // The group submenu's list, for tables of more than kMaximoItensMenu groups (else hidden).
    TListaGrupos* ListaGrupos = nullptr;

    // Up to this many groups the submenu holds one menu item each; beyond, a list (a menu adds
    // its items in quadratic time: 100,000 groups took half a minute).
    static constexpr int kMaximoItensMenu = 1000;

    // State of an opening.
    std::unique_ptr<TLisLin> LisFil;
    std::unique_ptr<TLisLin> LisGru;
    std::unique_ptr<TLisLin> ChaGru;
    int IndGru = -1;
    std::string NomGru;
    std::string CodGru;
    std::unique_ptr<std::vector<std::string>> LisPal;
    bool PriAti = false;
    const TLisLin* LisIng = nullptr;  // borrowed from the main window
    const TLisLin* ChaIng = nullptr;  // borrowed from the main window
    int PosIng = 0;
    bool FilPal = false;

    // The progress window for filter passes (set by the program entry; may be null).
    Progresso* ConForm = nullptr;

    // One opening, modal: the table's LisIng and ChaIng lent (read, never freed) with a copy of
    // PosIng; gives back the index that RetSel found.
    int Escolhe(const TTabela& tabela, int PosIng);

    void FormCreate();
    void FormActivate();
    void AltGru(QAction* item);
    void MonLis();
    void RetSel();
    void LerCfg();
    void GraCfg();
    // The settings' section of the open table (PasDad): "Lista Ingredientes" for the shipped one.
    std::string SecaoCfg() const;
    void SepPal();

    void LisFilOrdListBoxKeyPress(char Key);
    void LisFilOrdListBoxDblClick();
    void Retorna1Click();
    void Filtraporpalavraschave1Click();

    // The keyword dialog whose field holds the keyword text: the program's PalChaForm, or one
    // of this window's own when there is none.
    TPalChaForm* DialogoPalavras();
    // The filters in force, as the filter routines take them.
    TFiltro Filtro();
    // The group submenu, found by its caption ("Filtra por grupo"); nullptr when missing.
    QMenu* MenuGrupos() const;

    // Escape: handed back like "&Retorna".
    void reject() override;

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    TModeloLisFil* modelo_ = nullptr;
    QActionGroup* grupos_ = nullptr;
    TModeloGrupos* modeloGrupos_ = nullptr;
    QWidgetAction* itemLista_ = nullptr;  // the submenu's one item when it shows the list
    TPalChaForm* palChaPropria_ = nullptr;
    std::string pastaDados_;
    bool aberta_ = false;  // an opening's set-up started and RetSel has not run yet

    // RetSel (once per opening), then the window closes.
    void Sai();
    // The group item at that position toggled: the filter set to it or switched off, and rebuilt.
    void EscolheGrupo(int posicao, bool marcado);
    // Rebuilds the group submenu for this opening's group table.
    void MontaMenuGrupos();
    void LimpaGrupo();
    std::string TextoPalavras();
};

extern TVisLisIngForm* VisLisIngForm;

}  // namespace zavo
