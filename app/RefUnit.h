#pragma once
// The meal window: the meals of a day, each a list of foods with grams, every nutrient of the
// table at those amounts and the totals of the meal and of the day; meal files opened and saved
// (the format of `zavo-dados refeicao`), copied, exported, printed.
#include <QAbstractTableModel>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Nutrientes.h"
#include "Refeicao.h"
#include "Tabela.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPaintDevice;
class QPainter;
class QUndoStack;

namespace zavo {

class TPalChaMaskEdit;
class TTabelaNutrientes;
class TBuscaEmFundo;

// The rows of the meal on show: the food, its grams and each column of the table at them.
class TModeloRefeicao : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColunaNome = 0, ColunaGramas = 1, PrimeiraColunaValor = 2;

    // What it shows; all of it outlives the model's use. Null meal: no rows.
    void Define(const TTabela* tabela, const TRefeicao* refeicao, const std::vector<TNutriente>* colunas);
    // Every cell again (the same rows, other values).
    void Atualiza();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    // A cell as shown, UTF-8: the food's name (a food the table lacks: its name and why), its
    // grams, its values as the sheet writes them (none for a missing food).
    std::string Texto(int linha, int coluna) const;
    // A column's heading, UTF-8, on one line: "Ferro (mg)".
    std::string Cabecalho(int coluna) const;
    // A grams cell typed in: the form reads it (LePorcao) and records the change, or refuses it.
    std::function<bool(int linha, const QString& texto)> MudaGramas;

private:
    const TTabela* tabela_ = nullptr;
    const TRefeicao* refeicao_ = nullptr;
    const std::vector<TNutriente>* colunas_ = nullptr;
};

// The totals under the rows: the meal's, then the day's.
class TModeloTotais : public QAbstractTableModel {
    Q_OBJECT
public:
    void Define(const std::vector<TNutriente>* colunas);
    // The totals as TotaisRefeicao and TotaisDia give them, and the meal's name for its row.
    void Poe(const std::string& nomeRefeicao, std::vector<TSoma> refeicao, std::vector<TSoma> dia);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    // A cell as shown, UTF-8 (row 0 the meal, row 1 the day).
    std::string Texto(int linha, int coluna) const;

private:
    const std::vector<TNutriente>* colunas_ = nullptr;
    std::string nome_;
    std::vector<TSoma> refeicao_, dia_;
};

class TRefeicaoForm : public QMainWindow {
    Q_OBJECT
public:
    // The open table, shared with the main window (which tells of a new one: TabelaTrocada).
    explicit TRefeicaoForm(std::shared_ptr<TTabela> tabela, QWidget* pai = nullptr);
    ~TRefeicaoForm() override;

    // The day as it stands and the meal on show.
    const TDia& Dia() const { return dia_; }
    int RefeicaoAtual() const { return atual_; }
    // The file it was opened from or saved to last ("" for a new day).
    const std::string& Arquivo() const { return arquivo_; }
    // Changes not saved.
    bool Modificado() const;

    // A food of the table (its line in LisIng) added to the meal on show, as the last row.
    void Acrescenta(int linha, double gramas);
    // The first of the matches on show (or the one chosen in the list) added at 100 g.
    void AcrescentaEscolhido();
    // Removes the selected rows (or the current one).
    void Remove();
    // The grams of a row, from what the user typed (LePorcao); a text that is no portion is refused
    // with a message and nothing changes. False then.
    bool MudaGramas(int linha, const QString& texto);
    // A meal with that name (UTF-8) after the last one, then on show.
    void NovaRefeicao(const std::string& nome);
    void RenomeiaRefeicao(const std::string& nome);
    void ExcluiRefeicao();
    void MostraRefeicao(int indice);

    // Meal files: the day replaced by the file's (after asking about unsaved changes), written
    // whole (SubArq). A file that cannot be read or written is reported; nothing changes then.
    void Abre(const std::string& caminho);
    void Salva(const std::string& caminho);
    // With a file dialog.
    void AbreClick();
    bool SalvaClick();
    bool SalvaComoClick();
    void NovoClick();
    // The recent files (its own file under the settings folder), newest first.
    std::vector<std::string> Recentes() const;

    // The meal on show as tab-separated text: the heading, its rows, its total and the day's.
    QString TextoCopia() const;
    void Copia();
    // Every meal's rows and totals and the day's, in the one CSV dialect.
    std::string TextoCsv() const;
    void ExportaCsvClick();
    void ExportaCsv(const std::string& caminho);
    // The one-page report on the printer (failures as the sheet's printing reports them) or a PDF.
    void ImprimeClick();
    void SalvaPdfClick();
    void SalvaPdf(const std::string& caminho);
    // The report drawn on a page of that device.
    void DesenhaRelatorio(QPainter& pintor, const QPaintDevice& pagina) const;

    // Before the main window replaces the open table and after: the searches wait, then the
    // foods are found again in the new one.
    void TabelaVaiTrocar();
    void TabelaTrocada();

    // What the window says of the day (foods the table lacks), for tests and screen readers.
    QString Aviso() const;

    TPalChaMaskEdit* Busca;
    QListWidget* Achados;
    QLabel* ContagemAchados;
    QComboBox* Refeicoes;
    TTabelaNutrientes* Tabela;
    TTabelaNutrientes* Totais;
    TModeloRefeicao* Modelo;
    TModeloTotais* ModeloTotais;
    QLabel* AvisoFalta;
    QUndoStack* Desfazer;

    QAction* Novo1;
    QAction* Abre1;
    QMenu* Recentes1;
    QAction* Salva1;
    QAction* SalvaComo1;
    QAction* ExportaCsv1;
    QAction* Imprime1;
    QAction* SalvaPdf1;
    QAction* Fecha1;
    QAction* Desfaz1;
    QAction* Refaz1;
    QAction* Copia1;
    QAction* Gramas1;
    QAction* Remove1;
    QAction* BuscaAlimento1;
    QAction* NovaRefeicao1;
    QAction* Renomeia1;
    QAction* Exclui1;
    QAction* Anterior1;
    QAction* Proxima1;

    // The matches on show answer the text in the field (the search asked last has come back).
    bool AchadosEmDia() const { return mostrado_ == ultimoPedido_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    friend class TMudancaDia;
    // The day and meal put in place (by the undo stack), the views shown again.
    void PoeDia(const TDia& dia, int atual);
    // Records a change from the day as it stands to `novo`.
    void Muda(TDia novo, int atual, const QString& texto);
    void MostraDia();
    // A new day, nothing asked.
    void Esvazia();
    void MostraTotais();
    void PedeBusca();
    void MostraAchados(std::uint64_t pedido, std::vector<int> linhas, std::size_t total);
    bool PodeDescartar();
    void LembraRecente(const std::string& caminho);
    void MostraRecentes();
    void AjustaColunas();
    QString NomeNaLista(int indice) const;
    std::string NomeMostrado(int indice) const;
    std::string NomeDaTabela() const;

    std::shared_ptr<TTabela> tabela_;
    std::vector<TNutriente> colunas_;
    std::unique_ptr<TBuscaAlimento> busca_;
    std::unique_ptr<TBuscaEmFundo> fundo_;
    std::uint64_t ultimoPedido_ = 0, mostrado_ = 0;
    TDia dia_;
    int atual_ = 0;
    std::string arquivo_;
};

}  // namespace zavo
