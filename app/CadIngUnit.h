#pragma once
// The main window: the loaded tables, the food on show, its sheet and the menu of commands.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "FicUnit.h"
#include "Imagem.h"
#include "LisLin.h"
#include "Tabela.h"

class QAction;
class QFrame;
class QMenu;
class QPaintDevice;

namespace zavo {

class TRefeicaoForm;

class TCadIngForm : public QMainWindow {
    Q_OBJECT
public:
    // The table to show, handed down by the program entry (its folder empty: the one beside the
    // program); without one, the window makes its own.
    explicit TCadIngForm(std::shared_ptr<TTabela> tabela = nullptr, QWidget* pai = nullptr);
    ~TCadIngForm() override;

    // The open table. The window owns its lists: the four below are its members, by their names.
    std::shared_ptr<TTabela> Tabela;
    std::unique_ptr<TLisLin>& LisIng;
    std::unique_ptr<TLisLin>& ChaIng;
    int PosIng = 0;
    std::unique_ptr<TLisLin>& LisGru;
    std::unique_ptr<TLisLin>& ChaGru;
    int PosGru = 0;
    bool PriAti = false;
    double GraPor = 100;

    QFrame* Panel1;
    TImagem* Image1;
    QAction* Previous1;
    QAction* Next1;
    QAction* List1;
    QAction* Teste1;
    QAction* Image2;
    QAction* Print1;
    QAction* Exit1;
    // The one menu after the seven commands: the nutrient table (Ctrl+T), another table
    // (Ctrl+O), a new one from a CSV and what the open one is.
    QMenu* Mais1;
    QAction* TabelaNutrientes;
    QAction* AbrirTabela1;
    QAction* ImportarPlanilha1;
    QAction* SobreTabela1;
    // The meal window (Ctrl+R, the last item); the sheet's context menu adds the food on show to it.
    QAction* Refeicao1;
    QAction* AdicionaRefeicao1;
    TRefeicaoForm* RefeicaoForm1 = nullptr;
    // Not in the menu: Ctrl+C in the window and the sheet's context menu.
    QAction* CopiaFicha1;

    void FormCreate();
    void FormActivate();
    void Previous1Click();
    void Next1Click();
    void List1Click();
    void Teste1Click();
    void Image2Click();
    void Print1Click();
    void Exit1Click();
    // Opens the nutrient table; a food chosen there is shown at 100 g.
    void TabelaNutrientesClick();
    // The tables there are, in a dialog; the one chosen is opened (AbreTabela).
    void AbrirTabela1Click();
    // A CSV picked in a file dialog, then ImportaPlanilha.
    void ImportarPlanilha1Click();
    // The CSV analysed and what was understood shown (TImpPlaForm); once the user confirms, the
    // new table is written under the user's tables and opened (AbreTabela). Nothing is written
    // when the dialog is cancelled; a write that fails leaves the open table as it is.
    void ImportaPlanilha(const std::string& csv);
    void SobreTabela1Click();
    // Shows the meal window (made at its first opening).
    void Refeicao1Click();
    TRefeicaoForm* JanelaRefeicao();
    // The food on show at the sheet's portion, as the meal's last row.
    void AdicionaRefeicao1Click();
    // Opens the table of that folder in place of the open one, as the first activation loads a
    // table, shows its first food at 100 g and remembers it for the next start. A folder without
    // a food table is refused (EZavo) and the open table stays, as it does when loading fails.
    void AbreTabela(const std::string& pasta);
    // Puts the sheet on the clipboard: its text rows (UTF-8, as `zavo-dados ficha` prints them)
    // and the image as it stands.
    void CopiaFicha1Click();
    // The sheet on show as text, the rows as drawn, each ended by a line feed.
    QString TextoFicha();

    // Draws the sheet of the food on show; the flag is false for the printer.
    void DesFic(bool naTela, TCanvas& canvas, double porcao);
    // Empties the image, sets the portion back to 100 and draws the sheet.
    void FichaNova();
    // The printer's horizontal resolution in pixels per inch, from the page's width in pixels
    // and in millimetres (only while a print document is open).
    double ResImp();

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Draws the sheet over the image as it stands.
    void DesenhaNaImagem();
    // The sheet of the food on show, as DesFic draws it.
    TFicha Ficha();
    void AjustaPainel();

    QPaintDevice* impressao_ = nullptr;  // the page being printed
    bool centrada_ = false;
};

extern TCadIngForm* CadIngForm;

// The program's icon (the package's), at the sizes window systems ask for: the images, decoded
// on any thread, and the icon made of them, on the user-interface thread.
std::vector<QImage> ImagensIcone();
QIcon IconePrograma(const std::vector<QImage>& imagens);

}  // namespace zavo
