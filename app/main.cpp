// Tabela ZAVO: a viewer for a food composition table.
#include "Execucao.h"

int main(int argc, char** argv) {
    return zavo::ExecutaPrograma(argc, argv);
}
