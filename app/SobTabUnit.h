#pragma once
// "Sobre a tabela": the open table's name, its source, citation and licence (Fonte.txt), how many
// foods and groups it has, and its folder.
#include <QDialog>

#include "Tabela.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zavo {

class TSobTabForm : public QDialog {
    Q_OBJECT
public:
    explicit TSobTabForm(const TTabela& tabela, QWidget* pai = nullptr);

    QLabel* NomTabLabel;
    QPlainTextEdit* FonTabMemo;
    QLabel* ConTabLabel;
    QLabel* PasTabLabel;
    QPushButton* FechaButton;
};

}  // namespace zavo
