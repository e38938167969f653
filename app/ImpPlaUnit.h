#pragma once
// "Importar planilha...": what the analysis understood of a CSV (the encoding, the separator, each
// column's destination, the fields left "n.d.", the notes, the problems by line) and the new
// table's name, before anything is written. The main window writes the table and opens it.
#include <QDialog>
#include <string>

#include "Importa.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zavo {

class TImpPlaForm : public QDialog {
    Q_OBJECT
public:
    // The analysis of the file `csv` (whose name, without its extension, is the name offered);
    // the new table goes under `pastaUsuario`.
    TImpPlaForm(const TAnaliseCsv& analise, const std::string& csv, const std::string& pastaUsuario,
                QWidget* pai = nullptr);

    QLabel* LidoLabel;
    QTableWidget* ColunasTable;
    QLabel* SemColunaLabel;
    QLabel* ExtrasLabel;
    QPlainTextEdit* NotasMemo;
    QLabel* ProblemasLabel;
    QPlainTextEdit* ProblemasMemo;
    QLineEdit* NomeEdit;
    QPushButton* ImportaButton;
    QPushButton* CancelaButton;

    // The new table's folder (ending with the separator), once the dialog is accepted.
    std::string Pasta;

    // The name refused with a message when it cannot be a folder of its own; an existing folder
    // replaced only once the user says so.
    void ImportaButtonClick();

private:
    std::string pastaUsuario_;
};

}  // namespace zavo
