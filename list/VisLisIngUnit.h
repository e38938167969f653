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

class QAction;
class QActionGroup;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QShowEvent;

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
};

class TVisLisIngForm : public QDialog {
    Q_OBJECT
public:
    // The first one created becomes VisLisIngForm.
    explicit TVisLisIngForm(QWidget* pai = nullptr);
    ~TVisLisIngForm() override;

    // Controls.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Filtraporgrupodeingrediente1 = nullptr;  // "Filtra por &grupo"
    QAction* Filtraporpalavraschave1 = nullptr;     // "Filtra por &palavra"
    QAction* Retorna1 = nullptr;                    // "&Retorna"
    TLisFilOrdListBox* LisFilOrdListBox = nullptr;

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

    void FormCreate();
    void FormActivate();
    void AltGru(QAction* item);
    void MonLis();
    void RetSel();
    void LerCfg();
    void GraCfg();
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
    TPalChaForm* palChaPropria_ = nullptr;
    bool aberta_ = false;  // an opening's set-up started and RetSel has not run yet

    // RetSel (once per opening), then the window closes.
    void Sai();
    void LimpaGrupo();
    std::string TextoPalavras();
};

extern TVisLisIngForm* VisLisIngForm;

}  // namespace zavo
