#pragma once
// "Abrir tabela...": the tables there are (the shipped ones and the user's own, each by its name
// and folder) and "Outra pasta..." for any other folder. The main window opens the one chosen.
#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

namespace zavo {

class TAbrTabForm : public QDialog {
    Q_OBJECT
public:
    // The tables beside the program (PasPro) and under the user's folder; the open one
    // (`pastaAberta`) is the selected line.
    TAbrTabForm(const std::string& PasPro, const std::string& pastaUsuario, const std::string& pastaAberta,
                QWidget* pai = nullptr);

    QListWidget* TabLisListBox;
    QPushButton* AbreButton;
    QPushButton* OutPasButton;
    QPushButton* CancelaButton;

    // The folder chosen once the dialog is accepted.
    std::string Escolhida;

    void AbreButtonClick();
    // A folder dialog; the folder chosen there is the one opened.
    void OutPasButtonClick();
};

}  // namespace zavo
