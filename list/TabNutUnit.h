#pragma once
// The nutrient table: one row per food, the sheet's values in columns at a chosen portion,
// sortable by any column, with the list's group and keyword filters (its own choices, never
// written to the settings file), side-by-side comparison, copy and CSV export.
#include <QAbstractTableModel>
#include <QDialog>
#include <QTableView>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FilUnit.h"
#include "LisLin.h"
#include "Nutrientes.h"
#include "Tabela.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QTimer;

namespace zavo {

class TPalChaMaskEdit;

// The rows: the foods that pass the filters, in the order of the column sorted by.
class TModeloNutrientes : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColunaNome = 0, ColunaGrupo = 1, PrimeiraColunaValor = 2;

    // The table (read while shown, never kept beyond); no rows until Filtra.
    void Define(const TTabela* tabela);
    // Runs the list's filter pass again; the sort in force stays.
    void Filtra(const TFiltro& filtro);
    void DefinePorcao(double porcao);
    double Porcao() const { return porcao_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    void sort(int coluna, Qt::SortOrder ordem) override;

    // The food line shown in that row.
    std::string_view Linha(int linha) const;
    // The text of a cell as shown (CP1252).
    std::string Texto(int linha, int coluna) const;
    // The heading of a column (CP1252), on one line: "Ferro (mg)".
    std::string Cabecalho(int coluna) const;
    // The value columns: the sheet's, then the table's extra nutrients.
    const std::vector<TNutriente>& Nutrientes() const { return nutrientes_; }

private:
    const TColuna& Coluna(int coluna) const;
    void Ordena();

    const TTabela* tabela_ = nullptr;
    std::vector<TNutriente> nutrientes_ = NutrientesDe(nullptr);
    TLisLin LisFil_;
    std::vector<int> ordem_;
    mutable std::vector<std::optional<TColuna>> colunas_;  // read once per filter pass
    int colunaOrdem_ = ColunaNome;
    bool crescente_ = true;
    double porcao_ = 100;
};

// The table with its first column, the food's name, kept in view when the others scroll right:
// a second view over the same model and selection shows that column alone, laid over the first.
// Both keep uniform rows, so a million foods cost nothing per row.
class TTabelaNutrientes : public QTableView {
    Q_OBJECT
public:
    explicit TTabelaNutrientes(QWidget* pai = nullptr);
    void setModel(QAbstractItemModel* modelo) override;
    void scrollTo(const QModelIndex& indice, ScrollHint dica = EnsureVisible) override;

    QTableView* Nomes;  // the frozen first column

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;

private:
    void PosicionaNomes();
};

class TTabNutForm : public QDialog {
    Q_OBJECT
public:
    explicit TTabNutForm(QWidget* pai = nullptr);

    // The table to show (it must outlive the window's use of it); call before exec().
    void Define(const TTabela& tabela);
    // The food chosen with a double click or Enter (its index in LisIng), or -1.
    int Escolhido = -1;

    QComboBox* Grupo;
    TPalChaMaskEdit* Palavras;
    QLineEdit* Porcao;
    TTabelaNutrientes* Tabela;
    QLabel* Contagem;
    TModeloNutrientes* Modelo;

    // The selected rows as tab-separated text with a heading, as spreadsheets paste it.
    QString SelecaoTsv() const;
    // The rows on show, every column, as CSV, after a line naming the portion.
    std::string VisaoCsv() const;
    // Typing waits for a pause before the table is filtered again (a million foods take a
    // second); this filters at once if a change waits.
    void AplicaPalavras();
    // The chosen foods side by side; the dialog's table as tab-separated text.
    void Compara();
    void Copia();
    void ExportaCsv();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void setVisible(bool visivel) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Refiltra();
    void MudaPorcao();
    void Escolhe(const QModelIndex& indice);
    // Value columns from `primeira` on, each as wide as its heading and a value, out of the names' view.
    void AjustaColunas(int primeira);
    std::vector<int> LinhasSelecionadas() const;

    const TTabela* tabela_ = nullptr;
    QTimer* esperaPalavras_;
};

}  // namespace zavo
